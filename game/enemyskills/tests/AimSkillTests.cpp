// The reload and aim skills, the aim line, the aim circles and the sniper, rocket and
// grenade skills, each on a gunman holding the bundled enemy rifle, on the controlled
// clock; the HUD events and the effect factory are recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBullet.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/enemyskills/MonsterAimCircleSkill.h"
#include "game/enemyskills/MonsterHelicopterAimCircleSkill.h"
#include "game/enemyskills/MonsterHumanAimGrenadesSkill.h"
#include "game/enemyskills/MonsterHumanAimingSkill.h"
#include "game/enemyskills/MonsterHumanCoverSnipeSkill.h"
#include "game/enemyskills/MonsterHumanMovingAimSkill.h"
#include "game/enemyskills/MonsterHumanReloadSkill.h"
#include "game/enemyskills/MonsterHumanRpgShootSkill.h"
#include "game/enemyskills/MonsterHumanSnipeShootSkill.h"
#include "game/enemyskills/MonsterRobotAimCircleSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/enemyskills/SkillRangeBase.h"
#include "game/enemyskills/tests/AimTestKit.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/missions/Mission.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using aimtest::CircleFactory;
using aimtest::HudEvents;
using engine::Vector3;

// Every row of AimTable that the gunman should own carries this number as its belongId, and the
// fixture writes it into the gunman's deploy id before the skills are equipped.
constexpr int32_t UnitRow = 900;

// Supplies the monster_skill table for the fixture as tab-separated text with a header row. Tests
// reach a skill through two columns: Cast takes the Id, Skill takes the skillIndex, so 924 is cast
// by id and fetched as index 4. The times, radii and slots in js_Params are the numbers the
// assertions below expect.
std::string AimTable() {
    std::string t =
        "Id\tSkillClass\tSkillAnimation\tDamageFactor\tbelongId\tskillIndex\tDistanceFrom\tDistance\tCd\tHitId\t"
        "js_Params\r\n";
    // This is the one row with a cool-down, 3 s, so the reload test has to clear it before casting
    // again.
    t += "921\tHumanReload\tReload\t0\t900\t1\t0\t0\t3\t1\t{}\r\n";
    t += "922\tHumanAiming\tAim\t0\t900\t2\t0\t0\t0\t1\t{\"Time\":0.5}\r\n";
    t += "923\tHumanMovingAim\tAim\t0\t900\t3\t0\t0\t0\t1\t{}\r\n";
    t += "924\tAimCircle\tAim\t0\t900\t4\t0\t0\t0\t1\t"
         "{\"EndTime\":1,\"Follow\":true,\"FollowSpeed\":5,\"Radius\":2.5,\"useLine\":true}\r\n";
    t += "925\tHumanAimGrenades\tThrow\t2\t900\t5\t0\t0\t0\t1\t{\"GrenadeId\":2901}\r\n";
    t += "926\tHumanSnipeShoot\tAim\t2\t900\t6\t0\t0\t0\t1\t{\"LockAimTime\":1,\"HitRate\":1}\r\n";
    t += "927\tHumanRpgShoot\tShoot\t3\t900\t7\t0\t0\t0\t1\t{\"BulletId\":50021,\"ShootTime\":3,\"HpPer\":0.5}\r\n";
    t += "928\tHumanCoverSnipe\tAim\t0\t900\t8\t0\t0\t0\t1\t{\"ShootTime\":0.5}\r\n";
    t += "929\tAimCircle\tAim\t0\t900\t9\t0\t0\t0\t1\t"
         "{\"EndTime\":1,\"Follow\":false,\"FollowSpeed\":5,\"Radius\":1,\"bRotation\":true}\r\n";
    // This row belongs to 0 and not to UnitRow; the robot test loads it by id for its own unit.
    t += "931\tRobotAimCircle\tAim\t0\t0\t1\t0\t0\t0\t1\t{\"EndTime\":0.2,\"SonSlots\":[201]}\r\n";
    t += "930\tHelicopterAimCircle\tAim\t0\t900\t10\t0\t0\t0\t1\t{\"EndTime\":1,\"SonSlots\":[201,202]}\r\n";
    return t;
}

// Counts the calls of one patched method (the body still runs).
struct Calls {
    // The patch lambda captures nothing, so the counter is a static shared by all Calls objects
    // and reset by each new one. Keep one alive at a time: a second would zero the first one's
    // count and both would add to the same number.
    explicit Calls(const char* name) : name_(name) {
        Count() = 0;
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            ++Count();
            call.Body();
        }));
    }
    ~Calls() { hp::InstallPatch(name_, nullptr); }
    static int& Count() {
        static int n = 0;
        return n;
    }

private:
    const char* name_;
};

