// The flying units: the plane's turning, its entry flight and its drop after death; the
// helicopter's protection stages, its aim on a living son and its yaw-only turning; the
// drone's summoner, its choice of target and its follow flights.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterHelicopter.h"
#include "game/enemies/MonsterPlane.h"
#include "game/enemies/MonsterUAV.h"
#include "game/enemies/tests/MachineTestUnits.h"
#include "game/kernel/GameEventCenter.h"
#include "game/presentation/Sound.h"

// A guarding son that tells its father of its death before its own death, as a
// carried shield does.
class ReportingSon : public Monster {
    ENGINE_COMPONENT(ReportingSon, Monster)
public:
    void OnEnterDie(EDamageType type) override {
        // The father is told first, while the base class has not yet handled this death, so its
        // callback runs with the son at the very start of dying. A son without a father skips the
        // call and simply dies.
        if (MonsterBase* father = FatherMonster.Get()) father->OnSonMonsterDie();
        Monster::OnEnterDie(type);
    }
};
ENGINE_REGISTER_COMPONENT(ReportingSon) {}

namespace {

using engine::Vector3;
// Length of one kit step in seconds, as the expected angles assume. A turn of 360 degrees a second
// covers 360 * 0.02 = 7.2 degrees per step.
constexpr float Frame = 0.02f;

class FlyingUnitTest : public MachineUnitTest {
protected:
    static void Kill(MonsterBase* m) { m->HitMgr()->SelfDie(0, false, false); }
    static Vector3 PositionOf(MonsterBase* m) { return m->GetTransform()->Position(); }
    static engine::Transform* AimOf(MonsterBase* m) { return m->SlotBind()->AutoAttackAim.Get(); }
    // True only with both immunities set, so a false answer may still leave one of them on. Where
    // a test wants no immunity left at all, it compares State() with None instead.
    static bool Protected(MonsterBase* m) {
        return m->ImmuneMgr()->Has(EImmuneState::Aoe) && m->ImmuneMgr()->Has(EImmuneState::BulletHit);
    }
};

// ---- Plane ----

TEST_F(FlyingUnitTest, PlaneTurnsTowardItsTargetAt360DegreesASecondUnlessThePathMoverFliesIt) {
    struct Case {
        const char* name;
        bool pathMoving;
        // Degrees left to the target after one step: 90 - 7.2 = 82.8 when the plane turns itself,
        // the whole 90 when the path mover holds its heading.
        float angleLeft;
    };
    // Without an enemy the target point is the scene origin: 90 degrees to the plane's left.
    for (const Case& c : {Case{"free", false, 90 - 360 * Frame}, Case{"flown by its path mover", true, 90}}) {
        SCOPED_TRACE(c.name);
        auto* plane = SpawnAs<MonsterPlane>({.name = c.name, .position = {10, 0, 0}});
        EXPECT_EQ(plane->RotationSpeed, 360);
        plane->AutoMoveMgr()->AutoMoving = c.pathMoving;
        EXPECT_EQ(plane->CanTurn(), !c.pathMoving);
        kit.Step();
        EXPECT_NEAR(AngleTo(plane, {-1, 0, 0}), c.angleLeft, 0.01f);
        // Cleared before the kill, so that the CanTurn check after it depends on dying alone; in
        // the second case the path mover's flag would otherwise still forbid the turn.
        plane->AutoMoveMgr()->AutoMoving = false;
        Kill(plane);
        EXPECT_TRUE(plane->CanTurn()) << "a dying plane still turns";
    }
}

TEST_F(FlyingUnitTest, PlaneMovesFaceItsTargetOnlyAfterItsEntryFlight) {
    auto* plane = SpawnAs<MonsterPlane>({.position = {10, 0, 0}});
    kit.Step();
    // The step has already turned the plane 7.2 degrees toward the origin. Putting the heading
    // back to +Z gives the moves that follow a known start.
    plane->GetTransform()->SetRotation(engine::Quaternion::Identity);
    plane->Move({0, 0, 1});
    EXPECT_LT(AngleTo(plane, {0, 0, 1}), 0.01f) << "the entry flight faces its way";
    EXPECT_TRUE(plane->CanMoveTurn);

    // Ends the entry flight by hand. The same Move call now has another result: CanMoveTurn goes
    // off and the plane ends 82.8 degrees from its target, one frame's turn off its way.
    plane->BornMoveFinish();
    EXPECT_TRUE(plane->_bornFinish);
    plane->Move({0, 0, 1});
    EXPECT_FALSE(plane->CanMoveTurn);
    EXPECT_NEAR(AngleTo(plane, {-1, 0, 0}), 90 - 360 * Frame, 0.01f) << "turned from its way toward the target";
}

TEST_F(FlyingUnitTest, DeadPlaneDropsOutOfSightAfterAFractionOfASecondAndGoesAfterNine) {
    auto* plane = SpawnAs<MonsterPlane>({.position = {0, 30, 0}});
    EXPECT_EQ(plane->PreventDieNoDestroy, 9);
    // Taken before the kill because DieDestroyTime is a point in game time, not a delay: it should
    // read this moment plus the 9 seconds.
    const float died = engine::Time::GameTime();
    Kill(plane);
    EXPECT_NEAR(plane->DieDestroyTime(), died + 9, 1e-3f);
    // The drop is bracketed in time: at 0.25 s the plane is still at height 30 and visible, at
    // 0.35 s it is 20 units lower and its mesh is off.
    kit.StepSeconds(0.25f);
    EXPECT_NEAR(PositionOf(plane).y, 30, 1e-3f);
    EXPECT_TRUE(MeshOf(plane)->Enabled());
    kit.StepSeconds(0.1f);
    EXPECT_NEAR(PositionOf(plane).y, 10, 1e-3f);
    EXPECT_FALSE(MeshOf(plane)->Enabled());

    // A Ref can be asked after the object is destroyed, which a raw pointer cannot. With 0.35 s
    // already gone, the next steps reach 8.85 s, still inside the nine, and then 9.05 s, just past
    // them.
    engine::Ref<MonsterPlane> ref = plane;
    kit.StepSeconds(8.5f);
    EXPECT_TRUE(ref.Get());
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(ref.Get()) << "removed by its death timer";
}

TEST_F(MachineRowTest, APlaneBackFromThePoolIsShownAgainAndKeepsItsEntryFlightOver) {
    auto* plane = SpawnRow<MonsterPlane>(machine_rows::Plane, {0, 30, 0});
    ASSERT_TRUE(plane);
    plane->BornMoveFinish();
    plane->HitMgr()->SelfDie(0, false, false);
    kit.StepSeconds(0.4f);
    // Kept across the stay in the pool, so the same renderer that the drop switched off is the one
    // checked after the reuse. The 0.4 s before it lie past the moment of the drop.
    engine::Renderer* mesh = plane->GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_FALSE(mesh->Enabled());
    kit.StepSeconds(9);
    ASSERT_TRUE(plane->InCache) << "parked after its death delay";

    auto* again = SpawnRow<MonsterPlane>(machine_rows::Plane, {0, 30, 0});
    // The pool hands back the very same object, so what is read below is state carried over or
    // restored: the mesh is on again, while _bornFinish is still true from the first life.
    EXPECT_EQ(again, plane);
    EXPECT_TRUE(mesh->Enabled());
    EXPECT_TRUE(again->_bornFinish);
    EXPECT_EQ(again->PreventDieNoDestroy, 9);
}

// ---- Helicopter ----

TEST_F(FlyingUnitTest, HelicopterWaitsProtectedForExactlyThreeSons) {
    for (int sons : {0, 2, 3, 4}) {
        SCOPED_TRACE(sons);
        auto* heli = SpawnAs<MonsterHelicopter>({.name = "Heli" + std::to_string(sons)});
        EXPECT_TRUE(Protected(heli));
        ASSERT_TRUE(heli->SecondTarget.Get());
        EXPECT_FALSE(heli->SecondTarget.Get()->ActiveSelf()) << "slot 204's object hidden";
        // Slots are filled upward from 201, so three sons take 201 to 203 and a fourth lands in
        // 204, the slot whose object is the second target.
        for (int i = 0; i < sons; ++i) AddSon(heli, static_cast<CommonSlot>(201 + i));
        // Three steps instead of one show that a wrong number of sons keeps the helicopter at
        // stage 0, and not merely that the change comes a frame late. Four sons are as wrong as
        // two.
        kit.Step(3);
        EXPECT_EQ(heli->SecondStage, sons == 3 ? 1 : 0);
        EXPECT_TRUE(Protected(heli));
        if (sons == 3) EXPECT_EQ(heli->AutoAttackAim(), AimOf(heli->SonMonster[0].Get()));
        if (sons != 3) EXPECT_EQ(heli->AutoAttackAim(), AimOf(heli));
    }
}

TEST_F(FlyingUnitTest, HelicopterAimsAtTheFirstLivingSonAndOpensUpWhenTheLastIsGone) {
    auto* heli = SpawnAs<MonsterHelicopter>({.name = "Heli"});
    std::vector<ReportingSon*> sons;
    for (int i = 0; i < 3; ++i) sons.push_back(AddSon<ReportingSon>(heli, static_cast<CommonSlot>(201 + i)));
    kit.Step();
    ASSERT_EQ(heli->SecondStage, 1);

    // The kill order 0, 2, 1 tells "first living son" apart from "the one after the dead son":
    // after son 2 dies, the aim has to stay on son 1. No step runs between the kills, so the aim
    // must already be right when Kill returns.
    Kill(sons[0]);
    EXPECT_EQ(heli->AutoAttackAim(), AimOf(sons[1]));
    Kill(sons[2]);
    EXPECT_EQ(heli->AutoAttackAim(), AimOf(sons[1])) << "still the first living son";
    Kill(sons[1]);
    EXPECT_EQ(heli->AutoAttackAim(), AimOf(sons[1])) << "none left: the aim stays";
    EXPECT_TRUE(Protected(heli));

    // The stage moves on in a frame update, not during the death itself: right after the last kill
    // the protection is still up, and one step later it is gone.
    kit.Step();
    EXPECT_EQ(heli->SecondStage, 2);
    EXPECT_TRUE(heli->SecondTarget.Get()->ActiveSelf());
    EXPECT_EQ(heli->ImmuneMgr()->State(), EImmuneState::None);
    EXPECT_EQ(AnimatorOf(heli)->GetInteger("SkillAction"), 4);
    EXPECT_EQ(heli->AutoAttackAim(), AimOf(heli));
    EXPECT_EQ(heli->SecondTargetRenderer(), nullptr) << "slot 204 holds no renderer";
    EXPECT_EQ(heli->MonsterRenderer(), MeshOf(heli));

    // Its death stops the rotor and resets the stage; a new life is protected again.
    engine::AudioSource* rotor = heli->SfxMgr()->LoopSource();
    // Started by hand, so the loop is known to be playing and the silence after the kill can be
    // put down to the death.
    Sound::PlayAudio(rotor, 1, true, nullptr);
    Kill(heli);
    EXPECT_EQ(heli->SecondStage, 0);
    EXPECT_FALSE(Sound::IsPlaying(rotor));
    // Parking and reuse played through by hand on one object. The checks after it read what
    // InitAlways puts back: both immunities, which stage 2 had lifted, and the hidden state of the
    // object in slot 204, which stage 2 had shown.
    heli->OnPreDestroy();
    heli->InitAlways(false);
    EXPECT_TRUE(Protected(heli));
    EXPECT_FALSE(heli->SecondTarget.Get()->ActiveSelf());
}

TEST_F(FlyingUnitTest, HelicopterWithoutSlotsStillGoesThroughItsStages) {
    // Without slots there is no second target to hide or show. The stages must depend on the sons
    // alone and get through both changes with a null SecondTarget.
    auto* heli = SpawnAs<MonsterHelicopter>({.slots = false});
    EXPECT_FALSE(heli->SecondTarget.Get());
    std::vector<Monster*> sons;
    for (int i = 0; i < 3; ++i) sons.push_back(AddSon(heli, static_cast<CommonSlot>(201 + i)));
    kit.Step();
    EXPECT_EQ(heli->SecondStage, 1);
    for (Monster* son : sons) Kill(son);
    kit.Step();
    EXPECT_EQ(heli->SecondStage, 2);
    EXPECT_FALSE(Protected(heli));
}

TEST_F(FlyingUnitTest, HelicopterTurnsAboutTheVerticalOnlyAtTenDegreesASecondNoseDown) {
    auto* heli = SpawnAs<MonsterHelicopter>({.position = {10, 0, 0}});
    EXPECT_FALSE(heli->CanTurn());
    kit.Step(5);
    EXPECT_LT(AngleTo(heli, {0, 0, 1}), 1e-3f) << "its frame update does not turn it";

    float lastYaw = 0;
    for (int i = 0; i < 5; ++i) {
        // The goal's height of 5 must not count: the nose stays at a pitch of 20 while the yaw
        // grows. No step runs in this loop, so each call makes one frame's turn by itself, about
        // 0.2 degrees.
        heli->TurnToTarget({10, 5, 0});
        const float yaw = Yaw(heli);
        EXPECT_GT(yaw, lastYaw);
        // The fraction of the whole turn, nose pitch included: about 10 degrees a second.
        EXPECT_NEAR(yaw - lastYaw, 10 * Frame, 0.01f);
        EXPECT_NEAR(heli->GetTransform()->LocalEulerAngles().x, 20, 1e-3f);
        lastYaw = yaw;
    }

    // With the height of -3 dropped, the direction (1, 1) in the ground plane is a yaw of 45
    // degrees, reached in one call and with the same nose pitch of 20.
    heli->TurnToTargetImmediate({1, -3, 1});
    EXPECT_NEAR(Yaw(heli), 45, 1e-3f);
    EXPECT_NEAR(heli->GetTransform()->LocalEulerAngles().x, 20, 1e-3f);

    // No heading to turn to: nothing changes.
    const engine::Quaternion before = heli->GetTransform()->Rotation();
    // These three goals are zero, straight up and straight down. Once the height is dropped each
    // has no horizontal part left, so there is no yaw to derive from it and the rotation must stay
    // as it was.
    heli->TurnToTarget({0, 0, 0});
    heli->TurnToTarget({0, 5, 0});
    heli->TurnToTargetImmediate({0, -5, 0});
    EXPECT_LT(engine::Quaternion::Angle(before, heli->GetTransform()->Rotation()), 1e-3f);
}

TEST_F(FlyingUnitTest, HelicopterAlreadyFacingItsGoalLandsOnItWithoutDividingByZero) {
    auto* heli = SpawnAs<MonsterHelicopter>({});
    heli->TurnToTarget({0, 0, 1});
    const engine::Quaternion q = heli->GetTransform()->Rotation();
    // A division by a zero angle would leave NaN or infinity in the quaternion, and from there in
    // whatever is computed with it, so each component is checked.
    for (float v : {q.x, q.y, q.z, q.w}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(Yaw(heli), 0, 1e-3f);
    EXPECT_NEAR(heli->GetTransform()->LocalEulerAngles().x, 20, 1e-3f);
}

TEST_F(MachineRowTest, HelicopterOfItsRowIsGuardedByItsThreeSonsAndThenShowsItsEngine) {
    auto* heli = SpawnRow<MonsterHelicopter>(machine_rows::Helicopter, {0, 8, 0});
    ASSERT_TRUE(heli);
    ASSERT_TRUE(heli->SecondTarget.Get());
    EXPECT_EQ(heli->SecondTarget.Get()->Name(), "Engine");
    AwaitSons(heli, 3);
    kit.Step();
    ASSERT_EQ(heli->SecondStage, 1);
    EXPECT_TRUE(heli->ImmuneMgr()->Has(EImmuneState::BulletHit));
    MonsterBase* first = heli->SonMonster[0].Get();
    EXPECT_EQ(heli->AutoAttackAim(), first->GetCommonSlot(CommonSlot::AutoAttackAim));

    // A copy, because sons leave their father's list as they die and the loop must not walk a
    // vector that shrinks under it.
    std::vector<engine::Ref<MonsterBase>> sons = heli->SonMonster;
    for (auto& son : sons) son.Get()->HitMgr()->SelfDie(0, false, false);
    // The stage itself needs one step; the half second gives the animator time to arrive in the
    // "Exposed" state checked below.
    kit.StepSeconds(0.5f);
    EXPECT_EQ(heli->SecondStage, 2);
    EXPECT_TRUE(heli->SecondTarget.Get()->ActiveSelf());
    ASSERT_TRUE(heli->SecondTargetRenderer());
    EXPECT_EQ(heli->SecondTargetRenderer()->GetGameObject()->Name(), "EngineMesh");
    EXPECT_TRUE(
        heli->GetGameObject()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Exposed"));
    EXPECT_FALSE(heli->ImmuneMgr()->Has(EImmuneState::BulletHit));
}

// ---- Drone ----

class DroneTest : public FlyingUnitTest {
protected:
    DroneTest() {
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 5}, .attack = 321});
        GamePlayer::SetActiveCharacter(hero);
    }
    // The active character is static and outlives the test, so it is cleared here; otherwise a
    // later test would find a pointer to this test's hero.
    ~DroneTest() override { GamePlayer::SetActiveCharacter(nullptr); }

