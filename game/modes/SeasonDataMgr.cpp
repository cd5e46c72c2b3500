/*
 * Runs the player's seasons: opens and closes them, turns task results into score, and pays score
 * boxes and rank rewards. Refresh starts a routine that waits for the network, moves ended seasons
 * from List to Over, fills free containers with new seasons and rebuilds the live tasks from the
 * saved records. A finished task adds score to its season, which is saved and sent to the rank
 * server. Boxes are paid from the open seasons, rank rewards from the ended ones once the server
 * has told the player's rank. All state is static or lives in the profile, so changes are followed
 * by Save.
 */
#include "game/modes/SeasonDataMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/modes/UiSeasonTaskFinishTips.h"
#include "game/ui/shop/UiRewardView.h"

namespace {

// Seconds in a day; season and task times are timestamps in seconds.
constexpr int32_t kDay = 86400;

std::string Str(int64_t v) { return std::to_string(v); }

// A pool id drawn from a list seeded by the season start; 0 (logged) for an empty list,
// which every pool query refuses.
int32_t DrawPool(const std::vector<int32_t>& pools, int32_t start, int32_t seasonId, const char* what) {
    if (pools.empty()) {
        Dbg::LogError(std::string("赛季配置错误，") + what + " 为空，ID:" + Str(seasonId));
        return 0;
    }
    // The upper bound is exclusive, so the list size fits as it is. RandomInt reseeds for each
    // draw, so the result depends on the start and the list length alone: two lists of equal
    // length drawn with the same start give the same index.
    return pools[SeasonDataMgr::RandomInt(start, 0, static_cast<int32_t>(pools.size()))];
}

// "rank_get" answer: {"list": [rows], "myrank": n}; null when it cannot be read.
std::optional<SeasonDataMgr::RankResult> ReadRankResult(const std::string& text) {
    // With exceptions turned off, broken text yields a discarded value, which is refused here
    // together with answers that are not objects.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SeasonDataMgr::RankResult result;
    auto list = j.find("list");
    auto my = j.find("myrank");
    // Read before the list, so an answer without a list still returns the player's rank with no
    // rows.
    if (my != j.end() && !my->is_null()) {
        if (!my->is_number_integer()) return std::nullopt;
        result.myrank = my->get<int32_t>();
    }
    if (list == j.end() || list->is_null()) return result;
    if (!list->is_array()) return std::nullopt;
    for (const nlohmann::json& r : *list) {
        if (!r.is_object()) return std::nullopt;
        RankListItemData row;
        // Converting a value of the wrong kind throws, for example a score sent as text. One such
        // row makes the whole answer unreadable. A nick that is not text is passed over and leaves
        // the row's default.
        try {
            if (r.contains("nick") && r["nick"].is_string()) row.nick = r["nick"].get<std::string>();
            if (r.contains("face") && !r["face"].is_null()) row.face = r["face"].get<int32_t>();
            if (r.contains("score") && !r["score"].is_null()) row.score = r["score"].get<int64_t>();
            if (r.contains("tm") && !r["tm"].is_null()) row.tm = r["tm"].get<int32_t>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        result.list.push_back(std::move(row));
    }
    return result;
}

std::vector<ItemIconData> ToItems(const std::vector<std::vector<int32_t>>& pairs) {
    return TableMgr::RewardCfgToRewardList(pairs);
}

}  // namespace

// Runs its body once, until ResetForTesting clears the flag. The flag is set first, so a nested
// call returns at once.
void SeasonDataMgr::EnsureStaticInit() {
    HOTFIX_STATIC(SeasonDataMgr, EnsureStaticInit);
    if (_staticInited) return;
    _staticInited = true;
    SeasonInited = false;
    AllTasks.clear();
    CheckSeasonTableValid();
}

::SeasonData* SeasonDataMgr::SeasonData() {
    HOTFIX_STATIC(SeasonDataMgr, SeasonData);
    PlayerData* profile = PlayerDataMgr::Data();
    // Without a loaded profile callers still get a usable object, but what they change in it
    // belongs to no profile.
    if (!profile) return &_detached;
    // A profile without a season record gets an empty one on first access, saved right away, so
    // this getter can write.
    if (!profile->SeasonData) {
        profile->SeasonData.emplace();
        Save();
    }
    return &*profile->SeasonData;
}

void SeasonDataMgr::Save() {
    HOTFIX_STATIC(SeasonDataMgr, Save);
    PlayerDataMgr::SavePlayerData();
}

// Starts at most one refresh at a time: calls made while one is waiting or running are dropped,
// not queued.
void SeasonDataMgr::Refresh() {
    HOTFIX_STATIC(SeasonDataMgr, Refresh);
    EnsureStaticInit();
    if (_seasonWaiting) return;
    _seasonWaiting = true;  // set before the routine's first wait, so a second call sees it
    GameWorld::StartRoutine(RefreshSeasonList());
}

engine::Routine SeasonDataMgr::RefreshSeasonList() {
    HOTFIX_STATIC(SeasonDataMgr, RefreshSeasonList);
    return SeasonRefreshRoutine();
}

// The refresh routine's steps (a free routine: the hooks of routines are for members).
engine::Routine SeasonRefreshRoutine() {
    using M = SeasonDataMgr;
    M::_seasonWaiting = true;
    // Either branch waits at least once before seasons are touched. Offline, the routine sleeps
    // until the network is back, and _seasonWaiting stays set all that time.
    if (!Net::HasNetWork) {
        co_await engine::WaitSeconds(3);
        Dbg::LogWarning("正在等待连接网络，刷新赛季数据。。。");
        co_await engine::WaitUntil([] { return Net::HasNetWork; });
    } else {
        co_await engine::NextFrame();
    }

    // Fetched after the waits, so the list belongs to the profile that is current now and not to
    // the one at the time of the call.
    std::vector<std::shared_ptr<SeasonInfo>>& list = M::SeasonList();
    const int32_t now = TimeUtility::ServerTimeStamp();
    // Walks backwards so that an erase does not shift entries still to be visited; the unsigned
    // counter also copes with an empty list. A season whose End equals now stays open until the
    // next refresh after it.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->End < now) {
            // This copy keeps the season alive across the erase, which would otherwise drop the
            // list's reference before OnSeasonOver stores it in Over.
            std::shared_ptr<SeasonInfo> season = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            M::OnSeasonOver(season);
        }
    }
    // Must follow the loop above: it frees the containers of ended seasons and records once-only
    // ones in Fin, so the rows are judged against the new state. A container that still has a
    // season is left alone; a free one gets one of its enabled rows at random.
    for (auto& [container, rows] : M::GetEnableContains()) {
        if (M::CheckSeasonExists(container) || rows.empty()) continue;
        SeasonDeploy* row = rows[engine::Random::Range(0, static_cast<int32_t>(rows.size()))];
        M::SeasonList().push_back(M::NewSeason(*row));
    }
    // Tasks are rebuilt once the season list is final, and before the event, so its listeners find
    // tasks that match the seasons.
    M::RefreshTasks();
    M::Save();
    // Both flags change before the event goes out, so a listener may call Refresh again or rely on
    // SeasonInited.
    M::_seasonWaiting = false;
    M::SeasonInited = true;
    GameEventCenter::Send("SeasonRefreshed");
    M::AutoCheckRankReward();
    M::AutoCheckSeasonReward();
}

