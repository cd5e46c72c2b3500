#pragma once
// The lucky-ad panel, as far as the wave-win event uses it: shown with an offer, it calls
// its close action when the player has chosen. Header only and recording until the panels
// are built: Shown lists the offers, and Close stands for the player's choice.

#include <functional>
#include <utility>
#include <vector>

#include "game/modes/LuckyAdMgr.h"

class UILuckyAd {
public:
    static void Show(ELuckyAd type, std::function<void()> closeAction) {
        Shown.push_back(type);
        pending_.push_back(std::move(closeAction));
    }
    // Closes the oldest panel still open: its close action runs. False when none is open.
    static bool Close() {
        if (pending_.empty()) return false;
        std::function<void()> action = std::move(pending_.front());
        pending_.erase(pending_.begin());
        if (action) action();
        return true;
    }
    static bool IsOpen() { return !pending_.empty(); }

    static inline std::vector<ELuckyAd> Shown;
    static void ResetForTesting() {
        Shown.clear();
        pending_.clear();
    }

private:
    static inline std::vector<std::function<void()>> pending_;
};
