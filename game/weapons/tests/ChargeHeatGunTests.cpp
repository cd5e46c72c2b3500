// The charging and heat kinds on the controlled clock: the charging gun's shot and burst
// budget, the laser's heat, beam and cooling, the speed-up intervals and damage, and the
// gatling's spin-up.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiGunStorage.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/guns/GatlingGun.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/LaserGun.h"
#include "game/weapons/guns/SpeedUpGun.h"
#include "game/weapons/guns/StorageGun.h"
#include "game/weapons/tests/GunKindKit.h"

namespace {

class HeatRule : public GunRule {
public:
    int hotClipMax = 0;
    void OnLaserGunHotClipMax(LaserGun*) override { ++hotClipMax; }
};

// The rule is a member here while the kit is inherited, so the rule is destroyed first. The
// destructor has to unhook it, or the hero's triggers would keep a pointer to a dead object.
class ChargeHeatTest : public CombatTest {
protected:
    ChargeHeatTest() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        hero->GetCreature()->BuffMgr()->GetFightTriggers().Add(&rule);
        kit.Step();
    }
    ~ChargeHeatTest() override {
        hero->GetCreature()->BuffMgr()->GetFightTriggers().Remove(&rule);
        ResourcesDatabase::ResetForTesting();
    }
    // fireRate is in shots per second, while the guns report an interval: 10 gives 0.1 s. Rate and
    // clip are written to the row before the gun is made from it.
    template <class T>
    T* Kind(int32_t id, const char* kind, const std::string& json, float fireRate = 10, float clip = 30) {
        GunDeploy* row = KindRow(rows, id, kind, json);
        row->fireRate = fireRate;
        row->clipCount = clip;
        return MakeKind<T>(row, hero);
    }

    GunRows rows;
    HeatRule rule;
    Character* hero = nullptr;
};

TEST_F(ChargeHeatTest, StorageGunShootsOnceBeforeTheFullChargeAndNeverFromTheTrigger) {
    // The charge bar is a registered view: its template comes from a bundle. The hero's
    // spawn opened the bundled package; this package replaces it (a bundle of the same
    // folder would not match the first package's manifest).
    AssetBundles::AssetBundleManager::ResetForTesting();
    // Order matters: the manager is reset, the template packed and the view registered before the
    // gun is made, because the gun's charge bar is expected right after its creation.
    PackedTemplates templates({{"ui/prefabsx/missionUI/UiGunStorage.prefab", TestUiRoot::Template("UiGunStorage")}});
    ASSERT_TRUE(templates.ok()) << templates.error();
    XUI_List::RegisterUI();
    auto* gun = Kind<StorageGun>(3300, "StorageGun", R"({"NeedSec":1,"RanBulletCount":[3,5]})");
    ASSERT_NE(gun->Ui(), nullptr);
    engine::CanvasGroup* bar = gun->Ui()->Widget()->CanvasGroup();
    EXPECT_FLOAT_EQ(bar->Alpha(), 0) << "the bar starts hidden";
    gun->PressFireButton();
    EXPECT_FALSE(gun->InFire());
    // Twenty frames hold the trigger for 0.4 s, four times the 0.1 s shot interval, so a gun that
    // fired from the trigger would have spent ammunition by now.
    for (int i = 0; i < 20; ++i) GunFrame(kit, gun);
    gun->ReleaseFireButton();
    EXPECT_EQ(gun->ClipCount(), 30) << "the trigger never shoots";
    EXPECT_EQ(rule.presses, 1) << "only its press hooks run";

    gun->StartAiming();
    EXPECT_FLOAT_EQ(bar->Alpha(), 1);
    // 25 frames of 0.02 s are 0.5 s of the 1 s NeedSec, so the bar stands at half, give or take
    // one frame. Ending the aim here costs a single round, 30 to 29, and starts no burst.
    for (int i = 0; i < 25; ++i) GunFrame(kit, gun);
    EXPECT_NEAR(gun->Ui()->Progress, 0.5f, 0.021f);
    gun->EndAiming();
    EXPECT_EQ(gun->ClipCount(), 29);
    EXPECT_FALSE(gun->InBurstShoot());
    EXPECT_FALSE(gun->InFire());
    EXPECT_FLOAT_EQ(bar->Alpha(), 0);
}

