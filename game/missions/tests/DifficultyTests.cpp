// The dynamic difficulty over test rows of its own: the per-level tables (group B, the
// endless and versus modes), the references eased by failures, the ad shift, group A's
// computed numbers with their growth over the waves, and missing rows.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/script/HotfixSlots.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/kernel/ABMgr.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// Mission 93 has its difficulty row; 94 has none. Anchors: row 1 at the lowest ratio, row
// 2 at 1, row 3 at the highest; the plus row leaves the times unchanged.
const std::map<std::string, std::string> kTables = {
    {"battle/monster/monster_prop", "id\tHP\tATK\r\n1\t10\t1\r\n2\t20\t2\r\n3\t30\t3\r\n4\t40\t4\r\n"},
    {"battle/monster/monster_prop_endless",
     "id\tHP\tATK\r\n1\t100\t1\r\n2\t200\t2\r\n3\t300\t3\r\n4\t400\t4\r\n5\t500\t5\r\n"},
    {"battle/mission/mission_difficulty",
     "id\tconstx\tfightNumber\tnormalATK\tnormalDEF\tdifficulty\tfightNumberFac\tfightNumberRevertCount\r\n"
     "93\t[0,1,0,0,0]\t1000\t100\t50\t[0.5,3]\t2\t4\r\n"},
    {"battle/mission/difficulty",
     "id\thumanAttackMonsterTime\tmonsterAttackHumanTime\tblockShootWait\tcoverHP\tmonsterHPGrow\tmonsterAtkGrow\t"
     "coverGrow\r\n"
     "1\t1\t2\t1\t1\t1\t1\t1\r\n2\t2\t4\t2\t2\t2\t3\t2\r\n3\t4\t8\t4\t4\t4\t5\t4\r\n"},
    {"battle/mission/difficulty_plus",
     "id\tstart\tend\thumanAttackMonsterTimeFactor\tmonsterAttackHumanTimeFactor\r\n1\t10\t9\t1\t1\r\n"},
    {"battle/mission/mission_wave", "id\tmission\twave\tmonsterHpFac\tmonsterAtkFac\r\n9304\t93\t4\t1.5\t0\r\n"},
};

// Answers group A while alive.
struct GroupA {
    // Patches the A/B lookup for the scope of the object, so a test decides with one local
    // variable where group A begins and ends. The result of the install is checked, so a patch
    // that does not take fails the test instead of leaving the numbers of the other group to be
    // compared.
    GroupA() {
        EXPECT_TRUE(hp::InstallPatch("ABMgr.GetAB", [](hp::Call& call) { call.SetResult(ABTest_AB::A); }));
    }
    // A null handler takes the patch out again. The slot is global to the process, so a patch left
    // in would reach the tests that run afterwards.
    ~GroupA() { hp::InstallPatch("ABMgr.GetAB", nullptr); }
};

// Gives each test a kit over the rows above and a hero whose strength equals the references of
// mission 93. With full references the ratio is therefore 1, and expected values can be worked out
// by hand.
class DifficultyTest : public ::testing::Test {
protected:
    // The seed comes from the test's name, so each test repeats its own random sequence whatever
    // runs before it. The kit is a member and is complete before this body runs.
    DifficultyTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()), kTables) {
        MissionDataMgr::Data().SumAdTimes = 0;
        // Failures ease the references, so counts left by an earlier test would change the ratios
        // here.
        PlayerDataMgr::ClearMissionSaveData();
        // The hero exactly at mission 93's references.
        FightNumberMgr::CurrDef = 50;
        FightNumberMgr::TotalAtk = 100;
        FightNumberMgr::CurrFightNumber = 1000;
        FightNumberMgr::TotalHp = 1000;
    }
    // The ad count and the hero's numbers are static and outlive the fixture, so they go back to
    // zero for tests that do not set them.
    ~DifficultyTest() override {
        MissionDataMgr::Data().SumAdTimes = 0;
        FightNumberMgr::CurrDef = FightNumberMgr::TotalAtk = FightNumberMgr::CurrFightNumber = 0;
        FightNumberMgr::TotalHp = 0;
    }
    // The wave count goes into the mission's row after the start as well, since the growth over
    // the waves depends on it; a test may change that row again later.
    Mission* Start(int32_t id, ESceneType type, int32_t waves) {
        Mission* mission = kit.StartMission({.id = id, .type = type, .waveCount = waves});
        kit.MissionRow()->WaveCount = waves;
        return mission;
    }
    // Only the current wave changes here; no frame is stepped and no wave is played.
    void SetWave(int32_t waveId) { kit.MissionWaves()->CurWave = kit.MissionWave(waveId); }
    static void Fails(int32_t mission, int32_t count) { PlayerDataMgr::GetMissionSaveData(mission)->FailCount = count; }

    CombatTestKit kit;
};

