// The sniper kinds on the controlled clock: the shot on scope release and its hit rate,
// the continuous mode, the sight of the local hero, the unbound muzzle effect, the
// electric stages and their bounds; and the parameter fallback of a kind's row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/SoundDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/CameraCalls.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/weapons/guns/ElectricSnipeGun.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/SnipeGun.h"
#include "game/weapons/guns/SpeedUpGun.h"
#include "game/weapons/tests/GunKindKit.h"

namespace {

// Drives scoped guns on a stepped clock and reads the outcome from the clip count, the hit rate
// and the shared static state of the sight, camera and sound classes. The fixture clears that
// state before a test starts, since it outlives any single test, then spawns the hero as the usual
// owner. A gun's row is filled first and the gun made from it; after that a typical run is
// StartAiming, some frames of 0.02 s, then EndAiming, which fires the shot in the ordinary mode.
// The electric fixture builds on the same setup and adds stage sounds and a damage factor. The
// last test leaves scopes aside and checks how a row with empty or broken parameters falls back to
// defaults.
class SniperTest : public CombatTest {
protected:
    SniperTest() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        UiSniperSight::ResetForTesting();
        CameraMain::BlurOn = false;
        CameraMain::AimSwimOn = false;
        CameraMain::ClearTargetFieldOfView();
        Sound::Plays.clear();
        kit.Step();
    }
    ~SniperTest() override { ResourcesDatabase::ResetForTesting(); }

    // Fills the whole row, recoil included, before MakeKind builds the gun from it. The swim
    // values all differ, so the sight test can tell when two of them are swapped on their way to
    // the camera.
    SnipeGun* Sniper(int32_t id, const std::string& json, float delay, IHuman* owner) {
        GunDeploy* row = KindRow(rows, id, "SnipeGun", json);
        row->SniperShootDelay = delay;
        row->fireRate = 10;
        GunRecoilDeploy* recoil = row->RecoilDeploy();
        recoil->aim_swim_sec = {1, 2};
        recoil->aim_swim_radius = {0.1f, 0.3f};
        recoil->aim_swim_speed = 4;
        return MakeKind<SnipeGun>(row, owner);
    }

    GunRows rows;
    Character* hero = nullptr;
};

// Below the delay the expected rates fit time / delay - 0.2: 10 frames are 0.2 s, half the delay,
// so 0.5 - 0.2 = 0.3, and a release at once gives -0.2, with no clamp at zero. Once the delay is
// reached the rate is 1, as after 25 frames (0.5 s) and 40 frames (0.8 s).
TEST_F(SniperTest, ReleaseShotHitRateGrowsWithTheTimeScoped) {
    struct Case {
        int frames;  // 0.02 s each; the delay is 0.4 s
        float rate;
    } cases[] = {{25, 1.0f}, {40, 1.0f}, {10, 0.3f}, {0, -0.2f}};
    int id = 3000;
    for (const Case& c : cases) {
        SnipeGun* gun = Sniper(++id, R"({"SightType":0})", 0.4f, hero);
        gun->StartAiming();
        EXPECT_TRUE(gun->SniperInAiming);
        // In this mode the open scope itself counts as firing, though no round leaves until
        // EndAiming. Continuous mode differs: there InFire stays false until the trigger has been
        // held.
        EXPECT_TRUE(gun->InFire());
        for (int i = 0; i < c.frames; ++i) GunFrame(kit, gun);
        EXPECT_EQ(gun->ClipCount(), 30) << "no shot while scoped";
        gun->EndAiming();
        EXPECT_NEAR(gun->HitRateMgr()->HitRate, c.rate, 1e-4) << c.frames;
        EXPECT_EQ(gun->ClipCount(), 29) << "one shot on release";
        EXPECT_FALSE(gun->SniperInAiming);
        EXPECT_FALSE(gun->InFire());
    }
}

// The shot belongs to EndAiming, not to the trigger. A press and release inside the scope must
// therefore leave the clip at 30 and the sight open, also over the five frames that follow.
TEST_F(SniperTest, ReleasingTheTriggerWhileScopedNeitherShootsNorCloses) {
    SnipeGun* gun = Sniper(3010, R"({"SightType":0})", 0.4f, hero);
    gun->StartAiming();
    gun->PressFireButton();
    GunFrame(kit, gun);
    gun->ReleaseFireButton();
    for (int i = 0; i < 5; ++i) GunFrame(kit, gun);
    EXPECT_TRUE(gun->SniperInAiming);
    EXPECT_TRUE(gun->InFire());
    EXPECT_EQ(gun->ClipCount(), 30);
    EXPECT_TRUE(UiSniperSight::Shown);
}

