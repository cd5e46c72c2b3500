// The zombie and its controller: set-up on the bundled zombie model, layers and crawl
// capsule, turning, moves with the moving effect and the repeated stop, the code walk,
// the ground probe with its materials, drag and slope push, death with ragdoll and push,
// reset, head-hit flinch, stun, and reuse from the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ZombieActionMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"

// A zombie whose main collider is a sphere: the controller refuses it.
class SphereZombie : public MonsterZombie {
    ENGINE_COMPONENT(SphereZombie, MonsterZombie)
public:
    // Hands the controller a sphere while the model keeps its own capsule on the object, so a test
    // can still read that capsule and see whether the set-up touched it.
    engine::Collider* MainCollider() override;
};

ENGINE_REGISTER_COMPONENT(SphereZombie) {}

engine::Collider* SphereZombie::MainCollider() {
    NO_HOTFIX;  // test class
    auto* sphere = GetGameObject()->GetComponent<engine::SphereCollider>();
    // The first call adds the sphere and later calls find it again, so the main collider is the
    // same object each time it is asked for.
    return sphere ? sphere : GetGameObject()->AddComponent<engine::SphereCollider>();
}

namespace {

using engine::Vector3;
using Param = ZombieActionMgr::EAnimatorParam;
using Layer = ZombieActionMgr::EAnimatorLayer;

constexpr const char* Model = "monster/zombie/zombie.prefab";
constexpr const char* Dust = "effect/zombie/dust.prefab";
// The ids are part of what is tested: 309 is the row whose head hits must not flinch, and 301,
// 302, 303 and 309 are also the rows that BundledZombieRows spawns from the bundled table.
constexpr int32_t Walker = 301, Crawler = 302, Tank = 303, CodeWalker = 304, NoParams = 305, Sphere = 306,
                  SphereCrawler = 307, Boxer = 309, Runner = 310;

// Builds the monster table as tab-separated text with a header line and CRLF line ends. The header
// and the row lambda must list the columns in the same order. bornSpeed is 2 for each row, and the
// code walker's slide distance is computed from it.
std::string Table() {
    std::string t = "id\tsz_name\tmodel\tentityClass\tbornSpeed\tjs_extra_param\r\n";
    auto row = [&t](int32_t id, const char* name, const char* cls, const std::string& param) {
        t += std::to_string(id) + "\t" + name + "\t" + Model + "\t" + cls + "\t2\t" + param + "\r\n";
    };
    // The raw string stops inside the JSON value, so Dust and the closing quote and brace are
    // appended to give {"MoveType":0.5,"MoveEffect":"effect/zombie/dust.prefab"}.
    row(Walker, "Walker", "MonsterZombie", std::string(R"({"MoveType":0.5,"MoveEffect":")") + Dust + "\"}");
    row(Crawler, "Crawler", "MonsterZombie", R"({"IsCrawl":true})");
    // Both a tank and a crawler, so one spawn shows that the two settings act on different things:
    // the first decides the layer weights, the second the capsule.
    row(Tank, "Tank", "MonsterZombie", R"({"IsTank":true,"IsCrawl":true,"MoveType":1})");
    row(CodeWalker, "CodeWalker", "MonsterZombie", R"({"bAnimationMove":false,"MoveType":0.5})");
    row(NoParams, "NoParams", "MonsterZombie", "");
    row(Sphere, "Sphere", "SphereZombie", "");
    row(SphereCrawler, "SphereCrawler", "SphereZombie", R"({"IsCrawl":true})");
    // Differs from NoParams in id and name alone, so no parameter can account for what Boxer does
    // differently.
    row(Boxer, "Boxer", "MonsterZombie", "");
    row(Runner, "Runner", "MonsterZombie", R"({"MoveType":1})");
    return t;
}

float Degrees(const Vector3& a, const Vector3& b) { return Vector3::Angle(a, b); }

class ZombieTest : public ::testing::Test {
protected:
    ZombieTest() : ZombieTest(true) {}
    // Without the probe rows the bundled monster table is read.
    explicit ZombieTest(bool probeRows)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              probeRows ? std::map<std::string, std::string>{{"battle/monster/monster", Table()}}
                        : std::map<std::string, std::string>{}) {
        // An ASSERT cannot be used in a constructor, so a failed load is reported here and the
        // test body still runs.
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
    }
    ~ZombieTest() override {
        // The destructor body runs before the members are destroyed, so the units go while the kit
        // and the resources still exist.
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // A zombie of the row spawned through the factory (frames, no game time).
    MonsterZombie* Spawn(int32_t id, Vector3 at = {}, bool enableRigibody = false) {
        // With enableRigibody false the main body has no gravity and a zombie spawned in the air
        // stays at its height. The ground probe cases at 0.5 and 0.6 need that; the slope test
        // passes true because it measures a fall.
        return kit.SpawnUnitOfRow<MonsterZombie>(id, at, 0, enableRigibody);
    }
    // The controller's physics step runs in a mission only.
    void StartMission() { kit.StartMission(); }
    static engine::Animator* Anim(MonsterZombie* z) { return z->AnimatorMgr()->animator(); }
    static float MoveSpeed(MonsterZombie* z) { return Anim(z)->GetFloat("MoveSpeed"); }

    // Declared before kit, so it is constructed first and destroyed last; swapping the two members
    // would swap that order.
    BundledResources resources;
    CombatTestKit kit;
};

// ---- Set-up ----

TEST_F(ZombieTest, TheControllerBindsTheModelOnceWithItsMaterialsRagdollAndReceiver) {
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    ZombieActionMgr* c = z->AnimatorMgr();
    EXPECT_TRUE(c->Inited());
    ASSERT_TRUE(c->MainCollider());
    EXPECT_EQ(c->MainCollider(), z->GetGameObject()->GetComponent<engine::CapsuleCollider>());
    struct Material {
        const std::shared_ptr<engine::PhysicMaterial>& m;
        const char* name;
        float friction;
        engine::CombineMode combine;
    };
    // Each material pairs a friction with a combine mode that keeps its effect whatever it
    // touches: 1 with Maximum cannot be lowered by the ground's friction, and 0 with Minimum
    // cannot be raised by it.
    for (const Material& m : {Material{c->FrictionPhysics(), "frictionPhysics", 0.25f, engine::CombineMode::Multiply},
                              Material{c->MaxFrictionPhysics(), "maxFrictionPhysics", 1, engine::CombineMode::Maximum},
                              Material{c->SlippyPhysics(), "slippyPhysics", 0, engine::CombineMode::Minimum}}) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.m);
        EXPECT_EQ(m.m->name, m.name);
        EXPECT_EQ(m.m->desc.staticFriction, m.friction);
        EXPECT_EQ(m.m->desc.dynamicFriction, m.friction);
        EXPECT_EQ(m.m->desc.frictionCombine, m.combine);
    }
    // The spine and the head are the ragdoll: kinematic, their colliders off while alive.
    ASSERT_EQ(c->RagdoolsRigids.size(), 2u);
    // Both sizes are asserted before the loops, which would pass without checking anything on
    // empty lists.
    ASSERT_EQ(c->RagdollsColliders.size(), 2u);
    for (const auto& body : c->RagdoolsRigids) EXPECT_TRUE(body->IsKinematic());
    for (const auto& collider : c->RagdollsColliders) EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(c->AnimatorEvent);
    EXPECT_EQ(c->AnimatorEvent.Get(), z->GetGameObject()->GetComponent<ThirdPersonAnimatorEvent>());
    // Not simulated: the main body has no gravity (the ragdoll switch leaves it
    // non-kinematic while alive).
    engine::Rigidbody* body = z->GetRigidBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body, z->GetGameObject()->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Mass(), 10);
}

