#pragma once
// The seasons: the saved season record, the refresh that closes ended seasons and opens
// new ones, the live season tasks, the season score with its boxes, and the rank lists on
// the game server ("rank_set", "rank_get"). Static, main thread only.
//
//   SeasonDataMgr::Refresh();                       // at each main-city load
//   SeasonDataMgr::AddSeasonScore(id, 10, pool, task);
//   SeasonDataMgr::OnEnterMainView();               // due boxes and rank rewards

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/config/SeasonDeploy.h"
#include "game/modes/SeasonData.h"
#include "game/modes/SeasonTask.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"

engine::Routine SeasonRefreshRoutine();

class SeasonDataMgr {
public:
    // One score box as the season screen lists it.
    class SeasonRewardInfo {
    public:
        int32_t PoolId = 0;
        bool HasGet = false;
        int32_t NeedScore = 0;
        int32_t Id = 0;
    };
    // The answer of "rank_get".
    class RankResult {
    public:
        std::vector<RankListItemData> list;
        int32_t myrank = 0;
    };
    using RankCallback = std::function<void(bool ok, const std::vector<RankListItemData>* list, int32_t myRank)>;
    using Items = std::optional<std::vector<ItemIconData>>;

    // ---- The season record and the list ----
    // The profile's record, created (and the profile marked) when it has none; a detached
    // record without a profile.
    static ::SeasonData* SeasonData();
    static std::vector<std::shared_ptr<SeasonInfo>>& SeasonList() { return SeasonData()->List; }
    static void Save();
    // Starts the refresh routine unless one is running.
    static void Refresh();
    static engine::Routine RefreshSeasonList();
    static void OnEnterMainView();
    // Container id -> its rows that may open now, containers in the order of their first row.
    static std::vector<std::pair<int32_t, std::vector<SeasonDeploy*>>> GetEnableContains();
    static bool CheckSeasonExists(int32_t containerId);
    static std::shared_ptr<SeasonInfo> NewSeason(const SeasonDeploy& row);
    // Reseeds the shared generator with seed, then draws in [min, max).
    static int32_t RandomInt(int32_t seed, int32_t min, int32_t max);
    static std::vector<SeasonTaskData> NewSeasonTaskData(int32_t start, const SeasonDeploy& row);
    static std::shared_ptr<SeasonOneTask> CreateTaskData(int32_t seasonId, int32_t poolId,
                                                         const SeasonTaskPoolDeploy& row);
    static void OnSeasonOver(const std::shared_ptr<SeasonInfo>& season);
    static SeasonInfo* GetSeasonInfo(int32_t seasonId);
    static SeasonInfo* GetOverSeasonInfo(int32_t seasonId);
    static void CheckSeasonTableValid();

    // ---- Tasks ----
    static std::unique_ptr<SeasonTask> CreateTaskByData(std::shared_ptr<SeasonOneTask> data, int32_t start,
                                                        int32_t end);
    static void RefreshTasks();
    static void OnTaskProgress(SeasonTask* task);
    static void OnClearTaskProgress(SeasonTask* task);
    static void OnTaskFinished(SeasonTask* task);
    // 1 done, -5 task over, -1 not finished, -2 season not open.
    static int32_t AddTaskScore(SeasonTask* task, int32_t& score);
    static void AddTaskLog(SeasonTask* task, const std::string& finished);
    static void ClearTaskRedCount(int32_t seasonId);

    // ---- Score, boxes and ranks ----
    static bool AddSeasonScore(int32_t seasonId, int32_t amount, int32_t poolId, int32_t taskId);
    static void SubmitRankScore(const std::string& keyword, int64_t score, std::function<void(bool)> callback);
    static void GetRankList(const std::string& keyword, RankCallback callback);
    static void TryGetRankList(const SeasonInfo& season, RankCallback callback);
    static RankListItemData GetMyRankData(int32_t myRank, int64_t score);
    // The open season's score-reward table; null, logged, for a season not open.
    static TableT<SeasonRewardPoolDeploy> GetSeasonRewardsReadonly(int32_t seasonId);
    static std::optional<std::vector<SeasonRewardInfo>> GetSeasonRewardList(int32_t seasonId);
    static int32_t GetRewardRedPointCount(int32_t seasonId);
    static float GetNextRewardNeedScore(int32_t seasonId, int64_t& current, int64_t& span, std::string& icon);
    // 1 granted, -1 season not open, -2 already granted, -3 score too low.
    static int32_t GetSeasonReward(int32_t seasonId, int32_t poolId, int32_t rewardId, Items& items);
    static SeasonRankPoolDeploy* GetRankRewardDeploy(int32_t rank, int32_t poolId);
    // 1 granted, 2 no rank, -1 season not over, -2 no row for the rank.
    static int32_t GetSeasonRankReward(int32_t seasonId, int32_t myRank, Items& items);
    static void AutoCheckRankReward();
    static void AutoCheckSeasonReward();

    static bool SeasonWaiting() { return _seasonWaiting; }

    // The list has been built once (never cleared afterwards).
    static inline bool SeasonInited = false;
    static inline bool SubmitRankScoreFailed = false;
    // Season id -> group index -> the group's live tasks.
    static inline std::map<int32_t, std::map<int32_t, std::vector<std::unique_ptr<SeasonTask>>>> AllTasks;

    // Back to the state of a fresh process (tests).
    static void ResetForTesting();

private:
    friend engine::Routine SeasonRefreshRoutine();
    static void EnsureStaticInit();
    static inline bool _seasonWaiting = false;
    static inline bool _staticInited = false;
    static inline ::SeasonData _detached;
};