// Each test gets a gunman at the origin holding gun 10101, a hero 10 ahead on flat ground and the
// skills of AimTable equipped. Skills are cast through the manager by id, or directly on the skill
// when a test needs the return value, and time moves on the kit's clock.
class AimSkills : public ::testing::Test {
protected:
    // The seed comes from the test's name, so a test draws the same random numbers alone as in a
    // full run.
    AimSkills()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster_ai/monster_skill", AimTable()}}) {
        engine::Time::SetTimeScale(1);
        MonsterHitRateCenterMgr::blockMonsterShoot = false;
        Mission::InitFinish = true;
        missionRow.id = 1;
        missionRow.SceneType = ESceneType::Normal;
        mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
        mission->SetMissionDeploy(&missionRow);
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        ground = aimtest::MakeGround(0);
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 10}});
        GamePlayer::SetActiveCharacter(hero);
        gunman = kit.SpawnMonsterHuman({.name = "Gunman", .position = {}});
        gunman->Deploy()->id = UnitRow;
        gunman->PickUpGun(10101);
        kit.Step(5);
        // Skills leave their results on the blackboard, which Board() reaches without a null
        // check, so the gunman needs an AI manager even if spawning gave it none.
        if (!gunman->AiMgr()) gunman->SetAiMgr(std::make_unique<MonsterAiMgr>());
        MonsterSkillMgr* skills = gunman->SkillMgr();
        skills->EquipMonsterSkill(skills->GetMonsterSkill());
    }
    ~AimSkills() override {
        // These are statics that outlive the fixture; reset, they do not carry a finished mission,
        // a destroyed hero or a used tips number into the next test.
        Mission::InitFinish = false;
        GamePlayer::SetActiveCharacter(nullptr);
        MonsterAimCircleSkill::TipsRuntimeId = 0;
    }

    template <class T>
    T* Skill(int32_t index) {
        // A missing skill or a wrong class gives null with a non-fatal failure, which is why the
        // tests assert the pointer before using it.
        auto* s = dynamic_cast<T*>(gunman->SkillMgr()->GetSkillByIndex(index));
        EXPECT_TRUE(s) << index;
        return s;
    }
    void Cast(int32_t id) { gunman->SkillMgr()->LogicCastSkill(id, nullptr); }
    AIBlackBoard& Board() { return gunman->AiMgr()->BlackBorad; }
    Gun* HeldGun() { return gunman->GunMgr()->GetMasterGun(); }
    float StepUntil(const std::function<bool()>& done, float seconds = 5) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // Otherwise the loop stops at the limit and the expectation fails. The returned time is
        // the clock after the last step, which callers use to measure durations.
        const float end = engine::Time::GameTime() + seconds;
        while (!done() && engine::Time::GameTime() < end) kit.Step();
        EXPECT_TRUE(done());
        return engine::Time::GameTime();
    }

    // Members are built in this order: the resources come before the kit, and the two recorders
    // exist by the time the constructor body spawns units and equips skills.
    BundledResources resources;
    CombatTestKit kit;
    HudEvents events;
    CircleFactory circles;
    MissionDeploy missionRow;
    Mission* mission = nullptr;
    engine::GameObject* ground = nullptr;
    TestCreature* hero = nullptr;
    MonsterHuman* gunman = nullptr;
};

// ---- The aim line ----

class RangeLine : public ::testing::Test {
protected:
    RangeLine() : kit(1) {}
    // Builds the component by hand without Init, so point count, master and parent can be chosen
    // freely and no resource is loaded. The straight line starts at the parent, the arcs at the
    // master.
    SkillRangeBase* Line(int points, Creature* master, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("line");
        auto* renderer = go->AddComponent<engine::LineRenderer>();
        renderer->SetPositionCount(points);
        auto* line = go->AddComponent<SkillRangeBase>();
        line->_lineRenderer = renderer;
        line->master = master;
        line->parent = parent;
        return line;
    }
    CombatTestKit kit;
};

TEST_F(RangeLine, StraightLineRunsFromTheParentAndEndsOnTheTarget) {
    TestCreature* unit = kit.SpawnCreature({.name = "Unit", .position = {1, 2, 3}});
    SkillRangeBase* two = Line(2, unit, unit->GetTransform());
    two->SetTargetPos(true, {5, 0, 9});
    EXPECT_EQ(two->LineRenderer()->GetPosition(0), Vector3(1, 2, 3));
    EXPECT_EQ(two->LineRenderer()->GetPosition(1), Vector3(5, 0, 9));
    EXPECT_TRUE(two->LineRenderer()->useWorldSpace);

    SkillRangeBase* four = Line(4, unit, unit->GetTransform());
    four->SetLinePos({5, 2, 3});
    EXPECT_EQ(four->LineRenderer()->GetPosition(1), Vector3(3, 2, 3)) << "2/n of the way";
    EXPECT_EQ(four->LineRenderer()->GetPosition(3), Vector3(5, 2, 3));
}

TEST_F(RangeLine, LandingArcTable) {
    aimtest::MakeGround(0);
    TestCreature* unit = kit.SpawnCreature({.name = "Unit", .position = {0, 0, 0}});
    kit.Step();

    // Target straight above the creature: D = 0, every point at the lift.
    SkillRangeBase* above = Line(5, unit, unit->GetTransform());
    // The horizontal distance is 0, so w and k are both 0 and the height keeps just the lift,
    // whatever the target's own height.
    above->SetTargetPos(false, {0, 3, 0});
    EXPECT_FALSE(above->LineRenderer()->useWorldSpace);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(above->LineRenderer()->GetPosition(i), Vector3(0, 1.95f, 0)) << i;

    // Target 8 ahead on the ground: w = 1, k = 2.5 - 1.95; the depth reaches D at the last point.
    SkillRangeBase* ahead = Line(5, unit, unit->GetTransform());
    ahead->SetParabolaLinePos({0, 0, 8});
    const float k = 2.5f - 1.95f;
    for (int i = 0; i < 5; ++i) {
        // The height runs on fifths and the depth on quarters, as in the code under test. Point 2
        // has s = 0.4, so y = 0.22 - 0.4 + 1.95 = 1.77 and z = 4.
        const float s = i / 5.0f;
        const Vector3 p = ahead->LineRenderer()->GetPosition(i);
        EXPECT_NEAR(p.y, k * s - 2.5f * s * s + 1.95f, 1e-4f) << i;
        EXPECT_NEAR(p.z, 8.0f * i / 4.0f, 1e-4f) << i;
        EXPECT_EQ(p.x, 0);
    }

    // A single point would divide by zero: nothing is written.
    SkillRangeBase* one = Line(1, unit, unit->GetTransform());
    one->LineRenderer()->SetPosition(0, {7, 7, 7});
    one->SetParabolaLinePos({0, 0, 8});
    EXPECT_EQ(one->LineRenderer()->GetPosition(0), Vector3(7, 7, 7));
}