TEST_F(ZombieTest, EachSpawnSetsItsLayersGaitAndCrawlCapsule) {
    struct Case {
        int32_t row;
        float crawl, hit, fullBody;
        float moveType;
        int axis;
        Vector3 center;
    };
    // Expected weights are in the order crawl, hit, full body. Axis 1 is Y, a standing capsule
    // with its centre at 0.9, half its height of 1.8. Axis 2 is Z, a lying one whose centre at 0.4
    // equals its radius, so it rests on the ground.
    const Case cases[] = {
        {Walker, 0, 1, 1, 0.5f, 1, {0, 0.9f, 0}},
        {Crawler, 1, 1, 1, 0, 2, {0, 0.4f, 0}},
        // A tank keeps its controller's weights, crawler or not; its capsule still lies.
        {Tank, 0, 0, 0, 1, 2, {0, 0.4f, 0}},
        {NoParams, 0, 1, 1, 0, 1, {0, 0.9f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MonsterZombie* z = Spawn(c.row);
        ASSERT_TRUE(z && Anim(z));
        EXPECT_EQ(Anim(z)->GetLayerWeight(static_cast<int>(Layer::Crawl)), c.crawl);
        EXPECT_EQ(Anim(z)->GetLayerWeight(static_cast<int>(Layer::Hit)), c.hit);
        EXPECT_EQ(Anim(z)->GetLayerWeight(static_cast<int>(Layer::FullBodyAction)), c.fullBody);
        EXPECT_EQ(z->moveType, c.moveType);
        auto* capsule = z->GetGameObject()->GetComponent<engine::CapsuleCollider>();
        EXPECT_EQ(capsule->Direction(), c.axis);
        EXPECT_EQ(capsule->Center(), c.center);
        // The centre is read again after two frames because the controller also adjusts the
        // capsule while it runs, and a lying capsule must not be put back to the standing centre.
        kit.Step(2);
        EXPECT_EQ(capsule->Center(), c.center) << "the capsule step keeps it";
    }
}

// The auto-attack aims at the chest slot or the head, and the crosshair tests the main
// capsule: a crawler's points lie inside its lying capsule, a walker's stand as authored.
TEST_F(ZombieTest, ACrawlersAimPointsAndHitShapesLieInItsCapsule) {
    const CommonSlot slots[] = {CommonSlot::AutoAttackAim, CommonSlot::HeadCollider, CommonSlot::BodyCollider};
    MonsterZombie* crawler = Spawn(Crawler, {3, 0, 4});
    ASSERT_TRUE(crawler);
    for (CommonSlot slot : slots) {
        SCOPED_TRACE(static_cast<int>(slot));
        engine::Transform* t = crawler->GetCommonSlot(slot);
        // The root must be ruled out first. Its local point (0, 0, 0) is exactly 0.4 from the
        // capsule's axis, so a slot that resolved to the root would pass the bounds below.
        ASSERT_TRUE(t && t != crawler->GetTransform());
        // The lying capsule: radius 0.4 about the Z axis at height 0.4, 1.8 long.
        const Vector3 local = crawler->GetTransform()->InverseTransformPoint(t->Position());
        // Measured in the zombie's own space, so its spawn position and facing drop out. The first
        // bound is the distance from the lying axis, the second is half of the 1.8 length.
        EXPECT_LE(std::hypot(local.x, local.y - 0.4f), 0.4f);
        EXPECT_LE(std::fabs(local.z), 0.9f);
    }
    MonsterZombie* walker = Spawn(Walker, {-3, 0, 4});
    ASSERT_TRUE(walker);
    // Both thresholds lie above 0.8, the top of a lying capsule, so aim points lowered for a
    // crawler would fail here.
    EXPECT_GT(walker->GetCommonSlot(CommonSlot::HeadCollider)->Position().y, 1.5f);
    EXPECT_GT(walker->GetCommonSlot(CommonSlot::AutoAttackAim)->Position().y, 1.0f);
}

TEST_F(ZombieTest, AMainColliderThatIsNoCapsuleLeavesTheControllerIdle) {
    // The capture has to exist before the spawn, because the error is logged while the unit is
    // being set up.
    engine::LogCapture log;
    MonsterZombie* z = Spawn(Sphere);
    ASSERT_TRUE(z);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Zombie的MainCollider必须是CapsuleCollier：Sphere"));
    EXPECT_FALSE(z->AnimatorMgr()->Inited());
    // The goal is 90 degrees away. A controller that had been set up would blend at 600 / 90 and
    // turn 12 degrees in the first 0.02 s frame, well past the 5 allowed below.
    z->TurnToTarget({1, 0, 0});
    kit.Step(5);
    EXPECT_LT(Degrees(z->GetTransform()->Forward(), Vector3::Forward), 5) << "no frame step without set-up";

    // A crawler of such a model keeps its capsule as it is.
    MonsterZombie* crawler = Spawn(SphereCrawler);
    ASSERT_TRUE(crawler);
    auto* capsule = crawler->GetGameObject()->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), 1);
    EXPECT_EQ(capsule->Center(), Vector3(0, 0.9f, 0));
}

