// The gun on the controlled clock: the fire loop and its interval, the trigger rules,
// recoil and spread, the clip and the reload, the item values, the hit rate, the muzzle
// and the sounds.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/BulletDeploy.h"
#include "game/config/SoundDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/CameraCalls.h"
#include "game/weapons/guns/GunDisplayMgr.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/GunSoundMgr.h"
#include "game/weapons/tests/GunTestKit.h"

// A gun that records its bullet requests instead of asking the factory.
class RecordingGun : public Gun {
    // Names the class and its base to the component system; ENGINE_REGISTER_COMPONENT below is the
    // matching half, and AddComponent<RecordingGun> relies on the pair.
    ENGINE_COMPONENT(RecordingGun, Gun)
public:
    // Keeps the arguments that a bullet swap changes; the others are dropped.
    struct Request {
        int32_t bulletId;
        std::vector<int32_t> debuffIds;
        float debuffChance;
    };
    // Gun::Shoot ends up here for each bullet it wants. Nothing is passed on to the bullet
    // factory, so no projectile flies and the test sees the bare request.
    void CreateBullet(int32_t bulletId, float, bool, const std::vector<int32_t>& debuffIds, float debuffChance,
                      BulletAction) override {
        requests.push_back({bulletId, debuffIds, debuffChance});
    }
    // In the order of the shots, so an index picks out one shot.
    std::vector<Request> requests;
};
ENGINE_REGISTER_COMPONENT(RecordingGun) {}

namespace {

// Gives each test a hero whose fight triggers include a GunRule, so a test sets the answer of a
// gun hook by writing a field of rule. All answers start neutral (0, false or empty), which leaves
// the values of the row as they are.
class GunTest : public CombatTest {
protected:
    GunTest() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        // The list receives the address of a fixture member, so the rule has to be taken out again
        // before the fixture's members are destroyed.
        hero->GetCreature()->BuffMgr()->GetFightTriggers().Add(&rule);
        kit.Step();
    }
    ~GunTest() override {
        // The destructor body runs before the members are destroyed, so the hero's trigger list
        // does not keep a pointer to a dead rule.
        hero->GetCreature()->BuffMgr()->GetFightTriggers().Remove(&rule);
        // Bullet models requested without a resource database stay queued: drop them.
        ResourcesDatabase::ResetForTesting();
    }

    // Holds the trigger for the frames, stepping the gun as its holder would; counts shots
    // by the clip.
    int Hold(Gun* gun, int frames) {
        // The difference equals the number of shots only while a shot costs one bullet and no
        // reload refills the clip in between.
        const int before = gun->ClipCount();
        // The trigger is not let go at the end, so a second call carries on the same burst and its
        // interval.
        gun->PressFireButton();
        for (int i = 0; i < frames; ++i) {
            kit.Step();
            gun->AlwaysUpdate();
            // UpdateReload returns true while a reload runs, and the fire step is then left out
            // for that frame.
            if (!gun->ClipMgr()->UpdateReload()) gun->OnUpdateFire();
        }
        return before - gun->ClipCount();
    }

    GunRows rows;
    GunRule rule;
    // Records the kicks and stops that the gun sends to the camera, in place of a moving view.
    CameraRecoilCalls camera;
    Character* hero = nullptr;
};

// A fire rate of 10 gives an interval of 1 / 10 = 0.1 s. The hook's 0.5 speeds that up to 0.1 /
// 1.5, about 0.067 s; the gun without an owner has nobody to ask and stays at 0.1 s.
TEST_F(GunTest, FireIntervalUsesTheSpeedHookOnlyWithAHuman) {
    GunDeploy* row = rows.Row(901);
    Gun* owned = MakeGun(row, hero);
    Gun* bare = MakeGun(row, nullptr);
    rule.fireSpeed = 0.5f;
    EXPECT_NEAR(owned->FireRate(), 0.1f / 1.5f, 1e-6);
    EXPECT_NEAR(bare->FireRate(), 0.1f, 1e-6);
}