TEST_F(SniperTest, ARefusedReleaseShotStillPlaysItsMuzzleButCostsNothing) {
    SnipeGun* gun = Sniper(3011, R"({"FireMuzzle":"effect/snipe_fire","SightType":0})", 0.4f, hero);
    gun->StartAiming();
    hero->StateMgr()->Set(EChrState::InCoverMove, true);  // CanAim, so CanShoot, fails
    // Counted after the scope has opened, so the difference holds just what EndAiming creates.
    const size_t before = kit.effectsCreated.size();
    gun->EndAiming();
    ASSERT_EQ(kit.effectsCreated.size(), before + 1);
    EXPECT_EQ(kit.effectsCreated.back(), "effect/snipe_fire");
    EXPECT_EQ(gun->ClipCount(), 30);
    hero->StateMgr()->Set(EChrState::InCoverMove, false);
}

TEST_F(SniperTest, TheSightOpensOnlyForTheLocalHeroAndNotWithoutASight) {
    struct Case {
        const char* json;
        float delay;
        bool local;
        bool sight;
        // Expected blur time: the delay, but not below 0.2 s. A delay of 0.1 gives 0.2, and 0.5
        // stays 0.5. The cases without a sight expect no blur call at all, so their 0 is not
        // compared.
        float blur;
    } cases[] = {
        {R"({"SightType":1})", 0.1f, true, true, 0.2f},
        {R"({"SightType":0})", 0.5f, true, true, 0.5f},
        {R"({"SightType":-1})", 0.5f, true, false, 0},
        {R"({"SightType":0})", 0.5f, false, false, 0},
    };
    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy", .position = {0, 0, 10}});
    int id = 3020;
    for (const Case& c : cases) {
        UiSniperSight::ResetForTesting();
        // Made anew for each case, so the exact count of one blur and one swim refers to this gun
        // alone.
        CameraSightCalls camera;
        // The cast gives both arms of the conditional the common type IHuman*, which Character*
        // and TestHuman* do not offer by themselves.
        SnipeGun* gun = Sniper(++id, c.json, c.delay, c.local ? static_cast<IHuman*>(hero) : enemy);
        gun->StartAiming();
        EXPECT_EQ(UiSniperSight::Shown, c.sight) << c.json << " local " << c.local;
        if (c.sight) {
            EXPECT_EQ(UiSniperSight::SightType, static_cast<int32_t>(gun->SnipeAimType()));
            ASSERT_EQ(camera.blurs.size(), 1u);
            EXPECT_FLOAT_EQ(camera.blurs[0].seconds, c.blur);
            EXPECT_FLOAT_EQ(camera.blurs[0].radius, 5);
            ASSERT_EQ(camera.swims.size(), 1u);
            const CameraSightCalls::Swim& s = camera.swims[0];
            // The order is shortest and longest time, smallest and largest radius, then speed, as
            // set on the recoil row in Sniper.
            EXPECT_EQ((std::vector<float>{s.minSec, s.maxSec, s.minRadius, s.maxRadius, s.speed}),
                      (std::vector<float>{1, 2, 0.1f, 0.3f, 4}));
            EXPECT_FALSE(gun->CanShowAimTaraget()) << "no crosshair while scoped";
        } else {
            EXPECT_TRUE(camera.blurs.empty());
            EXPECT_TRUE(camera.swims.empty());
        }
        // Run for the cases without a sight too: closing a scope that never opened a sight must
        // also leave sight, swim and blur off.
        gun->EndAiming();
        EXPECT_FALSE(UiSniperSight::Shown);
        EXPECT_FALSE(CameraMain::AimSwimOn);
        EXPECT_FALSE(CameraMain::BlurOn);
    }
    // Aiming still starts here, but with SightType -1 it hides neither the crosshair nor the
    // first-person arm.
    SnipeGun* noSight = Sniper(3030, R"({"SightType":-1})", 0.5f, hero);
    noSight->StartAiming();
    EXPECT_TRUE(noSight->CanShowAimTaraget()) << "a gun without a sight always lets the crosshair show";
    EXPECT_TRUE(noSight->CanShowFpsArm());
}