TEST_F(RangeLine, ArcWithoutGroundLandsOnTheWorldOrigin) {
    TestCreature* unit = kit.SpawnCreature({.name = "Unit", .position = {0, 0, 4}});
    kit.Step();
    SkillRangeBase* line = Line(3, unit, unit->GetTransform());
    // The probes start at -298.05 and -270 and point down, so neither can meet ground near height
    // 0. The landing stays at the origin, 4 away from the unit at z = 4, and the last of 3 points
    // has depth 4 * 2 / 2 = 4.
    line->SetParabolaLinePos({50, -300, 50});
    EXPECT_NEAR(line->LineRenderer()->GetPosition(2).z, 4.0f, 1e-4f) << "D is the distance to the origin";
}

TEST_F(AimSkills, RangeLineInitBindsAnInactiveWorldSpaceCopyUnderTheTransform) {
    SkillRangeBase* got = nullptr;
    int calls = 0;
    SkillRangeBase::Init(gunman, gunman->GetTransform(), MonsterAimCircleSkill::RangeLinePath,
                         [&](SkillRangeBase* line) {
                             got = line;
                             ++calls;
                         });
    EXPECT_EQ(calls, 0) << "asynchronous";
    StepUntil([&] { return calls > 0; }, 1);
    ASSERT_TRUE(got);
    engine::Transform* t = got->GetTransform();
    EXPECT_EQ(t->Parent(), gunman->GetTransform());
    EXPECT_EQ(t->LocalPosition(), Vector3::Zero);
    EXPECT_EQ(t->LocalScale(), Vector3::One);
    EXPECT_FALSE(got->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(got->LineRenderer());
    EXPECT_TRUE(got->LineRenderer()->useWorldSpace);
    EXPECT_GE(got->LineRenderer()->PositionCount(), 2);
    EXPECT_EQ(got->master.Get(), gunman);

    int missing = 0;
    SkillRangeBase::Init(gunman, gunman->GetTransform(), "effect/none/none.prefab",
                         [&](SkillRangeBase*) { ++missing; });
    // Ten frames give the load time to finish, so a count of 0 means the callback was dropped and
    // not merely late.
    kit.Step(10);
    EXPECT_EQ(missing, 0) << "nothing loaded: no callback";
}

// ---- Reload and aiming ----

TEST_F(AimSkills, ReloadAsksTheGunAndEndsWithTheReload) {
    auto* reload = Skill<MonsterHumanReloadSkill>(1);
    ASSERT_TRUE(reload);
    GunClipMgr* clip = HeldGun()->ClipMgr();

    // No reserve: nothing starts, the skill ends at its first update, cooling down.
    clip->SetBulletCount(0);
    Cast(921);
    EXPECT_TRUE(reload->InCast);
    kit.Step();
    EXPECT_FALSE(reload->InCast);
    EXPECT_TRUE(reload->InSkillCd());
    // Without this the 3 s cool-down from the first cast would still be running when the skill is
    // cast again.
    reload->ClearCd();

    // With reserve: in cast while the gun reloads.
    clip->SetBulletCount(100);
    clip->SetClipCount(1);
    Cast(921);
    EXPECT_TRUE(clip->InReloadState);
    kit.Step();
    EXPECT_TRUE(reload->InCast);
    StepUntil([&] { return !clip->InReloadState; });
    kit.Step();
    EXPECT_FALSE(reload->InCast);
    reload->ClearCd();

    // A dying unit: the reload is still asked for, the cast refused.
    Calls asks("GunMgr.ManuaReload");
    gunman->HitMgr()->DirectDie(EDamageType::Bullet, true);
    ASSERT_TRUE(gunman->InDie());
    // Cast is called on the skill itself because its return value is checked. The count of 1 shows
    // that the gun is asked even though the cast is refused.
    EXPECT_FALSE(reload->Cast(nullptr));
    EXPECT_EQ(Calls::Count(), 1);
}

TEST_F(AimSkills, AimingHoldsForItsTimeAndLeavesTheUnitAiming) {
    auto* aiming = Skill<MonsterHumanAimingSkill>(2);
    ASSERT_TRUE(aiming);
    Calls ends("GunMgr.EndAiming");
    Cast(922);
    ASSERT_TRUE(aiming->InCast);
    const float start = engine::Time::GameTime();
    const float stop = StepUntil([&] { return !aiming->InCast; });
    EXPECT_GE(stop - start, 0.5f);
    EXPECT_LE(stop - start, 0.5f + 0.05f);
    EXPECT_EQ(Calls::Count(), 0) << "the aim is left on";

    // Unable to aim: in cast without a timer, until stopped.
    gunman->StateMgr()->Set(EChrState::ChangingGun, true);
    // A false result does not mean idle here: the skill stays in cast with no timer to end it, so
    // InCast has to be checked separately from the return value.
    EXPECT_FALSE(aiming->Cast(nullptr));
    EXPECT_TRUE(aiming->InCast);
    kit.StepSeconds(1);
    EXPECT_TRUE(aiming->InCast);
    gunman->StateMgr()->Set(EChrState::ChangingGun, false);

    // Reloading at the cast: stopped and refused.
    aiming->StopSkill();
    HeldGun()->ClipMgr()->InReloadState = true;
    EXPECT_FALSE(aiming->Cast(nullptr));
    EXPECT_FALSE(aiming->InCast);
    HeldGun()->ClipMgr()->InReloadState = false;
}

TEST_F(AimSkills, MovingAimEndsWithTheMoveOrAReload) {
    auto* aim = Skill<MonsterHumanMovingAimSkill>(3);
    ASSERT_TRUE(aim);
    Calls ends("GunMgr.EndAiming");
    Cast(923);
    // The row has no Time, and 2 s pass without an end; the move's finish or a reload is what ends
    // this skill.
    kit.StepSeconds(2);
    EXPECT_TRUE(aim->InCast) << "no move end, no stop";
    aim->MoveActionFinish();
    EXPECT_FALSE(aim->InCast);
    EXPECT_EQ(Calls::Count(), 0);

    Cast(923);
    HeldGun()->ClipMgr()->InReloadState = true;
    kit.Step();
    EXPECT_FALSE(aim->InCast);
    HeldGun()->ClipMgr()->InReloadState = false;
}

// ---- Aim circles ----

TEST_F(AimSkills, AimCircleLaysTheCircleAndHandsItOn) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    ASSERT_TRUE(aim);
    // TipsRuntimeId is a static counter and each cast takes the next number, so the expected id is
    // read from it and not written as a constant.
    const int first = MonsterAimCircleSkill::TipsRuntimeId + 1;
    Cast(924);
    EXPECT_EQ(aim->TipsId, first);
    EXPECT_EQ(HudEvents::LastStartId(), first);
    EXPECT_EQ(Board().GetInt(EBlackBoard::GrenadesTipsId), first);
    EXPECT_EQ(std::count(CircleFactory::asked.begin(), CircleFactory::asked.end(),
                         "effect/warning/foot_warning_circle.prefab"),
              1);

    Effect* circle = aim->Effect.Get();
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->playing);
    EXPECT_TRUE(circle->withSound);
    EXPECT_NEAR(circle->GetTransform()->Position().y, 0.08f, 1e-4f);
    // The circle lies at the hero's place, 10 ahead, and slightly above the ground at 0; its scale
    // is the row's Radius on all three axes.
    EXPECT_NEAR(circle->GetTransform()->Position().z, 10.0f, 1e-4f);
    EXPECT_EQ(circle->GetTransform()->LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(Board().GetEffect(EBlackBoard::AimCircle), circle);
    EXPECT_TRUE(Board().GetBool(EBlackBoard::Follow));
    if (UIMonsterHudIcon* icon = gunman->HudIcon()) {
        ASSERT_FALSE(icon->SkillTimes.empty());
        EXPECT_FLOAT_EQ(icon->SkillTimes.back(), 1.0f);
    }

    // The line arrives a frame or two later, active and stored.
    StepUntil([&] { return aim->range.Get() != nullptr; }, 1);
    EXPECT_TRUE(aim->range->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Board().GetValue<SkillRangeBase>(EBlackBoard::AimLine), aim->range.Get());

    // Following: each frame the circle moves dt x FollowSpeed of the way.
    hero->GetTransform()->SetPosition({4, 0, 10});
    const Vector3 before = circle->GetTransform()->Position();
    const int finds = HudEvents::Count(GameEventName::FindAimCircle);
    kit.Step();
    // DeltaTime is read after the step so that it is the length of the frame that moved the
    // circle. At 0.02 s the share is 0.1, so x goes from 0 to 0.4.
    const float w = engine::Time::DeltaTime() * 5;
    EXPECT_NEAR(circle->GetTransform()->Position().x, before.x + (4 - before.x) * w, 1e-3f);
    EXPECT_EQ(HudEvents::Count(GameEventName::FindAimCircle), finds + 1);
    const Vector3 end = aim->range->LineRenderer()->GetPosition(aim->range->LineRenderer()->PositionCount() - 1);
    EXPECT_NEAR(end.x, circle->GetTransform()->Position().x, 1e-4f) << "the line points at the circle";

    // The end: line gone, circle stays for the next skill.
    StepUntil([&] { return !aim->InCast; }, 2);
    // The blackboard is what the next skill reads, so it must lose the line and the follow flag
    // while keeping the circle for the grenade skill.
    EXPECT_FALSE(aim->range.Get());
    EXPECT_FALSE(Board().GetValue<SkillRangeBase>(EBlackBoard::AimLine));
    EXPECT_FALSE(Board().GetBool(EBlackBoard::Follow));
    EXPECT_EQ(Board().GetEffect(EBlackBoard::AimCircle), circle);

    // A second cast counts on.
    Cast(924);
    EXPECT_EQ(aim->TipsId, first + 1);
}