TEST_F(ChargeHeatTest, StorageGunBurstBudgetIsCappedByTheClip) {
    struct Case {
        int32_t clip;
        // A clip of 10 leaves the whole range 3 to 5 open; a clip of 4 is expected to give 3
        // alone, not 4.
        std::set<int32_t> budgets;
    } cases[] = {{10, {3, 4, 5}}, {4, {3}}};
    int id = 3310;
    for (const Case& c : cases) {
        // 8 shots a second on 0.02 s frames: each budget is fired whole, never one more.
        auto* gun = Kind<StorageGun>(++id, "StorageGun", R"({"NeedSec":0.5,"RanBulletCount":[3,5]})", 8);
        std::set<int32_t> seen;
        for (int round = 0; round < 12; ++round) {
            // Refilled each round, since the previous burst spent rounds and the clip limits the
            // next budget.
            gun->ClipMgr()->SetClipCount(c.clip);
            gun->StartAiming();
            // 26 frames are 0.52 s, one frame past the 0.5 s NeedSec, so the charge is full and
            // releasing starts a burst.
            for (int i = 0; i < 26; ++i) GunFrame(kit, gun);
            gun->EndAiming();
            ASSERT_TRUE(gun->InBurstShoot());
            // The budget is read from the burst's remaining time before the clock moves on: at 8
            // shots a second the interval is 0.125 s, so 0.5 s left means 4 shots. Rounding
            // matters, as truncation would turn 3.9999 into 3.
            const auto n = static_cast<int32_t>(
                std::lround((gun->BurstShootEnd() - engine::Time::GameTime()) / gun->FireRate()));
            EXPECT_TRUE(c.budgets.contains(n)) << n;
            seen.insert(n);
            gun->StartAiming();  // ignored during the burst
            gun->EndAiming();    // ignored too
            // The frame cap keeps a burst that fails to end from hanging the test; 200 frames are
            // 4 s, while the longest budget, 5 shots, needs about 0.625 s.
            int frames = 0;
            while (gun->InBurstShoot() && ++frames < 200) GunFrame(kit, gun);
            EXPECT_EQ(c.clip - gun->ClipCount(), n) << "the burst fires its budget";
            EXPECT_FALSE(gun->InFire());
        }
        // Comparing the sets also fails when an allowed budget does not turn up within the twelve
        // rounds, so the draw has to cover the whole range.
        EXPECT_EQ(seen, c.budgets) << "clip " << c.clip;
    }
}

class LaserTest : public ChargeHeatTest {
protected:
    LaserTest() {
        // The beam effect carries its line drawer.
        EffectFactory::SetCreator([this](const std::string& name, EffectFactory::CreatedNotify notify) {
            kit.effectsCreated.push_back(name);
            engine::GameObject* go = engine::GameObject::Create(name);
            Effect* effect = go->AddComponent<Effect>();
            // Just the beam effect gets a line renderer, on a child object; head and tail stay
            // bare effects.
            if (name == "laser/line") {
                engine::GameObject* child = engine::GameObject::Create("drawer");
                child->GetTransform()->SetParent(go->GetTransform(), false);
                child->AddComponent<engine::LineRenderer>();
            }
            kit.effects.emplace_back(effect);
            // Runs inside the creation call and after the drawer is attached, so the receiver can
            // find the line renderer at once.
            if (notify) notify(effect);
        });
    }
    // extra is spliced in after a trailing comma, so it must hold at least one JSON member and no
    // outer braces. The clip of 100 makes each unit one percent of heat.
    LaserGun* Laser(int32_t id, const std::string& extra) {
        auto* gun = Kind<LaserGun>(
            id, "LaserGun", R"({"Line":"laser/line","Head":"laser/head","Tail":"laser/tail",)" + extra + "}", 10, 100);
        EXPECT_EQ(gun->MaxClipCount(), 100);
        return gun;
    }
};

