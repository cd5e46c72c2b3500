// The vehicle gun skills (helicopter door gun, robot arm guns, truck roof gun, drone gun)
// as timelines on the controlled clock: trigger state and shots per frame, the guns they
// find or make, the son checks and the turns. Shots are counted at the monster gun's
// bullet request (no bullet is made).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterAimShootSkill.h"
#include "game/enemyskills/MonsterHelicopterGunShootSkill.h"
#include "game/enemyskills/MonsterMovingAimSkill.h"
#include "game/enemyskills/MonsterRobotShootSkill.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterTrackAimRpgSkill.h"
#include "game/enemyskills/MonsterTrackGunShootSkill.h"
#include "game/enemyskills/MonsterUAVGunShootSkill.h"
#include "game/enemyskills/tests/VehicleSkillFixture.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/MonsterGun.h"

namespace {

using engine::Vector3;

// Tab-separated rows, so each row must keep the header's column order, with the skill's own
// parameters as JSON in the last column. Tests pick a row by its Id. A key missing from the JSON
// falls to the skill's default, and tests depend on that: 961 has no SonSlot, 965 no HitRate, 969
// no BulletId. Adding one of those keys changes what they check.
std::string VehicleTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    t += "960\tHelicopterGunShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t"
         "{\"ShootTime\":1,\"HitRate\":0.7,\"AngleSpeed\":90,\"SonSlot\":201}\r\n";
    t += "961\tHelicopterGunShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":1,\"HitRate\":1}\r\n";
    // Same gunner slot as 960 but with an explicit turn speed of zero, which fixes the gun at the
    // aim it got from the cast.
    t += "962\tHelicopterGunShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t"
         "{\"ShootTime\":1,\"HitRate\":1,\"AngleSpeed\":0,\"SonSlot\":201}\r\n";
    t += "963\tRobotShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":1,\"HitRate\":1}\r\n";
    t += "964\tTrackGunShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":1,\"HitRate\":1}\r\n";
    t += "965\tUAVGunShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":0.5,\"GunId\":2013}\r\n";
    t += "966\tAimShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":0.5,\"HitRate\":0.4}\r\n";
    // The zero-length burst is the edge case: the trigger must still be held long enough for one
    // shot.
    t += "967\tAimShoot\tShoot\t1\t0\t1\t0\t0\t5\t1\t{\"ShootTime\":0,\"HitRate\":1}\r\n";
    t += "968\tMovingAim\tAim\t0\t0\t1\t0\t0\t0\t1\t{}\r\n";
    // ShootTime is how long the cast may last after the launch, and HpPer is the share of the
    // unit's full HP that the rocket gets.
    t += "969\tTrackAimRpg\tShoot\t2\t0\t1\t0\t0\t0\t1\t{\"ShootTime\":2,\"HpPer\":0.5}\r\n";
    return t;
}

// Bullet requests of the monster guns, by gun (no bullet is made).
struct ShotSpy {
    // The list is static because the patch is a lambda without captures, so it outlives a test and
    // has to be emptied here. Use one spy at a time: a second one would wipe the counts of the
    // first.
    ShotSpy() {
        guns.clear();
        EXPECT_TRUE(hp::InstallPatch("MonsterGun.CreateBullet", [](hp::Call& call) {
            guns.push_back(call.self);
            call.SetVoidResult();
        }));
    }
    // Takes the patch off again, so tests without a spy, such as the rocket's, run with the gun's
    // real bullet request.
    ~ShotSpy() { hp::InstallPatch("MonsterGun.CreateBullet", nullptr); }
    // Counts by object address, so shots of several guns in one scene stay apart.
    static int Of(const MonsterGun* gun) {
        return static_cast<int>(std::count(guns.begin(), guns.end(), static_cast<const void*>(gun)));
    }
    static inline std::vector<const void*> guns;
};

class VehicleSkills : public VehicleSkillFixture {
protected:
    VehicleSkills() : VehicleSkillFixture(VehicleTable()) {}

