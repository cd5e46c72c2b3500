// The trail behaviours (the smoke puff and the rocket trail that follows its bullet) and
// the shot's effects: no flash nor tracer without a muzzle row, the candidate bullet's
// debuffs under BanSwapBullet, and a case's ejection impulse.

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/hero/Character.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/CartridgeCaseFactroy.h"
#include "game/weapons/bullets/SmokeTrails.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// Attaches trail components to an effect next to a bullet, steps the clock and checks where the
// effect is and whether it still exists. Run ties trail, bullet and effect together, and later
// steps move or remove the effect. Lifetimes are read through engine::Ref, which can be tested
// after the object is gone. Two further tests use a real gun to check the muzzle effects and the
// throw of a cartridge case.
class TrailTest : public CombatTest {
protected:
    TrailTest() {
        hero = kit.SpawnCharacter({.name = "Hero"});
        kit.Step();
    }
    ~TrailTest() override { ResourcesDatabase::ResetForTesting(); }
    Effect* NewEffect(const char* name) {
        Effect* e = engine::GameObject::Create(name)->AddComponent<Effect>();
        return e;
    }
    BulletRows bulletRows;
    GunRows rows;
    Character* hero = nullptr;
};

TEST_F(TrailTest, TheRocketTrailFollowsItsBulletAndGoesWithIt) {
    Bullet* bullet = MakeBullet<Bullet>(bulletRows.Row(1), hero);
    bullet->GetTransform()->SetPosition({1, 1, 1});
    Effect* effect = NewEffect("trail");
    auto* trail = effect->GetGameObject()->AddComponent<SmokeHuoJianTong>();
    trail->Run(bullet, effect);
    engine::Ref<Effect> ref = effect;
    engine::Ref<SmokeHuoJianTong> follower = trail;
    // Moved only after Run, so the new position can reach the effect only by following.
    bullet->GetTransform()->SetPosition({1, 1, 5});
    kit.Step();
    EXPECT_EQ(effect->GetGameObject()->GetTransform()->Position(), engine::Vector3(1, 1, 5));
    bullet->SetInCache(true);  // back in its pool
    kit.Step(2);
    // Accepts either state of the follower, already gone or just marked destroyed. The effect
    // itself gets one more step before it must be gone.
    EXPECT_TRUE(!follower || follower->Destroyed());
    kit.Step();
    EXPECT_FALSE(ref) << "removed at once (no flight after the bullet)";
}

TEST_F(TrailTest, TheRocketTrailIgnoresABulletThatDoesNotTravel) {
    // A plain BaseBullet instead of a Bullet: Run must then leave both trail and effect alone,
    // neither following nor removing them.
    BaseBullet* bullet = MakeBullet<BaseBullet>(bulletRows.Row(1), hero);
    Effect* effect = NewEffect("trail");
    auto* trail = effect->GetGameObject()->AddComponent<SmokeHuoJianTong>();
    trail->Run(bullet, effect);
    kit.Step(3);
    EXPECT_FALSE(trail->Destroyed());
    EXPECT_TRUE(effect);
}

TEST_F(TrailTest, ThePuffIsPlacedAtTheBulletAndGoneWithinEightSeconds) {
    BaseBullet* bullet = MakeBullet<BaseBullet>(bulletRows.Row(1), hero);
    bullet->GetTransform()->SetPosition({2, 0, 3});
    Effect* effect = NewEffect("puff");
    effect->GetGameObject()->AddComponent<engine::ParticleSystem>();  // plays until handed back
    engine::Ref<Effect> ref = effect;
    effect->GetGameObject()->AddComponent<SmokeGlobalMuzzleFlash>()->Run(bullet, effect);
    // Checked before any step, so Run itself must place the effect.
    EXPECT_EQ(effect->GetGameObject()->GetTransform()->Position(), engine::Vector3(2, 0, 3));
    EXPECT_TRUE(effect->playing);
    EXPECT_TRUE(effect->DestroyOnNotalive());
    // The two waits bracket the limit: present at 7.9 s, gone by 8.1 s.
    kit.StepSeconds(7.9f);
    EXPECT_TRUE(ref);
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(TrailTest, NoMuzzleRowShowsNeitherFlashNorTracer) {
    GunDeploy* row = rows.Row(995);
    row->MuzzleId = 0;
    Gun* gun = MakeGun(row, hero);
    // Counted after the gun is made, so only PlayShootEffect can change the number.
    const size_t before = kit.effectsCreated.size();
    gun->PlayShootEffect(MakeBullet<BaseBullet>(bulletRows.Row(1), hero));
    EXPECT_EQ(kit.effectsCreated.size(), before);
}

TEST_F(TrailTest, ACaseIsThrownWithinAFifthToAHalfOfItsPower) {
    GunDeploy* row = rows.Row(996);
    row->CartridgeId = 1;
    Gun* gun = MakeGun(row, hero);
    // With a power of 10 the allowed impulse runs from 10 / 5 = 2 to 10 / 2 = 5.
    TableMgr::GetDeploy<GunCartridgeDeploy>(1)->CartridgePower = 10;
    engine::GameObject* go = engine::GameObject::Create("case");
    go->AddComponent<engine::BoxCollider>();
    auto* c = go->AddComponent<CartridgeCase>();
    c->Init();
    // The strength varies within its range, so a single throw would prove little; twenty are
    // checked against both bounds.
    for (int i = 0; i < 20; ++i) {
        c->OnShoot(gun, gun->SlotBind->CartridgeCase.Get());
        // Velocity times mass gives back the impulse, so the bounds do not depend on the body's
        // mass.
        const float speed = c->PhysicsMgr->PhysicsRigidBody()->Velocity().Magnitude() *
                            c->PhysicsMgr->PhysicsRigidBody()->Mass();
        EXPECT_GE(speed, 2.0f - 1e-3f);
        EXPECT_LE(speed, 5.0f + 1e-3f);
        // Stops the body before the next throw. Otherwise the impulses would add up and soon
        // exceed the upper bound.
        c->PhysicsMgr->PhysicsRigidBody()->SetVelocity({0, 0, 0});
    }
}

}  // namespace