// ---- Turning ----

TEST_F(ZombieTest, ATurnBlendsAboutTheVerticalAtSixHundredOverItsAngle) {
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    ZombieActionMgr* c = z->AnimatorMgr();
    // 60 degrees to the right: blend speed 10, a fifth of the way in a 0.02 s frame.
    const Vector3 goal(std::sin(60 * engine::Mathf::Deg2Rad), 0, std::cos(60 * engine::Mathf::Deg2Rad));
    // The speed is 600 divided by the angle, here 600 / 60 = 10. The first frame covers speed x
    // time x angle, and the angle cancels out: 600 x 0.02 = 12 degrees for any goal that does not
    // snap.
    z->TurnToTarget(goal);
    EXPECT_NEAR(c->TurnSpeed(), 10, 1e-3f);
    EXPECT_FALSE(c->TurnIgnoreLeap());
    kit.Step();
    EXPECT_NEAR(Degrees(z->GetTransform()->Forward(), Vector3::Forward), 12, 0.1f);
    // Each frame takes a share of what is left, so the turn slows as it nears the goal; a hundred
    // frames at a fifth each leave far less than the 0.1 degree tolerance.
    kit.Step(100);
    EXPECT_NEAR(Degrees(z->GetTransform()->Forward(), goal), 0, 0.1f) << "the goal stays until reached";

    // A goal with height turns about the vertical only.
    z->TurnToTarget({-1, 3, 0});
    EXPECT_EQ(c->TurnDirection(), Vector3(-1, 0, 0));
    kit.Step(100);
    EXPECT_NEAR(Degrees(z->GetTransform()->Forward(), {-1, 0, 0}), 0, 0.1f);
    // Forward alone would not show a roll, so the up axis is checked as well.
    EXPECT_NEAR(Degrees(z->GetTransform()->Up(), Vector3::Up), 0, 0.01f);

    // The move's turn blends at 15 and does not snap.
    z->TurnToTargetImmediate({0, 0, -1});
    // The speed is fixed here and does not depend on the angle. One frame covers 15 x 0.02 = 0.3
    // of the 90 degrees, or 27, which leaves 63 and satisfies the bound of 50 below; a snap would
    // leave 0.
    EXPECT_EQ(c->TurnSpeed(), 15);
    EXPECT_FALSE(c->TurnIgnoreLeap());
    kit.Step();
    EXPECT_GT(Degrees(z->GetTransform()->Forward(), {0, 0, -1}), 50);

    // No direction (every component within 1e-6 of zero): ignored.
    z->TurnToTarget({1e-7f, 0, -1e-7f});
    // The speed still being that of the previous turn shows that the call was dropped before it
    // stored anything.
    EXPECT_EQ(c->TurnSpeed(), 15);
}