    // The default place is 5 above the ground and 10 behind the hero, so an airborne gun has to
    // point both forward and down.
    MonsterBase* Vehicle(Vector3 at = {0, 5, 0}) { return kit.SpawnMonster({.name = "Vehicle", .position = at}); }
    // Frames until the skill leaves its cast (at most seconds of game time); the shots of gun
    // while the trigger is held in the warning are counted apart.
    float RunToStop(MonsterSkill* skill, float seconds = 5) {
        // The time is measured from this call, not from the cast. Reaching the limit ends the loop
        // without a failure, so a caller has to check the returned time or InCast to notice a
        // skill that never stops.
        const float start = engine::Time::GameTime();
        while (skill->InCast && engine::Time::GameTime() - start < seconds) Frame(skill);
        return engine::Time::GameTime() - start;
    }
};

// ---- Helicopter door gun ----

TEST_F(VehicleSkills, HelicopterMakesItsDoorGunOnceAndKeepsAFoundOne) {
    MonsterBase* heli = Vehicle();
    auto* skill = Load<MonsterHelicopterGunShootSkill>(960, heli);
    ASSERT_TRUE(skill);
    MonsterGun* gun = skill->Gun.Get();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->GetGameObject()->Name(), "mainGun");
    // The gun hangs on the slot as a child with no offset, unlike the truck's gun, which sits on
    // the slot's own object.
    EXPECT_EQ(gun->GetTransform()->Parent(), heli->GetCommonSlot(CommonSlot::MainGun));
    EXPECT_EQ(gun->GetTransform()->LocalPosition(), Vector3::Zero);
    ASSERT_TRUE(gun->Deploy);
    EXPECT_EQ(gun->Deploy->id, 2013);
    EXPECT_EQ(gun->Master.Get(), heli);
    EXPECT_TRUE(gun->MuzzleMgr()->useMainGunToward);
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 0.7f);
    // A second skill of the unit finds that gun rather than making another.
    auto* again = Load<MonsterHelicopterGunShootSkill>(961, heli);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Gun.Get(), gun);
    // The gun is shared, so loading the second skill overwrites its hit rate: 0.7 from row 960
    // becomes 1 from row 961, for both skills.
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 1.0f);
}

// A refused cast is not free: the cool down is stamped before the gunner is looked for, so a
// vehicle without its gunner still waits out the row's Cd of 5.
TEST_F(VehicleSkills, HelicopterRefusesWithoutItsGunnerButStampsTheCoolDown) {
    MonsterBase* heli = Vehicle();
    auto* noSlot = Load<MonsterHelicopterGunShootSkill>(961, heli);  // SonSlot 0
    auto* skill = Load<MonsterHelicopterGunShootSkill>(960, heli);
    ASSERT_TRUE(noSlot && skill);
    // Moves the clock off its start, so that a stamped cast time can be told from an unset 0.
    kit.StepSeconds(1);
    MonsterBase* gunner = AddSon(heli, 202);  // not the gun's slot
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_FALSE(skill->InCast);
    EXPECT_GT(skill->GetLastCastTime(), 0) << "the base cast ran";
    EXPECT_TRUE(skill->InSkillCd());

    // The son moves into the slot that row 960 names. That satisfies this skill's check, while the
    // skill of row 961 still looks in slot 0 and finds nobody.
    gunner->SlotId = CommonSlot::SonMonster1;
    EXPECT_FALSE(noSlot->Cast(nullptr)) << "no son in slot 0: never fires";
    EXPECT_FALSE(skill->CheckStopSkill(201));
    // The dead son stays in the father's list, so the check has to look at its dying state and not
    // just at whether the slot is filled.
    gunner->HitMgr()->DirectDie(EDamageType::Bullet, true);
    ASSERT_TRUE(gunner->InDie());
    EXPECT_TRUE(skill->CheckStopSkill(201)) << "dying";
    EXPECT_FALSE(skill->Cast(nullptr));
}