void SeasonDataMgr::OnEnterMainView() {
    HOTFIX_STATIC(SeasonDataMgr, OnEnterMainView);
    // Before the first refresh is done, List may still hold ended seasons and the tasks are not
    // built, so nothing is paid yet.
    if (!SeasonInited) return;
    AutoCheckRankReward();
    AutoCheckSeasonReward();
}

// Groups the rows that may open today by container, in the order in which containers first appear
// in the table. It does not look at running seasons; the refresh does that through
// CheckSeasonExists.
std::vector<std::pair<int32_t, std::vector<SeasonDeploy*>>> SeasonDataMgr::GetEnableContains() {
    HOTFIX_STATIC(SeasonDataMgr, GetEnableContains);
    std::vector<std::pair<int32_t, std::vector<SeasonDeploy*>>> result;
    const engine::DateTime today = TimeUtility::CurrentServerDate();
    const int32_t street = StreetDataMgr::GetCurrentStreetId();
    for (SeasonDeploy* row : TableMgr::GetTable<SeasonDeploy>()) {
        if (!row) continue;
        // An OpenStreetId below 1 sets no street condition. Otherwise the player must have reached
        // it: a row with 4 is skipped at street 3 and passes at street 4.
        if (row->OpenStreetId >= 1 && street < row->OpenStreetId) continue;
        bool enabled = false;
        switch (row->SeasonType) {
            case ESeasonType::DayLoop: {
                const int32_t d = today.Day();
                // The last day is exclusive: OpenDay 5 with 3 days matches on the 5th, 6th and 7th
                // of the month, not on the 8th.
                enabled = row->OpenDay <= d && d < row->OpenDay + row->ContDayCount();
                break;
            }
            case ESeasonType::StreetLoop: {
                const engine::DateTime opened = TimeUtility::TimeStampToServerDate(
                    StreetDataMgr::GetStreetOpenTime(row->OpenStreetId));
                // On the very day the street opened the row is held back; on other days it is
                // offered again, also after an earlier season of it has ended.
                enabled = !TimeUtility::IsSameDay(opened, today);
                break;
            }
            case ESeasonType::StreetOnce: {
                // Fin gets an id when its season ends, not when it opens. While the season runs,
                // CheckSeasonExists is what keeps it from opening twice.
                const std::vector<int32_t>& fin = SeasonData()->Fin;
                enabled = std::find(fin.begin(), fin.end(), row->id) == fin.end();
                break;
            }
            default: break;
        }
        if (!enabled) continue;
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const auto& c) { return c.first == row->ContianerId; });
        if (it == result.end()) result.push_back({row->ContianerId, {row}});
        else it->second.push_back(row);
    }
    return result;
}

// A season stores its row id and not its container, so the container is looked up in the table. A
// season whose row is gone from the table occupies no container.
bool SeasonDataMgr::CheckSeasonExists(int32_t containerId) {
    HOTFIX_STATIC(SeasonDataMgr, CheckSeasonExists, containerId);
    for (const std::shared_ptr<SeasonInfo>& season : SeasonList()) {
        const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(season->Id);
        if (row && row->ContianerId == containerId) return true;
    }
    return false;
}