TEST_F(GunTest, HoldingFiresAtTheIntervalAndAnEmptyClipStillStampsTheTime) {
    GunDeploy* row = rows.Row(902);
    // The row has to be complete before MakeGun, which copies the clip count into the gun's data.
    row->clipCount = 3;
    row->sumClipCount = 0;
    Gun* gun = MakeGun(row, hero);
    gun->ClipMgr()->SetBulletCount(0);  // no reserve: the empty clip stays empty
    // 0.02 s frames, 0.1 s interval: a shot at once, then one every 5 or 6 frames.
    EXPECT_EQ(Hold(gun, 4), 1);
    // Frames 5 to 18 reach 0.36 s, time enough for two more shots; these are also the last bullets
    // of the clip of three.
    EXPECT_EQ(Hold(gun, 14), 2);
    EXPECT_EQ(gun->ClipCount(), 0);
    const float stamped = gun->TimeLastShoot();
    for (int i = 0; i < 5; ++i) {
        kit.Step();
        // Calls the fire step directly with the trigger still held, so each attempt meets the
        // empty clip without a reload step before it.
        gun->OnUpdateFire();
    }
    EXPECT_GT(gun->TimeLastShoot(), stamped) << "a refused shot moves the stamp too";
}

TEST_F(GunTest, PressesAreIgnoredWhileReloadingOrChangingGun) {
    Gun* gun = MakeGun(rows.Row(903), hero);
    // The state is set by hand, with no real switch running, so the flag alone is what blocks the
    // trigger.
    hero->StateMgr()->Set(EChrState::ChangingGun, true);
    gun->PressFireButton();
    EXPECT_FALSE(gun->InFire());
    // An ignored press does not reach the hook either, so triggers that count presses see the
    // accepted ones only.
    EXPECT_EQ(rule.presses, 0);
    hero->StateMgr()->Set(EChrState::ChangingGun, false);
    gun->PressFireButton();
    EXPECT_TRUE(gun->InFire());
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InFire));
    // One accepted press shows in three places that must agree: the gun, the hero's state and the
    // animator's shooting loop.
    EXPECT_TRUE(hero->ActionController()->animator()->GetBool("ShootLoop"));
    // The state changes while the trigger is held. The release that follows is dropped, so the gun
    // still counts as firing until it is released again.
    hero->StateMgr()->Set(EChrState::ChangingGun, true);
    gun->ReleaseFireButton();
    EXPECT_TRUE(gun->InFire()) << "a release while changing gun is ignored";
    hero->StateMgr()->Set(EChrState::ChangingGun, false);
    gun->ReleaseFireButton();
    EXPECT_FALSE(gun->InFire());
    // Two presses and two releases were tried up to here, and one of each was ignored.
    EXPECT_EQ(rule.presses, 1);
    EXPECT_EQ(rule.releases, 1);
    // With 5 of 30 in the clip there is room to fill, so the reload can start.
    gun->ClipMgr()->SetClipCount(5);
    ASSERT_TRUE(gun->ClipMgr()->StartReload(true, true));
    gun->PressFireButton();
    EXPECT_FALSE(gun->InFire());
}

TEST_F(GunTest, ACandidateBulletReplacesTheGunsOwnUnlessSwapsAreBanned) {
    auto candidate = std::make_unique<BulletDeploy>();
    candidate->id = 4901;
    candidate->debuffId = {77};
    candidate->debuffPossible = 0.5f;
    // The swap looks up the candidate's row by id, so it must be in the live table before the
    // first shot.
    TableMgr::GetTable<BulletDeploy>().SetSection(4901, std::move(candidate));
    GunDeploy* row = rows.Row(905);
    engine::GameObject* go = engine::GameObject::Create("recording");
    auto* gun = go->AddComponent<RecordingGun>();
    gun->Deploy = row;
    // The same order as in MakeGunOf: the row first, then FirstInit, the owner and the data. The
    // model gets no attachment points, since the recorded requests need no muzzle.
    gun->FirstInit();
    gun->BindGun(hero);
    gun->InitGunProperty(DataOf(row));
    row->GunAnimatorType = GunAnimatorType::Rifle;
    hero->GunMgr()->MasterGun = gun;  // a held rifle plays its single-shot state
    rule.changeBullet = {4901};
    gun->Shoot();
    // Set between the shots: the flag is read from the row at each shot, so the same gun shows
    // both results.
    row->BanSwapBullet = true;
    gun->Shoot();
    ASSERT_EQ(gun->requests.size(), 2u);
    EXPECT_EQ(gun->requests[0].bulletId, 4901);
    // When the candidate itself flies, the request names no extra debuffs; they are handed over
    // separately only when the gun's own bullet takes its place.
    EXPECT_TRUE(gun->requests[0].debuffIds.empty());
    EXPECT_EQ(gun->requests[1].bulletId, row->BulletId) << "the gun's own bullet flies";
    EXPECT_EQ(gun->requests[1].debuffIds, (std::vector<int32_t>{77})) << "carrying the candidate's debuffs";
    EXPECT_FLOAT_EQ(gun->requests[1].debuffChance, 0.5f);
    // The single-shot state is looked up on animator layer 3.
    EXPECT_TRUE(hero->ActionController()->animator()->GetCurrentAnimatorStateInfo(3).IsName("Sniper_ShootOnce"));
}