TEST_F(AimSkills, AimTimeStartsAtTheCircleAndStandsStillInThePause) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    ASSERT_TRUE(aim);
    // With hold set, the factory keeps requests open and the test delivers them by index, 0 being
    // the first. Waiting 1.5 s, longer than the EndTime of 1, shows that the aim time does not run
    // before the circle is there.
    CircleFactory::hold = true;
    Cast(924);
    kit.StepSeconds(1.5f);
    EXPECT_TRUE(aim->InCast) << "no circle yet: no aiming time";
    CircleFactory::Deliver(0);
    const float placed = engine::Time::GameTime();
    // Half a second of self-pause pushes the end on by as much.
    for (int i = 0; i < 25; ++i) {
        // The pause update is called once for each frame, ahead of the step, so that it can push
        // the end back by that frame's time.
        aim->UpdateInSelfPause();
        kit.Step();
    }
    // The pause is measured on the clock, so the expected end, one second of aiming plus the
    // pause, does not depend on the frame length.
    const float paused = engine::Time::GameTime() - placed;
    const float stop = StepUntil([&] { return !aim->InCast; }, 3);
    EXPECT_NEAR(stop - placed, 1.0f + paused, 0.05f);
}

TEST_F(AimSkills, CircleArrivingAfterTheStopGoesBack) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    ASSERT_TRUE(aim);
    CircleFactory::hold = true;
    Cast(924);
    aim->StopSkill();
    // A Ref reads null once its object is destroyed, so it can tell after the next step whether
    // the late circle was given up.
    engine::Ref<Effect> late = CircleFactory::Deliver(0);
    kit.Step();
    EXPECT_FALSE(late.Get()) << "handed back to the factory";
    EXPECT_FALSE(Board().GetEffect(EBlackBoard::AimCircle));

    // Destroyed with its unit before the circle came: the circle goes back too.
    Cast(924);
    // aim must not be used from here on. The callback of the second request, index 1 because the
    // first cast used 0, has to cope with the missing skill.
    MonsterSkill::Destroy(aim);
    engine::Ref<Effect> orphan = CircleFactory::Deliver(1);
    kit.Step();
    EXPECT_FALSE(orphan.Get());
}