std::shared_ptr<SeasonInfo> SeasonDataMgr::NewSeason(const SeasonDeploy& row) {
    HOTFIX_STATIC(SeasonDataMgr, NewSeason, row);
    auto season = std::make_shared<SeasonInfo>();
    season->Id = row.id;
    season->Score = 0;
    const engine::DateTime today = TimeUtility::CurrentServerDate();
    // A row with a fixed day starts on that day even if the player comes later. With OpenDay 5 and
    // 3 days, a player arriving on the 6th gets a Start on the 5th and an End on the 8th, so less
    // time is left.
    const int32_t day = row.OpenDay >= 1 ? row.OpenDay : today.Day();
    season->Start = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(today.Year(), today.Month(), day));
    season->End = season->Start + row.ContDayCount() * kDay;
    // The rank server knows a season by this keyword alone, so equal Start and Id mean the same
    // rank list. Changing the format would cut running seasons off from their scores.
    season->Unique = Str(season->Start) + "_" + Str(season->Id);
    // The pools are drawn once and stored, so later table edits to the lists do not swap the pools
    // of a running season.
    season->Reward.PoolId = DrawPool(row.RewardPoolId, season->Start, row.id, "RewardPoolId");
    season->Rank.PoolId = DrawPool(row.RankRewardId, season->Start, row.id, "RankRewardId");
    season->TaskGroup = NewSeasonTaskData(season->Start, row);
    return season;
}

// Gives the same number for the same seed and bounds, with max exclusive. InitState resets the
// engine's shared generator, so draws made afterwards continue from this seed.
int32_t SeasonDataMgr::RandomInt(int32_t seed, int32_t min, int32_t max) {
    HOTFIX_STATIC(SeasonDataMgr, RandomInt, seed, min, max);
    engine::Random::InitState(seed);
    return engine::Random::Range(min, max);
}

// Builds the task groups of a new season, pairing Tasks[i] with TaskDays[i]. Because a bad group
// is left out, the index of a group in the result can be lower than its index in the row.
std::vector<SeasonTaskData> SeasonDataMgr::NewSeasonTaskData(int32_t start, const SeasonDeploy& row) {
    HOTFIX_STATIC(SeasonDataMgr, NewSeasonTaskData, start, row);
    std::vector<SeasonTaskData> groups;
    for (size_t i = 0; i < row.Tasks.size(); ++i) {
        const std::vector<int32_t>& pools = row.Tasks[i];
        // A group without a pool or without both of its days cannot be built: left out.
        if (pools.empty() || i >= row.TaskDays.size() || row.TaskDays[i].size() < 2) {
            Dbg::LogError("赛季配置错误，任务组缺少任务池或天数，ID:" + Str(row.id) + " group:" + Str(int64_t(i)));
            continue;
        }
        SeasonTaskData group;
        // Seeded by the season start, so the pool choice can be repeated: the same start and
        // number of pools give the same index.
        const int32_t poolId = pools[RandomInt(start, 0, static_cast<int32_t>(pools.size()))];
        for (SeasonTaskPoolDeploy* task : SeasonTaskPoolDeploy::GetPoolTable(poolId))
            if (task) group.List.push_back(CreateTaskData(row.id, poolId, *task));
        group.SDay = row.TaskDays[i][0];
        group.EDay = row.TaskDays[i][1];
        // Days count from 1 and EDay is included. With SDay 2 and EDay 4, STime is start + 86400
        // and ETime is start + 345600, which covers the second, third and fourth day in full.
        group.STime = group.SDay * kDay + start - kDay;
        group.ETime = start + group.EDay * kDay;
        groups.push_back(std::move(group));
    }
    return groups;
}

std::shared_ptr<SeasonOneTask> SeasonDataMgr::CreateTaskData(int32_t seasonId, int32_t poolId,
                                                             const SeasonTaskPoolDeploy& row) {
    HOTFIX_STATIC(SeasonDataMgr, CreateTaskData, seasonId, poolId, row);
    // The record stores the ids of season, pool and row, from which the rest is looked up later;
    // the remaining values start at zero.
    return SeasonOneTaskTool::New(seasonId, poolId, row.id, 0, 0, 0, 0);
}

// Expects a season already taken out of List. It stays in Over until GetSeasonRankReward pays it,
// which may be many sessions later.
void SeasonDataMgr::OnSeasonOver(const std::shared_ptr<SeasonInfo>& season) {
    HOTFIX_STATIC(SeasonDataMgr, OnSeasonOver, season);
    SeasonData()->Over.push_back(season);
    const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(season->Id);
    // Without its row the season still waits in Over, but it cannot be told whether it was
    // once-only, so Fin is left as it is.
    if (!row) Dbg::LogError("OnSeasonOver Error， seasonDeploy = null， seasonId：" + Str(season->Id));
    else if (row->SeasonType == ESeasonType::StreetOnce) SeasonData()->Fin.push_back(season->Id);
    Dbg::Log("赛季结束：" + Str(season->Id));
}