TEST_F(VehicleSkills, HelicopterTimeline) {
    ShotSpy spy;
    MonsterBase* heli = Vehicle();
    AddSon(heli, 201);
    auto* skill = Load<MonsterHelicopterGunShootSkill>(960, heli);
    ASSERT_TRUE(skill);
    MonsterGun* gun = skill->Gun.Get();
    ASSERT_TRUE(skill->Cast(nullptr));
    // No frame has run since the cast, so this pitch is set inside Cast itself and not by the
    // turning in Update.
    EXPECT_NEAR(gun->GetTransform()->LocalEulerAngles().x, 70, 0.01f) << "pitched at the cast";
    const float cast = engine::Time::GameTime();
    while (engine::Time::GameTime() - cast < 0.95f) Frame(skill);
    // The trigger and the bullet requests are checked separately: a gun may be in fire and still
    // be waiting for its shot interval.
    EXPECT_FALSE(gun->InFire());
    EXPECT_EQ(ShotSpy::Of(gun), 0) << "silent through the warning";
    // The warning lasts one second. The loop above ends just short of it, and these frames carry
    // the clock past it into the burst.
    Frame(skill, 3);
    EXPECT_TRUE(gun->InFire());
    // The burst turns the gun at no more than 90 degrees a second.
    engine::Quaternion before = gun->GetTransform()->Rotation();
    Frame(skill);
    // The limit scales with the frame's length: for a frame of 0.02 s it is 90 * 0.02 = 1.8
    // degrees, plus 0.01 for rounding.
    EXPECT_LE(engine::Quaternion::Angle(before, gun->GetTransform()->Rotation()),
              90 * engine::Time::DeltaTime() + 0.01f);
    const float burst = RunToStop(skill);
    // The timing starts a few frames into the burst, so the rest is slightly less than the row's
    // ShootTime of 1. The tolerance covers those frames.
    EXPECT_NEAR(burst, 1.0f, 0.15f);
    EXPECT_FALSE(gun->InFire()) << "released at the end of the burst";
    EXPECT_GT(ShotSpy::Of(gun), 0);
    // After a while the gun points at the hero's aim point.
    const Vector3 toAim = (heli->Target() - gun->GetTransform()->Position()).Normalized();
    // A dot product of 0.9 allows about 26 degrees of error, as the turn is limited in speed and
    // need not have caught up exactly.
    EXPECT_GT(Vector3::Dot(gun->GetTransform()->Forward(), toAim), 0.9f);
}

TEST_F(VehicleSkills, HelicopterWithAngleSpeedZeroKeepsItsCastAim) {
    MonsterBase* heli = Vehicle();
    AddSon(heli, 201);
    auto* skill = Load<MonsterHelicopterGunShootSkill>(962, heli);
    ASSERT_TRUE(skill && skill->Cast(nullptr));
    // Taken after the cast, because the cast itself pitches the gun. From here until the end of
    // the burst the rotation must not change.
    const engine::Quaternion aim = skill->Gun.Get()->GetTransform()->Rotation();
    RunToStop(skill);
    EXPECT_LT(engine::Quaternion::Angle(aim, skill->Gun.Get()->GetTransform()->Rotation()), 0.01f);
}

TEST_F(VehicleSkills, HelicopterStopsWhenItsGunnerDiesMidBurst) {
    ShotSpy spy;
    MonsterBase* heli = Vehicle();
    MonsterBase* gunner = AddSon(heli, 201);
    auto* skill = Load<MonsterHelicopterGunShootSkill>(960, heli);
    ASSERT_TRUE(skill && skill->Cast(nullptr));
    kit.StepSeconds(0);
    while (!skill->Gun.Get()->InFire()) Frame(skill);
    gunner->HitMgr()->DirectDie(EDamageType::Bullet, true);
    // One frame is enough: the update checks the gunner during the burst too, and stopping there
    // also releases the trigger.
    Frame(skill);
    EXPECT_FALSE(skill->InCast);
    EXPECT_FALSE(skill->Gun.Get()->InFire());
}