TEST_F(GunTest, RecoilGrowsForRiflesAndOnlySpreadsForPistols) {
    struct Case {
        // The first rifle shot kicks by the bare base. The third adds the modifier three times,
        // not twice: 1 + 0.1 x 3 = 1.3 up and 0.5 + 0.05 x 3 = 0.65 sideways. A pistol's fifth
        // shot still has the base kick.
        GunType type;
        int shot;
        float up;
        float lateral;
    } cases[] = {
        {GunType::AssaultRifle, 1, 1.0f, 0.5f},
        {GunType::AssaultRifle, 3, 1.0f + 0.1f * 3, 0.5f + 0.05f * 3},
        {GunType::Pistol, 5, 1.0f, 0.5f},
    };
    int id = 910;
    for (const Case& c : cases) {
        // The id goes up before use, so the cases get rows 911 to 913 and do not share a recoil
        // row.
        Gun* gun = MakeGun(rows.Row(++id, c.type), hero);
        gun->ResetStatus();
        // The recorder is shared by all cases, so the kicks of the previous one are dropped before
        // counting.
        camera.kicks.clear();
        // Drives the recoil step directly: no bullet is made and no time passes, so nothing
        // recovers between the shots.
        for (int i = 0; i < c.shot; ++i) gun->CalcMainChrRecoilForce();
        ASSERT_EQ(camera.kicks.size(), static_cast<size_t>(c.shot));
        const CameraRecoilCalls::Kick& last = camera.kicks.back();
        EXPECT_FLOAT_EQ(last.up, c.up) << static_cast<int>(c.type) << " shot " << c.shot;
        EXPECT_FLOAT_EQ(last.lateral, c.lateral);
        EXPECT_EQ(gun->ShootedBulletCount(), c.shot);
    }
    // Spread of the fifth pistol shot: the base, then base + modifier x n for n = 2..5.
    EXPECT_FLOAT_EQ(camera.kicks.back().accuracy, 0.2f + (0.4f + 0.5f + 0.6f + 0.7f));
}

// A bullet still loading when the trigger is let go arrives later: its kick shows, and it
// decays as after a release (a kick held by a smooth-stop recoil would push the view off
// its target for good).
TEST_F(GunTest, AShotArrivingAfterTheReleaseLetsItsKickDecay) {
    Gun* gun = MakeGun(rows.Row(925), hero);
    gun->PressFireButton();
    ASSERT_TRUE(gun->InFire());
    const int stopsBefore = camera.stops.calls;
    // Stands for a bullet arriving: the kick is given at that moment, not when the trigger is
    // pressed.
    gun->OnSelfShoot();
    EXPECT_EQ(camera.stops.calls, stopsBefore) << "held: the kick is held";
    gun->ReleaseFireButton();
    // Counted anew because the release may stop the recoil by itself; the check below must see
    // just the stop that belongs to the late shot.
    const int stopsAtRelease = camera.stops.calls;
    const size_t kicks = camera.kicks.size();
    gun->OnSelfShoot();
    EXPECT_EQ(camera.kicks.size(), kicks + 1) << "the late shot kicks";
    EXPECT_EQ(camera.stops.calls, stopsAtRelease + 1) << "and nothing holds that kick";
}