TEST_F(ZombieTest, ATurnTowardWhereItFacesLandsAtOnceEvenInAFrameOfNoTime) {
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    // With no time passing, an ordinary blend makes no progress, so the facing can be right at the
    // end only if the turn is finished without one.
    engine::Time::SetTimeScale(0);
    // 600 / 0 degrees would blend by infinity times no time.
    z->TurnToTarget(z->GetTransform()->Forward());
    EXPECT_TRUE(z->AnimatorMgr()->TurnIgnoreLeap());
    kit.Step(2);
    // The time scale is global, so it is restored before the checks and cannot stop the clock for
    // the tests that follow.
    engine::Time::SetTimeScale(1);
    const engine::Quaternion q = z->GetTransform()->Rotation();
    // Infinity times zero is NaN, which would spread through the rotation. The components are
    // tested directly because a NaN angle is a less clear failure.
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_NEAR(Degrees(z->GetTransform()->Forward(), Vector3::Forward), 0, 1e-3f);
}

// ---- Moves ----

TEST_F(ZombieTest, AMoveSetsTheGaitAndRequestsOneMovingEffectUntilTheStop) {
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    z->Move({0, 0, 1});
    EXPECT_EQ(MoveSpeed(z), 0.5f);
    EXPECT_FALSE(z->InMove()) << "never, even while walking";
    EXPECT_FALSE(z->AnimatorMgr()->InMove()) << "a walking gait";
    EXPECT_EQ(z->AnimatorMgr()->MoveToward, Vector3(0, 0, 1));
    z->Move({0, 0, 1});
    // The list holds each effect path asked of the kit, so a second request would show even if its
    // effect were dropped later.
    ASSERT_EQ(kit.effectsCreated, std::vector<std::string>{Dust}) << "one effect for two moves";
    Effect* effect = z->MoveEffect.Get();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform()->Parent(), z->GetTransform());
    EXPECT_EQ(effect->GetTransform()->LocalPosition(), Vector3(0, 0.5f, 0));
    EXPECT_TRUE(effect->playing && effect->withSound);

    z->SetMoveSpeed(1);
    z->Move({1, 0, 0});
    EXPECT_EQ(MoveSpeed(z), 1);
    EXPECT_TRUE(z->AnimatorMgr()->InMove()) << "a running gait";

    // A Ref reads null once its object is gone. This copy outlives the zombie's own MoveEffect,
    // which the stop clears, and so tells whether the effect itself was given back or merely
    // forgotten.
    engine::Ref<Effect> handedBack = effect;
    z->StopMove();
    EXPECT_FALSE(z->isMoving);
    EXPECT_FALSE(z->MoveEffect);
    kit.Step();
    EXPECT_FALSE(handedBack) << "handed back at once";

    // The next move asks again.
    z->Move({1, 0, 0});
    EXPECT_EQ(kit.effectsCreated.size(), 2u);
}

TEST_F(ZombieTest, AMovingEffectArrivingAfterTheStopIsHandedBack) {
    std::vector<EffectFactory::CreatedNotify> pending;
    // Replaces the kit's creator with one that stores the callbacks, so the test decides when each
    // load finishes and in which order.
    EffectFactory::SetCreator(
        [&pending](const std::string&, EffectFactory::CreatedNotify notify) { pending.push_back(std::move(notify)); });
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    // Finishes the i-th request with a new effect and returns a Ref to it, which turns null if the
    // zombie hands the effect back.
    auto arrive = [&pending](size_t i) {
        Effect* e = engine::GameObject::Create("dust")->AddComponent<Effect>();
        engine::Ref<Effect> ref = e;
        pending[i](e);
        return ref;
    };
    z->Move({0, 0, 1});
    z->StopMove();
    ASSERT_EQ(pending.size(), 1u);
    engine::Ref<Effect> late = arrive(0);
    EXPECT_FALSE(z->MoveEffect);
    kit.Step();
    EXPECT_FALSE(late);

    // Two requests in flight (moved, stopped, moved): the zombie keeps one effect.
    z->Move({0, 0, 1});
    z->StopMove();
    z->Move({0, 0, 1});
    ASSERT_EQ(pending.size(), 3u);
    engine::Ref<Effect> first = arrive(1);
    engine::Ref<Effect> second = arrive(2);
    kit.Step();
    EXPECT_TRUE(first);
    EXPECT_EQ(z->MoveEffect.Get(), first.Get());
    EXPECT_FALSE(second);
    // A failed load is ignored.
    z->StopMove();
    z->Move({0, 0, 1});
    // The stop cleared the kept effect, so this move made a fourth request, and that is the one
    // answered with null.
    pending.back()(nullptr);
    EXPECT_FALSE(z->MoveEffect);
}

