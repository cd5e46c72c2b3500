// Seasons on a fixture season table with a fixed server date: the opening rules, the
// refresh routine, pools drawn from the start, the task window and finishes, the score
// boxes, the rank rewards and the rank-list calls.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/tests/EndlessSeasonFixture.h"

namespace {

using modestest::Asked;

// Each row in SeasonList gives thirteen tab-separated fields in this order, so a new column needs
// a value in every row as well.
const char* kHead =
    "id\ticon\tname\tdesc\timageBg\tSeasonType\tContianerId\tOpenStreetId\tOpenDay\tTasks\tTaskDays\t"
    "RewardPoolId\tRankRewardId\r\n";

// Container 1: a day loop on days 25 to 31; 2: a street loop of street 1; 3: once; 4: two
// alternatives; 5: gated behind street 2; 6: a row with empty pool lists and a broken group.
std::string SeasonList() {
    // Every row draws its tasks from pool 66001. Only 66001 names several reward and rank pools,
    // in two lists of equal length, which the pool test relies on; the others name one pool, so
    // nothing is left to the draw.
    return std::string(kHead) +
           "66001\ti\t日赛季\td\tb\tDayLoop\t1\t0\t25\t[[66001]]\t[[1,7]]\t[66001,66002,66003]\t[66001,66002,66003]\r\n"
           "66002\ti\t街赛季\td\tb\tStreetLoop\t2\t1\t0\t[[66001]]\t[[1,3]]\t[66001]\t[66001]\r\n"
           "66003\ti\t一次\td\tb\tStreetOnce\t3\t1\t0\t[[66001]]\t[[1,2]]\t[66001]\t[66001]\r\n"
           "66004\ti\t甲\td\tb\tStreetOnce\t4\t1\t0\t[[66001]]\t[[1,2]]\t[66001]\t[66001]\r\n"
           "66005\ti\t乙\td\tb\tStreetOnce\t4\t1\t0\t[[66001]]\t[[1,2]]\t[66001]\t[66001]\r\n"
           "66006\ti\t门\td\tb\tStreetOnce\t5\t2\t0\t[[66001]]\t[[1,2]]\t[66001]\t[66001]\r\n";
}

// Maps table paths to their text. Reward pool 66001 is the only one with box rows here, so the
// score box test opens season 66003, which can draw no other pool.
std::map<std::string, std::string> Tables() {
    // Both tasks count head hits, so one trigger advances both: task 1 loops at 5 hits for 10
    // points, task 2 ends at 3 hits for 20. Boxes at 100, 200 and 300 points pay 10, 20 and 30 of
    // item 1. Rank pool 66001 covers ranks 1 to 10, pool 66002 starts at 11.
    return {
        {"tables/ui/season/seasonList.tab", SeasonList()},
        {"tables/ui/season/seasonTaskPool_66001.tab",
         "id\tdesc\tCondClass\tCondParam\tTotalProgress\tScore\tb_Loop\tEGoto\r\n"
         "1\t爆头{P}/{TP}\tTask_HitHead\t\t5\t10\ttrue\tStreet\r\n"
         "2\t爆头{TP}\tTask_HitHead\t\t3\t20\tfalse\tStreet\r\n"},
        {"tables/ui/season/seasonRewardPool_66001.tab",
         "id\tBoxStyle\tBoxName\tNeedScore\tRewards\r\n"
         "1\t1\tb\t100\t[[1,10]]\r\n"
         "2\t2\tb\t200\t[[1,20]]\r\n"
         "3\t3\tb\t300\t[[1,30]]\r\n"},
        {"tables/ui/season/seasonRewardBoxStyle.tab", "id\tOpen\tClose\r\n1\to1\tc1\r\n2\to2\tc2\r\n3\to3\tc3\r\n"},
        {"tables/ui/season/seasonRankReward_66001.tab",
         "id\tStart\tEnd\tRewards\r\n1\t1\t3\t[[2,30]]\r\n2\t4\t10\t[[2,10]]\r\n"},
        {"tables/ui/season/seasonRankReward_66002.tab", "id\tStart\tEnd\tRewards\r\n1\t11\t999999\t[[2,1]]\r\n"},
    };
}

// At file scope because the listener is a plain function that cannot capture. The count outlives a
// test, so a test that uses it sets it to 0 first.
int refreshed = 0;
void OnRefreshed(const EventArg&) { ++refreshed; }

// Runs the season code on the tables above. Tests either go through RunRefresh, which applies the
// opening rules, or place a season in the list themselves with Open.
class SeasonTest : public modestest::EndlessSeasonFixture {
protected:
    SeasonTest() : EndlessSeasonFixture(Tables()) {}
    void SetUp() override {
        EndlessSeasonFixture::SetUp();
        // Set after the base set-up. Street 1 keeps season 66006, gated behind street 2, closed
        // until a test moves the street on.
        StreetDataMgr::CurrentStreetId = 1;
    }
    // Flattens the rows container by container, so a test can compare the whole result, order
    // included, with one list of ids.
    static std::vector<int32_t> Enabled() {
        std::vector<int32_t> ids;
        for (auto& [container, rows] : SeasonDataMgr::GetEnableContains())
            for (SeasonDeploy* row : rows) ids.push_back(row->id);
        return ids;
    }
    // Returns a count and not a yes or no, so an id listed twice would fail a comparison with 1.
    static int Has(int32_t id) {
        const std::vector<int32_t> ids = Enabled();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // Bypasses the opening rules and the refresh, so a season can be opened whatever the date. The
    // id must exist in the fixture table because the row is dereferenced. Live tasks do not exist
    // until RefreshTasks is called. The caller shares ownership with the list, so the season
    // outlives a clear of that list.
    static std::shared_ptr<SeasonInfo> Open(int32_t id) {
        std::shared_ptr<SeasonInfo> s = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(id));
        SeasonDataMgr::SeasonList().push_back(s);
        return s;
    }
    void RunRefresh() {
        Net::HasNetWork = true;
        SeasonDataMgr::Refresh();
        // The refresh finishes over engine steps, not inside the call. Five steps bound the loop,
        // so a refresh that never ends fails the check below and does not hang the run.
        for (int i = 0; i < 5 && SeasonDataMgr::SeasonWaiting(); ++i) engine.Step();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_FALSE(SeasonDataMgr::SeasonWaiting());
    }
};

TEST_F(SeasonTest, OpeningRulesFollowTheDateTheStreetAndTheFinishedList) {
    // Street 1 opened on the 27th (today): its loop waits for tomorrow.
    StreetDataMgr::GetStreetInfo(1)->FirstOpenTime = Stamp(2027, 1, 27, 9);
    struct Case {
        int32_t day;
        std::vector<int32_t> enabled;
    };
    // 66001 is missing on day 24 and listed from 25 to 31. 66002 is missing only on the 27th, the
    // date its street opened. Both alternatives of container 4, 66004 and 66005, are listed each
    // time: choosing one of them is left to the refresh.
    for (const Case& c : {Case{24, {66002, 66003, 66004, 66005}}, Case{25, {66001, 66002, 66003, 66004, 66005}},
                          Case{27, {66001, 66003, 66004, 66005}}, Case{31, {66001, 66002, 66003, 66004, 66005}}}) {
        SCOPED_TRACE(c.day);
        SetClock(Stamp(2027, 1, c.day, 12));
        EXPECT_EQ(Enabled(), c.enabled);
    }
    SetClock(Stamp(2027, 2, 1, 12));
    EXPECT_EQ(Has(66001), 0) << "day 1 of the next month";

    // The gate opens with street 2; a once-only season never opens again after its end.
    StreetDataMgr::CurrentStreetId = 2;
    EXPECT_EQ(Has(66006), 1);
    // Fin holds plain season ids. One entry is enough to shut out 66003, although its street
    // condition is still met.
    SeasonDataMgr::SeasonData()->Fin.push_back(66003);
    EXPECT_EQ(Has(66003), 0);

    // A day loop opened on the 27th starts on the 25th at 00:00 and lasts its seven days.
    SetClock(Stamp(2027, 1, 27, 12));
    std::shared_ptr<SeasonInfo> s = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(66001));
    // Opened at noon on the 27th, the season still starts at midnight on the 25th, so a late
    // opening shortens the time left and does not move the end.
    EXPECT_EQ(s->Start, Stamp(2027, 1, 25));
    EXPECT_EQ(s->End, s->Start + 7 * 86400);
    // The start is part of the key, so two runs of the same season id differ. The rank calls send
    // this key as their keyword.
    EXPECT_EQ(s->Unique, std::to_string(s->Start) + "_66001");
    ASSERT_EQ(s->TaskGroup.size(), 1u);
    EXPECT_EQ(s->TaskGroup[0].STime, s->Start);
    // Days count from 1 and the last one is included: [1,7] runs from Start to the end of day 7,
    // which is Start + 7 * 86400.
    EXPECT_EQ(s->TaskGroup[0].ETime, s->Start + 7 * 86400);
    EXPECT_EQ(s->TaskGroup[0].List.size(), 2u);
}

