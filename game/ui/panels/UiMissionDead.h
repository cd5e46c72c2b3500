#pragma once
// The death screen, as far as the fight uses it. Header only until the panels are built:
// Show keeps the reason (Reasons, in order) and leaves the screen open; Revive and GiveUp
// stand for the player's two taps.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/missions/Mission.h"

class UiMissionDead {
public:
    static void Show(const std::string& dieReason, std::function<void()> closeCallBack) {
        Reasons.push_back(dieReason);
        open_ = true;
        closeCallBack_ = std::move(closeCallBack);
    }
    static bool IsOpen() { return open_; }
    // The revive button (an ad or a free revive): a revive in place.
    static void Revive() {
        if (!Close()) return;
        if (Mission* mission = Mission::ActiveMission()) mission->RebornInLocal();
    }
    // The give-up path: the loss.
    static void GiveUp() {
        if (!Close()) return;
        if (Mission* mission = Mission::ActiveMission()) mission->GameOver();
    }

    static inline std::vector<std::string> Reasons;
    static void ResetForTesting() {
        Reasons.clear();
        open_ = false;
        closeCallBack_ = nullptr;
    }

private:
    static bool Close() {
        if (!open_) return false;
        open_ = false;
        std::function<void()> callback = std::move(closeCallBack_);
        closeCallBack_ = nullptr;
        if (callback) callback();
        return true;
    }
    static inline bool open_ = false;
    static inline std::function<void()> closeCallBack_;
};
