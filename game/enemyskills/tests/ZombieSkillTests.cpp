// The zombie skills on a zombie of row 950 facing the real hero: the strike's swing, bullet
// and reset, the heavy strike's shake and blast, the spit's timing (also after a stop), the
// walking bomb's chase, countdown and blast, the boxer's cover test and punch; and the late
// steps of a skill destroyed with its unit.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemyskills/MonsterBoxerHitCoverSkill.h"
#include "game/enemyskills/MonsterZombieAttackSkill.h"
#include "game/enemyskills/MonsterZombiePoisonSkill.h"
#include "game/enemyskills/MonsterZombieSelfBoomSkill.h"
#include "game/enemyskills/MonsterZombieTankAttackSkill.h"
#include "game/enemyskills/tests/MeleeFixture.h"
#include "game/missions/objects/SceneCover.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/bullets/BaseBullet.h"

namespace meleetest {
namespace {

using engine::Vector3;

// Every test starts with the hero 1.5 along z and picks a skill of the one zombie by index: 1 is
// the strike, 2 the heavy strike, 3 the spit, 4 the walking bomb and 5 the boxer's punch. Tests
// that need another distance move the hero before or after the cast.
class ZombieSkill : public MeleeTest {
protected:
    ZombieSkill() {
        SpawnHero({0, 0, 1.5f});
        zombie = SpawnZombie();
    }
    MonsterZombie* zombie = nullptr;
};

TEST_F(ZombieSkill, StrikeSwingsWithAStyleOfOneToThreeShootsAfterDelayTimeAndResetsHalfASecondLater) {
    auto* strike = Skill<MonsterZombieAttackSkill>(zombie, 1);
    ASSERT_TRUE(strike);
    // The style may differ from cast to cast, so several rounds check its range. The logs live
    // inside the loop, so each round counts its own calls from zero.
    for (int round = 0; round < 4; ++round) {
        ArgLog<int32_t, 1> styles("ZombieActionMgr.DoAttack");
        ArgLog<Vector3, 2> shots("Bullet.Shoot");
        const float cast = engine::Time::GameTime();
        Cast(zombie, 1);
        EXPECT_TRUE(strike->InCast);
        StepUntil([&] { return styles.Count() > 0; }, 0.3f);  // the swing starts when the bullet is there
        ASSERT_GE(styles.Count(), 1);
        EXPECT_GE(styles.calls[0].arg, 1);
        EXPECT_LE(styles.calls[0].arg, 3);
        EXPECT_EQ(shots.Count(), 0);
        const float shot = StepUntil([&] { return shots.Count() > 0; });
        // The delay runs from the start of the swing and not from the cast, because the swing
        // first waits for the bullet.
        EXPECT_NEAR(shot - styles.calls[0].at, 0.6f, 2 * Frame);
        EXPECT_LT(styles.calls[0].at - cast, 0.1f);
        EXPECT_FALSE(strike->InCast) << "stopped at the strike";
        // The second DoAttack call carries 0, which is the reset. It comes after InCast is already
        // false, so the end of the cast is not the end of the skill's work on the animator.
        const float reset = StepUntil([&] { return styles.Count() >= 2; });
        EXPECT_EQ(styles.calls.back().arg, 0);
        EXPECT_NEAR(reset - shot, 0.5f, 2 * Frame);
        kit.StepSeconds(0.2f);
    }
}

// Death alone does not cancel a running swing; pooling the unit, in the next test, does.
TEST_F(ZombieSkill, AStrikeWhoseUnitDiesDuringTheSwingStillStrikes) {
    ArgLog<Vector3, 3> shots("Bullet.Shoot");
    Cast(zombie, 1);
    zombie->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    StepUntil([&] { return shots.Count() > 0; }, 1);
}

TEST_F(ZombieSkill, AStrikeWhoseUnitIsPooledDuringTheSwingHandsItsBulletBackUnshot) {
    ArgLog<Vector3, 4> shots("Bullet.Shoot");
    ArgLog<int32_t, 5> styles("ZombieActionMgr.DoAttack");
    // Static because the patch lambda captures nothing; cleared by hand since it outlives a single
    // run of the test.
    static engine::Ref<BaseBullet> held;
    held = nullptr;
    ASSERT_TRUE(hp::InstallPatch("BaseBullet.Init", [](hp::Call& call) {
        call.Body();
        held = static_cast<BaseBullet*>(call.self);
    }));
    Cast(zombie, 1);
    StepUntil([&] { return styles.Count() > 0; }, 0.3f);  // the bullet is there, the swing runs
    // The patch goes once the bullet is caught, so a later Init cannot replace the held one.
    hp::InstallPatch("BaseBullet.Init", nullptr);
    Pool(zombie);
    // Longer than the 0.6 s to the shot plus the 0.5 s to the reset, so either late step would
    // have shown up by now.
    kit.StepSeconds(1.5f);
    EXPECT_EQ(shots.Count(), 0);
    EXPECT_EQ(styles.Count(), 1) << "no reset on a pooled unit";
    ASSERT_TRUE(held);
    EXPECT_TRUE(held.Get()->InCache) << "the bullet went back to its pool";
}

TEST_F(ZombieSkill, HeavyStrikeShakesAndPlaysItsGroundBlastAtTheStrike) {
    ArgLog<float, 6> shakes("GameUtility.ShakeScreenRandomCircle");
    ArgLog<Vector3, 7> shots("Bullet.Shoot");
    Cast(zombie, 2);
    kit.StepSeconds(0.2f);
    EXPECT_EQ(shakes.Count(), 0);
    // Stopping at the shot ties the shake and the blast to the strike itself: none at 0.2 s,
    // exactly one by the time the bullet leaves.
    StepUntil([&] { return shots.Count() > 0; }, 1);
    ASSERT_EQ(shakes.Count(), 1);
    EXPECT_FLOAT_EQ(shakes.calls[0].arg, 0.3f);
    EXPECT_EQ(kit.effectsCreated.back(), "effect/explode/zadi01.prefab");
}

TEST_F(ZombieSkill, SpitFlagsTheAnimatorAfterLockAimTimeAndShootsASecondLaterEvenAfterAStop) {
    auto* spit = Skill<MonsterZombiePoisonSkill>(zombie, 3);
    ASSERT_TRUE(spit);
    // The second pass stops the skill at 0.2 s, before the flag is due at 0.5 s, and still expects
    // the same times: flag at about 0.5 s, shot at about 1.5 s after the cast.
    for (bool stopEarly : {false, true}) {
        ArgLog<bool, 8> flags("ZombieActionMgr.DoSkill1");
        ArgLog<Vector3, 9> shots("Bullet.Shoot");
        const float cast = engine::Time::GameTime();
        Cast(zombie, 3);
        EXPECT_TRUE(zombie->HudAtkWarn()->InAttackWarn());
        if (stopEarly) {
            kit.StepSeconds(0.2f);
            spit->StopSkill();
        }
        const float flagged = StepUntil([&] { return flags.Count() > 0; }, 1);
        EXPECT_TRUE(flags.calls[0].arg);
        EXPECT_NEAR(flagged - cast, 0.5f, 2 * Frame);
        EXPECT_FLOAT_EQ(spit->StartLockTime, -1);
        const float shot = StepUntil([&] { return shots.Count() > 0; }, 2);
        EXPECT_NEAR(shot - flagged, 1.0f, 2 * Frame);
        EXPECT_FALSE(spit->InCast);
        // Waits until the animator's flag is lowered again, so the next pass does not start in the
        // middle of this spit.
        StepUntil([&] { return flags.Count() >= 2 && !flags.calls.back().arg; }, 2);
    }
}

TEST_F(ZombieSkill, WalkingBombChasesCountsDownSwellsAndBlowsUpOnTheHeroOnce) {
    auto* bomb = Skill<MonsterZombieSelfBoomSkill>(zombie, 4);
    ASSERT_TRUE(bomb);
    hero->GetTransform()->SetPosition({0, 0, 10});
    ArgLog<Vector3, 10> moves("MonsterAutoMoveMgr.StartAutoMove");
    ArgLog<float, 11> speeds("MonsterZombie.SetMoveSpeed");
    Cast(zombie, 4);
    ASSERT_EQ(speeds.Count(), 1);
    EXPECT_FLOAT_EQ(speeds.calls[0].arg, 1);
    kit.Step();
    ASSERT_EQ(moves.Count(), 1);
    // The hero stands at z = 10 and the order goes to 8.5, so the gap is 1.5 and BombRange is 3.
    EXPECT_NEAR(moves.calls[0].arg.z, 8.5f, 0.01f) << "half of BombRange short of the hero";
    // Within 1 m of the remembered position: no new order; farther: re-routed.
    hero->GetTransform()->SetPosition({1.0f, 0, 10});
    kit.Step();
    EXPECT_EQ(moves.Count(), 1);
    // The distance is taken from the position of the last order, (0, 0, 10): sqrt(1.2² + 0.5²) =
    // 1.3 m, which re-routes. From the hero's previous place it would be only about 0.54 m, so a
    // move without an order must not update the remembered position.
    hero->GetTransform()->SetPosition({1.2f, 0, 10.5f});
    kit.Step();
    EXPECT_EQ(moves.Count(), 2);

    // Within range (heights ignored): countdown, swell, blast, self-destruction.
    hero->GetTransform()->SetPosition({0, 2, 3});
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    kit.Step();
    EXPECT_TRUE(bomb->BombDealyTime.IsStarting());
    kit.StepSeconds(0.5f);
    EXPECT_GT(zombie->GetTransform()->LocalScale().x, 1.05f);
    EXPECT_FALSE(zombie->InDie());
    // Back on the ground and close by, so that the blast reaches him when the countdown ends.
    hero->GetTransform()->SetPosition({0, 0, 1});
    StepUntil([&] { return zombie->InDie(); }, 1);
    EXPECT_LT(hero->AttrMgr()->GetCurHp(), hp) << "hit once";
    EXPECT_FALSE(bomb->InCast);
    EXPECT_EQ(kit.effectsCreated.back(), "effect/explode/baozha_huo9.prefab");
}

TEST_F(ZombieSkill, AWalkingBombKilledDuringItsCountdownHurtsNobody) {
    hero->GetTransform()->SetPosition({0, 0, 1});
    const int64_t hp = hero->AttrMgr()->GetCurHp();
    Cast(zombie, 4);
    // Still inside the countdown, as the zombie in the test above is alive after 0.5 s.
    kit.StepSeconds(0.3f);
    zombie->HitMgr()->DirectDie(EDamageType::DirectDie, false);
    EXPECT_FALSE(Skill<MonsterZombieSelfBoomSkill>(zombie, 4)->InCast);
    // Runs well past the moment the blast would have come. Unlike the strike, this skill ends with
    // its unit's death.
    kit.StepSeconds(1.5f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), hp);
}

TEST_F(ZombieSkill, BoxerPunchesOnlyAHeroInUsableCover) {
    auto* boxer = Skill<MonsterBoxerHitCoverSkill>(zombie, 5);
    ASSERT_TRUE(boxer);
    // In the open: refused at once, yet cooling down.
    Cast(zombie, 5);
    EXPECT_FALSE(boxer->InCast);
    EXPECT_TRUE(boxer->InSkillCd());
    // A refused cast starts the cool-down too; clearing it leaves the cover as the only reason for
    // the next refusal.
    boxer->ClearCd();

    auto* cover = engine::GameObject::Create("Cover")->AddComponent<SceneCover>();
    hero->SetCurrCover(cover);
    cover->SetDisable(true);
    Cast(zombie, 5);
    EXPECT_FALSE(boxer->InCast) << "a disabled cover does not count";
    boxer->ClearCd();

    cover->SetDisable(false);
    ArgLog<Vector3, 12> shots("Bullet.Shoot");
    Cast(zombie, 5);
    EXPECT_TRUE(boxer->InCast);
    // The punch is triggered by hand here; the bundled boxer's test below leaves it to the
    // animation.
    boxer->AnimationAtk();
    kit.Step();
    ASSERT_EQ(shots.Count(), 1);
    StepUntil([&] { return !boxer->InCast; }, 2);
}

}  // namespace
}  // namespace meleetest