// At a direction_change of 2, the value in the test row, the side changes with each shot; at 3 it
// becomes a matter of chance.
TEST_F(GunTest, LateralSideFlipsEveryShotUpToTwoAndAboutHalfTheShotsAtThree) {
    GunDeploy* row = rows.Row(920);
    Gun* gun = MakeGun(row, hero);
    for (int i = 0; i < 6; ++i) {
        const bool before = gun->LateralLeft();
        gun->CalcMainChrRecoilForce();
        EXPECT_NE(gun->LateralLeft(), before);
    }
    // Changes the live recoil row under the finished gun, which reads it at each shot, so no new
    // gun is needed.
    row->RecoilDeploy()->direction_change = 3;
    int flips = 0;
    for (int i = 0; i < 400; ++i) {
        const bool before = gun->LateralLeft();
        gun->CalcMainChrRecoilForce();
        flips += gun->LateralLeft() != before;
    }
    // About 200 flips are expected from 400 shots. For an even chance the standard deviation is
    // 10, so a band of 60 to either side will practically not fail by bad luck.
    EXPECT_GT(flips, 140);
    EXPECT_LT(flips, 260);
}

TEST_F(GunTest, ClipCostsCapacityAndReloads) {
    GunDeploy* row = rows.Row(930);
    row->clipCount = 10;
    Gun* gun = MakeGun(row, hero);
    GunClipMgr* clip = gun->ClipMgr();
    // The clip bonus: floor(x * 10), at least 1 when x is above 0.
    // A factor too large for the count saturates instead of overflowing.
    for (auto [x, max] : {std::pair{0.05f, 11}, std::pair{-0.2f, 8}, std::pair{0.0f, 10},
                          std::pair{1e30f, std::numeric_limits<int32_t>::max()}}) {
        // For a clip of 10: 0.05 gives 0.5, floored to 0 and raised to 1, so 11; -0.2 gives -2, so
        // 8. The raise to 1 applies to positive factors, and 0 leaves 10.
        rule.clipBonus = x;
        EXPECT_EQ(clip->MaxClipCount(), max) << x;
    }
    rule.clipBonus = 0;
    // Cost 0: every shot goes and the clip never changes.
    clip->BulletCost = 0;
    clip->SetClipCount(4);
    EXPECT_TRUE(clip->CostClipBullet());
    EXPECT_EQ(clip->ClipCount(), 4);
    // 3 against 5: refused, no reload.
    clip->BulletCost = 5;
    clip->SetClipCount(3);
    // A refused shot takes nothing and starts no reload, although 3 bullets cannot pay for the
    // next shot either.
    EXPECT_FALSE(clip->CostClipBullet());
    EXPECT_FALSE(clip->InReloadState);
    // 7 by 3: 4, then 1 and the reload starts.
    clip->BulletCost = 3;
    clip->SetClipCount(7);
    EXPECT_TRUE(clip->CostClipBullet());
    EXPECT_FALSE(clip->InReloadState);
    EXPECT_TRUE(clip->CostClipBullet());
    EXPECT_EQ(clip->ClipCount(), 1);
    // The reload comes from the paid shot that leaves too little for another: after the first, 4
    // still cover a cost of 3; after the second, 1 does not.
    EXPECT_TRUE(clip->InReloadState);
    EXPECT_EQ(rule.reloads, 1);
    // A negative cost is refused with its error.
    engine::LogCapture log;
    clip->BulletCost = -1;
    // A negative cost would add bullets to the clip if it were subtracted, so the shot is refused.
    EXPECT_FALSE(clip->CostClipBullet());
    EXPECT_TRUE(log.Contains("消耗子弹为负数？"));
}