TEST_F(SeasonTest, RefreshOpensOnePerContainerClosesEndedSeasonsAndRunsOnce) {
    refreshed = 0;
    GameEventCenter::AddListener("SeasonRefreshed", &OnRefreshed);
    // An opening date before the fixture's current day makes the street loop eligible at the first
    // refresh.
    StreetDataMgr::GetStreetInfo(1)->FirstOpenTime = Stamp(2027, 1, 20);

    Net::HasNetWork = true;
    SeasonDataMgr::Refresh();
    SeasonDataMgr::Refresh();  // while the first waits: nothing
    for (int i = 0; i < 5; ++i) engine.Step();
    // Two calls, one event: the second call neither queued another refresh nor restarted the
    // first.
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(SeasonDataMgr::SeasonInited);
    std::vector<int32_t> open;
    for (auto& s : SeasonDataMgr::SeasonList()) open.push_back(s->Id);
    ASSERT_EQ(open.size(), 4u);  // day loop, street loop, once, one of the pair; not the gated one
    // The list follows the container order, so index 3 is container 4. Which of its two rows was
    // picked is not fixed, hence the two accepted ids.
    EXPECT_TRUE(open[3] == 66004 || open[3] == 66005);
    EXPECT_EQ(SeasonDataMgr::AllTasks.size(), 4u);

    // Past the street loop's end it moves to Over and a new one opens at once, from today.
    const std::string oldUnique = SeasonDataMgr::GetSeasonInfo(66002)->Unique;
    // One second past the end. The old key was copied beforehand because the same id will refer to
    // a new season after the refresh.
    SetClock(SeasonDataMgr::GetSeasonInfo(66002)->End + 1);
    RunRefresh();
    EXPECT_EQ(refreshed, 2);
    ASSERT_NE(SeasonDataMgr::GetOverSeasonInfo(66002), nullptr);
    // Both lookups succeed for one id: the ended run sits in Over while its successor is in the
    // open list. Only Unique tells them apart.
    ASSERT_NE(SeasonDataMgr::GetSeasonInfo(66002), nullptr);
    EXPECT_NE(SeasonDataMgr::GetSeasonInfo(66002)->Unique, oldUnique);
    // The once-only seasons ended with it (three days after their two): in Fin, not reopened.
    const std::vector<int32_t>& fin = SeasonDataMgr::SeasonData()->Fin;
    // Exactly one entry, so closing the season does not record its id twice. Container 3 then
    // stays empty, as its only row is in Fin.
    EXPECT_EQ(std::count(fin.begin(), fin.end(), 66003), 1);
    EXPECT_EQ(SeasonDataMgr::CheckSeasonExists(3), false);
    // The listener would otherwise stay registered and go on counting refreshes in later tests.
    GameEventCenter::RemoveListener("SeasonRefreshed", &OnRefreshed);
}