// A burst cut short from outside releases the trigger: the next cast's warning is silent.
TEST_F(VehicleSkills, StoppedMidBurstTheNextWarningStaysSilent) {
    ShotSpy spy;
    MonsterBase* heli = Vehicle();
    AddSon(heli, 201);
    MonsterBase* truck = Vehicle({5, 0, 0});
    auto* door = Load<MonsterHelicopterGunShootSkill>(960, heli);
    auto* roof = Load<MonsterTrackGunShootSkill>(964, truck);
    auto* aimed = Load<MonsterAimShootSkill>(966, Vehicle({-5, 0, 0}));
    ASSERT_TRUE(door && roof && aimed);
    for (auto [skill, gun] : {std::pair<MonsterSkill*, MonsterGun*>{door, door->Gun.Get()},
                              std::pair<MonsterSkill*, MonsterGun*>{roof, roof->Gun.Get()},
                              std::pair<MonsterSkill*, MonsterGun*>{aimed, aimed->Gun.Get()}}) {
        ASSERT_TRUE(gun);
        ASSERT_TRUE(skill->Cast(nullptr));
        while (!gun->InFire()) Frame(skill);
        Frame(skill, 3);
        // Stops the skill from outside its own timeline. A trigger left held here would go on
        // firing through the next warning.
        skill->StopSkill();
        EXPECT_FALSE(gun->InFire());
        // Only a fraction of the row's Cd of 5 has passed, so the second cast needs the cool down
        // cleared.
        skill->ClearCd();
        ASSERT_TRUE(skill->Cast(nullptr));
        // The first burst has already fired, so the silence is measured against this count and not
        // against zero.
        const int shots = ShotSpy::Of(gun);
        const float cast = engine::Time::GameTime();
        while (engine::Time::GameTime() - cast < 0.9f) Frame(skill);
        EXPECT_EQ(ShotSpy::Of(gun), shots) << skill->GetType().Name();
        RunToStop(skill);
        // The second burst does fire, which shows that the stop released the gun without disabling
        // it.
        EXPECT_GT(ShotSpy::Of(gun), shots);
    }
}

// ---- Robot arm guns ----

class RobotSkills : public VehicleSkills {
protected:
    void SetUp() override {
        // The unit must really be a MonsterRobot, since the skill refuses to cast on another kind
        // of unit. A failed assertion in SetUp keeps the test body from running, so tests may use
        // these pointers unchecked.
        robot = kit.SpawnUnitOfRow<MonsterRobot>(4, {0, 0, 2}, 5, false, false);
        ASSERT_TRUE(robot);
        // The arm slots the guns go to (the bundled model has none).
        CommonSlotBind* bind = robot->SlotBind();
        ASSERT_TRUE(bind);
        // Goes over the addresses of the fields, so the assignment below changes the bind itself
        // and not a copy.
        for (auto* field : {&bind->OtherSlot1, &bind->OtherSlot2}) {
            engine::GameObject* arm = engine::GameObject::Create("Arm");
            arm->GetTransform()->SetParent(robot->GetTransform(), false);
            *field = arm->GetTransform();
        }
        left = AddSon(robot, 201);
        right = AddSon(robot, 202);
        // Loaded after the arms exist, because the skill hangs its guns on those slots while
        // loading.
        skill = Load<MonsterRobotShootSkill>(963, robot);
        ASSERT_TRUE(skill);
    }
    // Plain pointers without ownership: the units come from the kit, and the skill belongs to the
    // fixture's list, which destroys it.
    MonsterRobot* robot = nullptr;
    MonsterBase* left = nullptr;
    MonsterBase* right = nullptr;
    MonsterRobotShootSkill* skill = nullptr;
};

TEST_F(RobotSkills, MakesBothArmGunsAtTheirSlots) {
    for (auto [gun, slot] : {std::pair{skill->_leftGun.Get(), CommonSlot::OtherSlot1},
                             std::pair{skill->_rightGun.Get(), CommonSlot::OtherSlot2}}) {
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->GetGameObject()->Name(), "Gun");
        EXPECT_EQ(gun->GetTransform()->Parent(), robot->GetCommonSlot(slot));
        // Row 963 names no GunId, so this is the skill's own default gun.
        EXPECT_EQ(gun->Deploy->id, 2016);
        EXPECT_TRUE(gun->MuzzleMgr()->useMainGunToward);
    }
    // Both guns have the same name and the same gun row, so their addresses are what tells them
    // apart.
    EXPECT_NE(skill->_leftGun.Get(), skill->_rightGun.Get());
}