// Searches the open seasons, not the ended ones. The pointer is owned by List and must not be kept
// across a refresh, which can remove the season. A failed search is logged here, so callers that
// log as well add their own context.
SeasonInfo* SeasonDataMgr::GetSeasonInfo(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, GetSeasonInfo, seasonId);
    for (const std::shared_ptr<SeasonInfo>& season : SeasonList())
        if (season && season->Id == seasonId) return season.get();
    Dbg::LogError("GetSeasonInfo Error, 当前开放的赛季中找不到赛季ID：" + Str(seasonId));
    return nullptr;
}

// The counterpart for ended seasons waiting for their rank reward. The pointer goes stale once the
// season is erased from Over.
SeasonInfo* SeasonDataMgr::GetOverSeasonInfo(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, GetOverSeasonInfo, seasonId);
    for (const std::shared_ptr<SeasonInfo>& season : SeasonData()->Over)
        if (season && season->Id == seasonId) return season.get();
    Dbg::LogError("GetOverSeasonInfo Error, 结束的赛季中找不到赛季ID：" + Str(seasonId));
    return nullptr;
}

// Reports table mistakes in the log and changes nothing. Bad rows stay in the table, so the code
// that builds seasons keeps its own checks, as in DrawPool and NewSeasonTaskData.
void SeasonDataMgr::CheckSeasonTableValid() {
    HOTFIX_STATIC(SeasonDataMgr, CheckSeasonTableValid);
    for (const SeasonDeploy* row : TableMgr::GetTable<SeasonDeploy>()) {
        if (!row) continue;
        const std::string id = Str(row->id);
        if (row->SeasonType == ESeasonType::DayLoop && row->OpenDay < 1)
            Dbg::LogError("赛季配置错误，DayLoop类型 未配置开放日期， ID:" + id);
        if ((row->SeasonType == ESeasonType::StreetOnce || row->SeasonType == ESeasonType::StreetLoop) &&
            row->OpenStreetId < 1)
            Dbg::LogError("赛季配置错误，StreetLoop or StreetOnce 未配置开放街区 ，ID:" + id);
        if (row->RankRewardId.empty()) Dbg::LogError("赛季配置错误，未配置排行榜奖励，ID:" + id);
        if (row->RewardPoolId.empty()) Dbg::LogError("赛季配置错误，未配置奖励，ID:" + id);
        if (row->TaskDays.size() != row->Tasks.size())
            Dbg::LogError("赛季配置错误，TaskDays 与 Tasks 的长度不同，ID:" + id);
        for (const std::vector<int32_t>& days : row->TaskDays)
            if (days.size() != 2) Dbg::LogError("赛季配置错误，TaskDays 的长度必须 为 2，ID: " + id);
    }
}

// ---- Tasks ----

std::unique_ptr<SeasonTask> SeasonDataMgr::CreateTaskByData(std::shared_ptr<SeasonOneTask> data, int32_t start,
                                                            int32_t end) {
    // The task shares the saved record instead of copying it, so changes made through SourceData
    // are what the next Save writes.
    HOTFIX_STATIC(SeasonDataMgr, CreateTaskByData, data, start, end);
    return SeasonTask::CreateTask(std::move(data), start, end);
}

// Tells the old tasks that they end, then builds new ones from the records of the open seasons.
// Task pointers obtained earlier are invalid afterwards. Records for which no task is created are
// skipped.
void SeasonDataMgr::RefreshTasks() {
    HOTFIX_STATIC(SeasonDataMgr, RefreshTasks);
    for (auto& [season, groups] : AllTasks)
        for (auto& [index, tasks] : groups)
            for (std::unique_ptr<SeasonTask>& task : tasks)
                if (task) task->OnDestroy();
    AllTasks.clear();
    for (const std::shared_ptr<SeasonInfo>& season : SeasonList()) {
        // Keyed by season id and then by the position in TaskGroup, which is not always the
        // position in the config row.
        auto& groups = AllTasks[season->Id];
        for (size_t g = 0; g < season->TaskGroup.size(); ++g) {
            const SeasonTaskData& group = season->TaskGroup[g];
            auto& tasks = groups[static_cast<int32_t>(g)];
            for (const std::shared_ptr<SeasonOneTask>& record : group.List)
                if (std::unique_ptr<SeasonTask> task = CreateTaskByData(record, group.STime, group.ETime))
                    tasks.push_back(std::move(task));
        }
    }
}

void SeasonDataMgr::OnTaskProgress(SeasonTask* task) {
    HOTFIX_STATIC(SeasonDataMgr, OnTaskProgress, task);
    Save();
}

void SeasonDataMgr::OnClearTaskProgress(SeasonTask* task) {
    HOTFIX_STATIC(SeasonDataMgr, OnClearTaskProgress, task);
    Save();
}