TEST_F(SeasonTest, PoolsDependOnlyOnTheStartAndBrokenRowsAreLeftOut) {
    std::shared_ptr<SeasonInfo> a = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(66001));
    // Reseeds the shared generator between two seasons with the same start. Equal pools then show
    // that the draw does not depend on the state other code left behind.
    engine::Random::InitState(12345);  // whatever ran in between
    std::shared_ptr<SeasonInfo> b = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(66001));
    EXPECT_EQ(a->Reward.PoolId, b->Reward.PoolId);
    // Lists of equal length give the same index.
    EXPECT_EQ(a->Reward.PoolId - 66001, a->Rank.PoolId - 66001);

    // Empty pool lists read as pool 0; a group without a pool or without both days is left out.
    SeasonDeploy broken;
    broken.id = 66099;
    broken.SeasonType = ESeasonType::StreetOnce;
    // Tasks and TaskDays pair up by index. Group 0 has no pool, group 1 has a single day, and only
    // group 2, days 2 to 3, is complete.
    broken.Tasks = {{}, {66001}, {66001}};
    broken.TaskDays = {{1, 2}, {1}, {2, 3}};
    engine::LogCapture log;
    std::shared_ptr<SeasonInfo> s = SeasonDataMgr::NewSeason(broken);
    EXPECT_EQ(s->Reward.PoolId, 0);
    EXPECT_EQ(s->Rank.PoolId, 0);
    ASSERT_EQ(s->TaskGroup.size(), 1u);
    EXPECT_EQ(s->TaskGroup[0].SDay, 2);
    // Two empty pool lists and two dropped groups make at least four errors; the bound leaves room
    // for further messages.
    EXPECT_GE(log.Count(engine::LogType::Error), 4u);
    SeasonDataMgr::SeasonList().push_back(s);
    // Starting values that cannot be the result, so the checks below show that the call writes all
    // three outputs even when pool 0 has no boxes.
    int64_t current = -1, span = -1;
    std::string icon = "x";
    EXPECT_EQ(SeasonDataMgr::GetNextRewardNeedScore(66099, current, span, icon), 0.0f);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(span, 0);
    EXPECT_EQ(icon, "");
    EXPECT_FALSE(SeasonDataMgr::GetSeasonRewardList(66099));
}

