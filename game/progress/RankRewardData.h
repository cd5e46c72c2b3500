#pragma once
// One rank reward tier (ranks Start to End, both included), shown by the rank screens.

#include <cstdint>
#include <vector>

#include "game/progress/ItemIconData.h"

class RankRewardData {
public:
    int32_t Start = 0;
    int32_t End = 0;
    std::vector<ItemIconData> RewardList;
};