void SeasonDataMgr::OnTaskFinished(SeasonTask* task) {
    HOTFIX_STATIC(SeasonDataMgr, OnTaskFinished, task);
    if (!task) return;
    UiSeasonTaskFinishTips::ShowInfo(task->GetDesc(), 3, nullptr);
    int32_t score = 0;
    // Scoring comes before the record is changed below, because AddTaskScore asks the task whether
    // it is over and whether it is finished.
    const int32_t code = AddTaskScore(task, score);
    // A refused score is logged and counted as zero; the record, the log and the event are still
    // handled.
    if (code < 1) {
        Dbg::LogError("GetTaskReward Error, Ret:" + Str(code));
        score = 0;
    }
    SeasonOneTask& record = *task->SourceData;
    // A looping task goes back to zero progress and can be finished again; others are closed for
    // good. A task without its pool row counts as not looping.
    if (task->PoolDeploy && task->PoolDeploy->Loop) SeasonOneTaskTool::SetP(record, 0);
    else SeasonOneTaskTool::SetEnd(record, 1);
    // Adds up over repeats: a looping task worth 10 that is finished three times shows 30.
    SeasonOneTaskTool::SetScore(record, SeasonOneTaskTool::GetScore(record) + score);
    SeasonOneTaskTool::SetFin(record, 1);
    AddTaskLog(task, "1");
    for (const std::shared_ptr<SeasonInfo>& season : SeasonList())
        if (season->Id == SeasonOneTaskTool::GetSid(record)) {
            // Feeds the red-dot count, which ClearTaskRedCount sets back to zero.
            ++season->FinTaskCT;
            break;
        }
    GameEventCenter::Send("Season_TaskFinished", task);
    Save();
}

// Returns 1 when the score was added, -5 for a task that is over, -1 for one not finished and -2
// when its season is not open. score holds the row's value on success and 0 otherwise.
int32_t SeasonDataMgr::AddTaskScore(SeasonTask* task, int32_t& score) {
    HOTFIX_STATIC(SeasonDataMgr, AddTaskScore, task, score);
    score = 0;
    if (task->IsOver()) return -5;
    if (!task->Finished()) return -1;
    const SeasonOneTask& record = *task->SourceData;
    const int32_t rowScore = task->PoolDeploy ? task->PoolDeploy->Score : 0;
    const int32_t rowId = task->PoolDeploy ? task->PoolDeploy->id : SeasonOneTaskTool::GetTaskId(record);
    if (!AddSeasonScore(SeasonOneTaskTool::GetSid(record), rowScore, SeasonOneTaskTool::GetPoolId(record), rowId))
        return -2;
    score = rowScore;
    Save();
    return 1;
}

// Reports the task twice: to the game's own log with its ids, and to the platform SDK with a
// readable season label such as "name(3)". If the season row is gone the name is empty and the
// label is "(3)".
void SeasonDataMgr::AddTaskLog(SeasonTask* task, const std::string& finished) {
    HOTFIX_STATIC(SeasonDataMgr, AddTaskLog, task, finished);
    const SeasonOneTask& r = *task->SourceData;
    const int32_t sid = SeasonOneTaskTool::GetSid(r);
    LogMgr::AddLog("log_season_task",
                   {"pool_id", Str(SeasonOneTaskTool::GetPoolId(r)), "task_id", Str(SeasonOneTaskTool::GetTaskId(r)),
                    "season_id", Str(sid), "task_type", "1", "finished", finished});
    const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(sid);
    SDKUtils::InvokeReflect(
        "TrackTaskComplete",
        {(row ? row->name : std::string()) + "(" + Str(sid) + ")",
         Str(SeasonOneTaskTool::GetPoolId(r)) + "_" + Str(SeasonOneTaskTool::GetTaskId(r)), task->GetDesc()});
}

void SeasonDataMgr::ClearTaskRedCount(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, ClearTaskRedCount, seasonId);
    if (SeasonInfo* season = GetSeasonInfo(seasonId)) season->FinTaskCT = 0;
    Save();
}

// ---- Score, boxes and ranks ----

bool SeasonDataMgr::AddSeasonScore(int32_t seasonId, int32_t amount, int32_t poolId, int32_t taskId) {
    HOTFIX_STATIC(SeasonDataMgr, AddSeasonScore, seasonId, amount, poolId, taskId);
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("加赛季经验Error, 赛季信息不存在, id:" + Str(seasonId));
        return false;
    }
    // With a score of 40 and an amount of 10, the event carries the 10 gained, while the log's
    // after_score and the rank server get the new total of 50.
    season->Score += amount;
    LogMgr::AddLog("log_season_score", {"season_id", Str(seasonId), "add_score", Str(amount), "after_score",
                                        Str(season->Score), "task_pool_id", Str(poolId), "task_id", Str(taskId)});
    GameEventCenter::Send("Season_ScoreChanged", amount);
    Save();
    // The total is sent, not the gain, so a later submission makes up for a lost one. The flag
    // remembers a failure for TryGetRankList.
    SubmitRankScore(season->Unique, season->Score, [](bool ok) { SubmitRankScoreFailed = !ok; });
    return true;
}

// Sends the player's identity along with the score. The callback may be empty; otherwise it learns
// whether the call succeeded.
void SeasonDataMgr::SubmitRankScore(const std::string& keyword, int64_t score, std::function<void(bool)> callback) {
    HOTFIX_STATIC(SeasonDataMgr, SubmitRankScore, keyword, score, callback);
    Net::Rpc("rank_set",
             Net::FormParams{{"pid", Str(PlayerDataMgr::Pid())},
                             {"face", Str(PlayerDataMgr::FaceId())},
                             {"nick", PlayerDataMgr::Nick()},
                             {"keyword", keyword},
                             {"score", Str(score)}},
             [callback = std::move(callback)](bool ok, const std::string& answer) {
                 Dbg::Log("rank_set result:" + answer);
                 if (callback) callback(ok);
             });
}