TEST_F(SeasonTest, TasksCountInsideTheirWindowAndFinishIntoTheScore) {
    answers["rank_set"] = [](const Asked&) { return std::pair{true, std::string("ok")}; };
    // The patch counts the calls and still runs the original body, so the toast's own errors reach
    // the log further down.
    hp::ScopedPatch toast("UiSeasonTaskFinishTips.ShowInfo", [](hp::Call& call) { call.Body(); });
    std::shared_ptr<SeasonInfo> season = Open(66001);
    SeasonDataMgr::RefreshTasks();
    // Indexed by season id, then by task group. The map owns the tasks, so these references are
    // dropped before the RefreshTasks call at the end, which empties it.
    std::vector<std::unique_ptr<SeasonTask>>& tasks = SeasonDataMgr::AllTasks[66001][0];
    ASSERT_EQ(tasks.size(), 2u);
    SeasonTask& loop = *tasks[0];
    const int32_t end = season->TaskGroup[0].ETime;

    struct Case {
        const char* what;
        int32_t at;
        int64_t progress;
    };
    // The end is exclusive: a hit at ETime does not count, one a second earlier does. The counting
    // case comes last because progress carries over from case to case.
    for (const Case& c : {Case{"before the start", season->TaskGroup[0].STime - 1, 0}, Case{"at the end", end, 0},
                          Case{"a second before the end", end - 1, 1}}) {
        SCOPED_TRACE(c.what);
        SetClock(c.at);
        TaskTrigger::Trigger_OnHitHead();
        EXPECT_EQ(loop.GetCurProgress(), c.progress);
    }

    // 1 + 2 = 3, then 7 more: capped at 5, finished once, back to 0 (the excess dropped).
    loop.DoProgress(2);
    loop.DoProgress(7);
    EXPECT_EQ(loop.GetCurProgress(), 0);
    EXPECT_EQ(season->Score, 10);
    EXPECT_EQ(SeasonOneTaskTool::GetScore(*loop.SourceData), 10);
    EXPECT_EQ(SeasonOneTaskTool::GetFin(*loop.SourceData), 1);
    EXPECT_EQ(SeasonOneTaskTool::GetEnd(*loop.SourceData), 0);
    // Exactly the total finishes the task as well: the score goes from 10 to 20 and progress
    // starts from 0 again.
    loop.DoProgress(5);
    EXPECT_EQ(SeasonOneTaskTool::GetScore(*loop.SourceData), 20);
    EXPECT_EQ(season->FinTaskCT, 2);
    EXPECT_EQ(Count("rank_set"), 2u);
    EXPECT_EQ(asked.back().Field("keyword"), season->Unique);
    // Each finish uploads the season's total, not the 10 points just earned.
    EXPECT_EQ(asked.back().Field("score"), "20");
    EXPECT_EQ(toast.calls, 2) << "a toast per finished task";
    EXPECT_EQ(EventCount("log_season_task"), 2u);
    EXPECT_EQ(EventCount("log_season_score"), 2u);

    // A task that does not loop ends over; further counting changes nothing.
    SeasonTask& once = *tasks[1];
    // The head hit above already gave this task 1, so 1 + 3 = 4 is cut to 3. Unlike the loop, it
    // keeps its full progress after finishing.
    once.DoProgress(3);
    EXPECT_TRUE(once.IsOver());
    EXPECT_EQ(once.GetCurProgress(), 3);
    once.DoProgress(1);
    once.ClearProgress();
    EXPECT_EQ(once.GetCurProgress(), 3);
    // 20 from two finishes of the loop plus 20 from this task.
    EXPECT_EQ(season->Score, 40);

    // A finish after the season closed: score code -2, the finish still recorded with 0.
    SeasonDataMgr::SeasonList().clear();
    engine::LogCapture log;
    loop.DoProgress(5);
    EXPECT_EQ(SeasonOneTaskTool::GetScore(*loop.SourceData), 20);
    // The lookup, the score, its code, and the toast's view, unregistered here (logged twice).
    EXPECT_EQ(log.Count(engine::LogType::Error), 5u);
    // Still 1 after three finishes, so this is a flag and not a count; FinTaskCT is the value that
    // counts.
    EXPECT_EQ(SeasonOneTaskTool::GetFin(*loop.SourceData), 1);

    // No open season: no live tasks, every condition unregistered.
    const size_t registered = TaskTrigger::TaskTriggers().size();
    SeasonDataMgr::RefreshTasks();
    EXPECT_TRUE(SeasonDataMgr::AllTasks.empty());
    // Two live tasks held one registered condition each, so clearing them takes two entries away.
    EXPECT_EQ(TaskTrigger::TaskTriggers().size(), registered - 2);
}