// Heat is the spent share of the clip: 25 of 100 left gives 0.75. The damage column fits 1 + 2 *
// baseFactor * heat, so the base factor scales just the rise: 1 + 2 * 2 * 0.5 = 3, while a cold
// gun stays at 1 even with base 2.
TEST_F(LaserTest, HeatSetsWidthHeadScaleAndDamage) {
    struct Case {
        int32_t clip;  // of 100
        float baseFactor;
        float heat;
        float damage;
    } cases[] = {{100, 2, 0, 1}, {50, 2, 0.5f, 3}, {25, 1, 0.75f, 2.5f}, {0, 2, 1, 5}};
    int id = 3400;
    for (const Case& c : cases) {
        LaserGun* gun = Laser(++id, R"("DmgMin":1,"DmgMax":3,"WidthMin":0.1,"WidthMax":0.5)");
        gun->GunData->DamageFactor = c.baseFactor;
        gun->ClipMgr()->SetClipCount(c.clip);
        ASSERT_TRUE(gun->Inited());
        EXPECT_FLOAT_EQ(gun->GetHotPercent(), c.heat);
        EXPECT_FLOAT_EQ(gun->GetWidth(), 0.1f + 0.4f * c.heat);
        EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), c.damage) << c.clip;
        gun->PressFireButton();
        // The beam objects are checked after an update, both when shown and when hidden. The row
        // with clip 0 expects the beam to show on an empty clip too.
        gun->AlwaysUpdate();
        EXPECT_TRUE(gun->LineEffect()->GetGameObject()->ActiveSelf());
        // The head grows with heat alone, from 1 to 3, without the base factor: at heat 0.5 it is
        // 2 although the damage is 3.
        const float s = 1 + 2 * c.heat;
        EXPECT_NEAR(
            (gun->HeadPoint()->GetGameObject()->GetTransform()->LocalScale() - engine::Vector3(s, s, s)).Magnitude(), 0,
            1e-5);
        auto* line = gun->LineEffect()->GetGameObject()->GetComponentInChildren<engine::LineRenderer>(true);
        EXPECT_FLOAT_EQ(line->startWidth, gun->GetWidth());
        EXPECT_FLOAT_EQ(line->endWidth, gun->GetWidth());
        gun->ReleaseFireButton();
        gun->AlwaysUpdate();
        EXPECT_FALSE(gun->LineEffect()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(gun->TailPoint()->GetGameObject()->ActiveSelf());
    }
}

TEST_F(LaserTest, TheBeamEndsAtWhatItHitsElseAHundredShotLengthsOut) {
    LaserGun* gun = Laser(3410, R"("AddClipSec":0.1)");
    gun->PressFireButton();
    // Toward the kit's wall (z = -10), then straight up into nothing; the hero aims at the
    // battle camera's aim target.
    engine::Transform* aimNode = engine::GameObject::Create("AimTarget")->GetTransform();
    CameraMain::SetTarget(aimNode);
    for (const engine::Vector3& aim : {engine::Vector3(0, 1.5f, -20), engine::Vector3(0, 100, 0)}) {
        aimNode->SetPosition(aim);
        gun->AlwaysUpdate();
        // Read after the update, so the expected end is computed from the same muzzle position and
        // direction the beam should have used.
        const engine::Vector3 start = gun->MuzzleMgr()->MuzzlePos();
        const engine::Vector3 dir = gun->MuzzleMgr()->ShootToward();
        // The height tells the two aims apart: 1.5 is the level shot that meets the cover before
        // the wall, 100 the one into the sky.
        if (aim.y < 50) {
            EXPECT_NEAR(gun->LastEndPos.z, -2.75f, 1e-3) << "the face of the kit's cover (CoverMonster)";
        } else {
            EXPECT_NEAR((gun->LastEndPos - (start + dir * 100.0f)).Magnitude(), 0, 1e-3);
        }
        EXPECT_NEAR((gun->TailPoint()->GetGameObject()->GetTransform()->Position() - gun->LastEndPos).Magnitude(), 0,
                    1e-4);
    }
    // The camera target is set through a static call, so it is cleared here rather than left
    // pointing at this test's node.
    CameraMain::SetTarget(nullptr);
}

TEST_F(LaserTest, CoolingStartsAddClipSecAfterTheReleaseOneUnitAtATime) {
    LaserGun* gun = Laser(3420, R"("AddClipSec":0.1)");
    gun->ClipMgr()->SetClipCount(50);
    gun->PressFireButton();
    // Held for 0.4 s, four times AddClipSec, so cooling that ignored the trigger would show in the
    // count.
    for (int i = 0; i < 20; ++i) {
        kit.Step();
        gun->AlwaysUpdate();
    }
    EXPECT_EQ(gun->ClipCount(), 50) << "no cooling while held";
    gun->ReleaseFireButton();
    std::vector<float> units;
    const float released = engine::Time::GameTime();
    for (int i = 0; i < 60; ++i) {
        const int32_t before = gun->ClipCount();
        kit.Step();
        gun->AlwaysUpdate();
        ASSERT_LE(gun->ClipCount() - before, 1) << "at most one unit a frame";
        if (gun->ClipCount() > before) units.push_back(engine::Time::GameTime() - released);
    }
    // Guards the indexing below. 60 frames are 1.2 s, and at no more than about 0.12 s per unit at
    // least nine fit.
    ASSERT_GE(units.size(), 9u);
    EXPECT_GT(units[0], 0.1f - 0.021f);
    EXPECT_LT(units[0], 0.1f + 0.021f);
    // The accepted gap, 0.099 to 0.121 s, is five or six whole frames, because a unit can return
    // only on a frame.
    for (size_t i = 1; i < units.size(); ++i) EXPECT_NEAR(units[i] - units[i - 1], 0.11f, 0.011f);
}

