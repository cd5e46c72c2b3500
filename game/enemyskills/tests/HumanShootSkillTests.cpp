// The humanoid shooting skills, one timeline per burst: the plain, walking, shield, flame
// and cover bursts on a gunman holding the bundled enemy rifle, in a mission whose
// enemy-fire limiter the tests drive.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemyskills/MonsterHumanFireShootSkill.h"
#include "game/enemyskills/MonsterHumanMovingShootSkill.h"
#include "game/enemyskills/MonsterHumanShieldShootSkill.h"
#include "game/enemyskills/MonsterHumanShootCoverSkill.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/tests/SkillFixture.h"
#include "game/hero/StateMgr.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace skilltest {
namespace {

class HumanBurst : public SkillTest {
protected:
    HumanBurst() {
        StartMission();
        SpawnEnemyHero();
        gunman = SpawnGunman();
    }
    template <class T>
    T* Skill(int32_t index) {
        auto* s = dynamic_cast<T*>(gunman->SkillMgr()->GetSkillByIndex(index));
        EXPECT_TRUE(s) << index;
        return s;
    }
    void Cast(int32_t id) { gunman->SkillMgr()->LogicCastSkill(id, nullptr); }
    bool AimPose() { return gunman->StateMgr()->Has(EChrState::ActionInAiming); }
    Gun* HeldGun() { return gunman->GunMgr()->GetMasterGun(); }
    // Steps single frames until the test holds (at most `seconds`); the game time then.
    float StepUntil(const std::function<bool()>& done, float seconds = 5) {
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        EXPECT_TRUE(done());
        return engine::Time::GameTime();
    }

