#pragma once
// The slide-in tip of a finished season task: the texts shown, recorded until the season
// screens build it.

#include <functional>
#include <string>
#include <vector>

class UiSeasonTaskFinishTips {
public:
    static void ShowInfo(const std::string& text, float seconds, std::function<void()> onClose) {
        Texts.push_back(text);
    }
    static inline std::vector<std::string> Texts;
};