TEST_F(ZombieTest, AStopZeroesTheWalkAgainEvery0_3SecondsUntilTheNextMove) {
    MonsterZombie* root = Spawn(Walker);
    MonsterZombie* code = Spawn(CodeWalker);
    ASSERT_TRUE(root && code);
    root->Move({0, 0, 1});
    code->Move({0, 0, 1});
    root->StopMove();
    code->StopMove();
    EXPECT_EQ(MoveSpeed(code), 0) << "a code walker stops at once";
    EXPECT_EQ(code->AnimatorMgr()->MoveToward, Vector3::Zero);
    EXPECT_EQ(MoveSpeed(root), 0.5f) << "a root-motion walker stops with the delay";
    // The delay is 0.3 s. Ten frames of 0.02 s fall short of it and the next six pass it, which
    // brackets the moment of the stop.
    kit.Step(10);  // 0.2 s
    EXPECT_EQ(MoveSpeed(root), 0.5f);
    kit.Step(6);  // 0.32 s
    EXPECT_EQ(MoveSpeed(root), 0);
    EXPECT_TRUE(root->needStop);

    // Whatever sets the walk meanwhile, the stop comes again.
    root->AnimatorMgr()->SetFloat(Param::MoveSpeed, 0.7f);
    code->AnimatorMgr()->SetFloat(Param::MoveSpeed, 0.7f);
    // Sixteen frames are 0.32 s, longer than one 0.3 s period, so a repeat falls inside the wait
    // wherever the period began.
    kit.Step(16);
    EXPECT_EQ(MoveSpeed(root), 0);
    EXPECT_EQ(MoveSpeed(code), 0);

    // Until the next move.
    root->Move({0, 0, 1});
    EXPECT_FALSE(root->needStop);
    // 0.4 s is longer than the period, so a repeat that the move had failed to cancel would have
    // zeroed the walk by now.
    kit.Step(20);
    EXPECT_EQ(MoveSpeed(root), 0.5f);
}

TEST_F(ZombieTest, OnlyACodeWalkerSlidesAlongItsUnnormalisedDirection) {
    MonsterZombie* code = Spawn(CodeWalker, {0, 0, 0});
    MonsterZombie* root = Spawn(Walker, {5, 0, 0});
    ASSERT_TRUE(code && root);
    code->Move({0, 0, 2});
    root->Move({0, 0, 2});
    kit.Step(10);  // 0.2 s at speed 2, factor 1, direction of length 2
    // Speed 2 x factor 1 x length 2 x 0.2 s = 0.8. A normalised direction would give 0.4, so
    // callers control the pace through the vector's length as well.
    EXPECT_NEAR(code->GetTransform()->Position().z, 0.8f, 1e-3f);
    // No mission is running here, so the controller's physics step does not carry the root-motion
    // walker either.
    EXPECT_NEAR(root->GetTransform()->Position().z, 0, 1e-3f);
    code->StopMove();
    kit.Step(10);
    EXPECT_NEAR(code->GetTransform()->Position().z, 0.8f, 1e-3f);
}

TEST_F(ZombieTest, ADyingLockedOrPausedZombieKeepsStill) {
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    EXPECT_TRUE(z->CanMove() && z->CanTurn());
    z->SkillMgr()->SkillLockDir = true;
    EXPECT_FALSE(z->CanTurn());
    EXPECT_TRUE(z->CanMove());
    z->Move({1, 0, 0});
    // The zombie has not been told to turn before, so a zero direction means that the move stored
    // none.
    EXPECT_EQ(z->AnimatorMgr()->TurnDirection(), Vector3::Zero) << "a locked direction: the move does not turn";
    z->SkillMgr()->SkillLockDir = false;
    z->SetSelfPause(true);
    EXPECT_FALSE(z->CanMove());
    z->SetSelfPause(false);
    // Death comes last because it blocks moving and turning together; the lock blocks turning
    // alone.
    z->HitMgr()->SelfDie(0, false, false);
    EXPECT_FALSE(z->CanMove());
    EXPECT_FALSE(z->CanTurn());
}

// ---- Ground and physics ----