// Each arm depends on its own son: losing the left one releases the left gun while the cast and
// the right gun go on.
TEST_F(RobotSkills, BothGunsStartInTheBurstsFirstFrameAndTheLeftFallsSilentWithItsSon) {
    ShotSpy spy;
    MonsterGun* l = skill->_leftGun.Get();
    MonsterGun* r = skill->_rightGun.Get();
    ASSERT_TRUE(skill->Cast(nullptr));
    const float cast = engine::Time::GameTime();
    while (!l->InFire() && engine::Time::GameTime() - cast < 3) Frame(skill);
    EXPECT_TRUE(r->InFire()) << "same frame";
    // The robot's warning is 1.2 s, longer than the one second of the door gun, the roof gun and
    // the aimed burst.
    EXPECT_NEAR(engine::Time::GameTime() - cast, 1.2f, 0.1f);
    EXPECT_TRUE(skill->_shootTimer.IsStarting());
    Frame(skill, 5);
    left->HitMgr()->DirectDie(EDamageType::Bullet, true);
    Frame(skill);
    EXPECT_FALSE(l->InFire());
    EXPECT_TRUE(r->InFire());
    // Both counts are taken after the frame that released the left gun. The right gun's growth
    // below proves that the wait was long enough for the left one to have fired as well.
    const int leftShots = ShotSpy::Of(l);
    const int rightShots = ShotSpy::Of(r);
    // Longer than the gun row's shot interval (0.5 s), short of the burst's end.
    Frame(skill, 30);
    EXPECT_EQ(ShotSpy::Of(l), leftShots);
    EXPECT_GT(ShotSpy::Of(r), rightShots);
    RunToStop(skill);
    EXPECT_FALSE(r->InFire());
}

// With no son left, the cast ends the robot's current attack group and removes it from the list.
// It returns false yet leaves InCast set, so callers can't take a refusal to mean that the skill
// is idle; the next update clears it.
TEST_F(RobotSkills, BothSonsGoneDropsTheAttackGroupAndStopsNextFrame) {
    ::MonsterAiMgr* ai = robot->AiMgr();
    ASSERT_TRUE(ai && ai->_aiActionGroupMgr);
    AIActionGroupMgr* groups = ai->_aiActionGroupMgr.get();
    auto group = std::make_shared<AIActionGroup>(robot, 1, 10.0f, 0, 0, 0.0f, std::vector<int32_t>{1}, -1);
    groups->NormalList.push_back(group);
    // The group has to be both listed and current, as the skill finds it through the attack list
    // and the test checks its removal from the normal list. The test's own shared pointer keeps it
    // readable after that.
    groups->AttackAiActionList()->SetActionGroup(group);
    kit.StepSeconds(1);
    left->HitMgr()->DirectDie(EDamageType::Bullet, true);
    right->HitMgr()->DirectDie(EDamageType::Bullet, true);
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_TRUE(skill->InSkillCd()) << "a refused cast still cools down";
    EXPECT_TRUE(group->IsEnd());
    EXPECT_EQ(std::count(groups->NormalList.begin(), groups->NormalList.end(), group), 0);
    EXPECT_TRUE(skill->InCast);
    Frame(skill);
    EXPECT_FALSE(skill->InCast);
}

TEST_F(VehicleSkills, RobotSkillOnAnotherUnitNeverCasts) {
    // Loading works on any unit here and the refusal comes at the cast. Unlike the case of the
    // lost sons, InCast stays false.
    auto* skill = Load<MonsterRobotShootSkill>(963, Vehicle());
    ASSERT_TRUE(skill);
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_FALSE(skill->InCast);
}

// ---- Truck and drone ----

TEST_F(VehicleSkills, TruckAimsDuringTheWarningOnlyFromTheSlotsOwnObject) {
    ShotSpy spy;
    MonsterBase* truck = Vehicle({0, 0, 0});
    auto* skill = Load<MonsterTrackGunShootSkill>(964, truck);
    ASSERT_TRUE(skill);
    MonsterGun* gun = skill->Gun.Get();
    ASSERT_TRUE(gun);
    // The gun component is on the slot's object, so turning the gun turns the slot itself.
    EXPECT_EQ(gun->GetGameObject(), truck->GetCommonSlot(CommonSlot::MainGun)->GetGameObject());
    EXPECT_EQ(gun->Deploy->id, 2006);
    EXPECT_FALSE(gun->MuzzleMgr()->useMainGunToward);
    // Puts the hero to the side, so the gun has to turn visibly during the warning.
    hero->GetTransform()->SetPosition({-10, 0, 0});
    ASSERT_TRUE(skill->Cast(nullptr));
    while (!gun->InFire()) Frame(skill);
    const Vector3 reached = gun->GetTransform()->Forward();
    EXPECT_LT(reached.x, -0.8f) << "turned towards the hero in the warning";
    // Moves the hero to the opposite side once firing has begun. A gun that still followed would
    // swing away from the direction it had reached, and the 0.999 below allows less than 3
    // degrees.
    hero->GetTransform()->SetPosition({10, 0, 0});
    RunToStop(skill);
    EXPECT_LT(Vector3::Dot(gun->GetTransform()->Forward(), reached), 1.0f + 1e-4f);
    EXPECT_GT(Vector3::Dot(gun->GetTransform()->Forward(), reached), 0.999f) << "not followed in the burst";
    EXPECT_GT(ShotSpy::Of(gun), 0);
}

