#pragma once
// Text localisation, the short forms used all over the game.
//
//   label = G::R("开始游戏");     // the text in the player's language, or the key itself
//   sprite = G::T("btn_start");   // "btn_start_en" in English, "_zh_tw" in Traditional Chinese

#include <string>
#include <string_view>

class G {
public:
    static std::string R(std::string_view locID);
    static std::string T(std::string_view spriteName);
};