TEST_F(LaserTest, AnEmptyHeatClipTellsTheRules) {
    LaserGun* gun = Laser(3430, R"("AddClipSec":1)");
    // With one unit left the first shot empties the clip. That should start the reload and call
    // the rule exactly once, even if the trigger stays held.
    gun->ClipMgr()->SetClipCount(1);
    EXPECT_TRUE(gun->IsHotClip());
    gun->PressFireButton();
    for (int i = 0; i < 10 && gun->ClipCount() > 0; ++i) GunFrame(kit, gun);
    EXPECT_EQ(gun->ClipCount(), 0);
    EXPECT_TRUE(gun->InReload());
    EXPECT_EQ(rule.hotClipMax, 1);
}

TEST_F(ChargeHeatTest, SpeedUpIntervalsShrinkPerShotAndTheBonusIsCapped) {
    auto* gun = Kind<SpeedUpGun>(3500, "SpeedUpGun", R"({"SpeedUp":0.1,"DamageUp":0.05,"DamageMax":0.5})", 5);
    gun->PressFireButton();
    EXPECT_FLOAT_EQ(gun->CurFireRate(), 0.2f);
    const std::vector<float> shots = ShotTimes(kit, gun, 75);
    ASSERT_GE(shots.size(), 12u);
    // The first shot comes at once; the interval then shrinks after every shot.
    float expected = 0.2f * 0.9f;
    for (size_t i = 1; i < 6; ++i) {
        const float gap = shots[i] - shots[i - 1];
        EXPECT_GE(gap, expected - 1e-4f) << i;
        EXPECT_LE(gap, expected + 0.02f + 1e-4f) << i;
        expected *= 0.9f;
    }
    EXPECT_NEAR(gun->CurFireRate(), 0.2f * std::pow(0.9f, static_cast<float>(gun->ShootCount())), 1e-5);
    // DamageUp 0.05 reaches DamageMax 0.5 at ten shots; the twelve required above make sure the
    // cap is really passed.
    EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 1 + 0.5f) << "capped after 10 shots";
    gun->ReleaseFireButton();
    EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 1);
    gun->PressFireButton();
    EXPECT_FLOAT_EQ(gun->CurFireRate(), 0.2f) << "each hold starts from the gun's interval";
}

TEST_F(ChargeHeatTest, GatlingSpinsUpBeforeFiringAndKeepsItsTouchFactorUntilTheNextPress) {
    auto* gun = Kind<GatlingGun>(3600, "GatlingGun", R"({"WaitTime":1,"TouchFac":0.4})", 10);
    // The gun model's animator: spin-up on the press, idle on the release.
    std::string error;
    // The three states share one looping clip, since the test looks at state names and not at
    // motion.
    auto controller = engine::AnimatorController::Read(
        R"({"format":"anim/1","layers":[{"name":"Base Layer","default":"Idle","states":[
            {"name":"Idle","clip":"Idle"},{"name":"PreShoot","clip":"Idle"},{"name":"Shoot","clip":"Idle"}]}],
            "clips":{"Idle":{"length":1,"loop":true}}})",
        "test/gatling.controller", error);
    ASSERT_TRUE(controller) << error;
    auto* animator = gun->GetGameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    gun->SlotBind->Animator = animator;
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0); };
    // A release before the spin-up fires nothing.
    gun->PressFireButton();
    EXPECT_TRUE(state().IsName("PreShoot"));
    // 30 frames are 0.6 s, short of the 1 s WaitTime.
    EXPECT_TRUE(ShotTimes(kit, gun, 30).empty());
    gun->ReleaseFireButton();
    EXPECT_TRUE(state().IsName("Idle"));
    EXPECT_FLOAT_EQ(gun->GetTouchSpeedFac(), 1);
    gun->PressFireButton();
    const float start = engine::Time::GameTime();
    const std::vector<float> shots = ShotTimes(kit, gun, 70);
    ASSERT_FALSE(shots.empty());
    // The wait counts from the second press. Had the 0.6 s of the first hold carried over, the
    // first shot would come after about 0.4 s.
    EXPECT_GT(shots[0] - start, 1.0f);
    EXPECT_LT(shots[0] - start, 1.0f + 0.021f);
    EXPECT_FLOAT_EQ(gun->GetTouchSpeedFac(), 0.4f);
    EXPECT_TRUE(state().IsName("PreShoot")) << "no per-shot animation";
    gun->ReleaseFireButton();
    EXPECT_FLOAT_EQ(gun->GetTouchSpeedFac(), 0.4f) << "kept after the release";
    gun->PressFireButton();
    // The press itself puts the factor back to 1, before the new spin-up has run.
    EXPECT_FLOAT_EQ(gun->GetTouchSpeedFac(), 1);
}

}  // namespace
