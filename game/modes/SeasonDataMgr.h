#pragma once
// The season model, as far as the task record and the main city call it. A stand-in until
// the seasons are built: the task record's reset marks the profile for saving.

#include <memory>
#include <string>
#include <vector>

#include "game/config/SeasonDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/storage/PlayerDataMgr.h"

class SeasonInfo;

class SeasonDataMgr {
public:
    static void OnClearTaskProgress() { PlayerDataMgr::SavePlayerData(); }
    // The season list's refresh when the main city has loaded, and the due season and
    // rank rewards on the Fight page: counted until the seasons are built.
    static void Refresh() { ++RefreshCount; }
    static void OnEnterMainView() { ++EnterMainViewCount; }
    static inline int32_t RefreshCount = 0;
    static inline int32_t EnterMainViewCount = 0;

    // The season list has been built: never by the stand-in; tests set it.
    static inline bool SeasonInited = false;
    // The open seasons, in saved order (tests fill it).
    static inline std::vector<std::shared_ptr<SeasonInfo>> SeasonList;
    // The score-reward table of an open season; null, logged, for a season not open.
    static TableT<SeasonRewardPoolDeploy> GetSeasonRewardsReadonly(int32_t seasonId);
};

// The reward pool of an open season.
class SeasonRewardData {
public:
    int32_t PoolId = 0;
};

// One open season, as far as the item source view reads it.
class SeasonInfo {
public:
    std::string Unique;
    int32_t Id = 0;
    int32_t Score = 0;
    SeasonRewardData Reward;
};

inline TableT<SeasonRewardPoolDeploy> SeasonDataMgr::GetSeasonRewardsReadonly(int32_t seasonId) {
    for (const std::shared_ptr<SeasonInfo>& season : SeasonList)
        if (season && season->Id == seasonId) return SeasonRewardPoolDeploy::GetPoolTable(season->Reward.PoolId);
    Dbg::LogError("GetSeasonInfo Error, 当前开放的赛季中找不到赛季ID：" + std::to_string(seasonId));
    return {};
}