    MonsterUAV* SpawnDrone(Vector3 at = {0, 2, 0}) {
        return SpawnAs<MonsterUAV>({.name = "Drone", .position = at, .team = ::TeamType::Self, .creator = hero});
    }
    static engine::Transform* Slot(const Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create("Slot");
        go->GetTransform()->SetPosition(at);
        return go->GetTransform();
    }
    static size_t ReviveListeners() {
        auto& map = GameEventCenter::eventListeners();
        // Looked up with find, so that asking does not itself add an entry for the event. An event
        // nobody has listened to yet counts as 0.
        auto it = map.find(MonsterUAV::ReviveEvent);
        return it == map.end() ? 0 : it->second.listener.size();
    }
    TestCreature* hero = nullptr;
};

TEST_F(DroneTest, HitsAsHardAsItsSummonerAndCountsAsThePlayersOwn) {
    MonsterUAV* drone = SpawnDrone();
    EXPECT_EQ(drone->Master.Get(), hero);
    EXPECT_EQ(drone->RotationSpeed, 360);
    EXPECT_EQ(drone->GetAtk(), hero->GetAtk());
    EXPECT_EQ(drone->GetAtkSource(), hero->GetAtkSource());
    EXPECT_TRUE(drone->CheckIsSelf());

    TestCreature* stranger = kit.SpawnCreature({.name = "Stranger", .attack = 7});
    // The stranger is a character with an id of its own and its drone is on the Self team, like
    // the hero's. CheckIsSelf must therefore answer by who the summoner is, not by team.
    stranger->SetUniqueId(77);
    stranger->CreatureType = ::CreatureType::Character;
    auto* other = SpawnAs<MonsterUAV>({.name = "Other", .team = ::TeamType::Self, .creator = stranger});
    EXPECT_FALSE(other->CheckIsSelf());
    EXPECT_EQ(other->GetAtk(), stranger->GetAtk());
    // Its summoner gone, a drone keeps its own attack.
    engine::Object::DestroyNow(stranger->GetGameObject());
    // The qualified call skips the drone's own GetAtk and reads the base value, which is what the
    // drone must fall back to.
    EXPECT_EQ(other->GetAtk(), other->Creature::GetAtk());
}