TEST_F(AimSkills, StillCircleTurnsTheUnitToTheHeroLast) {
    auto* aim = Skill<MonsterAimCircleSkill>(9);
    ASSERT_TRUE(aim);
    hero->GetTransform()->SetPosition({6, 0, 6});
    Cast(929);
    Effect* circle = aim->Effect.Get();
    ASSERT_TRUE(circle);
    const Vector3 placed = circle->GetTransform()->Position();
    // The hero crosses to the other side while the circle stays at x = 6. The sign of the forward
    // x then tells which of the two the unit faces.
    hero->GetTransform()->SetPosition({-6, 0, 6});
    kit.Step(3);
    EXPECT_EQ(circle->GetTransform()->Position(), placed) << "Follow off: the circle stays";
    const Vector3 f = gunman->GetTransform()->Forward();
    EXPECT_LT(f.x, 0) << "faces the hero, not the circle";
}

TEST_F(AimSkills, DeathRemovesCircleAndLineAndEndsTheWarning) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    ASSERT_TRUE(aim);
    Cast(924);
    StepUntil([&] { return aim->range.Get() != nullptr; }, 1);
    engine::Ref<Effect> circle = aim->Effect;
    aim->OnEnterDie(EDamageType::Bullet);
    kit.Step();
    EXPECT_FALSE(circle.Get());
    EXPECT_FALSE(Board().GetEffect(EBlackBoard::AimCircle));
    EXPECT_FALSE(Board().GetValue<SkillRangeBase>(EBlackBoard::AimLine));
    EXPECT_EQ(HudEvents::LastEndId(), aim->TipsId);
}

TEST_F(AimSkills, HelicopterCastsWhileAListedSonLives) {
    auto* heli = Skill<MonsterHelicopterAimCircleSkill>(10);
    ASSERT_TRUE(heli);
    // No sons: refused, a stored circle removed, no cool-down stamp.
    engine::Ref<Effect> stale = CircleFactory::Make("stale");
    Board().SetEffect(EBlackBoard::AimCircle, stale.Get());
    EXPECT_FALSE(heli->Cast(nullptr));
    EXPECT_FALSE(heli->InCast);
    EXPECT_EQ(heli->GetLastCastTime(), 0);
    kit.Step();
    EXPECT_FALSE(stale.Get());

    // The second listed slot lives: casts.
    MonsterBase* son = kit.SpawnMonster({.name = "Son", .position = {0, 5, 0}});
    son->SlotId = static_cast<CommonSlot>(202);
    // Only slot 202 is filled. The cast succeeds although 201, listed first, is empty: one living
    // son from SonSlots is enough.
    gunman->SonMonster.emplace_back(son);
    EXPECT_TRUE(heli->CheckCastSkill(202));
    EXPECT_FALSE(heli->CheckCastSkill(201));
    EXPECT_TRUE(heli->Cast(nullptr));
    EXPECT_TRUE(heli->InCast);
}

TEST_F(AimSkills, RobotNeedsItsFirstSonAndPlaysRocketAtTheStop) {
    auto* robot = kit.SpawnUnitOfRow<MonsterRobot>(4, {0, 0, 2}, 5, false, false);
    ASSERT_TRUE(robot);
    // This skill is not equipped through the manager, so the test owns it and calls Destroy itself
    // before the pointer lets go at the end.
    std::unique_ptr<MonsterSkill> owned = MonsterSkill::Load(931, robot);
    auto* skill = dynamic_cast<MonsterRobotAimCircleSkill*>(owned.get());
    ASSERT_TRUE(skill);
    MonsterBase* son = kit.SpawnMonster({.name = "Gunner", .position = {0, 3, 2}});
    son->SlotId = CommonSlot::SonMonster1;
    robot->SonMonster.emplace_back(son);
    EXPECT_EQ(skill->GetRangeParent(), robot->GetCommonSlot(CommonSlot::SonMonster6));

    static std::vector<std::string> played;
    played.clear();
    ASSERT_TRUE(hp::InstallPatch("MonsterActionMgr.PlayAnimation", [](hp::Call& call) {
        played.push_back(call.Arg<std::string>(0));
        call.Body();
    }));
    EXPECT_TRUE(skill->Cast(nullptr));
    EXPECT_TRUE(skill->_canSkill);
    skill->StopSkill();
    EXPECT_EQ(std::count(played.begin(), played.end(), "rocket"), 1);
    skill->StopSkill();
    EXPECT_EQ(std::count(played.begin(), played.end(), "rocket"), 1) << "once per successful cast";

    // The first son dead: refused, and the attack group that led here is dropped.
    ::MonsterAiMgr* ai = robot->AiMgr();
    ASSERT_TRUE(ai && ai->_aiActionGroupMgr);
    AIActionGroupMgr* groups = ai->_aiActionGroupMgr.get();
    auto group = std::make_shared<AIActionGroup>(robot, 1, 10.0f, 0, 0, 0.0f, std::vector<int32_t>{1}, -1);
    // The group is put both in the normal list and on the attack list, the state the AI has when
    // it picked this skill; the refused cast has to end it and take it out of the list.
    groups->NormalList.push_back(group);
    groups->AttackAiActionList()->SetActionGroup(group);
    son->HitMgr()->DirectDie(EDamageType::Bullet, true);
    ASSERT_TRUE(son->InDie());
    EXPECT_FALSE(skill->Cast(nullptr));
    EXPECT_TRUE(group->IsEnd());
    EXPECT_EQ(std::count(groups->NormalList.begin(), groups->NormalList.end(), group), 0);
    hp::InstallPatch("MonsterActionMgr.PlayAnimation", nullptr);
    MonsterSkill::Destroy(skill);
}