TEST_F(SniperTest, AReloadClosesTheScopeAndAimingIsRefusedWhileReloading) {
    SnipeGun* gun = Sniper(3031, R"({"SightType":0})", 0.4f, hero);
    hero->GunMgr()->MasterGun = gun;
    gun->StartAiming();
    // Lowers the clip from its 30 rounds so that the reload has something to fill. The assertion
    // on StartReload matters, because the checks after it mean nothing unless a reload is really
    // running.
    gun->ClipMgr()->SetClipCount(2);
    ASSERT_TRUE(gun->ClipMgr()->StartReload(true, true));
    EXPECT_FALSE(gun->SniperInAiming);
    EXPECT_FALSE(UiSniperSight::Shown);
    gun->StartAiming();
    EXPECT_FALSE(gun->SniperInAiming) << "refused while the owner reloads";
    hero->GunMgr()->MasterGun = nullptr;
}

TEST_F(SniperTest, TheFirstPersonViewFollowsTheHeldSnipersScope) {
    SnipeGun* gun = Sniper(3032, R"({"SightType":0})", 0.4f, hero);
    hero->GunMgr()->MasterGun = gun;
    // The crouch bit stays set through the whole test. With the sniper held, the view ignores it
    // and follows the scope; once MasterGun is null, the same bit alone turns the first-person
    // view on.
    hero->StateMgr()->Set(EChrState::InCrouch, true);  // would count as aiming for another gun
    EXPECT_FALSE(hero->StateMgr()->InFpsMode());
    gun->StartAiming();
    EXPECT_TRUE(hero->StateMgr()->InFpsMode());
    gun->EndAiming();
    EXPECT_FALSE(hero->StateMgr()->InFpsMode());
    hero->GunMgr()->MasterGun = nullptr;
    EXPECT_TRUE(hero->StateMgr()->InFpsMode()) << "without a sniper: InAiming";
    hero->StateMgr()->Set(EChrState::InCrouch, false);
}

TEST_F(SniperTest, ContinuousModeFiresOnlyAfterTheDelayWhileHeld) {
    SnipeGun* gun = Sniper(3040, R"({"SightType":2,"Continuity":1})", 0.3f, hero);
    gun->StartAiming();
    EXPECT_FALSE(gun->InFire()) << "the scope alone does not fire";
    // A press shorter than the delay fires nothing, even after the delay has passed.
    gun->PressFireButton();
    // Ten frames are 0.2 s, short of the 0.3 s delay. The 20 frames after the release bring the
    // total to 0.6 s, so a delay that kept running without the trigger would show up as a spent
    // round.
    for (int i = 0; i < 10; ++i) GunFrame(kit, gun);
    gun->ReleaseFireButton();
    for (int i = 0; i < 20; ++i) GunFrame(kit, gun);
    EXPECT_EQ(gun->ClipCount(), 30);
    EXPECT_FALSE(gun->InFire());
    // Held: fire starts after the delay, at the fire rate.
    gun->PressFireButton();
    // The delay counts from this press, not from the opening of the scope, which is already 0.6 s
    // old. After 14 frames (0.28 s) there is still no shot; the next 30 frames (0.6 s) must bring
    // at least five.
    std::vector<float> shots = ShotTimes(kit, gun, 14);
    EXPECT_TRUE(shots.empty());
    shots = ShotTimes(kit, gun, 30);
    EXPECT_GE(shots.size(), 5u);
    // Ending the aim stops the fire and shoots nothing more.
    gun->EndAiming();
    EXPECT_FALSE(gun->InFire());
    // Read after EndAiming, as the reference for the ten idle frames that follow.
    const int32_t left = gun->ClipCount();
    for (int i = 0; i < 10; ++i) GunFrame(kit, gun);
    EXPECT_EQ(gun->ClipCount(), left);
}