TEST_F(VehicleSkills, DroneFiresAtOnceStraightAtItsAim) {
    ShotSpy spy;
    MonsterBase* drone = Vehicle();
    auto* skill = Load<MonsterUAVGunShootSkill>(965, drone);
    ASSERT_TRUE(skill);
    MonsterGun* gun = skill->Gun.Get();
    ASSERT_TRUE(gun && gun->Deploy);
    EXPECT_EQ(gun->Deploy->id, 2013);
    EXPECT_FLOAT_EQ(gun->HitRateMgr()->HitRate, 1.0f) << "HitRate left out";
    // Past the gun row's shot interval since the clock's start: the first shot may come.
    kit.StepSeconds(1);
    ASSERT_TRUE(skill->Cast(nullptr));
    // True straight after the cast, before any frame: this skill pulls the trigger in Cast, with
    // no warning.
    EXPECT_TRUE(gun->InFire());
    Frame(skill);
    EXPECT_EQ(ShotSpy::Of(gun), 1) << "the first shot in the cast's frame";
    EXPECT_NEAR(RunToStop(skill), 0.5f, 0.1f);
    EXPECT_FALSE(gun->InFire());
}

// ---- Aimed burst and facing ----

TEST_F(VehicleSkills, AimedBurstWarnsThenHoldsTheTriggerForShootTime) {
    ShotSpy spy;
    struct Case {
        int32_t row;
        float shootTime;
    };
    for (const Case& c : {Case{966, 0.5f}, Case{967, 0.0f}}) {
        // The row number spaces the units out: 966 stands at x = 6 and 967 at x = 7.
        auto* skill = Load<MonsterAimShootSkill>(c.row, Vehicle({static_cast<float>(c.row - 960), 0, 0}));
        ASSERT_TRUE(skill);
        MonsterGun* gun = skill->Gun.Get();
        ASSERT_TRUE(gun && gun->Deploy);
        EXPECT_EQ(gun->Deploy->id, 2006) << "the fallback gun";
        ASSERT_TRUE(skill->Cast(nullptr));
        const float cast = engine::Time::GameTime();
        while (engine::Time::GameTime() - cast < 0.95f) Frame(skill);
        EXPECT_EQ(ShotSpy::Of(gun), 0) << c.row;
        RunToStop(skill);
        // Warning plus burst, counted from the cast: 1.5 s for row 966 and 1.0 s for row 967.
        EXPECT_NEAR(engine::Time::GameTime() - cast, 1.0f + c.shootTime, 0.1f) << c.row;
        EXPECT_GE(ShotSpy::Of(gun), 1) << c.row << " (ShootTime 0 still fires one frame)";
        EXPECT_FALSE(gun->InFire());
    }
}

TEST_F(VehicleSkills, AimedBurstKeepsAGunFoundOnTheSlot) {
    MonsterBase* unit = Vehicle();
    // The load order matters: the drone's gun must be on the slot before the second skill looks
    // there, or that skill would make its fallback gun of row 2006.
    auto* drone = Load<MonsterUAVGunShootSkill>(965, unit);  // puts a row-2013 gun on the slot
    auto* skill = Load<MonsterAimShootSkill>(966, unit);
    ASSERT_TRUE(drone && skill);
    EXPECT_EQ(skill->Gun.Get(), drone->Gun.Get());
    EXPECT_EQ(skill->Gun.Get()->Deploy->id, 2013);
    // The found gun keeps its row but takes the new skill's hit rate, 0.4 in place of the drone's
    // 1.
    EXPECT_FLOAT_EQ(skill->Gun.Get()->HitRateMgr()->HitRate, 0.4f);
}