// ---- Grenade at the circle ----

struct ThrowSpy {
    static inline std::vector<int32_t> ids;
    static inline std::vector<Vector3> targets;
    static inline std::function<void()> bomb;
    // Replaces the throw: the patch does not call the body, so no grenade flies. It records the
    // arguments and keeps the explosion callback in bomb, which a test calls when the blast should
    // happen. The members are static because the lambda captures nothing.
    ThrowSpy() {
        ids.clear();
        targets.clear();
        bomb = nullptr;
        EXPECT_TRUE(hp::InstallPatch("MonsterHuman.ThrowGrenades", [](hp::Call& call) {
            ids.push_back(call.Arg<int32_t>(0));
            targets.push_back(call.Arg<Vector3>(1));
            bomb = call.Arg<std::function<void()>>(2);
            call.SetVoidResult();
        }));
    }
    ~ThrowSpy() {
        hp::InstallPatch("MonsterHuman.ThrowGrenades", nullptr);
        bomb = nullptr;
    }
};

TEST_F(AimSkills, GrenadeThrowsAtTheCircleFlashesItAndEndsAtTheExplosion) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    auto* grenade = Skill<MonsterHumanAimGrenadesSkill>(5);
    ASSERT_TRUE(aim && grenade);
    ThrowSpy spy;
    // The circle skill runs to its end first, since the grenade skill takes its target from the
    // circle left on the blackboard.
    Cast(924);
    StepUntil([&] { return !aim->InCast; }, 2);
    engine::Ref<Effect> circle = aim->Effect;
    ASSERT_TRUE(circle.Get());
    const Vector3 at = circle->GetTransform()->Position();

    Cast(925);
    ASSERT_EQ(ThrowSpy::ids.size(), 1u);
    EXPECT_EQ(ThrowSpy::ids[0], 2901);
    EXPECT_EQ(ThrowSpy::targets[0], at);
    EXPECT_EQ(grenade->CircleEffect.Get(), circle.Get());
    ASSERT_TRUE(grenade->EffectRender.Get());

    // Red first, then white, one flip every 0.05 s.
    kit.Step();
    EXPECT_EQ(grenade->TargetColor, engine::Color::Red);
    const int flips = 20;
    int reds = 0;
    for (int i = 0; i < flips; ++i) {
        kit.Step();
        // 20 steps span several flips, so both colours must show up; the bounds leave out the
        // exact count, which would depend on how frames and flips line up.
        reds += grenade->TargetColor == engine::Color::Red;
    }
    EXPECT_GT(reds, 0);
    EXPECT_LT(reds, flips);
    EXPECT_GT(HudEvents::Count(GameEventName::AutoClickRollBtn), 0);

    ThrowSpy::bomb();
    kit.Step();
    EXPECT_FALSE(grenade->InCast);
    EXPECT_FALSE(circle.Get()) << "back to the pool";
    EXPECT_FALSE(Board().GetEffect(EBlackBoard::AimCircle));
    EXPECT_EQ(HudEvents::LastEndId(), aim->TipsId);
}

TEST_F(AimSkills, GrenadeStoppedBeforeTheBlastReturnsTheCircleRedAndTheBlastEndsTheWarningAgain) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    auto* grenade = Skill<MonsterHumanAimGrenadesSkill>(5);
    ASSERT_TRUE(aim && grenade);
    ThrowSpy spy;
    Cast(924);
    StepUntil([&] { return !aim->InCast; }, 2);
    engine::Ref<Effect> circle = aim->Effect;
    Cast(925);
    kit.Step(3);
    engine::Renderer* render = grenade->EffectRender.Get();
    ASSERT_TRUE(render && ThrowSpy::bomb);
    const int ends = HudEvents::Count(GameEventName::GrenadesEndWarning);
    grenade->StopSkill();  // e.g. the enemy is lost
    // The colour is read before the next step, because the circle and its renderer are destroyed
    // by then. Red is restored so that a circle stopped in its white phase does not go back to the
    // pool white.
    EXPECT_EQ(render->GetMaterial()->GetColor(grenade->cid), engine::Color::Red);
    EXPECT_EQ(HudEvents::Count(GameEventName::GrenadesEndWarning), ends + 1);
    EXPECT_EQ(HudEvents::LastEndId(), aim->TipsId);
    kit.Step();
    EXPECT_FALSE(circle.Get());
    // The skill object still exists here, so the late explosion reaches it and runs the stop a
    // second time, which sends one more end event.
    ThrowSpy::bomb();
    EXPECT_EQ(HudEvents::Count(GameEventName::GrenadesEndWarning), ends + 2) << "the stop runs once more";
}

TEST_F(AimSkills, GrenadeWithoutCircleThrowsNothingAndStaysInCast) {
    auto* grenade = Skill<MonsterHumanAimGrenadesSkill>(5);
    ASSERT_TRUE(grenade);
    ThrowSpy spy;
    // No circle skill was cast, so the blackboard has no circle and no tips id. Nothing is thrown,
    // so no explosion comes to end the skill, and it waits for an outside stop.
    Cast(925);
    EXPECT_TRUE(ThrowSpy::ids.empty());
    kit.StepSeconds(1);
    EXPECT_TRUE(grenade->InCast);
    // Stopped from outside: warning 0 ends (no tips id stored).
    grenade->StopSkill();
    EXPECT_EQ(HudEvents::LastEndId(), 0);
}