TEST_F(SeasonTest, ScoreBoxesProgressAndGrantOnce) {
    std::shared_ptr<SeasonInfo> season = Open(66003);
    struct Case {
        int32_t score;
        int64_t current, span;
        float fraction;
        const char* icon;
    };
    // Progress runs from the last box reached to the next one, with the next box's closed icon. A
    // score of 150 is 50 of the 100 between boxes 1 and 2, so 0.5 and c2. At 350 every box is
    // passed: 50 over, span 0, fraction 1 and no icon.
    for (const Case& c : {Case{150, 50, 100, 0.5f, "c2"}, Case{350, 50, 0, 1.0f, ""}, Case{40, 40, 100, 0.4f, "c1"},
                          Case{100, 0, 100, 0.0f, "c2"}}) {
        SCOPED_TRACE(c.score);
        season->Score = c.score;
        int64_t current = 0, span = 0;
        std::string icon;
        EXPECT_FLOAT_EQ(SeasonDataMgr::GetNextRewardNeedScore(66003, current, span, icon), c.fraction);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(span, c.span);
        EXPECT_EQ(icon, c.icon);
    }

    season->Score = 200;  // equal to a box's score reaches it
    EXPECT_EQ(SeasonDataMgr::GetRewardRedPointCount(66003), 2);
    SeasonDataMgr::Items items;
    // The codes tell refusals apart: -3 for a score below the box's 300, -1 for a season that is
    // not open, and -2 further down for a box already taken.
    EXPECT_EQ(SeasonDataMgr::GetSeasonReward(66003, season->Reward.PoolId, 3, items), -3);
    EXPECT_EQ(SeasonDataMgr::GetSeasonReward(66099, season->Reward.PoolId, 1, items), -1);

    // The automatic check grants both due boxes, each behind its season pop-up.
    const int64_t gold = PlayerDataMgr::Gold();
    // Set by hand because no refresh runs in this test.
    SeasonDataMgr::SeasonInited = true;
    SeasonDataMgr::OnEnterMainView();
    // The boxes at 100 and 200 pay 10 + 20; the one at 300 is not due.
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 30);
    ASSERT_GE(AutoRewardMgr::RewardGetQueue.size(), 4u);
    const EAutoRewardType order[] = {EAutoRewardType::SeasonScore, EAutoRewardType::AnonymousRank,
                                     EAutoRewardType::SeasonScore, EAutoRewardType::AnonymousRank};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(AutoRewardMgr::RewardGetQueue[i].Type, order[i]) << i;
    EXPECT_EQ(SeasonDataMgr::GetSeasonReward(66003, season->Reward.PoolId, 1, items), -2);
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 30);
    EXPECT_EQ(SeasonDataMgr::GetRewardRedPointCount(66003), 0);
    EXPECT_EQ(EventCount("log_season_reward"), 2u);
}