TEST_F(SniperTest, TheUnboundMuzzleStartsAtTheEyeForTheLocalHeroAndAtTheMuzzleOtherwise) {
    engine::GameObject* nearNode = engine::GameObject::Create("Near");
    // The height of 5 is chosen to differ from the muzzle's, because the effect takes only x and z
    // from this node.
    nearNode->GetTransform()->SetPosition({1, 5, -2});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({1, 0, 20});
    CameraMain::SetNear(nearNode->GetTransform());
    CameraMain::SetTarget(target->GetTransform());
    const char* json = R"({"FireMuzzle":"effect/snipe_fire","SightType":0})";
    SnipeGun* local = Sniper(3050, json, 0.4f, hero);
    std::vector<const void*> played;
    // Records which effect is played and then runs the real body, so the effect still starts as
    // usual. The count further down proves that the new effect is played exactly once, not again
    // by a second caller.
    hp::ScopedPatch plays("Effect.Play", [&played](hp::Call& call) {
        played.push_back(call.self);
        call.Body();
    });
    local->OnShoot();
    ASSERT_FALSE(kit.effects.empty());
    engine::Transform* t = kit.effects.back().Get()->GetGameObject()->GetTransform();
    // The start mixes two sources: x = 1 and z = -2 from the near node, y from the gun's muzzle.
    // The effect then faces from this point to the camera target, not along the muzzle.
    const engine::Vector3 start(1, local->MuzzleMgr()->MuzzlePos().y, -2);
    EXPECT_NEAR((t->Position() - start).Magnitude(), 0, 1e-4);
    EXPECT_NEAR((t->Forward() - (engine::Vector3(1, 0, 20) - start).Normalized()).Magnitude(), 0, 1e-4);
    EXPECT_EQ(t->GetGameObject()->Layer(), 0);
    EXPECT_TRUE(kit.effects.back().Get()->DestroyOnNotalive());
    EXPECT_EQ(std::count(played.begin(), played.end(), kit.effects.back().Get()), 1);

    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy", .position = {0, 0, 10}});
    SnipeGun* other = Sniper(3051, json, 0.4f, enemy);
    other->OnShoot();
    t = kit.effects.back().Get()->GetGameObject()->GetTransform();
    // For another owner the camera nodes play no part, although they are still set: position and
    // direction both come from the muzzle.
    EXPECT_NEAR((t->Position() - other->MuzzleMgr()->MuzzlePos()).Magnitude(), 0, 1e-4);
    EXPECT_NEAR((t->Forward() - other->MuzzleMgr()->MuzzleTrans()->Forward()).Magnitude(), 0, 1e-4);
    // CameraMain holds these pointers statically, so they are cleared before the nodes' scene goes
    // away.
    CameraMain::SetNear(nullptr);
    CameraMain::SetTarget(nullptr);
}

class ElectricTest : public SniperTest {
protected:
    // The gun's own damage factor of 2 multiplies the factor of the stage, so stage factor 3
    // yields 6. The sound row is registered under the gun's id and must have its id set before the
    // move, which hands ownership to the table and leaves s empty.
    ElectricSnipeGun* Electric(int32_t id, const std::string& json) {
        GunDeploy* row = KindRow(rows, id, "ElectricSnipeGun", json);
        row->SniperShootDelay = 0.2f;
        row->damageFactor = 2;
        auto s = std::make_unique<GunSoundDeploy>();
        s->id = id;
        TableMgr::GetTable<GunSoundDeploy>().SetSection(id, std::move(s));
        row->SoundId = id;
        return MakeKind<ElectricSnipeGun>(row, hero);
    }
    // Keeps the stage sounds, which these tests number from 30 to 35, and drops any lower id
    // played along the way.
    std::vector<int32_t> Sounds() {
        std::vector<int32_t> ids;
        for (const Sound::PlayRecord& p : Sound::Plays)
            if (p.soundId >= 30) ids.push_back(p.soundId);
        return ids;
    }
    // Charges for the frames while scoped.
    void Charge(Gun* gun, int frames) {
        for (int i = 0; i < frames; ++i) GunFrame(kit, gun);
    }
};

TEST_F(ElectricTest, StagesRiseWithTheChargeAndTheShotTakesTheStagesFactorAndMuzzle) {
    ElectricSnipeGun* gun = Electric(3100, R"({"SightType":1,"DamageFactor":[1,2,3],"Muzzle":["m0","m1","m2"],
                                              "Time":[0,1,2],"SoundId":[30,31,32]})");
    EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 0) << "no shot yet";
    gun->StartAiming();
    Charge(gun, 75);  // 1.5 s
    EXPECT_EQ(gun->RechargeIdx(), 1);
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{31})) << "no sound for stage 0";
    EXPECT_EQ(UiSniperSight::RechargeStage, 1);
    // The percentage is measured against the last stage's time, not the next one's: 1.5 s of 2 s
    // is 0.75. At 101 frames, 2.02 s, it is held at 1.
    EXPECT_NEAR(UiSniperSight::RechargePercent, 0.75f, 0.02f);
    Charge(gun, 26);  // past 2 s
    EXPECT_EQ(gun->RechargeIdx(), 2);
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{31, 32}));
    EXPECT_FLOAT_EQ(UiSniperSight::RechargePercent, 1);
    gun->EndAiming();
    EXPECT_EQ(kit.effectsCreated.back(), "m2");
    // EndAiming resets stage and aiming time to 0, yet the factor must remain that of the shot
    // just fired, since a bullet may ask for it afterwards.
    EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 2 * 3.0f);
    EXPECT_EQ(gun->RechargeIdx(), 0);
    EXPECT_FLOAT_EQ(gun->AimingTime(), 0);
    gun->SetToPrevRechargeState();
    EXPECT_EQ(gun->RechargeIdx(), 2) << "the charge of the last shot is restorable";
    EXPECT_GT(gun->AimingTime(), 2.0f);
}