TEST_F(GunTest, ReloadTimeAnimationEventAndRefill) {
    GunDeploy* row = rows.Row(931);
    row->clipCount = 30;
    row->loadRate = 2;
    row->HighReloadPercent = {0.35f, 0.45f, 0.55f, 0.65f};
    Gun* gun = MakeGun(row, hero);
    hero->GunMgr()->MasterGun = gun;  // the reload animation is the held gun's
    std::vector<std::shared_ptr<ReloadEventData>> events;
    // The listener's lambda captures nothing, so it reaches the local vector through a static
    // pointer, set anew on each run.
    static std::vector<std::shared_ptr<ReloadEventData>>* sink = nullptr;
    sink = &events;
    const GameEventCenter::EventListener listener([](const EventArg& a) {
        // The pointer form of any_cast gives null for another payload type instead of throwing, so
        // other event data is skipped.
        if (auto* d = std::any_cast<std::shared_ptr<ReloadEventData>>(&a)) sink->push_back(*d);
    });
    GameEventCenter::AddListener("LocalCharacterStartReload", listener);
    rule.reloadSpeed = 1;
    GunClipMgr* clip = gun->ClipMgr();
    clip->SetBulletCount(4);
    clip->SetClipCount(0);
    ASSERT_TRUE(clip->StartReload(true, true));
    // The hook's answer of 1 doubles the speed: 2 s / (1 + 1) = 1 s. The animator gets the same
    // factor, 2, so the animation ends together with the countdown.
    EXPECT_FLOAT_EQ(clip->ReloadCountDown(), 1.0f);
    EXPECT_TRUE(hero->ActionController()->animator()->GetBool("Reload"));
    EXPECT_FLOAT_EQ(hero->ActionController()->animator()->GetFloat("ReloadSpeed"), 2.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0]->Time, 1.0f);
    EXPECT_FALSE(events[0]->NoHighReload);
    // The third of the four percentages is the end of the high window.
    EXPECT_FLOAT_EQ(events[0]->HighEnd, 0.55f);
    // Interrupted after a few frames: the reload resumes from a full countdown.
    for (int i = 0; i < 10; ++i) {
        kit.Step();
        clip->UpdateReload();
    }
    clip->StopReload();
    EXPECT_FALSE(clip->InReloadState);
    kit.Step();
    // No StartReload is needed here: the update sees the empty clip and begins again. That sends a
    // second start event, and the same call already counts down one frame.
    EXPECT_TRUE(clip->UpdateReload());
    EXPECT_EQ(events.size(), 2u);
    EXPECT_NEAR(clip->ReloadCountDown(), 1.0f - engine::Time::DeltaTime(), 1e-4);
    // The reserve of 4 fills 4 and leaves none; the next attempt starts the refill.
    for (int i = 0; i < 80 && clip->ReloadCountDown() > -1; ++i) {
        kit.Step();
        clip->UpdateReload();
    }
    EXPECT_EQ(clip->ClipCount(), 4);
    EXPECT_EQ(clip->GetRemainBullet(), 0);
    // With clip space but no reserve there is nothing to load, so the start is refused and the
    // recovery cooldown begins instead.
    EXPECT_FALSE(clip->StartReload(true, true));
    EXPECT_TRUE(clip->InRecoveryClipCd);
    // Two windows only: no active reload.
    row->HighReloadPercent = {0.5f, 0.7f};
    // The reserve is refilled so that this start succeeds and sends an event to look at.
    clip->SetBulletCount(10);
    ASSERT_TRUE(clip->StartReload(true, true));
    EXPECT_TRUE(events.back()->NoHighReload);
    // The event centre outlives the test, and the listener would write into the vector that is
    // destroyed on return.
    GameEventCenter::RemoveListener("LocalCharacterStartReload", listener);
}

TEST_F(GunTest, ActiveReloadCompletesATenthLaterWithTheHighDamageClip) {
    Gun* gun = MakeGun(rows.Row(932), hero);
    GunClipMgr* clip = gun->ClipMgr();
    clip->SetClipCount(0);
    ASSERT_TRUE(clip->StartReload(true, true));
    // Cuts the two-second reload short: the clip is filled 0.1 s after this call.
    clip->HighReloadSuccess(true);
    kit.StepSeconds(0.06f);
    // The checks, at 0.06 s and 0.14 s, lie on either side of that tenth. No UpdateReload is
    // called here, so stepping the world is enough to finish it.
    EXPECT_EQ(clip->ClipCount(), 0);
    kit.StepSeconds(0.08f);
    EXPECT_EQ(clip->ClipCount(), 30);
    EXPECT_TRUE(clip->IsHighDamageClip);
    EXPECT_FALSE(clip->InReloadState);
}

