#pragma once
// The pop-up of one granted season score box, as the season manager opens it: recorded,
// and closed when a test says so, until the season screens build it.

#include <cstdint>
#include <functional>
#include <vector>

class UiSeasonRewardGet {
public:
    struct Shown {
        int32_t seasonId = 0, rewardId = 0;
        std::function<void()> onClose;
    };
    static void Show(int32_t seasonId, int32_t rewardId, std::function<void()> onClose) {
        Opened.push_back({seasonId, rewardId, std::move(onClose)});
    }
    static inline std::vector<Shown> Opened;
};
