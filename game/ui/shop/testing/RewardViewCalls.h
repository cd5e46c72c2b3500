#pragma once
// Records the reward grids opened while it lives, in order, with the animation flag of
// each; each call still runs.
//
//   RewardViewCalls rewardGrids;              // a fixture member
//   ... the reward queue reaches a grid ...
//   ASSERT_EQ(rewardGrids.shown.size(), 1u);
//   EXPECT_EQ(rewardGrids.animated, std::vector<bool>{true});

#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/progress/ItemIconData.h"

struct RewardViewCalls {
    std::vector<std::vector<ItemIconData>> shown;
    std::vector<bool> animated;
    hp::ScopedPatch patch{"UiRewardView.Open", [this](hp::Call& call) {
                              shown.push_back(call.Arg<const std::vector<ItemIconData>>(0));
                              animated.push_back(call.Arg<bool>(1));
                              call.Body();
                          }};
};
