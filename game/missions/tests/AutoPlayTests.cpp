// Auto-play's two switches: the time-scale factor of each combination, the telemetry marks,
// the logical pauses (refused while the hero dies) and the camera's auto-attack point.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector3.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/CameraMain.h"

namespace {

// Drives the static switches of MissionAutoPlayMgr and reads back their effect in other static
// state: the factor in TimeScaleManager, the two BattleLogMgr records and the aim point in
// CameraMain. Each switch has two parts: AutoPlay stays true through a pause, while IsAutoPlay
// turns false, and auto-select works the same way. The table row below supplies the expected
// factors, 2 for auto-attack and 3 for auto-select. Since the switches and records outlive a test,
// the fixture resets them before and after each one.
const std::string AutoCommon =
    "id\tAutoAttackSpeed\tAutoSelectSpeed\tAutoAimSpeed\r\n"
    "1\t2\t3\t0.5\r\n";

class AutoPlayTest : public ::testing::Test {
protected:
    AutoPlayTest() { Reset(); }
    // This body runs before kit is destroyed, so the active character is cleared while the kit
    // still exists.
    ~AutoPlayTest() override {
        Reset();
        GamePlayer::SetActiveCharacter(nullptr);
        TimeScaleManager::ResetTimeScale();
    }
    // Writes the four flags directly instead of calling the Stop methods, and leaves the
    // time-scale factor as it was.
    static void Reset() {
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = false;
        BattleLogMgr::battleMissionRecoded = BattleLogMgr::battleWaveRecord = {};
    }
    // The fatal assertion at the end returns from this helper only; the calling test carries on
    // after a failure.
    void KillHero(Creature* hero) {
        MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}, .attack = 100000});
        // Stops at the first hit that puts the hero into dying; the limit of ten keeps a hero that
        // survives from hanging the test.
        for (int i = 0; i < 10 && !hero->InDie(); ++i)
            hero->Hit(enemy, 1, enemy->Center(), DamageParamPool::Create(1, enemy->GetAtk(), enemy),
                      EDamageType::Bullet);
        ASSERT_TRUE(hero->InDie());
    }

    CombatTestKit kit{CombatTest::SeedOf("AutoPlay"), {{"battle/autoplay/autoCommon", AutoCommon}}};
};

TEST_F(AutoPlayTest, TimeScaleFactorOfEachSwitchCombination) {
    struct Case {
        bool play, select;
        float factor;
    };
    // Auto-select alone leaves the game at its normal speed.
    for (const Case c : {Case{false, false, 1}, Case{true, false, 2}, Case{true, true, 3}, Case{false, true, 1}}) {
        // Play first, then select: a failure with play alone on is traced as "10".
        SCOPED_TRACE(std::to_string(c.play) + std::to_string(c.select));
        Reset();
        if (c.play) MissionAutoPlayMgr::StartAutoPlay();
        if (c.select) MissionAutoPlayMgr::StartAutoSelect();
        EXPECT_EQ(MissionAutoPlayMgr::IsAutoPlay(), c.play);
        EXPECT_EQ(MissionAutoPlayMgr::IsAutoSelect(), c.select);
        // Reset keeps the old factor, so the last case would start from the 3 of the case before
        // it; recomputing ties the result to the current switches.
        MissionAutoPlayMgr::UpdateTimeScale();
        EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForAutoPlay, c.factor);
    }
    // A pause brings the factor back to 1 and keeps the switch; so does stopping.
    Reset();
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
    // Auto-select is still running here, so this is the select-alone combination, whose factor is
    // 1. Continuing restores both, and the factor is 3 rather than the product 6.
    MissionAutoPlayMgr::PauseAutoPlay();
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForAutoPlay, 1);
    MissionAutoPlayMgr::ContinueAutoPlay();
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForAutoPlay, 3);
    MissionAutoPlayMgr::StopAutoPlay();
    MissionAutoPlayMgr::StopAutoSelect();
    EXPECT_FALSE(MissionAutoPlayMgr::AutoPlay || MissionAutoPlayMgr::AutoSelect);
    EXPECT_FALSE(MissionAutoPlayMgr::LogicAutoPlay || MissionAutoPlayMgr::LogicAutoSelect);
    EXPECT_FLOAT_EQ(TimeScaleManager::timeScaleForAutoPlay, 1);
}

TEST_F(AutoPlayTest, StartingMarksTheTelemetryOnceWhileTheSwitchIsOn) {
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.bUseAutoAttack, 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoAttack, 1);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.bUseAutoSelect, 1);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoSelect, 1);
    // A new wave record: pressing start again while on marks nothing.
    BattleLogMgr::battleWaveRecord = {};
    // The fresh record holds zeros, so a repeated mark would show up as 1.
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoAttack, 0);
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoSelect, 0);
    // Off and on again marks anew.
    MissionAutoPlayMgr::StopAutoPlay();
    MissionAutoPlayMgr::StartAutoPlay();
    EXPECT_EQ(BattleLogMgr::battleWaveRecord.bUseAutoAttack, 1);
}

TEST_F(AutoPlayTest, ContinuingIsRefusedWhileTheHeroDies) {
    Creature* hero = kit.SpawnHero({.name = "Hero", .hp = 100});
    GamePlayer::SetActiveCharacter(hero);
    MissionAutoPlayMgr::StartAutoPlay();
    MissionAutoPlayMgr::StartAutoSelect();
    // Pausing first makes the refusal visible: the running state is already off, and only a
    // successful continue could turn it on.
    MissionAutoPlayMgr::PauseAutoPlay();
    MissionAutoPlayMgr::PauseAutoSelect();
    KillHero(hero);
    MissionAutoPlayMgr::ContinueAutoPlay();
    MissionAutoPlayMgr::ContinueAutoSelect();
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoPlay());
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoSelect());
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay && MissionAutoPlayMgr::AutoSelect) << "the switches stay on";
    // Switched on while dying, the switch is on but not running.
    Reset();
    MissionAutoPlayMgr::StartAutoPlay();
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoPlay());
    // Without a hero nothing refuses.
    GamePlayer::SetActiveCharacter(nullptr);
    // The switch is still on from the start above, so continuing is enough to make it run.
    MissionAutoPlayMgr::ContinueAutoPlay();
    EXPECT_TRUE(MissionAutoPlayMgr::IsAutoPlay());
}

TEST_F(AutoPlayTest, PausingClearsTheCameraAimPointOnlyWhileTheSwitchIsOn) {
    const engine::Vector3 aim{1, 2, 3};
    CameraMain::SetAutoAttackPos(aim);
    MissionAutoPlayMgr::PauseAutoPlay();
    EXPECT_EQ(CameraMain::AutoAttackPos, aim) << "switch off: the point stays";
    MissionAutoPlayMgr::StartAutoPlay();
    // Set again after the start, so that the zero found below comes from the pause.
    CameraMain::SetAutoAttackPos(aim);
    MissionAutoPlayMgr::PauseAutoPlay();
    EXPECT_EQ(CameraMain::AutoAttackPos, engine::Vector3::Zero);
    EXPECT_FALSE(MissionAutoPlayMgr::IsAutoPlay());
}

}  // namespace
