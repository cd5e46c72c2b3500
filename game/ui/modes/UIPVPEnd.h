#pragma once
// The versus result screen, as far as the settlement opens it: records what it was shown
// with (Shown, newest last) until the mode screens build it. Close leaves the fight as the
// screen's button does (the active mission's BackToCity); false when nothing was shown.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/missions/Mission.h"
#include "game/progress/ItemIconData.h"

class UIPVPEnd {
public:
    struct ShowArgs {
        int32_t addCup = 0;
        std::vector<ItemIconData> rewards;
    };
    static void Show(int32_t addCup, std::vector<ItemIconData> rewards) {
        Shown.push_back({addCup, std::move(rewards)});
    }
    static bool Close() {
        Mission* mission = Mission::ActiveMission();
        if (Shown.empty() || !mission) return false;
        mission->BackToCity(nullptr);
        return true;
    }
    static inline std::vector<ShowArgs> Shown;
};