namespace meleetest {
namespace {

// Built on MeleeTest directly, so the bundled boxer is the only enemy and its own animation has to
// time the punch.
TEST_F(MeleeTest, TheBundledBoxerPunchesAtItsAnimationsPunchFrame) {
    SpawnHero({0, 0, 2});
    auto* cover = engine::GameObject::Create("Cover")->AddComponent<SceneCover>();
    hero->SetCurrCover(cover);
    // The bundled boxer (its model and controller) with the test's boxer row.
    auto* boxer = kit.SpawnUnitOfRow<MonsterZombie>(308, {0, 0, 0});
    ASSERT_TRUE(boxer);
    // Gives the boxer the test row's skills, which is why index 5 finds the punch below.
    Equip(boxer, ZombieRow);
    auto* punch = Skill<MonsterBoxerHitCoverSkill>(boxer, 5);
    ASSERT_TRUE(punch);
    ArgLog<Vector3, 14> shots("Bullet.Shoot");
    const float cast = engine::Time::GameTime();
    boxer->SkillMgr()->LogicCastSkill(punch->deploy->Id, nullptr);
    ASSERT_TRUE(punch->InCast);
    const float shot = StepUntil([&] { return shots.Count() > 0; }, 2);
    // The wide tolerance accepts 0.55 to 0.85 s, as the moment comes from the clip and not from a
    // configured delay.
    EXPECT_NEAR(shot - cast, 0.7f, 0.15f) << "half-way through the punch clip";
    const float end = StepUntil([&] { return !punch->InCast; }, 2);
    // Measured from the cast, not from the punch, so the skill runs on for about 0.8 s after the
    // shot.
    EXPECT_NEAR(end - cast, 1.5f, 2 * Frame) << "SkillTime";
}

}  // namespace
}  // namespace meleetest