TEST_F(ZombieTest, TheGroundProbePicksTheSurfaceAndTheDrag) {
    StartMission();
    struct Case {
        const char* name;
        float height;
        float moveType;
        bool inGround;
        const char* material;
        float drag;
    };
    // Up to and including 0.5 above the surface counts as on the ground. There the gait picks the
    // material: 0.5 gets the highest friction so a standing zombie holds its place, 0.8 the lower
    // one. Off the ground both friction and drag are 0, so nothing slows the fall.
    const Case cases[] = {
        {"standing gait on the ground", 0, 0.5f, true, "maxFrictionPhysics", 10},
        {"running gait on the ground", 0, 0.8f, true, "frictionPhysics", 10},
        {"0.5 above the ground", 0.5f, 0.5f, true, "maxFrictionPhysics", 10},
        {"0.6 above the ground", 0.6f, 0.5f, false, "slippyPhysics", 0},
        {"ground out of reach (9.5 below)", 9.5f, 0.5f, false, "slippyPhysics", 0},
        {"no ground at all", 0, 0.5f, false, "slippyPhysics", 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kit's ground ends 100 from the centre.
        const bool none = std::string(c.name) == "no ground at all";
        MonsterZombie* z = Spawn(Walker, {none ? 150.0f : x, c.height, 0});
        // Spacing the zombies 3 apart keeps those of earlier cases, which are still there, from
        // overlapping the one under test.
        x += 3;
        ASSERT_TRUE(z);
        z->SetMoveSpeed(c.moveType);
        kit.Step(3);
        ZombieActionMgr* mgr = z->AnimatorMgr();
        EXPECT_EQ(mgr->InGround(), c.inGround);
        ASSERT_TRUE(mgr->MainCollider()->Material());
        EXPECT_EQ(mgr->MainCollider()->Material()->name, c.material);
        EXPECT_EQ(z->GetRigidBody()->Drag(), c.drag);
        // With nothing below, the probe reports 10 as the distance, which is above the 0.5 limit
        // and so reads as off the ground.
        if (none) EXPECT_EQ(mgr->GetGroundDistance(), 10);
    }
}

TEST_F(ZombieTest, ASlopeSteeperThan25DegreesPushesAStandingZombieHarderThanARunningOne) {
    StartMission();
    // Each zombie 0.3 above the middle of its own slope, simulated, falling for one step.
    auto verticalSpeed = [this](float slope, float moveType, float z) {
        engine::GameObject* ramp = engine::GameObject::Create("Ramp");
        ramp->SetLayer(Layers::Ground);
        // Height 20 puts the ramp well above the kit's own ground, so the probe meets the ramp
        // first. The callers pass z values 10 apart, which keeps the 4 long ramps from
        // overlapping.
        const Vector3 center(0, 20, z);
        ramp->GetTransform()->SetPosition(center);
        ramp->GetTransform()->SetRotation(engine::Quaternion::Euler(slope, 0, 0));
        ramp->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
        // The box is 1 thick, so its surface lies 0.5 from the centre along its own tilted up
        // axis, not along the world's.
        const Vector3 top = center + ramp->GetTransform()->Up() * 0.5f;
        MonsterZombie* zombie = Spawn(Walker, top + Vector3(0, 0.3f, 0), true);
        zombie->SetMoveSpeed(moveType);
        kit.Step();
        EXPECT_NEAR(zombie->AnimatorMgr()->GroundAngle(), slope, 1e-4f);
        return zombie->GetRigidBody()->Velocity().y;
    };
    // Exactly 25 degrees: no push yet.
    const float gentle = verticalSpeed(25, 0.5f, 0);
    const float standing = verticalSpeed(30, 0.5f, 10);
    const float running = verticalSpeed(30, 0.8f, 20);
    // The push is (angle / 90) x 5 standing, x 2 running; gravity is the same for all.
    EXPECT_NEAR(gentle - standing, 30.0f / 90 * 5, 0.05f);
    // Subtracting from the baseline cancels gravity and leaves the downward push: 30 / 90 x 5 =
    // 1.67 standing above, 30 / 90 x 2 = 0.67 running here.
    EXPECT_NEAR(gentle - running, 30.0f / 90 * 2, 0.05f);
}

TEST_F(ZombieTest, TheAnimationMovesTheZombieOnlyWhileItLivesOnTheGround) {
    StartMission();
    struct Case {
        const char* name;
        float height;
        bool dead;
        bool moves;
    };
    const Case cases[] = {
        {"alive on the ground", 0, false, true},
        {"off the ground", 0.6f, false, false},
        {"in its death pose", 0, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterZombie* z = Spawn(Walker, {x, c.height, 0});
        x += 3;
        ASSERT_TRUE(z);
        // Dead sets the pose and leaves the animator on, so the root motion is still being
        // produced and it is the dead state that has to hold it back. PlayDead would switch the
        // animator off and prove nothing.
        if (c.dead) z->AnimatorMgr()->Dead();
        Anim(z)->InjectRootVelocity({0, 0, 2});
        kit.Step(10);
        // Speed 2 for 0.2 s is 0.4 at most, so 0.1 separates a zombie that is carried from one
        // that is held.
        EXPECT_EQ(z->GetTransform()->Position().z > 0.1f, c.moves) << z->GetTransform()->Position().z;
    }
}

// The gait clips carry the walk themselves: a zombie told to move, with nothing injected,
// walks forward, and the running gait covers more ground than the walk.
TEST_F(ZombieTest, TheGaitClipsWalkTheZombieForward) {
    StartMission();
    MonsterZombie* walker = Spawn(Walker, {0, 0, 0});
    MonsterZombie* runner = Spawn(Runner, {4, 0, 0});
    ASSERT_TRUE(walker && runner);
    for (int i = 0; i < 60; ++i) {
        // The move is repeated each frame along the zombie's own facing, so it asks for no real
        // turn and the path stays on Z.
        for (MonsterZombie* z : {walker, runner}) z->Move(z->GetTransform()->Forward());
        kit.Step();
    }
    const float walked = walker->GetTransform()->Position().z, ran = runner->GetTransform()->Position().z;
    EXPECT_GT(walked, 0.5f);
    EXPECT_GT(ran, walked);
}

// ---- Death, reset, reuse ----

TEST_F(ZombieTest, PlayDeadThrowsTheRagdollAndPushesItOnceAtTheNextPhysicsStep) {
    StartMission();
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    ZombieActionMgr* c = z->AnimatorMgr();
    engine::Animator* anim = Anim(z);
    // Gives AtkStyle a value other than its default, so the ignored write of 3 and the later reset
    // to 0 can both be seen.
    c->DoAttack(2);
    c->PlayDead({0, 0, -40});
    EXPECT_TRUE(c->IsDead());
    EXPECT_TRUE(anim->GetBool("IsDead"));
    // An enabled animator would go on posing the bones against the physics that now drives them.
    // The main body turns kinematic as the ragdoll bodies stop being so.
    EXPECT_FALSE(anim->Enabled());
    EXPECT_TRUE(z->GetRigidBody()->IsKinematic());
    for (const auto& body : c->RagdoolsRigids) EXPECT_FALSE(body->IsKinematic());
    for (const auto& collider : c->RagdollsColliders) EXPECT_TRUE(collider->Enabled());
    c->PlayDead({5, 0, 0});
    // The second call changes nothing, so a corpse hit again keeps the push of the blow that
    // killed it.
    EXPECT_EQ(c->DeadAddForce(), Vector3(0, 0, -40)) << "once";

    // Dead: bool and integer writes are ignored, float writes are not.
    c->DoSkill1(true);
    c->DoAttack(3);
    c->SetFloat(Param::MoveSpeed, 0.7f);
    EXPECT_FALSE(anim->GetBool("Skill1"));
    EXPECT_EQ(anim->GetInteger("AtkStyle"), 2);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.7f);

    // The next physics step pushes the body slot; the frame shrinks the capsule to a third.
    kit.Step();
    // The stored push is cleared once it has been applied; left in place, it would be added again
    // at each physics step.
    EXPECT_EQ(c->DeadAddForce(), Vector3::Zero);
    EXPECT_LT(z->SlotBind()->RagdoolBody->Velocity().z, -1);
    EXPECT_EQ(c->ColliderHighState(), EColliderState::Dead);
    EXPECT_NEAR(c->MainCollider()->Height(), 0.6f, 1e-5f);
    // The centre shrinks with the height. At 0.3 it is half of 0.6, so the bottom of the capsule
    // stays at the feet.
    EXPECT_NEAR(c->MainCollider()->Center().y, 0.3f, 1e-5f);
    EXPECT_EQ(c->GetDrag(), 3);

    // Without a body slot the head slot takes the push.
    MonsterZombie* headless = Spawn(Walker, {3, 0, 0});
    ASSERT_TRUE(headless);
    // The body slot is tried first and the head is the fallback, so emptying the first slot is
    // enough to reach it.
    headless->SlotBind()->RagdoolBody = nullptr;
    headless->AnimatorMgr()->PlayDead({0, 0, -40});
    kit.Step();
    EXPECT_LT(headless->SlotBind()->RagdoolHead->Velocity().z, -1);

    // Reset: alive, ragdoll off, the parameters at their defaults (the animator switched
    // back on starts afresh).
    c->Reset();
    EXPECT_FALSE(c->IsDead());
    EXPECT_TRUE(anim->Enabled());
    for (const auto& body : c->RagdoolsRigids) EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(anim->GetBool("IsDead"));
    EXPECT_EQ(anim->GetInteger("AtkStyle"), 0);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0);
    kit.Step();
    // Checked after a frame because the capsule's height follows the dead state in the frame step,
    // as it did when it shrank.
    EXPECT_EQ(c->ColliderHighState(), EColliderState::Normal);
    EXPECT_NEAR(c->MainCollider()->Height(), 1.8f, 1e-5f);
}

