#pragma once
// The start screen, as far as the start-up code uses it. A stand-in until the main-city
// screens land: Show marks it shown and logs; Tap is the player's tap (the game
// executable injects it), which runs GamePlayer::PreEnterGame, then
// GamePlayer::FirstEnterMainCity. While a development scene is requested the screen
// enters the main city at once without a tap.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"

class UIStartGame {
public:
    static void Show(std::function<void()> action) {
        IsShowing = true;
        ++ShowCount;
        onShown_ = std::move(action);
        engine::Log::Info("UIStartGame.Show");
        if (onShown_) onShown_();
        if (!GameWorld::DebugSceneName.empty()) Tap();
    }
    // The start screen's tap; ignored while the screen is not showing.
    static bool Tap() {
        if (!IsShowing) return false;
        IsShowing = false;
        engine::Log::Info("UIStartGame.Tap");
        GamePlayer::PreEnterGame();
        GamePlayer::FirstEnterMainCity();
        return true;
    }

    static inline bool IsShowing = false;
    static inline int32_t ShowCount = 0;

private:
    static inline std::function<void()> onShown_;
};