TEST_F(AimSkills, GrenadeExplodingAfterItsUnitWentTouchesNothing) {
    auto* aim = Skill<MonsterAimCircleSkill>(4);
    auto* grenade = Skill<MonsterHumanAimGrenadesSkill>(5);
    ASSERT_TRUE(aim && grenade);
    ThrowSpy spy;
    Cast(924);
    StepUntil([&] { return !aim->InCast; }, 2);
    Cast(925);
    ASSERT_TRUE(ThrowSpy::bomb);
    std::function<void()> bomb = ThrowSpy::bomb;
    engine::Ref<Effect> circle = grenade->CircleEffect;
    // The unit's removal stops and destroys the skill: the circle goes back, the warning ends.
    const int before = HudEvents::Count(GameEventName::GrenadesEndWarning);
    // Here the skill is destroyed and not just stopped, so the callback must notice and do
    // nothing, unlike the stopped skill above. The count is taken after the destruction, which
    // sends an end event of its own.
    MonsterSkill::Destroy(grenade);
    kit.Step();
    EXPECT_FALSE(circle.Get());
    const int ends = HudEvents::Count(GameEventName::GrenadesEndWarning);
    EXPECT_GT(ends, before);
    bomb();
    EXPECT_EQ(HudEvents::Count(GameEventName::GrenadesEndWarning), ends) << "the late explosion is dropped";
}

// ---- Sniper ----

TEST_F(AimSkills, SniperLaserLocksThenShootsOnce) {
    auto* snipe = Skill<MonsterHumanSnipeShootSkill>(6);
    ASSERT_TRUE(snipe);
    StepUntil([&] { return snipe->_laesrEffect.Get() != nullptr; }, 1);
    engine::GameObject* laser = snipe->_laesrEffect.Get();
    EXPECT_FALSE(laser->ActiveSelf());
    EXPECT_EQ(laser->GetTransform()->LocalScale(), Vector3(0.1f, 0.1f, 3));

    Calls fires("GunMgr.StartFire");
    Cast(926);
    ASSERT_TRUE(snipe->InCast);
    EXPECT_TRUE(laser->ActiveSelf());
    EXPECT_FLOAT_EQ(HeldGun()->HitRateMgr()->HitRate, 1.0f);
    const float cast = engine::Time::GameTime();
    kit.Step();
    // The beam ends on the hero's body: d x 0.188 at unit scale 1.
    const float d = (snipe->_traget - snipe->_shootSlot->Position()).Magnitude();
    // The tolerance of 0.2 in scale is about one unit of beam, since 0.2 / 0.188 = 1.06; it covers
    // the gap between the aimed point and the surface the beam meets.
    EXPECT_NEAR(laser->GetTransform()->LocalScale().z, d * 0.188f, 0.2f);
    EXPECT_EQ(Calls::Count(), 0);
    const float shot = StepUntil([&] { return !snipe->InCast; }, 2);
    EXPECT_GE(shot - cast, 1.0f);
    EXPECT_LE(shot - cast, 1.05f);
    EXPECT_EQ(Calls::Count(), 1);
    EXPECT_FALSE(laser->ActiveSelf());
}

