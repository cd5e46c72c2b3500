// The battle level over test rows of its own: levels by table order, the first level and
// its pick, picks on level-ups (none on resume), the cap, the wave-end top-up and the
// wave's share of experience paid per kill; and missing wave and level rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {

// Levels (1: 0), (2: 100), (3: 190), (4: 400). Mission 90: waves 1 to 3 reach level 2,
// wave 4 level 3. Mission 91 has no wave rows; mission 92's wave 1 asks for a level
// without a row.
const char* kLevels = "id\texp\r\n1\t0\r\n2\t100\r\n3\t190\r\n4\t400\r\n";
const char* kWaves =
    "id\tmission\twave\treachLevel\r\n"
    "1\t90\t1\t2\r\n2\t90\t2\t2\r\n3\t90\t3\t2\r\n4\t90\t4\t3\r\n"
    "9201\t92\t1\t9\r\n";

class BattleLevelTest : public ::testing::Test {
protected:
    BattleLevelTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/battle_exp/level", kLevels}, {"battle/mission/mission_wave", kWaves}}) {}

    MissionBattleLevelMgr* Start(int32_t id, ESceneType type = ESceneType::Normal) {
        mission = kit.StartMission({.id = id, .type = type, .waveCount = 4});
        return mission->BattleLevelMgr();
    }
    int32_t Picks() { return mission->RougeLikeMgr()->LeftBuff; }

    CombatTestKit kit;
    Mission* mission = nullptr;
};

TEST_F(BattleLevelTest, TheLevelIsTheLastRowWhoseExperienceIsReached) {
    MissionBattleLevelMgr* level = Start(90);
    for (auto [exp, expected] : {std::pair{-1, 0}, {0, 1}, {99, 1}, {100, 2}, {189, 2}, {190, 3}, {1000, 4}}) {
        level->CurExp = exp;
        EXPECT_EQ(level->GetLevleByExp(), expected) << exp;
    }
}

TEST_F(BattleLevelTest, ANewRunStartsAtLevelOneWithOnePickAndAResumeAtZeroWithout) {
    MissionBattleLevelMgr* level = Start(90);
    level->Init(false);
    EXPECT_EQ(level->CurLevel, 1);
    EXPECT_EQ(level->CurExp, 0);
    EXPECT_EQ(Picks(), 1);

    level->Init(true);
    EXPECT_EQ(level->CurLevel, 0);
    EXPECT_EQ(Picks(), 1);
    level->AddExp(150, true);  // the resume's saved experience
    EXPECT_EQ(level->CurLevel, 2);
    EXPECT_EQ(Picks(), 1) << "no picks on resume";
}

TEST_F(BattleLevelTest, LevelUpsGrantPicksAndExperienceStopsAtTheHighestWaveGoal) {
    MissionBattleLevelMgr* level = Start(90);
    level->Init(false);
    level->AddExp(195, false);  // 1 -> 3 in one kill
    EXPECT_EQ(level->CurLevel, 3);
    EXPECT_EQ(Picks(), 3);
    level->AddExp(500, false);
    EXPECT_EQ(level->CurExp, 190) << "capped at level 3, the goal of the last wave";
    EXPECT_EQ(level->CurLevel, 3);
    EXPECT_EQ(Picks(), 3);
}

TEST_F(BattleLevelTest, TheWaveEndTopsUpToTheWavesGoalOnly) {
    MissionBattleLevelMgr* level = Start(90);
    level->Init(false);
    level->AddExp(30, false);
    level->OnWaveEnd(1);
    EXPECT_EQ(level->CurExp, 100);
    EXPECT_EQ(level->CurLevel, 2);
    EXPECT_EQ(Picks(), 2);
    level->OnWaveEnd(2);  // the goal is reached
    EXPECT_EQ(level->CurExp, 100);
    level->OnWaveEnd(7);  // no row
    EXPECT_EQ(level->CurExp, 100);
}