// A clip holds at least one bullet, so zero and negative counts become 1. Fractions are cut off,
// not rounded (12.7 gives 12), and a count too large for an int32 stops at its maximum.
TEST(GunDataTest, ClipCountIsClampedAndTruncated) {
    for (auto [in, out] : {std::pair{0.0f, 1}, std::pair{-4.0f, 1}, std::pair{12.7f, 12}, std::pair{1e12f, 2147483647}})
        EXPECT_EQ(GunData::ClipCountOf(in), out) << in;
}

TEST_F(GunTest, HitRateDeviatesWithinItsRanges) {
    Gun* gun = MakeGun(rows.Row(940), hero);
    GunHitRateMgr* rate = gun->HitRateMgr();
    const engine::Vector3 toward(0, 0, 20);
    EXPECT_EQ(rate->GetShootToward(toward, nullptr), toward) << "a perfect shooter";
    // With a hit rate of 0 each shot goes through the deviation code, and none can return the
    // direction unchanged.
    rate->SetHitRate(0);  // always a miss
    MonsterBase* target = kit.SpawnMonster({.name = "Target", .position = {0, 0, 20}});
    // The deviation is random, so the limits are checked over many draws.
    for (int i = 0; i < 50; ++i) {
        const engine::Vector3 d = rate->GetShootToward(toward, target) - toward;
        // The sideways error is measured in the horizontal plane and has a lower limit too, so
        // that a miss is visibly beside the target. The height error is limited separately.
        const float side = std::sqrt(d.x * d.x + d.z * d.z);
        EXPECT_GE(side, 0.45f - 1e-4f);
        EXPECT_LE(side, 0.65f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 0.05f + 1e-6f) << "a creature target counts as not aimed";
        // The deviation is added to the vector as it stands, so the range must suit its length:
        // 0.65 on a vector of length 1 would turn the shot by some 33 degrees.
        const engine::Vector3 u = rate->GetShootToward(engine::Vector3(0, 0, 1), target) - engine::Vector3(0, 0, 1);
        EXPECT_LE(std::sqrt(u.x * u.x + u.z * u.z), 0.3f + 1e-4f) << "a unit direction takes the short range";
    }
}

TEST_F(GunTest, MonsterWithoutEnemyShootsAlongTheMuzzle) {
    MonsterBase* m = kit.SpawnMonster({.name = "M", .position = {0, 0, 10}});
    Gun* gun = MakeGun(rows.Row(950), nullptr);
    // MakeGun bound no human, so the monster is set as the owner by hand, and the muzzle is
    // initialised after that.
    gun->Master = m;
    gun->MuzzleMgr()->Init();
    const engine::Vector3 d = gun->MuzzleMgr()->ShootToward();
    // Without an enemy the result is a bare direction of length 1. With one, as below, it is the
    // whole way from the muzzle to the aim point, so the length tells the two apart.
    EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-5);
    GamePlayer::SetActiveCharacter(hero);  // the enemy every unit fights
    engine::Transform* aim = hero->GetCommSlotObj(CommonSlot::AutoAttackAim);
    // The aim point is the hero's aim slot if the model has one, otherwise his centre; the
    // expectation makes the same choice.
    const engine::Vector3 aimed = (aim ? aim->Position() : hero->Center()) - gun->MuzzleMgr()->MuzzlePos();
    EXPECT_NEAR((gun->MuzzleMgr()->ShootToward() - aimed).Magnitude(), 0.0f, 1e-5);
}

// Adds a sound row in which each step has its own id, so the list of played ids tells which steps
// ran and in what order.
class GunSoundTest : public GunTest {
protected:
    GunSoundTest() {
        auto s = std::make_unique<GunSoundDeploy>();
        s->id = 961;
        s->fire_sound = {11};
        s->jammed_sound = {12};
        s->jammed_percent = 0.3f;
        s->clip_eject_sound = {21};
        s->clip_handing = {22};
        s->clip_insert_sound = {23};
        TableMgr::GetTable<GunSoundDeploy>().SetSection(961, std::move(s));
        row = rows.Row(960);
        // Replaces the sound id that Row filled in; it is set before MakeGun so that the gun is
        // built with row 961.
        row->SoundId = 961;
        gun = MakeGun(row, hero);
        // The play records are static; they are cleared last so that a test counts only the sounds
        // it causes.
        Sound::Plays.clear();
    }
    // The ids in the order they were played, so comparing vectors checks the order as well as the
    // choice.
    std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const Sound::PlayRecord& p : Sound::Plays) ids.push_back(p.soundId);
        return ids;
    }
    GunDeploy* row = nullptr;
    Gun* gun = nullptr;
};

