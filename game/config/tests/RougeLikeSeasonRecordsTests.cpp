/*
 * Checks the records behind buff pools, seasons and lucky events, partly on the bundled content
 * and partly on a small table written in the test. The random tests first search for a seed that
 * gives the wanted draws, then call the code, which repeats those draws from the global source.
 * Tests that read tables create a RecordsTestTables and call Use before the first lookup; its
 * destructor resets the reader and unloads the tables. Several checks compare addresses or count
 * log errors, because caching is part of what the records promise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/BuffDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

// A seed of the global random source whose next draws satisfy `wanted` (which draws them).
int32_t SeedWhere(const std::function<bool()>& wanted) {
    for (int32_t seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        if (wanted()) {
            // The predicate has used up the draws it tested, so the source is seeded again; the
            // caller's code then gets the same draws from the start. Nothing else may draw between
            // this call and the code under test.
            engine::Random::InitState(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

// Takes a copy and sorts it, so a plan can be compared by its contents whatever order the shuffle
// left them in.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(RougeLikeRecords, OutOfOrderSwapsOnlyWithTheFirstCountMinusOnePositions) {
    std::vector<int32_t> two{1, 2};
    for (int i = 0; i < 5; ++i) {
        engine::Random::InitState(i + 7);
        std::vector<int32_t> v = two;
        // With two elements the draw range is 0 to 0. Position 0 swaps with itself, then position
        // 1 swaps with 0, so [1, 2] becomes [2, 1] for any seed.
        RougeLikeBuffRarityPoolDeploy::OutOfOrder(v);  // every draw is 0
        EXPECT_EQ(v, (std::vector<int32_t>{2, 1}));
    }
    // Draws 1, 0, 0 over [a, b, c]: [b, a, c], then [a, b, c], then [c, b, a].
    SeedWhere([] {
        // The upper bound of Range is excluded, so each draw is 0 or 1. When && stops early, fewer
        // draws are used, which does no harm because the next attempt seeds again.
        return engine::Random::Range(0, 2) == 1 && engine::Random::Range(0, 2) == 0 && engine::Random::Range(0, 2) == 0;
    });
    std::vector<int32_t> three{1, 2, 3};
    RougeLikeBuffRarityPoolDeploy::OutOfOrder(three);
    EXPECT_EQ(three, (std::vector<int32_t>{3, 2, 1}));

    std::vector<int32_t> one{9};
    RougeLikeBuffRarityPoolDeploy::OutOfOrder(one);
    EXPECT_EQ(one, (std::vector<int32_t>{9}));

    // An empty list is left empty and reported as an error instead of being passed over in
    // silence.
    engine::LogCapture log;
    std::vector<int32_t> none;
    RougeLikeBuffRarityPoolDeploy::OutOfOrder(none);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "没有得到buff星级方案"));
}

TEST(RougeLikeRecords, RandomPlanFollowsTheWeights) {
    RecordsTestTables tables;
    // Pool 1 has three plans and pool 2 has one. Row 1 has weight 0 in both weight columns, so it
    // must never be chosen.
    tables.Set("battle/rougelikeBuff/buffRarityPool",
               {"id\tpool_id\tbuff_rarity_1\tbuff_rarity_2\tbuff_rarity_3\tweight\tad_weight", "1\t1\t1\t1\t1\t0\t0",
                "2\t1\t2\t2\t3\t3\t0", "3\t1\t4\t5\t6\t2\t1", "4\t2\t7\t8\t9\t5\t5"});
    tables.Use();
    // One plan of weight 5: always its three rarities, in some order.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Sorted(RougeLikeBuffRarityPoolDeploy::GetRandomPlan(2, false)), (std::vector<int32_t>{7, 8, 9}));
    // Weights 0, 3, 2: draws 0 to 2 choose the second plan, 3 and 4 the third.
    for (int32_t draw = 0; draw < 5; ++draw) {
        // The weights of pool 1 add up to 5, hence Range(0, 5). The choice of plan has to be the
        // first draw of GetRandomPlan; the shuffle's draws come after it and are cancelled by
        // Sorted. A draw of 2 is still below 3 and gives row 2, while 3 gives row 3.
        SeedWhere([draw] { return engine::Random::Range(0, 5) == draw; });
        std::vector<int32_t> plan = Sorted(RougeLikeBuffRarityPoolDeploy::GetRandomPlan(1, false));
        EXPECT_EQ(plan, draw < 3 ? (std::vector<int32_t>{2, 2, 3}) : (std::vector<int32_t>{4, 5, 6})) << draw;
    }
    // Ad offers use ad_weight: only the third plan has one.
    EXPECT_EQ(Sorted(RougeLikeBuffRarityPoolDeploy::GetRandomPlan(1, true)), (std::vector<int32_t>{4, 5, 6}));

    engine::LogCapture log;
    // No row has pool 3, so the plan is empty, with the same message that OutOfOrder logs for an
    // empty list.
    EXPECT_TRUE(RougeLikeBuffRarityPoolDeploy::GetRandomPlan(3, false).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "没有得到buff星级方案"));
}

TEST(RougeLikeRecords, PoolListsAreCachedInTableOrder) {
    RecordsTestTables tables;
    tables.Use();
    const auto& ids = RougeLikePoolDeploy::GetList(1);
    // The ids stand in row order, not sorted: 7 follows 13, and 2 is last. Adding, removing or
    // moving a row of pool 1 in the bundled table needs the same change here.
    EXPECT_EQ(ids, (std::vector<int32_t>{8,   9,   10,  24,  25,  12,  13,   7,    14,   20,  21,  23,  26,  30,  31,
                                         33,  34,  35,  40,  41,  42,  43,   44,   45,   46,  47,  48,  50,  52,  53,
                                         55,  200, 201, 202, 203, 204, 205,  206,  207,  208, 209, 210, 211, 212, 213,
                                         214, 215, 245, 217, 218, 219, 220,  221,  222,  223, 224, 225, 227, 228, 229,
                                         230, 231, 232, 233, 234, 241, 9000, 9001, 9002, 29,  32,  2}));
    // Comparing addresses shows that the second call hands out the stored list, not an equal one
    // built again.
    EXPECT_EQ(&RougeLikePoolDeploy::GetList(1), &ids);
    EXPECT_TRUE(RougeLikePoolDeploy::GetList(42).empty());
    const auto& rows = RougeLikePoolDeploy::GetDeployList(2);
    ASSERT_EQ(rows.size(), 74u);
    EXPECT_EQ(rows[2]->rarity, 3);
    ASSERT_NE(rows[0]->buffDeploy(), nullptr);
    EXPECT_EQ(rows[0]->buffDeploy()->id, 11);
    RougeLikePoolDeploy orphan;
    orphan.buffId = 999;
    // A buff id without a row gives null, so callers have to check before using the buff.
    EXPECT_EQ(orphan.buffDeploy(), nullptr);
    EXPECT_EQ(RougeLikeBuffRarityPoolDeploy::GetList(1).size(), 2u);
    ASSERT_NE(TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(1000), nullptr);
    EXPECT_EQ(TableMgr::GetDeploy<RougeLikeMissionPoolDeploy>(1000)->poolId, 2);
}

TEST(SeasonRecords, PoolTablesAreLoadedOnceAndAMissingOneIsReportedOnce) {
    RecordsTestTables tables;
    tables.Use();
    TableT<SeasonTaskPoolDeploy> tasks = SeasonTaskPoolDeploy::GetPoolTable(1);
    ASSERT_TRUE(tasks);
    SeasonTaskPoolDeploy* task = tasks.GetSection(2);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->CondClass, "Task_EnterEndless");
    EXPECT_EQ(task->TotalProgress, 1);
    EXPECT_TRUE(task->Loop);
    EXPECT_EQ(task->EGoto, EGoto::TaskToEndless);
    // The same table pointer means the second call did not load the pool again.
    EXPECT_EQ(SeasonTaskPoolDeploy::GetPoolTable(1).table, tasks.table);
    ASSERT_TRUE(SeasonRewardPoolDeploy::GetPoolTable(1));
    EXPECT_EQ(SeasonRewardPoolDeploy::GetPoolTable(1).GetSection(1)->NeedScore, 30);
    ASSERT_TRUE(SeasonRankPoolDeploy::GetPoolTable(1));
    EXPECT_EQ(SeasonRankPoolDeploy::GetPoolTable(1).GetSection(2)->End, 10);

    engine::LogCapture log;
    EXPECT_FALSE(SeasonTaskPoolDeploy::GetPoolTable(9));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetSeasonTaskPoolTab Error, seasonTaskPool_9.tab 不存在"));
    // The first failure is cleared from the log so that the count below sees only the second call,
    // which must fail quietly.
    log.Clear();
    EXPECT_FALSE(SeasonTaskPoolDeploy::GetPoolTable(9));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST(SeasonRecords, DerivedValues) {
    SeasonDeploy season;
    EXPECT_EQ(season.ContDayCount(), 0);
    season.TaskDays = {{1, 2}, {7}, {3}};
    // The result is the largest day in the nested lists: 7 here, not the number of days (4) nor
    // the last day (3). Empty inner lists add nothing and leave it at 0.
    EXPECT_EQ(season.ContDayCount(), 7);
    season.TaskDays = {{}, {}};
    EXPECT_EQ(season.ContDayCount(), 0);

    LuckyTryWeaponDeploy offer;
    offer.Ad = 1;
    EXPECT_TRUE(offer.NeedWatchAd());
    // Ad is not a plain flag: 2 is non-zero and still needs no ad.
    offer.Ad = 2;
    EXPECT_FALSE(offer.NeedWatchAd());
}

TEST(LuckyRecords, BundledRowsReadTheirCellForms) {
    RecordsTestTables tables;
    tables.Use();
    LuckyEventPoolDeploy* pool = TableMgr::GetDeploy<LuckyEventPoolDeploy>(1);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->event_pool, (std::vector<std::vector<int32_t>>{{1, 50}, {2, 50}}));
    EXPECT_FLOAT_EQ(pool->rate, 0.5f);
    LuckyEventDeploy* event = TableMgr::GetDeploy<LuckyEventDeploy>(2);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->btn_a, EEventType::SpecificBuff);
    EXPECT_EQ(event->imagePath_0, EImagePath::BattleLucky);
    EXPECT_EQ(event->specific_buff_a, 10);
    EXPECT_EQ(event->btn_b_name, "Leave");  // localised while loading
    LuckyZhuanPanEndlessDeploy* slot = TableMgr::GetDeploy<LuckyZhuanPanEndlessDeploy>(4);
    ASSERT_NE(slot, nullptr);
    // The endless slots use the key enum declared in LuckyZhuanPanDeploy.
    EXPECT_EQ(slot->Key, LuckyZhuanPanDeploy::ELuckyZhuanPanKey::CureFull);
    EXPECT_TRUE(slot->IsBig);
    ASSERT_NE(TableMgr::GetDeploy<LuckyAdDeploy>(1), nullptr);
    EXPECT_EQ(TableMgr::GetDeploy<LuckyAdDeploy>(1)->no_show_wave, (std::vector<int32_t>{3}));
}

}  // namespace