TEST_F(ZombieTest, WithoutRagdollBodiesADeathOnlySetsTheDeadFlagAndAResetKeepsIsRU) {
    StartMission();
    MonsterZombie* z = Spawn(Walker, {}, true);
    ASSERT_TRUE(z);
    ZombieActionMgr* c = z->AnimatorMgr();
    // Both lists and both slots are emptied, because the lists decide whether a ragdoll is thrown
    // and the slots decide who takes the push.
    c->RagdoolsRigids.clear();
    c->RagdollsColliders.clear();
    z->SlotBind()->RagdoolBody = nullptr;
    z->SlotBind()->RagdoolHead = nullptr;
    ASSERT_FALSE(z->GetRigidBody()->IsKinematic());
    EXPECT_TRUE(z->GetRigidBody()->FreezeRotationX() && z->GetRigidBody()->FreezeRotationY() &&
                z->GetRigidBody()->FreezeRotationZ())
        << "a simulated zombie never tips over";
    c->PlayDead({0, 0, -40});
    EXPECT_TRUE(Anim(z)->GetBool("IsDead"));
    EXPECT_TRUE(Anim(z)->Enabled());
    kit.Step();
    // The push is dropped even though no body could take it, so it cannot strike later.
    EXPECT_EQ(c->DeadAddForce(), Vector3::Zero);
    EXPECT_FALSE(z->GetRigidBody()->IsKinematic());
    // Goes through all bodies under the zombie, since the ragdoll's bodies still exist on the
    // model after the lists were cleared and must not have been pushed.
    for (engine::Rigidbody* body : z->GetGameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
        if (body != z->GetRigidBody()) EXPECT_EQ(body->Velocity(), Vector3::Zero);

    // The pose-only death (the undead effect's fake one): no ragdoll, no push; its reset
    // puts every parameter but "IsRU" back to its default.
    MonsterZombie* other = Spawn(Walker, {3, 0, 0});
    ASSERT_TRUE(other);
    engine::Animator* anim = Anim(other);
    anim->SetBool("IsRU", true);
    other->AnimatorMgr()->DoAttack(2);
    other->AnimatorMgr()->Dead();
    EXPECT_TRUE(other->AnimatorMgr()->IsDead());
    EXPECT_TRUE(anim->GetBool("IsDead"));
    EXPECT_TRUE(anim->Enabled());
    EXPECT_EQ(other->AnimatorMgr()->DeadAddForce(), Vector3::Zero);
    // The animator stayed on through this death, so no restart clears its parameters as in the
    // ragdoll case. The reset writes the defaults itself, and that is why it can leave one of them
    // alone.
    other->AnimatorMgr()->Reset();
    EXPECT_FALSE(other->AnimatorMgr()->IsDead());
    EXPECT_FALSE(anim->GetBool("IsDead"));
    EXPECT_EQ(anim->GetInteger("AtkStyle"), 0);
    EXPECT_TRUE(anim->GetBool("IsRU"));
}

TEST_F(ZombieTest, HeadHitsFlinchOnTheHitLayerExceptRow309) {
    for (int32_t row : {Walker, Boxer}) {
        SCOPED_TRACE(row);
        MonsterZombie* z = Spawn(row);
        ASSERT_TRUE(z);
        z->OnHitHead();
        kit.Step();
        // The row is the expectation: Walker must be in the Hit state one frame later and Boxer
        // must not.
        EXPECT_EQ(Anim(z)->GetCurrentAnimatorStateInfo(static_cast<int>(Layer::Hit)).IsName("Hit"), row != Boxer);
    }
}

TEST_F(ZombieTest, EveryStunAddsBuff5WhateverItsTime) {
    BuffAddRecorder adds;
    MonsterZombie* z = Spawn(Walker);
    ASSERT_TRUE(z);
    // Counted after the spawn, so buffs that the zombie receives while being set up do not enter
    // the comparison.
    const size_t before = adds.Of(z).size();
    z->OnVertigo(0);
    z->OnVertigo(7.5f);
    const auto& added = adds.Of(z);
    ASSERT_EQ(added.size(), before + 2);
    for (size_t i = before; i < added.size(); ++i) {
        EXPECT_EQ(added[i].BuffId, 5);
        EXPECT_EQ(added[i].Caster.Get(), z);
        EXPECT_EQ(added[i].AtkValue, 0);
        EXPECT_EQ(added[i].DynamicParam, nullptr);
    }
}

TEST_F(ZombieTest, AParkedZombieComesBackAliveStillWithoutItsEffectAndWithItsLyingCapsule) {
    MonsterZombie* walker = Spawn(Walker, {4, 0, 0});
    MonsterZombie* crawler = Spawn(Crawler);
    ASSERT_TRUE(walker && crawler);
    walker->Move({0, 0, 1});
    engine::Ref<Effect> effect = walker->MoveEffect;
    ASSERT_TRUE(effect);
    for (MonsterZombie* z : {walker, crawler}) z->HitMgr()->SelfDie(0, false, false);
    ASSERT_TRUE(crawler->AnimatorMgr()->IsDead()) << "the death handling throws the ragdoll";
    kit.Step();
    // The pointer stays valid to the end of the test because parking keeps the object, and the
    // same one is spawned again below.
    auto* capsule = crawler->GetGameObject()->GetComponent<engine::CapsuleCollider>();
    EXPECT_NEAR(capsule->Height(), 0.6f, 1e-5f);
    // The corpse stays for PreventDieNoDestroy seconds before it is parked; the extra half second
    // steps past that moment.
    kit.StepSeconds(crawler->PreventDieNoDestroy + 0.5f);
    ASSERT_TRUE(walker->InCache && crawler->InCache);
    EXPECT_FALSE(walker->isMoving);
    EXPECT_FALSE(effect) << "a parked zombie keeps no moving effect";
    EXPECT_FALSE(crawler->AnimatorMgr()->IsDead());

    MonsterZombie* again = Spawn(Crawler);
    ASSERT_EQ(again, crawler) << "the parked zombie is reused";
    kit.Step(3);
    EXPECT_TRUE(Anim(again)->Enabled());
    EXPECT_FALSE(Anim(again)->GetBool("IsDead"));
    // Death had shrunk this capsule to 0.6. A reused crawler needs the full length back and still
    // the lying axis and centre, not those of a standing zombie.
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_EQ(capsule->Center(), Vector3(0, 0.4f, 0));
    EXPECT_NEAR(capsule->Height(), 1.8f, 1e-5f);
}

// ---- Bundled rows ----

class BundledZombieRows : public ZombieTest {
protected:
    // Passing false leaves the kit's table overrides empty, so the same fixture reads the bundled
    // rows.
    BundledZombieRows() : ZombieTest(false) {}
};

TEST_F(BundledZombieRows, TheZombieVariantsSpawnFromTheMonsterTable) {
    struct Case {
        int32_t row;
        float moveType;
        float crawl;
    };
    // These expectations belong to the bundled rows and differ from the probe rows of the same id:
    // 302 has gait 0.5 here and 0 there, 309 has 0.8 here and no parameters there.
    for (const Case& c : {Case{301, 0.5f, 0}, Case{302, 0.5f, 1}, Case{303, 1, 0}, Case{309, 0.8f, 0}}) {
        SCOPED_TRACE(c.row);
        MonsterZombie* z = Spawn(c.row, {c.row * 0.1f, 0, 0});
        ASSERT_TRUE(z);
        EXPECT_TRUE(z->AnimatorMgr()->Inited());
        EXPECT_EQ(z->moveType, c.moveType);
        EXPECT_EQ(Anim(z)->GetLayerWeight(static_cast<int>(Layer::Crawl)), c.crawl);
    }
}

}  // namespace