TEST_F(DroneTest, ChoosesTheNearestVisibleEnemyUnitAndKeepsItUntilItDies) {
    MonsterUAV* drone = SpawnDrone();
    // The defaults make an eligible enemy. Each decoy below spoils one condition and stands nearer
    // than the eligible units, so a filter that failed would show up as a wrong choice.
    auto unit = [&](const char* name, Vector3 at, int32_t waves = 1, ::TeamType team = ::TeamType::Monster) {
        return SpawnAs<Monster>({.name = name, .position = at, .team = team, .calcWaveCount = waves});
    };
    unit("not an enemy", {2, 0, 0})->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    unit("not for the aim", {3, 0, 0})->ImmuneMgr()->Set(EImmuneState::DontBeAuto, true);
    unit("not counted in its wave", {4, 0, 0}, 0);
    unit("the hero's side", {5, 0, 0}, 1, ::TeamType::Self);
    Kill(unit("dying", {6, 0, 0}));
    unit("parked", {7, 0, 0})->SetInCache(true);
    // About 12.2 units from the drone at height 2, against about 12.7 and 13.2 for the two
    // eligible units. It would win by distance, so only the sight test can rule it out.
    unit("behind the wall", {0, 0, -12});
    // A trigger on an obstacle layer does not hide it.
    engine::GameObject* glass = engine::GameObject::Create("Glass");
    glass->SetLayer(Layers::Obstacle);
    glass->GetTransform()->SetPosition({-6, 2, 0});
    auto* box = glass->AddComponent<engine::BoxCollider>();
    // Centred at x = -6, the box spans y -1 to 5 and z -3 to 3, right across the line from the
    // drone to the unit at x = -12.5. A sight test that counted triggers would hit it.
    box->SetSize({1, 6, 6});
    box->SetTrigger(true);
    Monster* behindGlass = unit("behind a trigger", {-12.5f, 0, 0});
    Monster* plain = unit("plain", {13, 0, 0});
    kit.Step();

    EXPECT_EQ(drone->GetMaxhatredEnemy(), behindGlass);
    EXPECT_EQ(drone->curTarget.Get(), behindGlass);
    EXPECT_LT(AngleTo(drone, {-1, 0, 0}), 90) << "turning toward it";
    // Kept without a new test of sight or team.
    behindGlass->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    behindGlass->SetTeamType(::TeamType::Self);
    EXPECT_EQ(drone->GetMaxhatredEnemy(), behindGlass);
    // Death is what releases the kept target. The next question, in the same frame, goes on to the
    // plain unit, and once that is dead too the choice and curTarget are both null.
    Kill(behindGlass);
    EXPECT_EQ(drone->GetMaxhatredEnemy(), plain);
    Kill(plain);
    EXPECT_EQ(drone->GetMaxhatredEnemy(), nullptr);
    EXPECT_EQ(drone->curTarget.Get(), nullptr);
}

