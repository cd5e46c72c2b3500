#pragma once
// The pop-up of a granted season rank reward, as the season manager opens it: recorded,
// and closed when a test says so, until the season screens build it.

#include <cstdint>
#include <functional>
#include <vector>

class UiSeasonRankGet {
public:
    struct Shown {
        int32_t seasonId = 0, rank = 0, score = 0, rankPoolId = 0;
        std::function<void()> onClose;
    };
    static void Show(int32_t seasonId, int32_t rank, int32_t score, int32_t rankPoolId, std::function<void()> onClose) {
        Opened.push_back({seasonId, rank, score, rankPoolId, std::move(onClose)});
    }
    static inline std::vector<Shown> Opened;
};
