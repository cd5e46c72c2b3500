#pragma once
// The wave-end banner, as far as the wave script uses it: shown with its text, it closes
// after its time of game time and then calls its close action. Header only and recording
// (Shown) until the battle HUD builds the view.

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

class UIWaveEnd {
public:
    struct ShowEntry {
        std::string text;
        float closeTime = 0;
    };

    static void ShowInfo(const std::string& text, float closeTime, std::function<void()> closeAction) {
        Shown.push_back({text, closeTime});
        ++OpenCount;
        engine::Tweens::DelayedCall(closeTime, [action = std::move(closeAction)] {
            --OpenCount;
            if (action) action();
        });
    }

    // Banners shown and not yet closed.
    static inline int32_t OpenCount = 0;
    static inline std::vector<ShowEntry> Shown;
    static void ResetForTesting() {
        OpenCount = 0;
        Shown.clear();
    }
};
