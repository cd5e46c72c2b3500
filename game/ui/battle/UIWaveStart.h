#pragma once
// The wave-start banner, as far as the wave script uses it: shown with the wave's number,
// it closes after its time of game time and then calls its close action. Header only and
// recording (Shown) until the battle HUD builds the view. With pause set the game pauses
// (source WaveStart) while the banner shows; since game time then stands still, the banner
// closes at the latest 3 s of real time after it opened.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/kernel/GamePause.h"

class UIWaveStart {
public:
    // Longest time the banner stays while it pauses the game (real time).
    static constexpr float MaxPausedSeconds = 3.0f;

    struct ShowEntry {
        int32_t waveId = 0;
        float closeTime = 0;
        bool pause = false;
    };

    static void ShowInfo(int32_t waveId, float closeTime, bool pause, std::function<void()> closeAction) {
        Shown.push_back({waveId, closeTime, pause});
        ++OpenCount;
        auto banner = std::make_shared<Banner>();
        banner->pause = pause;
        banner->action = std::move(closeAction);
        if (pause) GamePause::PauseGame(EPauseFrom::WaveStart);
        banner->gameTimer = engine::Tweens::DelayedCall(closeTime, [banner] { Close(*banner); });
        if (pause)
            banner->realTimer = engine::Tweens::DelayedCall(
                MaxPausedSeconds, [banner] { Close(*banner); }, true);
    }

    // Banners shown and not yet closed.
    static inline int32_t OpenCount = 0;
    static inline std::vector<ShowEntry> Shown;
    static void ResetForTesting() {
        OpenCount = 0;
        Shown.clear();
    }

private:
    struct Banner {
        bool closed = false;
        bool pause = false;
        std::function<void()> action;
        engine::Tween gameTimer;
        engine::Tween realTimer;
    };
    // Closes once, whichever timer comes first.
    static void Close(Banner& banner) {
        if (banner.closed) return;
        banner.closed = true;
        banner.gameTimer.Kill();
        banner.realTimer.Kill();
        --OpenCount;
        if (banner.pause) GamePause::DoContionueGame(EPauseFrom::WaveStart);
        if (banner.action) banner.action();
    }
};