TEST_F(BattleLevelTest, AWaveSharesTheWayToItsGoalOrAPartOfTheWayToTheNextGoal) {
    MissionBattleLevelMgr* level = Start(90);
    level->Init(false);
    level->CurExp = 40;
    EXPECT_EQ(level->GetWaveSumExp(1), 60) << "the way to level 2";
    level->AddExp(60, false);
    // Level 2 reached: next goal 3 (190), need2 90; rows of goal 2 from id 2 on: 2 and 3.
    EXPECT_EQ(level->GetWaveSumExp(2), 30);
    EXPECT_EQ(level->GetWaveSumExp(3), 45);
    EXPECT_EQ(level->GetWaveSumExp(9), 0) << "no row";
    level->CurLevel = 3;
    EXPECT_EQ(level->GetWaveSumExp(2), 0) << "above the wave's goal";
    level->CurLevel = 2;
    level->CurExp = 190;
    EXPECT_EQ(level->GetWaveSumExp(4), 0) << "the last goal reached: need2 below 1";
}

// Wave 1 of mission 90 shares the 100 to level 2 over its three counted units: 33 a kill,
// and the last kill tops up to the wave's goal before the wave ends; the wave's origin and
// alive counts are its events' sums.
TEST_F(BattleLevelTest, EachKillPaysTheWavesShareAndTheLastOneTopsUp) {
    MissionBattleLevelMgr* level = Start(90);
    level->Init(false);
    MissionCreateMonsterEvent* enemies = kit.PlanWaveEnemies(1, 3);
    ASSERT_TRUE(enemies);
    ASSERT_TRUE(kit.MissionWaves()->StartWave(1, false));
    MissionWaveRoot* wave = kit.MissionWave(1);
    EXPECT_EQ(wave->OneMonsterExp, 33);
    EXPECT_EQ(wave->GetCurOriginMonsterCount(), 3);
    EXPECT_EQ(wave->GetCurAliveMonsterCount(), 0);
    // The three units were created and are alive.
    enemies->SumCount = 0;
    enemies->AliveCount = 3;
    struct Step {
        int32_t exp;
        int32_t level;
        int32_t picks;
        int32_t alive;
    };
    for (const Step& s : {Step{33, 1, 1, 2}, Step{66, 1, 1, 1}, Step{100, 2, 2, 0}}) {
        enemies->OnMonsterDestroy(nullptr);
        EXPECT_EQ(level->CurExp, s.exp);
        EXPECT_EQ(level->CurLevel, s.level);
        EXPECT_EQ(Picks(), s.picks);
        EXPECT_EQ(wave->GetCurAliveMonsterCount(), s.alive);
        EXPECT_EQ(wave->GetCurOriginMonsterCount(), 3);
    }
    EXPECT_TRUE(wave->IsAllMonsterNumberDie());
}

TEST_F(BattleLevelTest, MissingRowsAreLoggedAndChangeNothingThatNeedsThem) {
    engine::LogCapture log;
    MissionBattleLevelMgr* level = Start(91);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "没有配置关卡经验表missionId:91"));
    level->Init(false);
    level->AddExp(1000, false);
    EXPECT_EQ(level->CurExp, 1000) << "no wave rows: no cap";
    EXPECT_EQ(level->CurLevel, 4);
    EXPECT_EQ(level->GetWaveSumExp(1), 0);
    level->OnWaveEnd(1);
    EXPECT_EQ(level->CurExp, 1000);

    const size_t errors = log.Count(engine::LogType::Error);
    kit.MissionRow()->id = 92;
    MissionBattleLevelMgr other(mission);
    other.Init(false);
    other.OnWaveEnd(1);
    other.OnWaveEnd(1);
    other.AddExp(10, false);
    EXPECT_EQ(other.CurExp, 10) << "the goal level has no row: no top-up, no cap";
    EXPECT_EQ(other.GetWaveSumExp(1), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error) - errors, 1u) << "logged once";
}

TEST_F(BattleLevelTest, TheEndlessModeHasNoLevelAndTheOtherModesStartNone) {
    MissionBattleLevelMgr* endless = Start(90, ESceneType::Endless);
    EXPECT_EQ(endless->FirstLevelExp(), 0);
    endless->Init(false);
    endless->AddExp(500, false);
    EXPECT_EQ(endless->CurExp, 0);
    EXPECT_FALSE(endless->ExpTable.has_value());

    kit.MissionRow()->SceneType = ESceneType::PVP;
    MissionBattleLevelMgr versus(mission);
    versus.CurLevel = 5;
    versus.Init(false);
    EXPECT_EQ(versus.CurLevel, 5) << "not started in versus";
    versus.AddExp(120, false);
    EXPECT_EQ(versus.CurExp, 120) << "kills still count";
}

}  // namespace