// The callback gets true with the rows and the player's rank, or false with a null list and rank 0
// if the call failed or the answer was unreadable. The row pointer is valid during the callback
// only, so receivers must copy what they keep.
void SeasonDataMgr::GetRankList(const std::string& keyword, RankCallback callback) {
    HOTFIX_STATIC(SeasonDataMgr, GetRankList, keyword, callback);
    Net::Rpc("rank_get", Net::FormParams{{"pid", Str(PlayerDataMgr::Pid())}, {"keyword", keyword}},
             [callback = std::move(callback)](bool ok, const std::string& answer) {
                 std::optional<RankResult> result = ok ? ReadRankResult(answer) : std::nullopt;
                 if (ok && !result) Dbg::LogError("rank_get: unreadable answer");
                 if (result) {
                     // Ranks come from the order of the answer, so the first row gets 1; a rank
                     // sent within a row is not read.
                     for (size_t i = 0; i < result->list.size(); ++i)
                         result->list[i].rank = static_cast<int32_t>(i + 1);
                     if (callback) callback(true, &result->list, result->myrank);
                 } else if (callback) {
                     callback(false, nullptr, 0);
                 }
                 Dbg::Log("rank_get result:" + answer);
             });
}

void SeasonDataMgr::TryGetRankList(const SeasonInfo& season, RankCallback callback) {
    HOTFIX_STATIC(SeasonDataMgr, TryGetRankList, season, callback);
    if (!SubmitRankScoreFailed) {
        GetRankList(season.Unique, std::move(callback));
        return;
    }
    // Copied because the answer arrives later, when the season behind the reference may be gone.
    const std::string keyword = season.Unique;
    // The last score did not reach the server, so it is sent again first and the list is fetched
    // afterwards. The list is requested even if this attempt fails too.
    SubmitRankScore(keyword, season.Score, [keyword, callback = std::move(callback)](bool ok) {
        SubmitRankScoreFailed = !ok;
        GetRankList(keyword, callback);
    });
}

// Builds the player's own row from the local profile and the given numbers instead of the server's
// rows; tm stays 0.
RankListItemData SeasonDataMgr::GetMyRankData(int32_t myRank, int64_t score) {
    HOTFIX_STATIC(SeasonDataMgr, GetMyRankData, myRank, score);
    RankListItemData row;
    row.face = PlayerDataMgr::FaceId();
    row.nick = PlayerDataMgr::Nick();
    row.score = score;
    row.rank = myRank;
    row.tm = 0;
    return row;
}

TableT<SeasonRewardPoolDeploy> SeasonDataMgr::GetSeasonRewardsReadonly(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, GetSeasonRewardsReadonly, seasonId);
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("GetSeasonRewardsReadonly Error, 赛季信息不存在:" + Str(seasonId));
        return {};
    }
    // Pool id 0 is what DrawPool leaves for an empty config list, so such a season has no boxes.
    if (season->Reward.PoolId <= 0) {
        Dbg::LogError("GetSeasonRewardsReadonly Error, 奖励信息不存在:" + Str(seasonId));
        return {};
    }
    return SeasonRewardPoolDeploy::GetPoolTable(season->Reward.PoolId);
}

// No value means that the season, its pool or the table was not found; an empty list means that a
// table exists without rows.
std::optional<std::vector<SeasonDataMgr::SeasonRewardInfo>> SeasonDataMgr::GetSeasonRewardList(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, GetSeasonRewardList, seasonId);
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("GetSeasonRewardList Error, 赛季信息不存在:" + Str(seasonId));
        return std::nullopt;
    }
    const int32_t poolId = season->Reward.PoolId;
    if (poolId < 1) {
        Dbg::LogError("GetSeasonRewardList Error, rewardData.RewardPoolId :" + Str(poolId));
        return std::nullopt;
    }
    TableT<SeasonRewardPoolDeploy> table = SeasonRewardPoolDeploy::GetPoolTable(poolId);
    if (!table) {
        Dbg::LogError("GetSeasonRewardList Error, poolTab不存在 :" + Str(poolId));
        return std::nullopt;
    }
    std::vector<SeasonRewardInfo> list;
    for (const SeasonRewardPoolDeploy* row : table) {
        if (!row) continue;
        // A box without an entry in GotFlag is not taken yet; the flag counts when it is exactly
        // 1.
        const auto* got = season->Reward.GotFlag.Find(row->id);
        list.push_back({poolId, got && *got == 1, row->NeedScore, row->id});
    }
    return list;
}