TEST_F(SeasonTest, RankRewardsAreLookedUpByRangeAndGrantedOnceFromTheRankList) {
    struct Case {
        int32_t rank, pool, row;
    };
    // Rank 5 lies in 4 to 10, hence row 2. Rank 0 means no rank: it matches nothing in pool 66001,
    // but gets row 1 of pool 66002, whose range runs from 11 to 999999.
    for (const Case& c :
         {Case{5, 66001, 2}, Case{1, 66001, 1}, Case{11, 66001, 0}, Case{0, 66001, 0}, Case{0, 66002, 1}}) {
        const SeasonRankPoolDeploy* row = SeasonDataMgr::GetRankRewardDeploy(c.rank, c.pool);
        EXPECT_EQ(row ? row->id : 0, c.row) << c.rank << " in " << c.pool;
    }

    std::shared_ptr<SeasonInfo> season = SeasonDataMgr::NewSeason(*TableMgr::GetDeploy<SeasonDeploy>(66003));
    season->Rank.PoolId = 66001;
    SeasonDataMgr::SeasonData()->Over.push_back(season);
    SeasonDataMgr::Items items;
    // Rank 0 returns 2 and rank 11, outside every range of the pool, returns -2. Neither call
    // takes the season out of Over, as the next check shows.
    EXPECT_EQ(SeasonDataMgr::GetSeasonRankReward(66003, 0, items), 2);
    EXPECT_EQ(SeasonDataMgr::GetSeasonRankReward(66003, 11, items), -2);
    ASSERT_NE(SeasonDataMgr::GetOverSeasonInfo(66003), nullptr);

    // An unreadable answer is a failed request: nothing granted, the season still waits.
    std::string answer = "not json";
    int32_t rank = 5;
    answers["rank_get"] = [&](const Asked&) { return std::pair{true, answer}; };
    // Both values start as the opposite of what a failure reports, so the checks also prove that
    // the callback ran.
    bool ok = true;
    const std::vector<RankListItemData>* list = nullptr;
    int32_t mine = -1;
    SeasonDataMgr::GetRankList(season->Unique, [&](bool o, const std::vector<RankListItemData>* l, int32_t m) {
        ok = o;
        list = l;
        mine = m;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(mine, 0);
    SeasonDataMgr::AutoCheckRankReward();
    EXPECT_NE(SeasonDataMgr::GetOverSeasonInfo(66003), nullptr);

    // Rows renumbered by position; rank 5 granted once, its pop-up before the item list.
    answers["rank_get"] = [&](const Asked& a) {
        EXPECT_EQ(a.Field("keyword"), season->Unique);
        // Both rows claim rank 7, so the ranks 1 and 2 expected below can only come from their
        // position in the list.
        return std::pair{true, std::string(R"({"list":[{"nick":"a","face":1,"score":9,"rank":7,"tm":1},)"
                                           R"({"nick":"b","face":2,"score":8,"rank":7,"tm":2}],"myrank":)") +
                                   std::to_string(rank) + "}"};
    };
    std::vector<int32_t> ranks;
    SeasonDataMgr::GetRankList(season->Unique, [&](bool o, const std::vector<RankListItemData>* l, int32_t m) {
        ASSERT_TRUE(o && l);
        for (const RankListItemData& r : *l) ranks.push_back(r.rank);
        EXPECT_EQ(m, 5);
    });
    EXPECT_EQ(ranks, (std::vector<int32_t>{1, 2}));
    const int64_t money = PlayerDataMgr::Money();
    SeasonDataMgr::AutoCheckRankReward();
    SeasonDataMgr::AutoCheckRankReward();
    // Rank 5 pays row 2, 10 of item 2. The first check removes the season from Over, which leaves
    // the second nothing to grant.
    EXPECT_EQ(PlayerDataMgr::Money(), money + 10);
    EXPECT_EQ(SeasonDataMgr::GetOverSeasonInfo(66003), nullptr);
    ASSERT_GE(AutoRewardMgr::RewardGetQueue.size(), 2u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Type, EAutoRewardType::SeasonRank);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[1].Type, EAutoRewardType::AnonymousRank);
}

TEST_F(SeasonTest, AFailedUploadIsRepeatedBeforeTheNextRankList) {
    std::shared_ptr<SeasonInfo> season = Open(66003);
    SeasonDataMgr::RefreshTasks();
    answers["rank_get"] = [](const Asked&) { return std::pair{true, std::string(R"({"list":[],"myrank":0})")}; };
    // Returns true although the upload failed: the points are already in the season, and only the
    // flag remembers that the server lacks them.
    EXPECT_TRUE(SeasonDataMgr::AddSeasonScore(66003, 15, 66001, 1));  // "rank_set" unanswered: failed
    EXPECT_TRUE(SeasonDataMgr::SubmitRankScoreFailed);
    EXPECT_FALSE(SeasonDataMgr::AddSeasonScore(66098, 15, 66001, 1));
    answers["rank_set"] = [](const Asked&) { return std::pair{true, std::string("ok")}; };
    SeasonDataMgr::TryGetRankList(*season, nullptr);
    // Three requests: the failed rank_set, its repeat, and the rank_get that had to wait for it so
    // that the list includes the new score.
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[asked.size() - 2].command, "rank_set");
    EXPECT_EQ(asked[asked.size() - 2].Field("score"), "15");
    EXPECT_EQ(asked.back().command, "rank_get");
    EXPECT_FALSE(SeasonDataMgr::SubmitRankScoreFailed);
    // With the flag cleared, the second call goes straight to rank_get, and the count of rank_set
    // stays at 2.
    SeasonDataMgr::TryGetRankList(*season, nullptr);
    EXPECT_EQ(asked.back().command, "rank_get");
    EXPECT_EQ(Count("rank_set"), 2u);
}

