/*
 * Registers the season records, works out the last task day of a season, and loads the per-pool
 * tables on demand. The three GetPoolTable methods differ only in row type, path prefix and error
 * text; PoolTable does the loading and caching for them. A pool id becomes part of the table path,
 * and the outcome of the first load is reused for the rest of the run.
 */
#include "game/config/SeasonDeploy.h"

#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"

ENGINE_REGISTER(SeasonDeploy) {
    r.Field("id", &SeasonDeploy::id);
    r.Field("icon", &SeasonDeploy::icon);
    r.Field("name", &SeasonDeploy::name);
    r.Field("desc", &SeasonDeploy::desc);
    r.Field("imageBg", &SeasonDeploy::imageBg);
    r.Field("SeasonType", &SeasonDeploy::SeasonType);
    r.Field("ContianerId", &SeasonDeploy::ContianerId);
    r.Field("OpenStreetId", &SeasonDeploy::OpenStreetId);
    r.Field("OpenDay", &SeasonDeploy::OpenDay);
    r.Field("Tasks", &SeasonDeploy::Tasks);
    r.Field("TaskDays", &SeasonDeploy::TaskDays);
    r.Field("RewardPoolId", &SeasonDeploy::RewardPoolId);
    r.Field("RankRewardId", &SeasonDeploy::RankRewardId);
}

ENGINE_REGISTER(SeasonBoxStyleDeploy) {
    r.Field("id", &SeasonBoxStyleDeploy::id);
    r.Field("Open", &SeasonBoxStyleDeploy::Open);
    r.Field("Close", &SeasonBoxStyleDeploy::Close);
}

// Only the columns added to a task are listed; the rest belong to the base class TaskPoolDeploy.
ENGINE_REGISTER(SeasonTaskPoolDeploy) {
    r.Field("Score", &SeasonTaskPoolDeploy::Score);
    r.Field("Loop", &SeasonTaskPoolDeploy::Loop);
    r.Field("EGoto", &SeasonTaskPoolDeploy::EGoto);
}

ENGINE_REGISTER(SeasonRewardPoolDeploy) {
    r.Field("id", &SeasonRewardPoolDeploy::id);
    r.Field("BoxStyle", &SeasonRewardPoolDeploy::BoxStyle);
    r.Field("BoxName", &SeasonRewardPoolDeploy::BoxName);
    r.Field("NeedScore", &SeasonRewardPoolDeploy::NeedScore);
    r.Field("Rewards", &SeasonRewardPoolDeploy::Rewards);
}

ENGINE_REGISTER(SeasonRankPoolDeploy) {
    r.Field("id", &SeasonRankPoolDeploy::id);
    r.Field("Start", &SeasonRankPoolDeploy::Start);
    r.Field("End", &SeasonRankPoolDeploy::End);
    r.Field("Rewards", &SeasonRankPoolDeploy::Rewards);
}

// TaskDays may hold rows of different lengths, empty ones included: [[1, 2], [], [7, 3]] gives 7.
int32_t SeasonDeploy::ContDayCount() const {
    HOTFIX(SeasonDeploy, ContDayCount);
    int32_t max = 0;
    bool any = false;
    for (const std::vector<int32_t>& row : TaskDays)
        for (int32_t day : row) {
            // The flag lets the first number in whatever its sign, so [[-3]] yields -3 and not the
            // starting value 0.
            if (!any || day > max) max = day;
            any = true;
        }
    return any ? max : 0;
}

namespace {
// The per-pool tables of one class, by pool id; a failed load is kept as none.
template <class T>
TableT<T> PoolTable(int32_t poolId, const char* prefix, const char* errorHead) {
    NO_HOTFIX;
    // Each row type T gets its own map, so task pool 3 and reward pool 3 do not collide. The
    // prefix is not part of the key, so one T must always be used with the same prefix.
    static std::unordered_map<int32_t, TableT<T>> _poolDic;
    auto it = _poolDic.find(poolId);
    // Tests for the entry and not for a usable table, so an id whose load failed returns the empty
    // table at once.
    if (it != _poolDic.end()) return it->second;
    std::string id = std::to_string(poolId);
    TableT<T> table = TableDatabase::Load<T>(prefix + id);
    if (!table) engine::Log::Error(std::string(errorHead) + id + ".tab 不存在");
    // Stored whether or not the load worked; without this a missing table would be loaded and
    // logged again at every request.
    _poolDic[poolId] = table;
    return table;
}
}  // namespace

// Pool 5 reads "ui/season/seasonTaskPool_5". A caller must check the returned table, as it is
// empty when that load failed.
TableT<SeasonTaskPoolDeploy> SeasonTaskPoolDeploy::GetPoolTable(int32_t poolId) {
    HOTFIX_STATIC(SeasonTaskPoolDeploy, GetPoolTable, poolId);
    return PoolTable<SeasonTaskPoolDeploy>(poolId, "ui/season/seasonTaskPool_",
                                           "GetSeasonTaskPoolTab Error, seasonTaskPool_");
}

TableT<SeasonRewardPoolDeploy> SeasonRewardPoolDeploy::GetPoolTable(int32_t poolId) {
    HOTFIX_STATIC(SeasonRewardPoolDeploy, GetPoolTable, poolId);
    return PoolTable<SeasonRewardPoolDeploy>(poolId, "ui/season/seasonRewardPool_",
                                             "GetSeasonRewardPoolTab Error, seasonRewardPool_");
}

// The rank tables use the prefix seasonRankReward_, which does not follow the Pool naming of the
// other two.
TableT<SeasonRankPoolDeploy> SeasonRankPoolDeploy::GetPoolTable(int32_t poolId) {
    HOTFIX_STATIC(SeasonRankPoolDeploy, GetPoolTable, poolId);
    return PoolTable<SeasonRankPoolDeploy>(poolId, "ui/season/seasonRankReward_",
                                           "GetSeasonRankRewardTab Error, seasonRankReward_");
}