TEST_F(VehicleSkills, FacingFollowsTheHeroUntilTheMoveEnds) {
    auto* unit = kit.SpawnUnitOfRow<Monster>(5, {0, 0, 0}, 5);
    ASSERT_TRUE(unit);
    auto* skill = Load<MonsterMovingAimSkill>(968, unit);
    ASSERT_TRUE(skill && skill->Cast(nullptr));
    // The unit stands at the origin, so the hero's normalized position is also the direction to
    // face. The second place is a quarter turn from the first, and two frames must be enough to
    // come within about 8 degrees.
    for (Vector3 at : {Vector3{10, 0, 0}, Vector3{0, 0, -10}}) {
        hero->GetTransform()->SetPosition(at);
        Frame(skill, 2);
        EXPECT_GT(Vector3::Dot(unit->GetTransform()->Forward(), at.Normalized()), 0.99f);
    }
    // Row 968 has no duration, so the end of the move is what finishes this cast while the hero is
    // there.
    skill->MoveActionFinish();
    EXPECT_FALSE(skill->InCast);

    // No hero: refused but left in cast; the next update stops it.
    GamePlayer::SetActiveCharacter(nullptr);
    skill->ClearCd();
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_TRUE(skill->InCast);
    // Calls the update without stepping the world, so the stop comes from the skill alone.
    skill->Update();
    EXPECT_FALSE(skill->InCast);
}

// ---- Tracked rocket ----

TEST_F(VehicleSkills, TrackedRocketLaunchesAfterTheWarningAsAHalfHpCreature) {
    MonsterBase* unit = Vehicle({0, 0, 0});
    auto* skill = Load<MonsterTrackAimRpgSkill>(969, unit);
    ASSERT_TRUE(skill);
    ASSERT_TRUE(skill->Params());
    EXPECT_EQ(skill->Params()->BulletId, 50021) << "the key is absent";
    ASSERT_TRUE(skill->Gun.Get());
    // Bullets that exist before the cast are remembered, so that just the new ones count as
    // launched.
    const auto before = engine::GameObject::FindObjectsOfType<BaseBullet>(true);
    // Searches the scene again on each call and compares addresses with the earlier list, so it
    // can be polled frame by frame.
    auto fresh = [&] {
        std::vector<BaseBullet*> out;
        for (BaseBullet* b : engine::GameObject::FindObjectsOfType<BaseBullet>(true))
            if (std::find(before.begin(), before.end(), b) == before.end()) out.push_back(b);
        return out;
    };
    ASSERT_TRUE(skill->Cast(nullptr));
    const float cast = engine::Time::GameTime();
    while (engine::Time::GameTime() - cast < 0.95f) Frame(skill);
    EXPECT_TRUE(fresh().empty()) << "nothing in the warning";
    while (fresh().empty() && engine::Time::GameTime() - cast < 2) Frame(skill);
    std::vector<BaseBullet*> rockets = fresh();
    ASSERT_EQ(rockets.size(), 1u);
    const float launch = engine::Time::GameTime();
    EXPECT_NEAR(launch - cast, 1.0f, 0.1f);
    BaseBullet* rocket = rockets.front();
    EXPECT_EQ(rocket->GetGameObject()->Layer(), engine::Layers::Monster);
    EXPECT_EQ(rocket->Deploy()->id, 50021);
    // The rocket's object also carries a creature component with attributes of its own, which is
    // what gives it hit points.
    auto* body = rocket->GetGameObject()->GetComponent<MonsterBullet>();
    ASSERT_TRUE(body);
    // HpPer is 0.5, so a unit with 200 full HP would launch a rocket with 100.
    EXPECT_EQ(body->AttrMgr()->GetFullHp(), unit->AttrMgr()->GetFullHp() / 2);
    RunToStop(skill);
    // After the launch the cast may go on for the row's ShootTime of 2, plus some frames.
    // RunToStop waits up to 5 s, so a cast that overstays is seen here.
    EXPECT_LE(engine::Time::GameTime() - launch, 2.1f);
}

}  // namespace