TEST_F(SeasonTest, TheSeasonRecordSurvivesTheProfile) {
    std::shared_ptr<SeasonInfo> season = Open(66001);
    season->Score = 7;
    season->Reward.GotFlag[2] = 1;
    SeasonOneTaskTool::SetP(*season->TaskGroup[0].List[0], 3);
    SeasonDataMgr::SeasonData()->Fin = {5};
    const std::string text = PlayerDataMgr::Data()->ToJson();
    std::string error;
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(text, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->SeasonData);
    ASSERT_EQ(back->SeasonData->List.size(), 1u);
    const SeasonInfo& read = *back->SeasonData->List[0];
    EXPECT_EQ(read.Unique, season->Unique);
    EXPECT_EQ(read.Score, 7);
    EXPECT_EQ(*read.Reward.GotFlag.Find(2), 1);
    EXPECT_EQ(SeasonOneTaskTool::GetP(*read.TaskGroup[0].List[0]), 3);
    EXPECT_EQ(back->SeasonData->Fin, std::vector<int32_t>{5});
    // Equal text after a round trip also covers the fields that are not compared one by one above.
    EXPECT_EQ(back->ToJson(), text);
    // A list of the wrong type makes the whole load return null rather than a profile with an
    // empty season record.
    EXPECT_FALSE(PlayerData::FromJson(R"({"SeasonData":{"List":5}})", &error));
}

}  // namespace