TEST_F(AimSkills, SniperLaserLengthPerFrame) {
    auto* snipe = Skill<MonsterHumanSnipeShootSkill>(6);
    ASSERT_TRUE(snipe);
    StepUntil([&] { return snipe->_laesrEffect.Get() != nullptr; }, 1);
    engine::Transform* laser = snipe->_laesrEffect->GetTransform();
    Cast(926);
    kit.Step();
    const float hit = laser->LocalScale().z;
    // Unit scale 2 halves the z scale for the same beam.
    gunman->GetTransform()->SetLocalScale({2, 2, 2});
    snipe->SetLength();
    const float d = (snipe->_traget - snipe->_shootSlot->Position()).Magnitude();
    EXPECT_NEAR(laser->LocalScale().z, d * 0.188f / 2, 0.2f);
    EXPECT_LT(laser->LocalScale().z, hit);
    const float kept = laser->LocalScale().z;
    // Nothing in the way (the hero's colliders off, the ground gone): the last length stays.
    for (engine::Collider* c : hero->GetGameObject()->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
    engine::Object::Destroy(ground);
    // Destroy takes effect with the next frame, so the ground is gone only after this step.
    kit.Step();
    snipe->SetLength();
    EXPECT_FLOAT_EQ(laser->LocalScale().z, kept);
}

TEST_F(AimSkills, SniperRefusalsAndTheReloadStop) {
    auto* snipe = Skill<MonsterHumanSnipeShootSkill>(6);
    ASSERT_TRUE(snipe);
    Calls fires("GunMgr.StartFire");
    gunman->StateMgr()->Set(EChrState::InFullAction, true);
    Cast(926);
    EXPECT_FALSE(snipe->InCast);
    // The stamp is the game time of the cast, so it would be 0 at the very start of the clock; the
    // second condition admits that case.
    EXPECT_TRUE(snipe->GetLastCastTime() > 0 || engine::Time::GameTime() == 0) << "cool-down started";
    gunman->StateMgr()->Set(EChrState::InFullAction, false);

    Cast(926);
    ASSERT_TRUE(snipe->InCast);
    kit.Step();
    HeldGun()->ClipMgr()->InReloadState = true;
    kit.Step();
    EXPECT_FALSE(snipe->InCast);
    // 1.5 s is longer than the LockAimTime of 1, so a shot still pending from the stopped cast
    // would have come by now.
    kit.StepSeconds(1.5f);
    EXPECT_EQ(Calls::Count(), 0) << "no shot after a reload stop";
    HeldGun()->ClipMgr()->InReloadState = false;
}

TEST_F(AimSkills, CoverSnipeHoldsForItsTime) {
    auto* hold = Skill<MonsterHumanCoverSnipeSkill>(8);
    ASSERT_TRUE(hold);
    Cast(928);
    const float cast = engine::Time::GameTime();
    const float stop = StepUntil([&] { return !hold->InCast; }, 1);
    EXPECT_NEAR(stop - cast, 0.5f, 0.05f);
}

// ---- Rockets ----

TEST_F(AimSkills, RocketsLeaveEveryWarningAsCreaturesAndTheFirstBlastEndsTheSkill) {
    auto* rpg = Skill<MonsterHumanRpgShootSkill>(7);
    ASSERT_TRUE(rpg);
    std::vector<engine::Ref<BaseBullet>> rockets;
    static std::vector<engine::Ref<BaseBullet>>* seen = nullptr;
    // The patch lambda captures nothing and reaches the local vector through this static pointer,
    // so the patch must be removed before the vector goes out of scope.
    seen = &rockets;
    ASSERT_TRUE(hp::InstallPatch("BaseBullet.Shoot", [](hp::Call& call) {
        seen->emplace_back(static_cast<BaseBullet*>(call.self));
        call.SetVoidResult();  // held in place: the test decides when it explodes
    }));
    // The aim pose lasts (set again each frame: the animator would clear it).
    auto pose = [&](const std::function<bool()>& done) {
        // StepUntil tests its condition before each step, which makes the condition the place to
        // set the state again every frame. done is copied into the inner lambda because the
        // parameter does not outlive the call.
        return [&, done] {
            gunman->StateMgr()->Set(EChrState::ActionInAiming, true);
            return done();
        };
    };
    Cast(927);
    const float cast = engine::Time::GameTime();
    const float first = StepUntil(pose([&] { return !rockets.empty(); }), 2);
    ASSERT_FALSE(rockets.empty());
    EXPECT_GE(first - cast, 0.99f);
    EXPECT_LE(first - cast, 0.99f + 0.1f);
    BaseBullet* rocket = rockets[0].Get();
    ASSERT_TRUE(rocket);
    auto* creature = rocket->GetGameObject()->GetComponent<MonsterBullet>();
    ASSERT_TRUE(creature);
    EXPECT_EQ(rocket->GetGameObject()->Layer(), engine::Layers::Monster);
    EXPECT_FALSE(rocket->NeedSplit);
    // HpPer is 0.5, and the product is cut to a whole number: a unit with 101 full health gives a
    // rocket 50.
    EXPECT_EQ(creature->AttrMgr()->GetFullHp(), engine::TruncToI64(gunman->AttrMgr()->GetFullHp() * 0.5f));
    EXPECT_EQ(Board().GetValue<BaseBullet>(EBlackBoard::RpgBullet2), rocket);

    const float second = StepUntil(pose([&] { return rockets.size() > 1; }), 2);
    EXPECT_NEAR(second - first, 0.99f, 0.05f);
    ASSERT_EQ(rockets.size(), 2u);
    ASSERT_TRUE(rpg->InCast);
    // The second rocket is exploded while the first is still held in place, so one blast is enough
    // to end the skill.
    rockets[1]->BombEnd();
    EXPECT_FALSE(rpg->InCast);
    EXPECT_FALSE(Board().GetValue<BaseBullet>(EBlackBoard::RpgBullet2));
    // A further rocket would be due 0.99 s after the second, so 1.5 s is long enough to see that
    // none comes.
    kit.StepSeconds(1.5f);
    EXPECT_EQ(rockets.size(), 2u) << "no rocket after the end";
    hp::InstallPatch("BaseBullet.Shoot", nullptr);
    gunman->StateMgr()->Set(EChrState::ActionInAiming, false);
}

TEST_F(AimSkills, RocketEndActionAfterTheSkillWentIsDropped) {
    auto* rpg = Skill<MonsterHumanRpgShootSkill>(7);
    ASSERT_TRUE(rpg);
    static engine::Ref<BaseBullet> held;
    held = nullptr;
    ASSERT_TRUE(hp::InstallPatch("BaseBullet.Shoot", [](hp::Call& call) {
        held = static_cast<BaseBullet*>(call.self);
        call.SetVoidResult();
    }));
    Cast(927);
    StepUntil([&] { return held.Get() != nullptr; }, 2);
    std::function<void()> end = held->BombEnd;
    ASSERT_TRUE(end);
    Calls stops("MonsterHumanRpgShootSkill.StopSkill");
    MonsterSkill::Destroy(rpg);
    // Destroy may run StopSkill itself, so the count after it is the baseline for the late call.
    const int afterDestroy = Calls::Count();
    end();
    EXPECT_EQ(Calls::Count(), afterDestroy) << "the destroyed skill is not reached";
    hp::InstallPatch("BaseBullet.Shoot", nullptr);
    held = nullptr;
}

TEST_F(AimSkills, RocketArrivingForADestroyedSkillGoesBackUnshot) {
    auto* rpg = Skill<MonsterHumanRpgShootSkill>(7);
    ASSERT_TRUE(rpg);
    Calls shots("BaseBullet.Shoot");
    Cast(927);
    rpg->LogicShootBullet();  // the bullet's model still loads: it arrives in a later frame
    MonsterSkill::Destroy(rpg);
    kit.Step(10);
    EXPECT_EQ(Calls::Count(), 0);
    EXPECT_FALSE(Board().GetValue<BaseBullet>(EBlackBoard::RpgBullet2));
}

// A humanoid skill on a unit that is no humanoid is logged at Init and refuses every cast.
TEST_F(AimSkills, HumanoidSkillsOnAPlainUnitRefuseEveryCast) {
    MonsterBase* plain = kit.SpawnMonster({.name = "Plain", .position = {0, 0, 3}});
    ASSERT_TRUE(plain);
    ASSERT_FALSE(dynamic_cast<IHuman*>(plain));
    // The rows are loaded by id, past the manager, so each skill meets a unit that is no IHuman
    // and has to refuse by itself. The step lets a frame pass before the skill is destroyed.
    for (int32_t id : {921, 922, 923, 925, 926, 927}) {
        std::unique_ptr<MonsterSkill> skill = MonsterSkill::Load(id, plain);
        ASSERT_TRUE(skill) << id;
        EXPECT_FALSE(skill->Cast(nullptr)) << id;
        EXPECT_FALSE(skill->InCast) << id;
        kit.Step();
        MonsterSkill::Destroy(skill.get());
    }
}

}  // namespace