// Levels outside the table take its nearest row: endless level 7 takes row 5 with 500 HP, versus
// level 9 takes row 4 with 40, and levels 0 and -4 take row 1 with 10.
TEST_F(DifficultyTest, TheLevelTablesServeGroupBVersusAndEndlessClampedToTheirRows) {
    Start(93, ESceneType::Normal, 4);
    struct Case {
        ESceneType type;
        int32_t level;
        int64_t hp;
    };
    for (Case c :
         {Case{ESceneType::Endless, 7, 500}, Case{ESceneType::Endless, 2, 200}, Case{ESceneType::Normal, 3, 30},
          Case{ESceneType::Normal, 0, 10}, Case{ESceneType::Normal, -4, 10}, Case{ESceneType::PVP, 9, 40}}) {
        // The scene type is changed in place on the running mission's row, so each case selects
        // its table without a new start.
        kit.MissionRow()->SceneType = c.type;
        FightNumberMgr::TotalAtk = 99999;  // the hero's strength does not count
        const MonsterProp prop = DifficultyMgr::GetMonsterProp(c.level, false);
        EXPECT_EQ(prop.HP, c.hp) << static_cast<int>(c.type) << " level " << c.level;
        // In the rows the attack equals the id and HP is 10 or 100 times it, so 500 / 100 gives 5
        // and 30 / 10 gives 3. This shows that both numbers came from the same row.
        EXPECT_EQ(prop.ATK, c.hp / (c.type == ESceneType::Endless ? 100 : 10));
    }
    // Installed only after the loop, whose normal cases must answer from the level table; group A
    // would compute them from the hero instead.
    GroupA groupA;
    kit.MissionRow()->SceneType = ESceneType::PVP;
    EXPECT_EQ(DifficultyMgr::GetMonsterProp(2, false).HP, 20) << "versus uses the table in group A too";
}