TEST_F(ElectricTest, AnUnchargedShotUsesTheFirstStageAndAJumpPlaysOnlyTheStageReached) {
    ElectricSnipeGun* gun = Electric(3101, R"({"SightType":1,"DamageFactor":[1.5,2,3],"Muzzle":["","",""],
                                              "Time":[0,0.01,0.02],"SoundId":[30,31,32]})");
    // Fired without a scope or any charge, so stage 0 applies: 2 * 1.5 = 3.
    gun->Shoot();
    EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 2 * 1.5f);
    gun->StartAiming();
    Charge(gun, 1);  // one 0.02 s frame reaches stage 2 at once
    EXPECT_EQ(gun->RechargeIdx(), 2);
    // The charge goes from stage 0 straight to 2. Only 32 is heard; the skipped stage's 31 is not
    // made up for.
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{32}));
}

// Time alone decides the stage, and the other arrays are read at that index or at their last
// entry. In the second case 1.2 s reaches stage 2 by way of 1, so the single sound 35 plays twice
// and the single factor 4 gives 2 * 4 = 8. An empty array means factor 1, no sound and no muzzle.
TEST_F(ElectricTest, ShortOrEmptyStageArraysReadTheirLastEntryOrNothing) {
    struct Case {
        const char* json;
        int frames;
        int32_t stage;
        float factor;  // of the shot, before the gun's own 2
        std::vector<int32_t> sounds;
        bool muzzle;
    } cases[] = {
        {R"({"Time":[]})", 60, 0, 1, {}, false},
        {R"({"Time":[0,0.5,1],"DamageFactor":[4],"SoundId":[35],"Muzzle":["m"]})", 60, 2, 4, {35, 35}, true},
        {R"({"Time":[0,0.5],"DamageFactor":[],"SoundId":[],"Muzzle":[]})", 30, 1, 1, {}, false},
    };
    int id = 3110;
    for (const Case& c : cases) {
        Sound::Plays.clear();
        // Must exist before the gun is made, because the one error per row is logged while
        // Electric runs.
        engine::LogCapture log;
        ElectricSnipeGun* gun = Electric(++id, c.json);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << c.json;
        gun->StartAiming();
        Charge(gun, c.frames);
        EXPECT_EQ(gun->RechargeIdx(), c.stage) << c.json;
        EXPECT_EQ(Sounds(), c.sounds) << c.json;
        const size_t effects = kit.effectsCreated.size();
        gun->EndAiming();
        EXPECT_EQ(kit.effectsCreated.size(), effects + (c.muzzle ? 1 : 0)) << c.json;
        EXPECT_FLOAT_EQ(gun->GetBulletDamageFactor(), 2 * c.factor) << c.json;
    }
}

TEST_F(SniperTest, AKindRowWithoutUsableParametersUsesItsDefaultsWithOneErrorPerRow) {
    struct Case {
        const char* json;
        // Empty text still yields a record, while broken text yields null. Code that calls
        // GetParam directly must expect null, whereas ParamsAs gives the defaults in both cases.
        bool parsed;  // the row yields a parameter record
    } cases[] = {{"", true}, {"{not json", false}};
    int id = 3200;
    for (const Case& c : cases) {
        GunDeploy* row = KindRow(rows, ++id, "SpeedUpGun", c.json);
        engine::LogCapture log;
        SpeedUpGun* a = MakeKind<SpeedUpGun>(row, hero);
        // A second gun on the same row shows that the error is reported per row and not per gun.
        SpeedUpGun* b = MakeKind<SpeedUpGun>(row, hero);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "one error for the row: " << c.json;
        EXPECT_EQ(row->GetParam() != nullptr, c.parsed) << c.json;
        EXPECT_FLOAT_EQ(a->ParamsAs<SpeedUpGun::Param>().DamageMax, 1) << "the defaults: " << c.json;
        EXPECT_FLOAT_EQ(b->GetBulletDamageFactor(), 1);
    }
    // A kind without parameters of its own reads none and reports nothing.
    GunDeploy* plain = KindRow(rows, 3210, "ShotGun", "");
    engine::LogCapture log;
    EXPECT_EQ(plain->GetParam(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

}  // namespace