TEST_F(DroneTest, FollowsItsSlotByAJumpBeyondTenElseByAFlightAfterAWait) {
    struct Case {
        const char* name;
        float distance;
        bool jump;
        bool wait;
    };
    const Case cases[] = {
        {"beyond 10", 10.5f, true, false},
        {"exactly 10", 10, false, true},
        {"beyond 0.3", 2, false, true},
        {"at its slot", 0.25f, false, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a place 40 units further on, away from the drones and slots of the
        // earlier cases, which are still in the scene.
        x += 40;
        MonsterUAV* drone = SpawnDrone({x, 3, 0});
        // The slot is one unit higher than the drone, so the cases also show that height is left
        // out of the distance: 0.25 aside is about 1.03 in space, yet the drone stays, and 10
        // aside is 10.05, yet it does not jump.
        engine::Transform* slot = Slot({x + c.distance, 4, 0});
        drone->SetFollowSlot(slot);
        kit.Step();
        EXPECT_EQ(drone->AniMoving, c.jump);
        EXPECT_EQ(drone->MoverDelay.IsStarting(), c.wait);
        if (c.jump) {
            EXPECT_NEAR(PositionOf(drone).x, x + c.distance, 0.3f) << "put above its slot";
            EXPECT_GT(PositionOf(drone).y, 6.5f);
            kit.StepSeconds(1.05f);
        } else if (c.wait) {
            // The wait differs from drone to drone, so its range is checked and then the actual
            // value is used to step to 0.1 s before its end and 0.05 s past it.
            const float wait = drone->MoverDelay._intervalTime;
            EXPECT_GE(wait, 1.5f);
            EXPECT_LE(wait, 2.5f);
            kit.StepSeconds(wait - 0.1f);
            EXPECT_FALSE(drone->AniMoving);
            EXPECT_NEAR(PositionOf(drone).x, x, 1e-3f);
            kit.StepSeconds(0.15f);
            EXPECT_TRUE(drone->AniMoving);
            // Three units a second, easing out.
            kit.StepSeconds(c.distance / 3 / 2);
            const float left = x + c.distance - PositionOf(drone).x;
            // Half the flight time has passed; for 10 units that is 10 / 3 / 2 = 1.67 s. An even
            // speed would leave 5 units, while easing out must leave between 0.5 and 2.5.
            EXPECT_GT(left, 0.05f * c.distance);
            EXPECT_LT(left, 0.25f * c.distance);
            kit.StepSeconds(c.distance / 3 / 2 + 0.05f);
        } else {
            // Longer than the longest wait of 2.5 s, so a wait started by mistake would have ended
            // and moved the drone by now.
            kit.StepSeconds(3);
            EXPECT_NEAR(PositionOf(drone).x, x, 1e-3f) << "close enough: it stays";
        }
        if (c.jump || c.wait) {
            EXPECT_FALSE(drone->AniMoving);
            EXPECT_NEAR(PositionOf(drone).x, slot->Position().x, 1e-3f);
            EXPECT_NEAR(PositionOf(drone).y, slot->Position().y, 1e-3f);
        }
    }
}

TEST_F(DroneTest, GoesBackToItsSlotShortlyAfterTheHeroRevives) {
    MonsterUAV* withSlot = SpawnDrone({0, 3, 0});
    // Only 0.1 aside, which is within the 0.3 where the drone stays put, but 5 units higher. A
    // rise from 3 to 8 can then come from the revive alone, not from the usual following.
    engine::Transform* slot = Slot({0.1f, 8, 0});
    withSlot->SetFollowSlot(slot);
    MonsterUAV* without = SpawnDrone({20, 3, 0});
    kit.Step();
    GameEventCenter::Send(MonsterUAV::ReviveEvent);
    // The return is delayed: nothing has moved after 0.06 s, and after 0.12 s the drone is at its
    // slot.
    kit.StepSeconds(0.06f);
    EXPECT_NEAR(PositionOf(withSlot).y, 3, 1e-3f);
    kit.StepSeconds(0.06f);
    EXPECT_NEAR(PositionOf(withSlot).y, 8, 1e-3f);
    EXPECT_NEAR(PositionOf(without).y, 3, 1e-3f) << "no slot: the revive does not move it";
}

TEST_F(DroneTest, StopsListeningToTheReviveWhenParkedAndWhenDestroyed) {
    MonsterUAV* parked = SpawnDrone();
    MonsterUAV* destroyed = SpawnDrone();
    EXPECT_EQ(ReviveListeners(), 2u);
    parked->OnPreDestroy();
    EXPECT_EQ(ReviveListeners(), 1u);
    // Destroyed without a stop in the pool.
    engine::Object::DestroyNow(destroyed->GetGameObject());
    EXPECT_EQ(ReviveListeners(), 0u);
    // Sent with both drones gone: a callback left behind would now run on a parked or destroyed
    // drone. The steps after it outlast the short delay of the return.
    GameEventCenter::Send(MonsterUAV::ReviveEvent);
    kit.StepSeconds(0.2f);
}

}  // namespace