// The table has its header but no rows, so there is no nearest row to clamp level 3 to. No mission
// is started either.
TEST(DifficultyTables, AnEmptyLevelTableIsLoggedAndAnswersZero) {
    CombatTestKit empty(1, {{"battle/monster/monster_prop", "id\tHP\tATK\r\n"}});
    engine::LogCapture log;
    const MonsterProp prop = DifficultyMgr::GetMonsterProp(3, false);
    EXPECT_EQ(prop.HP, 0);
    EXPECT_EQ(prop.ATK, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetMonsterProp"));
}

TEST_F(DifficultyTest, TheAdShiftTakesTenTwentyOrThirtySteps) {
    MissionDifficultyDeploy row;
    // The range is wide enough that no expected value, 0.7 to 1.3, meets a bound.
    row.difficulty = {0.1f, 10.0f};
    struct Case {
        float ratio;
        float up;
        float over;
        int32_t ads;
        float expected;
    };
    // In the second case 0.5 rises by 0.8 to 1.3. It passes 1 on the way, yet the fifth entry,
    // 1.0, is not added: the starting ratio decides which entry counts.
    for (Case c : {Case{0.5f, 0.2f, 0.0f, 0, 0.7f}, Case{0.5f, 0.8f, 1.0f, 0, 1.3f}, Case{0.5f, 0.2f, 0.0f, 2, 0.7f},
                   Case{0.5f, 0.2f, 0.0f, 3, 0.9f}, Case{0.5f, 0.2f, 0.0f, 4, 0.9f}, Case{0.2f, 0.2f, 0.0f, 5, 0.8f},
                   Case{1.0f, 0.0f, 0.1f, 0, 1.1f}}) {
        row.constx = {0, 1, 0, c.up, c.over};
        MissionDataMgr::Data().SumAdTimes = c.ads;
        std::unique_ptr<DifficultyDeploy> d = DifficultyMgr::GetDeploy(c.ratio, &row);
        ASSERT_TRUE(d);
        EXPECT_NEAR(d->debugN, c.expected, 1e-4f) << c.ratio << " up " << c.up << " ads " << c.ads;
    }
}

// The reference factor 2 turns 1000 into 500 while there are no failures, so the hero's 1000 gives
// ratio 2. In the range 0.5 to 3 that lies midway between 1 and 3, and a time between 2 and 4
// becomes 3.
TEST_F(DifficultyTest, ThePlayersFailuresRaiseTheLoweredReferencesToTheFullOnes) {
    Start(93, ESceneType::Normal, 4);
    // No failures: references halved, every ratio 2: halfway between anchors 2 and 3.
    std::unique_ptr<DifficultyDeploy> d = DifficultyMgr::GetDifficultyDeploy(0);
    EXPECT_FLOAT_EQ(d->humanAttackMonsterTime, 3);
    EXPECT_FLOAT_EQ(d->monsterAttackHumanTime, 6);
    EXPECT_FLOAT_EQ(d->blockShootWait, 3);
    EXPECT_FLOAT_EQ(d->coverHP, 3);
    Fails(93, 4);  // the revert count: full references, ratio 1, anchor 2
    d = DifficultyMgr::GetDifficultyDeploy(93);
    EXPECT_FLOAT_EQ(d->humanAttackMonsterTime, 2);
    EXPECT_FLOAT_EQ(d->monsterHPGrow, 2);
    EXPECT_FLOAT_EQ(d->monsterAtkGrow, 3);
    // 9 failures against a revert count of 4 would carry the references past the full ones and the
    // ratio below 1. The time would then fall under 2.
    Fails(93, 9);
    EXPECT_FLOAT_EQ(DifficultyMgr::GetDifficultyDeploy(93)->humanAttackMonsterTime, 2) << "t stays at 1";
}

// HP is the time the hero should need times his attack; attack is his HP divided by the time the
// monster should need. Growth runs from none in the first wave to the full factor in the last, and
// the wave's own factor is multiplied on top.
TEST_F(DifficultyTest, GroupAComputesTheNumbersWithGrowthOverTheWavesAndTheWavesFactor) {
    GroupA groupA;
    Start(93, ESceneType::Normal, 4);
    Fails(93, 4);  // ratio 1: time 2, attack time 4, growth 2 and 3
    SetWave(1);
    MonsterProp first = DifficultyMgr::GetMonsterProp(1, false);
    EXPECT_EQ(first.HP, 200) << "2 x 100, no growth in the first wave";
    EXPECT_EQ(first.ATK, 250) << "1000 / 4";
    SetWave(4);
    MonsterProp last = DifficultyMgr::GetMonsterProp(1, false);
    EXPECT_EQ(last.HP, 600) << "2 x 100 x growth 2 x the wave's 1.5";
    EXPECT_EQ(last.ATK, 750) << "growth 3; the wave's attack factor 0 keeps it";
    // The current wave is still 4 here. A count of 1 leaves no span between first and last wave,
    // so the growth is left out: 1000 / 4 = 250.
    kit.MissionRow()->WaveCount = 1;
    EXPECT_EQ(DifficultyMgr::GetMonsterProp(1, false).ATK, 250) << "one wave: no growth";
}

// A mission without a difficulty row still gets a record, with these values at 1, and an error in
// the log. Callers therefore need no null check for this case.
TEST_F(DifficultyTest, WithoutTheMissionsRowsTheRecordIsNeutralAndGroupAUsesTheTables) {
    Start(94, ESceneType::Normal, 4);
    engine::LogCapture log;
    std::unique_ptr<DifficultyDeploy> d = DifficultyMgr::GetDifficultyDeploy(0);
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->blockShootWait, 1);
    EXPECT_FLOAT_EQ(d->coverHP, 1);
    EXPECT_FLOAT_EQ(d->coverGrow, 1);
    EXPECT_FLOAT_EQ(d->humanAttackMonsterTime, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GetDifficultyDeploy"));
    GroupA groupA;
    // Without a row there is nothing to compute from, so group A falls back to the level table,
    // where row 2 has 20 HP.
    EXPECT_EQ(DifficultyMgr::GetMonsterProp(2, false).HP, 20);

    // Neither call may depend on the row being there; the debug text is then empty.
    DifficultyMgr::UpdatePlayerLevel(kit.MissionRow(), true);
    EXPECT_EQ(DifficultyMgr::GetDebugString(94), "");
}

}  // namespace