TEST_F(GunSoundTest, JammedBelowTheFractionOfTheCapacity) {
    // The limit is 0.3 x 30 = 9 bullets and is exclusive: with 8 left the jammed sound plays ahead
    // of the normal shot, with 9 the shot sounds alone.
    gun->ClipMgr()->SetClipCount(8);
    gun->SoundMgr()->PlayFireSound();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{12, 11}));
    Sound::Plays.clear();
    gun->ClipMgr()->SetClipCount(9);
    gun->SoundMgr()->PlayFireSound();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{11}));
}

TEST_F(GunSoundTest, ReloadStepsAtZeroThreeTenthsAndHalfTheReload) {
    // For a reload of 3 s the steps fall at 0 s, 0.3 s and 1.5 s. The checks at 0.32 s, 1.42 s and
    // 1.54 s catch the second step and both sides of the third.
    gun->SoundMgr()->PlayReloadSounds(3, 2);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{21}));
    kit.StepSeconds(0.32f);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{21, 22}));
    // The later steps run on the hero's own reloading source, not on a source of the gun.
    EXPECT_EQ(Sound::Plays[1].source, hero->SfxMgr()->GunReloadingAudioSource());
    kit.StepSeconds(1.1f);
    EXPECT_EQ(Ids().size(), 2u);
    kit.StepSeconds(0.12f);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{21, 22, 23}));
}

TEST_F(GunSoundTest, CoverFireLoopsOnceUntilReleased) {
    BundledResources resources;  // the loop's clip loads and plays
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    // Switched on in the live row after the gun was made; the sound manager reads it when the shot
    // sounds.
    TableMgr::GetDeploy<GunSoundDeploy>(961)->is_cover_fire = 1;
    gun->SoundMgr()->PlayNormalShootSound();
    // The clip is loaded from the bundled resources, so the loop needs a few frames before it is
    // audible.
    kit.Step(4);
    engine::AudioSource* loop = hero->SfxMgr()->LoopSource();
    ASSERT_TRUE(Sound::IsPlaying(loop));
    EXPECT_TRUE(loop->loop);
    // A shot while the loop runs must not start it again, so the record stays at one play.
    gun->SoundMgr()->PlayNormalShootSound();
    ASSERT_EQ(Sound::Plays.size(), 1u);
    EXPECT_TRUE(Sound::Plays[0].loop);
    EXPECT_EQ(Sound::Plays[0].source, loop);
    // Resetting the gun stops the loop, and the next shot may then start a new one, which makes
    // the second record.
    gun->ResetStatus();
    EXPECT_FALSE(Sound::IsPlaying(loop));
    gun->SoundMgr()->PlayNormalShootSound();
    EXPECT_EQ(Sound::Plays.size(), 2u);
}

TEST_F(GunTest, TracerClassesOutsideTheTrailFamilyAddNothing) {
    Gun* gun = MakeGun(rows.Row(970), hero);
    engine::LogCapture log;
    const size_t before = kit.effectsCreated.size();
    // "Gun" is a real component class, so the lookup by name succeeds, and it is the check for the
    // trail family that has to turn it down.
    gun->DisplayMgr()->PlayBallistic(nullptr, "effect/ballistic/x", "Gun");
    // The effect is created before its class is checked, so a rejected class still leaves an
    // effect that must find its way back to the pool.
    ASSERT_EQ(kit.effectsCreated.size(), before + 1);
    engine::GameObject* effect = kit.effects.back().Get()->GetGameObject();
    EXPECT_FALSE(effect->GetComponent<Gun>()) << "a class from a downloaded cell is not added unless it is a trail";
    EXPECT_TRUE(log.Contains("is not a trail behaviour"));
    EXPECT_TRUE(kit.effects.back().Get()->DestroyOnNotalive()) << "no behaviour takes it: back to its pool";
    gun->DisplayMgr()->PlayBallistic(nullptr, "effect/ballistic/x", "");
    EXPECT_EQ(kit.effectsCreated.size(), before + 1) << "no class, no effect";
}

}  // namespace
