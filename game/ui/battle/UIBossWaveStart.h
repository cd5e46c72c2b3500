#pragma once
// The boss warning, as far as the wave script shows it. Header only until the battle HUD
// builds the view: it closes itself after 2 s of game time, then runs its close action.

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

class UIBossWaveStart {
public:
    static constexpr float ShowSeconds = 2.0f;
    static void Show(std::function<void()> onClose) {
        ++ShowCount;
        engine::Tweens::DelayedCall(ShowSeconds, [onClose = std::move(onClose)] {
            if (onClose) onClose();
        });
    }
    static inline int ShowCount = 0;
};