// Counts boxes that are reached but not taken. Boxes at 10, 20 and 50 with a score of 30 and the
// first one taken give 1. An unknown season gives -10, so callers must not treat the result as a
// plain count.
int32_t SeasonDataMgr::GetRewardRedPointCount(int32_t seasonId) {
    HOTFIX_STATIC(SeasonDataMgr, GetRewardRedPointCount, seasonId);
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("GetRewardRedPointCount Error, 赛季信息不存在:" + Str(seasonId));
        return -10;
    }
    int32_t count = 0;
    for (const SeasonRewardPoolDeploy* row : SeasonRewardPoolDeploy::GetPoolTable(season->Reward.PoolId)) {
        if (!row || row->NeedScore > season->Score) continue;
        const auto* got = season->Reward.GotFlag.Find(row->id);
        if (!got || *got != 1) ++count;
    }
    return count;
}

// Returns the progress from the last reached box to the next one. Boxes at 10, 30 and 60 with a
// score of 40 give span 30, current 10 and about 0.33. The outputs are reset first, so early
// returns leave zeros and an empty icon.
float SeasonDataMgr::GetNextRewardNeedScore(int32_t seasonId, int64_t& current, int64_t& span, std::string& icon) {
    HOTFIX_STATIC(SeasonDataMgr, GetNextRewardNeedScore, seasonId, current, span, icon);
    current = 0;
    span = 0;
    icon.clear();
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("GetNextRewardNeedScore Error, seasonId:" + Str(seasonId));
        return 0;
    }
    std::vector<const SeasonRewardPoolDeploy*> rows;
    for (const SeasonRewardPoolDeploy* row : SeasonRewardPoolDeploy::GetPoolTable(season->Reward.PoolId))
        if (row) rows.push_back(row);
    // A missing or empty table has no next box.
    if (rows.empty()) return 0;
    // Neighbours are taken in id order, so NeedScore is expected to rise with the id.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // Start values for the case that all boxes are reached: span becomes 0 and the result 1, with
    // an empty icon. With a last box at 60 and a score of 75, current is 15.
    int64_t next = rows.back()->NeedScore, previous = next;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->NeedScore <= season->Score) continue;
        next = rows[i]->NeedScore;
        // Before the first box the distance is measured from zero.
        previous = i == 0 ? 0 : rows[i - 1]->NeedScore;
        if (const SeasonBoxStyleDeploy* style = TableMgr::GetDeploy<SeasonBoxStyleDeploy>(rows[i]->BoxStyle))
            icon = style->Close;
        break;
    }
    span = next - previous;
    current = season->Score - previous;
    return span == 0 ? 1.0f : static_cast<float>(current) / static_cast<float>(span);
}

// Pays one score box. Returns 1 when paid, -1 if the season is not open, -2 if the box was taken
// already, and -3 both for an unknown box and for too low a score. items is filled on success
// only.
int32_t SeasonDataMgr::GetSeasonReward(int32_t seasonId, int32_t poolId, int32_t rewardId, Items& items) {
    HOTFIX_STATIC(SeasonDataMgr, GetSeasonReward, seasonId, poolId, rewardId, items);
    const SeasonRewardPoolDeploy* row = SeasonRewardPoolDeploy::GetPoolTable(poolId).GetSection(rewardId);
    items.reset();
    SeasonInfo* season = GetSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("RecordGetReward Error, 赛季信息不存在:" + Str(seasonId));
        return -1;
    }
    const auto* got = season->Reward.GotFlag.Find(rewardId);
    if (got && *got == 1) return -2;
    if (!row) {
        // Not expected: the box was listed from this table.
        Dbg::LogError("RecordGetReward Error, 奖励不存在:" + Str(rewardId));
        return -3;
    }
    if (season->Score < row->NeedScore) return -3;
    // The flag is set and saved before the items are added, so a second call triggered by adding
    // them gets -2 and does not pay again.
    season->Reward.GotFlag[rewardId] = 1;
    Save();
    std::vector<ItemIconData> stacks = ToItems(row->Rewards);
    items = ItemMgr::AddItems(&stacks, "Season Score Reward");
    LogMgr::AddLog("log_season_reward", {"pool_id", Str(poolId), "reward_id", Str(rewardId), "season_id", Str(seasonId),
                                         "reward_type", "1"});
    GameEventCenter::Send("Season_GetReward", std::vector<int32_t>{seasonId, poolId, rewardId});
    const SeasonDeploy* seasonRow = TableMgr::GetDeploy<SeasonDeploy>(seasonId);
    SDKUtils::InvokeReflect("TrackKeynoteComplete", {(seasonRow ? seasonRow->name : std::string()) + "(" +
                                                     Str(seasonId) + ")_" + Str(poolId) + "_" + Str(rewardId)});
    return 1;
}

// Finds the row whose range holds the rank, with both ends included: with ranges 1 to 1 and 2 to
// 10, rank 5 takes the second. Rank 0 is looked up as 999999, so it matches a row whose range
// reaches that far. The first match in table order wins.
SeasonRankPoolDeploy* SeasonDataMgr::GetRankRewardDeploy(int32_t rank, int32_t poolId) {
    HOTFIX_STATIC(SeasonDataMgr, GetRankRewardDeploy, rank, poolId);
    const int32_t r = rank == 0 ? 999999 : rank;
    for (SeasonRankPoolDeploy* row : SeasonRankPoolDeploy::GetPoolTable(poolId))
        if (row && row->Start <= r && r <= row->End) return row;
    return nullptr;
}

