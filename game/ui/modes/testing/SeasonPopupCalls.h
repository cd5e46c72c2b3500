#pragma once
// Records the reward pop-ups the endless and season modes ask for while it lives, with
// the close actions they were given (a test may run one as the player's close would);
// each call still runs.
//
//   SeasonPopupCalls popups;
//   SeasonDataMgr::CheckSeasonReward();
//   ASSERT_EQ(popups.seasonRewards.size(), 1u);
//   popups.seasonRewards[0].onClose();

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"

struct SeasonPopupCalls {
    using Close = std::function<void()>;
    struct SeasonReward {
        int32_t seasonId = 0, rewardId = 0;
        Close onClose;
    };
    struct SeasonRank {
        int32_t seasonId = 0, rank = 0, score = 0, rankPoolId = 0;
        Close onClose;
    };
    struct EndlessReward {
        RankListItemData row;
        std::vector<ItemIconData> items;
        Close onClose;
    };
    std::vector<SeasonReward> seasonRewards;
    std::vector<SeasonRank> seasonRanks;
    std::vector<EndlessReward> endlessRewards;

    hp::ScopedPatch seasonReward{
        "UiSeasonRewardGet.Show", [this](hp::Call& call) {
            seasonRewards.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<Close>(2)});
            call.Body();
        }};
    hp::ScopedPatch seasonRank{
        "UiSeasonRankGet.Show", [this](hp::Call& call) {
            seasonRanks.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2),
                                   call.Arg<int32_t>(3), call.Arg<Close>(4)});
            call.Body();
        }};
    hp::ScopedPatch endlessReward{
        "UIEndlessRewardView.Show", [this](hp::Call& call) {
            endlessRewards.push_back(
                {call.Arg<RankListItemData>(0), call.Arg<std::vector<ItemIconData>>(1), call.Arg<Close>(2)});
            call.Body();
        }};
};
