/*
 * Checks the lookups of the mission and game mode records: waves, drops, per-mission tables,
 * interpolated difficulty and cup tiers. Tests on the bundled content use the fixture, whose SetUp
 * installs the tables. Tests that need other rows create their own RecordsTestTables and call Set
 * before Use. Many lookups answer a miss with null or an empty list plus a logged error, so the
 * tests check the result and the captured log together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/tests/RecordsTestTables.h"

namespace {

class MissionRecordsTest : public ::testing::Test {
protected:
    // Installs the tables before the test body runs, which is why tests that replace a table with
    // Set do not use this fixture.
    void SetUp() override { tables.Use(); }
    RecordsTestTables tables;
};

TEST_F(MissionRecordsTest, WaveLookupFallsBackToTheHighestWaveOnlyForEndless) {
    engine::LogCapture log;
    // The bundled endless mission 1000 has waves 1 to 3.
    MissionWaveDeploy* endless = MissionWaveDeploy::GetDeployByWaveId(1000, 12);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->mission, 1000);
    EXPECT_EQ(endless->wave, 3);
    EXPECT_EQ(MissionWaveDeploy::GetDeployByWaveId(1000, 2)->wave, 2);
    // Neither the fallback nor the exact match counts as a miss, so no error is logged for them.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "GetDeployByWaveId"));

    // Mission 1 is not endless, so a wave past its end is a miss: null and an error instead of the
    // last wave.
    EXPECT_EQ(MissionWaveDeploy::GetDeployByWaveId(1, 12), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetDeployByWaveId Null, missionId:1 waveId12"));
    EXPECT_EQ(MissionWaveDeploy::GetDeployByWaveId(999, 1), nullptr);

    MissionWaveDeploy* first = MissionWaveDeploy::GetDeployByWaveId(1, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->luckyStoryType.size(), 3u);  // the trial gun, then two events
    EXPECT_EQ(first->luckyStoryType[0].ids, (std::vector<int32_t>{1}));
    EXPECT_EQ(first->luckyStoryType[0].weights, (std::vector<int32_t>{100}));
    EXPECT_EQ(first->luckyStoryType[2].ids, (std::vector<int32_t>{5}));
    EXPECT_EQ(first->event_pool_id, 9305);
    EXPECT_EQ(first->customBuff, (std::vector<int32_t>{1, 2, 102}));
}

TEST_F(MissionRecordsTest, WavesByMissionAreCachedAndSurviveAnUnload) {
    // Held by reference on purpose: the checks below compare addresses, which a copied vector
    // would not allow.
    const auto& waves = MissionWaveDeploy::GetDeployTableByMission(2);
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[0]->wave, 1);
    EXPECT_EQ(waves[2]->wave, 3);
    const auto& none = MissionWaveDeploy::GetDeployTableByMission(999);
    EXPECT_TRUE(none.empty());
    // The same address on a second call shows that an empty result is cached like any other.
    EXPECT_EQ(&MissionWaveDeploy::GetDeployTableByMission(999), &none);

    TableDatabase::UnLoadAll();  // a language change: the cached rows stay readable
    const auto& again = MissionWaveDeploy::GetDeployTableByMission(2);
    // The list is the same object after the unload, and its row pointers can still be read. Code
    // that holds such a list does not have to fetch it again after a language change.
    EXPECT_EQ(&again, &waves);
    EXPECT_EQ(again[1]->mission, 2);
}

// A wave's goal level without a battle-level row would give no picks and log an error at every
// wave end; the goals of a mission only grow, as the experience does.
TEST_F(MissionRecordsTest, EveryStreetWaveGoalHasABattleLevelRowAndTheGoalsGrow) {
    const auto& levels = TableMgr::GetTable<BattleLevelDeploy>();
    for (const int32_t missionId : {1, 2, 3}) {
        const std::vector<MissionWaveDeploy*>& waves = MissionWaveDeploy::GetDeployTableByMission(missionId);
        ASSERT_FALSE(waves.empty()) << missionId;
        // Starting from 0 makes the first goal at least 1; after that each goal must be strictly
        // higher than the one before, so two waves with equal goals fail.
        int32_t last = 0;
        for (const MissionWaveDeploy* w : waves) {
            ASSERT_NE(w, nullptr);
            EXPECT_NE(levels.GetSection(w->reachLevel), nullptr) << "mission " << missionId << " wave " << w->wave;
            EXPECT_GT(w->reachLevel, last) << "mission " << missionId << " wave " << w->wave;
            last = w->reachLevel;
        }
    }
}

TEST_F(MissionRecordsTest, MissionLookups) {
    engine::LogCapture log;
    // The table also holds mission 1000, so the highest number is not simply the highest id.
    EXPECT_EQ(MissionDeploy::GetMaxMissionNo(), 3);
    EXPECT_TRUE(MissionDeploy::IsMissionType(1000, static_cast<int32_t>(ESceneType::Endless)));
    EXPECT_FALSE(MissionDeploy::IsMissionType(1, static_cast<int32_t>(ESceneType::Endless)));
    // An unknown mission is of no type, whatever type value is asked for.
    EXPECT_FALSE(MissionDeploy::IsMissionType(999, 0));

    // Both bounds are included: 1 to 2 gives two missions.
    auto range = MissionDeploy::GetMissionDeployByMissionNo(1, 2);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0]->id, 1);
    EXPECT_EQ(range[0]->SceneClass, "Mission");  // the constructor's default
    // A reversed range matches nothing and gives an empty list, but it is logged as an error.
    EXPECT_TRUE(MissionDeploy::GetMissionDeployByMissionNo(5, 4).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetMissionDeployByMissionNo == null, min:5 max:4"));
}

TEST_F(MissionRecordsTest, DropItemsListEveryPoolEntryOfTheType) {
    engine::LogCapture log;
    // Pools in the order ItemIdPool2, ItemIdPool3, ItemIdPool; the gold entries are not debris.
    EXPECT_EQ(MissionItemDropDeploy::GetDropItems(1, 2, static_cast<int32_t>(EItemType::Debris)),
              (std::vector<int32_t>{20001, 20002, 20002, 20003}));
    EXPECT_EQ(MissionItemDropDeploy::GetDropItems(1, 1, static_cast<int32_t>(EItemType::Gold)),
              (std::vector<int32_t>{1}));
    // This word occurs in both error texts of the listing, so its absence rules out a missing row
    // as well as an unknown item.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "关卡"));
}

TEST(MissionRecordsFaults, DropListingLogsMissingRowsAndItems) {
    RecordsTestTables tables;
    // Replaces the table by a single row: item 777 does not exist, and mission 2 has no row at
    // all.
    tables.Set("battle/mission/mission_item_drop", {"id\tItemIdPool", "1\t[[20001,1],[777,1]]"});
    tables.Use();
    engine::LogCapture log;
    // Faults do not end the listing: the valid item of mission 1 is still returned, and each fault
    // gets its own error.
    EXPECT_EQ(MissionItemDropDeploy::GetDropItems(1, 2, static_cast<int32_t>(EItemType::Debris)),
              (std::vector<int32_t>{20001}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "关卡掉落配置中配置了不存在的物品Id, missionId:1 itemId:777"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到关卡的掉落配置, missionId:2"));
}

TEST_F(MissionRecordsTest, PropTablesPerMissionAreLoadedOnce) {
    ASSERT_NE(MissionPropDeploy::GetDeploy(1, 2), nullptr);
    EXPECT_EQ(MissionPropDeploy::GetDeploy(1, 2)->level, 2);
    // The table of mission 1 exists but has no level 9, so the result is null.
    EXPECT_EQ(MissionPropDeploy::GetDeploy(1, 9), nullptr);

    engine::LogCapture log;
    EXPECT_EQ(MissionPropDeploy::GetDeploy(999, 1), nullptr);
    EXPECT_TRUE(log.Contains("prop_999"));
    // Removes the message of the first failure, so that the last check sees just what the second
    // request logs.
    log.Clear();
    EXPECT_FALSE(MissionPropDeploy::GetTable(999));  // the failed load is remembered
    EXPECT_FALSE(log.Contains("prop_999"));
}

// Rows 1, 2, 3 of the bundled difficulty table: view 0.5 / 1 / 2, coverHP 1 / 1.5 / 2.
TEST_F(MissionRecordsTest, DifficultyInterpolatesBetweenTheThreeRows) {
    // The inputs n, min and max, then the expected debugN, view and coverHP.
    struct Case {
        float n, min, max;
        float debugN, view, coverHP;
    };
    // The middle row stands for 1, and each side is interpolated on its own. For n 0.5 with bounds
    // 0 and 2 the share is (0.5 - 0) / (1 - 0) = 0.5, so view is 0.5 + 0.5 * (1 - 0.5) = 0.75 and
    // coverHP is 1 + 0.5 * (1.5 - 1) = 1.25. With the lower bound at 0.5, n 0.75 gives the same
    // share: 0.25 / 0.5.
    const Case cases[] = {
        {0.5f, 0, 2, 0.5f, 0.75f, 1.25f},  // halfway between rows 1 and 2
        {1.5f, 0, 2, 1.5f, 1.5f, 1.75f},   // halfway between rows 2 and 3
        {3.0f, 0, 2, 2.0f, 2.0f, 2.0f},    // clamped to the upper bound: row 3
        {-1.0f, 0, 2, 0.0f, 0.5f, 1.0f},   // clamped to the lower bound: row 1
        {1.0f, 0, 2, 1.0f, 1.0f, 1.5f},    // the middle row
        // A side whose span is 0 gives the middle row instead of dividing by zero.
        {1.0f, 0, 1, 1.0f, 1.0f, 1.5f},
        {5.0f, 0.5f, 1, 1.0f, 1.0f, 1.5f},
        {0.2f, 1, 1, 1.0f, 1.0f, 1.5f},
        {0.75f, 0.5f, 1, 0.75f, 0.75f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " min=" << c.min << " max=" << c.max);
        // The caller owns the returned record; it is built for this call and is not a table row.
        std::unique_ptr<DifficultyDeploy> d = DifficultyDeploy::GetDeploy(c.n, c.min, c.max);
        ASSERT_NE(d, nullptr);
        // Holds n after clamping: an n of 3 with an upper bound of 2 gives 2.
        EXPECT_FLOAT_EQ(d->debugN, c.debugN);
        EXPECT_FLOAT_EQ(d->view, c.view);
        EXPECT_FLOAT_EQ(d->coverHP, c.coverHP);
        // A division by a zero span would show up here as infinity or NaN, even in a field whose
        // value is not listed in the cases.
        EXPECT_TRUE(std::isfinite(d->humanAttackMonsterTime));
        EXPECT_EQ(d->id, 0);  // the other fields keep their defaults
        EXPECT_TRUE(d->debugS.empty());
    }
    // A new record every call; the table rows are untouched.
    EXPECT_NE(DifficultyDeploy::GetDeploy(1, 0, 2).get(), TableMgr::GetDeploy<DifficultyDeploy>(2));
    // The blended record carries debugN 1 for this n, while the row keeps 0, so nothing was
    // written back into the table.
    EXPECT_FLOAT_EQ(TableMgr::GetDeploy<DifficultyDeploy>(2)->debugN, 0);
}

TEST(MissionRecordsFaults, DifficultyWithoutItsThreeRowsIsNull) {
    RecordsTestTables tables;
    // Row 3 is left out: without an upper end there is nothing to interpolate towards, and the
    // result is null with an error instead of a partial record.
    tables.Set("battle/mission/difficulty", {"id\tview", "1\t1", "2\t2"});
    tables.Use();
    engine::LogCapture log;
    EXPECT_EQ(DifficultyDeploy::GetDeploy(1, 0, 2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DifficultyDeploy"));
}

TEST(ModeRecords, TierByCups) {
    RecordsTestTables tables;
    // Written out of cup order: the lookup sorts by cups.
    tables.Set("battle/mission/pvp/pvp_tier", {"id\tname\tcup", "3\tgold\t300", "1\tbronze\t0", "2\tsilver\t100"});
    tables.Use();
    // Pairs of cups and expected tier id. The tier is the highest one whose cup value has been
    // reached: 99 is still tier 1, exactly 100 is tier 2, and 299 stays there until 300. A
    // negative count falls to the lowest tier.
    const std::pair<int32_t, int32_t> cases[] = {{99, 1}, {100, 2}, {299, 2}, {10000, 3}, {-5, 1}};
    for (auto [cup, tier] : cases) {
        ASSERT_NE(PVPTierDeploy::GetTier(cup), nullptr);
        EXPECT_EQ(PVPTierDeploy::GetTier(cup)->id, tier) << cup;
    }
}

TEST(ModeRecords, TierBelowTheLowestGivesTheLowest) {
    RecordsTestTables tables;
    // The lowest tier starts at 50 here, so 10 cups reach none of the rows; the lookup still gives
    // row 1 and not null.
    tables.Set("battle/mission/pvp/pvp_tier", {"id\tcup", "1\t50", "2\t80"});
    tables.Use();
    EXPECT_EQ(PVPTierDeploy::GetTier(10)->id, 1);
}

TEST(ModeRecords, VersusWaveLookupTakesTheEarlierRow) {
    RecordsTestTables tables;
    // Rows 7 and 5 share mission 2001 and wave 1. Row 7 stands first in the text and wins, so file
    // order decides and not the smaller id.
    tables.Set("battle/mission/pvp/pvp_monster", {"id\tmission\twave", "7\t2001\t1", "5\t2001\t1", "6\t2001\t2"});
    tables.Use();
    engine::LogCapture log;
    EXPECT_EQ(PVPMonsterDeploy::GetDeployByWaveId(2001, 1)->id, 7);
    EXPECT_EQ(PVPMonsterDeploy::GetDeployByWaveId(2001, 9), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetDeployByWaveId Null, missionId:2001 waveId9"));
}

TEST(ModeRecords, SingleRowTablesAndDefaults) {
    RecordsTestTables tables;
    tables.Use();
    // Read from a newly built record without any table, so the 1 comes from the class itself; a
    // zero would cancel whatever is multiplied by it.
    EXPECT_FLOAT_EQ(EndlessCfgDeploy().scoreFactor, 1);
    EXPECT_FLOAT_EQ(EndlessCfgDeploy().luckyHeroFactor, 1);
    ASSERT_NE(TableMgr::GetDeploy<PVPCfgDeploy>(1), nullptr);
    // The cell is a list of lists, here with a single inner list of two numbers.
    EXPECT_EQ(TableMgr::GetDeploy<PVPCfgDeploy>(1)->pvpMission, (std::vector<std::vector<int32_t>>{{2001, 100}}));
    ASSERT_NE(TableMgr::GetDeploy<BoxShootDeploy>(1), nullptr);
    EXPECT_EQ(TableMgr::GetDeploy<BoxShootDeploy>(1)->comboFactor.size(), 3u);
    ASSERT_NE(TableMgr::GetDeploy<EndlessCfgDeploy>(1), nullptr);
}

}  // namespace