// Pays the rank reward of an ended season and drops the season from Over. Returns 1 when paid, 2
// when there is no rank, -1 if the season is not in Over and -2 if no row covers the rank.
int32_t SeasonDataMgr::GetSeasonRankReward(int32_t seasonId, int32_t myRank, Items& items) {
    HOTFIX_STATIC(SeasonDataMgr, GetSeasonRankReward, seasonId, myRank, items);
    items.reset();
    SeasonInfo* season = GetOverSeasonInfo(seasonId);
    if (!season) {
        Dbg::LogError("GetSeasonRankReward Error, 赛季信息不存在:" + Str(seasonId));
        return -1;
    }
    // Also the case after a failed request, which reports rank 0. The season stays in Over, so a
    // later check asks again.
    if (myRank == 0) return 2;
    const SeasonRankPoolDeploy* row = GetRankRewardDeploy(myRank, season->Rank.PoolId);
    if (!row) return -2;
    std::vector<ItemIconData> stacks = ToItems(row->Rewards);
    std::vector<std::shared_ptr<SeasonInfo>>& over = SeasonData()->Over;
    // The search cannot fail, since season was just found in this same list. After the erase
    // season may be destroyed, so its pool was used above and it must not be touched below.
    over.erase(std::find_if(over.begin(), over.end(), [&](const auto& s) { return s.get() == season; }));
    items = ItemMgr::AddItems(&stacks, "Season Rank Reward");
    Save();
    return 1;
}

void SeasonDataMgr::AutoCheckRankReward() {
    HOTFIX_STATIC(SeasonDataMgr, AutoCheckRankReward);
    // A copy: the answers may remove seasons from the list.
    const std::vector<std::shared_ptr<SeasonInfo>> over = SeasonData()->Over;
    for (const std::shared_ptr<SeasonInfo>& season : over) {
        // Copied for the answer, which can arrive after the season has left Over.
        const int32_t id = season->Id, score = season->Score, pool = season->Rank.PoolId;
        // The success flag is ignored because a failure comes with rank 0, which ends quietly with
        // code 2 below. If two checks overlap, the second answer finds the season gone and gets
        // -1, so the reward is paid once.
        GetRankList(season->Unique, [id, score, pool](bool, const std::vector<RankListItemData>*, int32_t myRank) {
            Items items;
            const int32_t code = GetSeasonRankReward(id, myRank, items);
            if (code < 1) {
                Dbg::LogError("领取赛季排行奖励失败, ret:" + Str(code));
                return;
            }
            if (code != 1) return;
            AutoRewardMgr::TryAddRewardQueue(
                EAutoRewardType::SeasonRank,
                [id, myRank, score, pool](std::function<void()> close) {
                    UiSeasonRankGet::Show(id, myRank, score, pool, std::move(close));
                },
                "AutoCheckRankReward", false);
            UiRewardView::Show(items.value_or(std::vector<ItemIconData>{}), true, [](bool) {});
        });
    }
}

void SeasonDataMgr::AutoCheckSeasonReward() {
    HOTFIX_STATIC(SeasonDataMgr, AutoCheckSeasonReward);
    // A copy, so handlers that run while boxes are paid cannot disturb the loop, and the seasons
    // stay alive until it ends.
    const std::vector<std::shared_ptr<SeasonInfo>> open = SeasonList();
    for (const std::shared_ptr<SeasonInfo>& season : open) {
        const int32_t id = season->Id, pool = season->Reward.PoolId;
        for (const SeasonRewardPoolDeploy* row : SeasonRewardPoolDeploy::GetPoolTable(pool)) {
            // Score is compared and not spent, so one pass can pay several boxes: a score of 35
            // pays those at 10, 20 and 30.
            if (!row || season->Score < row->NeedScore) continue;
            const auto* got = season->Reward.GotFlag.Find(row->id);
            if (got && *got == 1) continue;
            const int32_t rowId = row->id;
            AutoRewardMgr::TryAddRewardQueue(
                EAutoRewardType::SeasonScore,
                [id, rowId](std::function<void()> close) { UiSeasonRewardGet::Show(id, rowId, std::move(close)); },
                "AutoCheckSeasonReward", false);
            Items items;
            // The box is paid here at once; the queued window above gets the ids alone and does
            // not do the paying.
            const int32_t code = GetSeasonReward(id, pool, rowId, items);
            if (code <= 0) Dbg::LogError("领取赛季奖励失败, ret:" + Str(code));
            else UiRewardView::Show(items.value_or(std::vector<ItemIconData>{}), true, [](bool) {});
        }
    }
}

void SeasonDataMgr::ResetForTesting() {
    HOTFIX_STATIC(SeasonDataMgr, ResetForTesting);
    // Tasks are told that they end before they are freed, as in RefreshTasks.
    for (auto& [season, groups] : AllTasks)
        for (auto& [index, tasks] : groups)
            for (std::unique_ptr<SeasonTask>& task : tasks)
                if (task) task->OnDestroy();
    AllTasks.clear();
    // Puts the static state back to its start, so the next Refresh runs EnsureStaticInit again. A
    // season record inside a loaded profile is not touched.
    SeasonInited = false;
    SubmitRankScoreFailed = false;
    _seasonWaiting = false;
    _staticInited = false;
    _detached = {};
}
