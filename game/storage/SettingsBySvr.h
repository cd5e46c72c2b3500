#pragma once
// The answer of the game server's remote call "settings".

#include <cstdint>

class SettingsBySvr {
public:
    // Received and kept; read by no code of the game.
    int32_t ios_comment = 0;
    // 1: load a full-screen ad once the settings have arrived.
    int32_t full_ad = 0;
};