    MonsterHuman* gunman = nullptr;
    static constexpr float Frame = 0.02f;
};

TEST_F(HumanBurst, PlainBurstWaitsAimsWarnsFiresAfterTheAimPoseAndStopsAfterShootTime) {
    auto* shoot = Skill<MonsterHumanShootSkill>(1);
    ASSERT_TRUE(shoot);
    CallLog<10> aims("GunMgr.StartAiming");
    CallLog<11> fires("GunMgr.StartFire");
    CallLog<50> warns("UIMonsterHudAttackWarn.ShowWarn");
    UIMonsterHudAttackWarn* warn = gunman->HudAtkWarn();

    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    Cast(901);
    EXPECT_TRUE(shoot->InCast);
    EXPECT_TRUE(shoot->waiting);
    EXPECT_FLOAT_EQ(HeldGun()->HitRateMgr()->HitRate, 0.6f) << "set at the cast";
    kit.StepSeconds(0.5f);
    EXPECT_EQ(aims.Count(), 0) << "blocked: no aim";
    EXPECT_EQ(warns.Count(), 0);

    MonsterHitRateCenterMgr::blockMonsterShoot = false;
    StepUntil([&] { return aims.Count() > 0; }, 0.25f);
    EXPECT_FALSE(shoot->waiting);
    EXPECT_EQ(warns.Count(), 1);
    const float pose = StepUntil([&] { return AimPose(); });
    const float fire = StepUntil([&] { return fires.Count() > 0; });
    EXPECT_GE(fire - pose, 0.99f);
    EXPECT_LE(fire - pose, 0.99f + 2 * Frame);
    EXPECT_TRUE(warn->InAttackWarn());
    const float stop = StepUntil([&] { return !shoot->InCast; });
    EXPECT_GE(stop - fire, 1.5f);
    EXPECT_LE(stop - fire, 1.5f + 2 * Frame);
    EXPECT_FALSE(warn->InAttackWarn()) << "the stop ends the warning";
    EXPECT_FALSE(gunman->StateMgr()->Has(EChrState::InFire));
    EXPECT_EQ(gunman->SkillMgr()->CurrSkill(), shoot);
}

TEST_F(HumanBurst, PlainBurstRefusals) {
    auto* shoot = Skill<MonsterHumanShootSkill>(1);
    ASSERT_TRUE(shoot);
    // Reloading: stopped at once, yet cooling down.
    HeldGun()->ClipMgr()->InReloadState = true;
    Cast(901);
    EXPECT_FALSE(shoot->InCast);
    EXPECT_TRUE(shoot->InSkillCd());
    HeldGun()->ClipMgr()->InReloadState = false;
    shoot->ClearCd();

    // Banned by the limiter: stopped.
    gunman->Deploy()->bCenterHitRateControl = true;
    mission->MonsterHitRateCenterMgr()->ControlCt = 0;
    ASSERT_TRUE(mission->MonsterHitRateCenterMgr()->CheckBanAttack(gunman));
    Cast(901);
    EXPECT_FALSE(shoot->InCast);
    gunman->Deploy()->bCenterHitRateControl = false;

    // Unable to aim: refused but left in cast, not waiting; nothing starts the aim.
    CallLog<12> aims("GunMgr.StartAiming");
    gunman->StateMgr()->Set(EChrState::ChangingGun, true);
    Cast(901);
    EXPECT_TRUE(shoot->InCast);
    EXPECT_FALSE(shoot->waiting);
    kit.StepSeconds(0.5f);
    EXPECT_EQ(aims.Count(), 0);
    EXPECT_TRUE(shoot->InCast);
    gunman->StateMgr()->Set(EChrState::ChangingGun, false);

    // A reload during the burst stops it; so does the loss of the enemy.
    gunman->SkillMgr()->StopSkill();
    Cast(901);
    ASSERT_TRUE(shoot->InCast);
    HeldGun()->ClipMgr()->InReloadState = true;
    kit.Step(2);
    EXPECT_FALSE(shoot->InCast);
    HeldGun()->ClipMgr()->InReloadState = false;
    shoot->ClearCd();
    Cast(901);
    ASSERT_TRUE(shoot->InCast);
    GamePlayer::SetActiveCharacter(nullptr);
    kit.Step(2);
    EXPECT_FALSE(shoot->InCast);
}

TEST_F(HumanBurst, WalkingBurstRefusesABlockedPhaseAndHoldsTheAimWhileTheUnitWalks) {
    auto* moving = Skill<MonsterHumanMovingShootSkill>(4);
    ASSERT_TRUE(moving);
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    Cast(905);
    EXPECT_FALSE(moving->InCast) << "blocked: refused";
    MonsterHitRateCenterMgr::blockMonsterShoot = false;

    CallLog<20> fires("GunMgr.StartFire");
    CallLog<21> stops("GunMgr.StopFire");
    Cast(905);
    ASSERT_TRUE(moving->InCast);
    const float pose = StepUntil([&] { return AimPose(); });
    const float fire = StepUntil([&] { return fires.Count() > 0; });
    EXPECT_NEAR(fire - pose, 0.99f + Frame, 1.5f * Frame);
    gunman->AutoMoveMgr()->AutoMoving = true;  // the AI still walks it
    const int stopsBefore = stops.Count();
    const float held = StepUntil([&] { return moving->RealEndShoot; });
    EXPECT_NEAR(held - fire, 1.0f + Frame, 1.5f * Frame);
    EXPECT_GT(stops.Count(), stopsBefore) << "the trigger is let go";
    EXPECT_TRUE(moving->InCast) << "still aiming, no new burst";
    const int firesHeld = fires.Count();
    kit.StepSeconds(1.5f);
    EXPECT_EQ(fires.Count(), firesHeld);
    EXPECT_TRUE(gunman->StateMgr()->Has(EChrState::Aiming));
    gunman->SkillMgr()->MoveActionFinish();
    EXPECT_FALSE(moving->InCast) << "the end of the move stops it";
    gunman->AutoMoveMgr()->AutoMoving = false;
}

TEST_F(HumanBurst, ShieldBurstShootsAtTheGunsRateFromTheFrameTheTriggerIsHeld) {
    auto* shield = Skill<MonsterHumanShieldShootSkill>(5);
    ASSERT_TRUE(shield);
    CallLog<30> shots("MonsterHumanShieldShootSkill.Shoot");
    CallLog<50> warns("UIMonsterHudAttackWarn.ShowWarn");
    Gun* gun = HeldGun();
    const float rate = gun->FireRate();
    ASSERT_GT(rate, Frame);

    const float cast = engine::Time::GameTime();
    Cast(906);
    ASSERT_TRUE(shield->InCast);
    EXPECT_EQ(warns.Count(), 1) << "open phase: the warning at once";
    const float held = StepUntil([&] { return gun->InFire(); });
    EXPECT_NEAR(held - cast, 0.9f + Frame, 1.5f * Frame);
    ASSERT_EQ(shots.Count(), 1) << "the first shot in the frame the trigger is held";
    EXPECT_FLOAT_EQ(CallLog<30>::times[0], held);
    const float released = StepUntil([&] { return !gun->InFire(); });
    EXPECT_NEAR(released - held, 1.0f + Frame, 1.5f * Frame);
    for (size_t i = 1; i < CallLog<30>::times.size(); ++i)
        EXPECT_GE(CallLog<30>::times[i] - CallLog<30>::times[i - 1], rate - 1e-4f);
    const int burst = shots.Count();
    EXPECT_GE(burst, static_cast<int>(1.0f / rate) - 1);
    const float stop = StepUntil([&] { return !shield->InCast; });
    EXPECT_NEAR(stop - released, 0.5f + Frame, 1.5f * Frame);
    EXPECT_EQ(shots.Count(), burst) << "no shot while the pose is held";

    // Blocked fire: the shield pose waits without shots.
    MonsterHitRateCenterMgr::blockMonsterShoot = true;
    Cast(906);
    kit.StepSeconds(1.5f);
    EXPECT_TRUE(shield->InCast);
    EXPECT_EQ(shots.Count(), burst);
    gunman->SkillMgr()->StopSkill();
    EXPECT_FALSE(gun->InFire());
}

TEST_F(HumanBurst, FlameBurstFiresLateAndItsLateFireSkipsADestroyedSkill) {
    auto* flame = Skill<MonsterHumanFireShootSkill>(6);
    ASSERT_TRUE(flame);
    CallLog<40> fires("GunMgr.StartFire");
    CallLog<41> sweeps("MonsterHumanFireShootSkill.RotationMonster");
    Cast(907);
    ASSERT_TRUE(flame->InCast);
    StepUntil([&] { return flame->bShoot; });
    const float warnEnd = StepUntil([&] { return sweeps.Count() > 0; });
    EXPECT_EQ(fires.Count(), 0) << "the trigger waits 0.05 s";
    const float fire = StepUntil([&] { return fires.Count() > 0; }, 0.2f);
    EXPECT_NEAR(fire - warnEnd, 0.05f, 1.5f * Frame);
    const float stop = StepUntil([&] { return !flame->InCast; });
    EXPECT_NEAR(stop - warnEnd, 1.3f + Frame, 1.5f * Frame);
    EXPECT_FALSE(flame->bShoot);

    // A stopped skill's late fire still runs; a destroyed one's does nothing.
    Cast(907);
    StepUntil([&] { return sweeps.Count() > 1; });
    gunman->SkillMgr()->StopSkill();
    const int before = fires.Count();
    kit.StepSeconds(0.2f);
    EXPECT_EQ(fires.Count(), before + 1);

    Cast(907);
    StepUntil([&] { return sweeps.Count() > 2; });
    gunman->SkillMgr()->DestroyAll();
    const int destroyed = fires.Count();
    kit.StepSeconds(2.0f);  // the late fire and the whole sweep pass
    EXPECT_EQ(fires.Count(), destroyed);
}

TEST_F(HumanBurst, CoverBurstAddsItsBuffAtTheWarningEndAndEveryStopRemovesIt) {
    auto* cover = Skill<MonsterHumanShootCoverSkill>(7);
    ASSERT_TRUE(cover);
    gunman->BuffMgr()->Add(1, gunman, 0, nullptr);
    gunman->SkillMgr()->StopSkill();  // no current skill yet: nothing
    Cast(908);
    cover->StopSkill();
    EXPECT_FALSE(gunman->BuffMgr()->HasBuffId(1)) << "a stop removes the buff, added or not";

    Cast(908);
    StepUntil([&] { return cover->bShoot; });
    EXPECT_FALSE(gunman->BuffMgr()->HasBuffId(1));
    StepUntil([&] { return gunman->BuffMgr()->HasBuffId(1); }, 1.1f);
    StepUntil([&] { return !cover->InCast; });
    EXPECT_FALSE(gunman->BuffMgr()->HasBuffId(1));
}

TEST_F(HumanBurst, ADyingUnitCannotCastAndANonHumanUnitsSkillIsHarmless) {
    auto* shoot = Skill<MonsterHumanShootSkill>(1);
    ASSERT_TRUE(shoot);
    gunman->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(shoot->Cast(nullptr));
    EXPECT_EQ(shoot->GetLastCastTime(), 0) << "no stamp for a dying unit";

    MonsterBase* plain = SpawnUnit();
    engine::LogCapture log;
    MonsterSkillMgr* skills = plain->SkillMgr();
    skills->EquipMonsterSkill(skills->GetMonsterSkill());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "配置错误的技能，只能人形怪使用: "));
    for (int32_t id : {901, 905, 906, 907, 908}) {
        skills->LogicCastSkill(id, nullptr);
        EXPECT_FALSE(skills->CurrSkillInCast()) << id;
        skills->OnUpdate();
        skills->StopSkill();
    }
    skills->DestroyAll();
}

}  // namespace
}  // namespace skilltest
