// The humanoid controller's set-up, ground check, drag, capsule, move smoothing,
// scripted moves, root-motion gating and death push, on the kit's hero (the local
// player's, from the real model and fight controller) and the kit's human enemy.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"

namespace {

using engine::Vector3;
using Style = ThirdPersonParam::EMoveStyle;

// Gives each test a fresh hero from the kit and a pointer to that hero's controller. The tests set
// state through the hero, the state bits or forced animator tags, and then either advance whole
// frames with kit.Step or call one controller stage directly (CheckGround, OnUpdate,
// UpdateMoveToPos, OnAnimatorMove). Direct calls let a test set exact inputs just before the stage
// it measures. Where a test also needs an enemy, it spawns a TestHuman, whose controller is a
// member rather than a pointer.
class Locomotion : public CombatTest {
protected:
    Locomotion() {
        hero = kit.SpawnCharacter({.name = "Hero"});
        controller = hero->ActionController();
    }
    // Time scale and the mission flag are static and would carry over into the next test. Undoing
    // them here rather than at the end of a test body also covers a test that an ASSERT leaves
    // early.
    ~Locomotion() override {
        engine::Time::SetTimeScale(1);
        Mission::InitFinish = false;
    }
    // A ground slab tilted about z by degrees (falling toward +x), its surface through
    // the point.
    engine::GameObject* Slab(float degrees, const Vector3& surfacePoint) {
        engine::GameObject* go = engine::GameObject::Create("Slab");
        go->SetLayer(Layers::Ground);
        const engine::Quaternion tilt = engine::Quaternion::Euler(0, 0, degrees);
        // The position is the box's centre, so it sits half the thickness of 1 below the surface,
        // measured along the tilted normal. Flat ground at y -0.6 gives a centre at y -1.1.
        // Without rotating the offset, a tilted surface would miss the given point and the probe
        // distance would change with the angle.
        go->GetTransform()->SetPositionAndRotation(surfacePoint - tilt * Vector3(0, 0.5f, 0), tilt);
        go->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        return go;
    }

    Character* hero = nullptr;
    ThirdPersonController* controller = nullptr;
};

TEST_F(Locomotion, SetUpBindsRagdollMaterialsCapsuleAndSimulatedBody) {
    ASSERT_TRUE(controller->Inited());
    // The model's two ragdoll bones: kinematic, their own colliders off.
    ASSERT_EQ(controller->RagdoolsRigids.size(), 2u);
    ASSERT_EQ(controller->RagdollsColliders.size(), 2u);
    for (const auto& body : controller->RagdoolsRigids) EXPECT_TRUE(body->IsKinematic());
    for (const auto& collider : controller->RagdollsColliders) EXPECT_FALSE(collider->Enabled());

    struct Material {
        const std::shared_ptr<engine::PhysicMaterial>& m;
        const char* name;
        float friction;
        engine::CombineMode combine;
    };
    for (const Material& c :
         {Material{controller->FrictionPhysics(), "frictionPhysics", 0.25f, engine::CombineMode::Multiply},
          Material{controller->MaxFrictionPhysics(), "maxFrictionPhysics", 1, engine::CombineMode::Maximum},
          Material{controller->SlippyPhysics(), "slippyPhysics", 0, engine::CombineMode::Minimum}}) {
        SCOPED_TRACE(c.name);
        // Checked before the dereferences below; a missing material ends the test here instead of
        // crashing it.
        ASSERT_TRUE(c.m);
        EXPECT_EQ(c.m->name, c.name);
        EXPECT_FLOAT_EQ(c.m->desc.staticFriction, c.friction);
        EXPECT_FLOAT_EQ(c.m->desc.dynamicFriction, c.friction);
        EXPECT_EQ(c.m->desc.frictionCombine, c.combine);
    }

    // The capsule ignores every own collider, the ragdoll's and the hit colliders.
    engine::CapsuleCollider* capsule = controller->MainCollider();
    // The loop below leaves the capsule out by comparing pointers, so the hero and the controller
    // have to name the same collider first.
    ASSERT_EQ(capsule, hero->MainCollider());
    for (engine::Collider* c : hero->AllColliders())
        if (c != capsule) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, c)) << c->GetGameObject()->Name();

    // The local hero's simulated body.
    engine::Rigidbody* body = controller->RigidBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetGameObject(), hero->GetGameObject());
    EXPECT_FLOAT_EQ(body->Mass(), 10);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(body->Interpolation(), engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(body->DetectionMode(), engine::CollisionDetection::Continuous);
    EXPECT_TRUE(body->FreezeRotationX() && body->FreezeRotationY() && body->FreezeRotationZ());
    EXPECT_TRUE(controller->AnimatorEvent);
    EXPECT_TRUE(controller->OverrideController());

    // A humanoid set up without simulation: kinematic and weightless.
    TestHuman* human = kit.SpawnHuman({.name = "Human"});
    engine::Rigidbody* still = human->controller.RigidBody();
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->IsKinematic());
    EXPECT_FALSE(still->UseGravity());
    EXPECT_FLOAT_EQ(still->Mass(), 10);

    // The ragdoll switch: bones simulated with their colliders, the main body held,
    // the animator off; and back.
    controller->EnableRagdoll(true);
    for (const auto& b : controller->RagdoolsRigids) EXPECT_FALSE(b->IsKinematic());
    for (const auto& c : controller->RagdollsColliders) EXPECT_TRUE(c->Enabled());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(controller->animator()->Enabled());
    // The way back goes through ActiveFromCache, with no EnableRagdoll(false) before it, so this
    // one call has to return the bones, their colliders, the main body and the animator to the
    // state checked at the start.
    controller->ActiveFromCache();
    for (const auto& b : controller->RagdoolsRigids) EXPECT_TRUE(b->IsKinematic());
    for (const auto& c : controller->RagdollsColliders) EXPECT_FALSE(c->Enabled());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(controller->animator()->Enabled());
}

TEST_F(Locomotion, AMainColliderThatIsNoCapsuleLeavesTheControllerUninitialisedForGood) {
    TestHuman* human = kit.SpawnHuman({.name = "Boxy"});
    engine::GameObject* go = human->GetGameObject();
    // Destroyed at once, so that the controller built below already finds the box and no capsule
    // on the object.
    engine::Object::DestroyNow(go->GetComponent<engine::CapsuleCollider>());
    go->AddComponent<engine::BoxCollider>();
    // A second controller on the same human: the one it was spawned with was set up while the
    // capsule still existed.
    ThirdPersonController fresh(human);
    // Capturing starts after the spawn, so the count below covers the two Init calls alone.
    engine::LogCapture log;
    fresh.Init(false);
    fresh.Init(false);
    // Two calls, one error: the second Init must neither try again nor report again. The expected
    // text says that a human's MainCollider must be a capsule and ends with the object's name.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Human的MainCollider必须是CapsuleCollier：Boxy"));
    EXPECT_FALSE(fresh.Inited());
    fresh.OnUpdate();  // does nothing
    EXPECT_EQ(fresh.MainCollider(), nullptr);
}

TEST_F(Locomotion, MoveInputClosesTwoThirdsOfTheGapPerFrameAt30FpsAndMapsTheAngle) {
    engine::Time::SetTimeScale(5.0f / 3.0f);  // 0.02 s frames at 5/3: 1/30 s of game time
    Mission::InitFinish = true;
    hero->SetMove(true, {0, 0, 1});
    kit.Step();
    // Each frame closes 2/3 of what is left: from 0 to 0.667, then 0.667 + 2/3 * 0.333 = 0.889.
    // InMove turns true between these two values, so one frame of input does not yet count as
    // moving.
    EXPECT_NEAR(controller->InputMagnitude, 0.667f, 1e-3f);
    EXPECT_FALSE(controller->InMove());
    kit.Step();
    EXPECT_NEAR(controller->InputMagnitude, 0.889f, 1e-3f);
    EXPECT_TRUE(controller->InMove());

    // Without a mission the hero does not turn, so the direction's angle stays.
    struct Case {
        const char* name;
        Vector3 direction;
        float horizontal, vertical;
    };
    // The diagonal rows are not the unit vector's 0.707. The angle is shared out between the two
    // axes: 135 degrees lies halfway between right (1, 0) and back (0, -1), which gives (0.5,
    // -0.5). The last row also matters after the loop, where the stop is expected to keep its
    // horizontal value.
    const Case cases[] = {
        {"ahead", {0, 0, 1}, 0, 1},
        {"right", {1, 0, 0}, 1, 0},
        {"back", {0, 0, -1}, 0, -1},
        {"left", {-1, 0, 0}, -1, 0},
        {"back right", {1, 0, -1}, 0.5f, -0.5f},
        {"back left", {-1, 0, -1}, -0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->SetMove(true, c.direction.Normalized());
        // Each case starts from the smoothed values of the one before, so it gets enough frames to
        // settle within the tolerance of 0.001.
        kit.Step(40);
        EXPECT_NEAR(controller->InputHorizontal, c.horizontal, 1e-3f);
        EXPECT_NEAR(controller->InputVertical, c.vertical, 1e-3f);
        EXPECT_FLOAT_EQ(controller->animator()->GetFloat("InputHorizontal"), controller->InputHorizontal);
    }
    hero->StopMove();
    // Read before any further frame: StopMove itself has to store the horizontal input at the
    // moment of stopping, here the -0.5 of the last case, "back left". Reordering the cases
    // changes this number.
    EXPECT_NEAR(controller->animator()->GetFloat("StopMoveHor"), -0.5f, 1e-3f);
    kit.Step(40);
    EXPECT_NEAR(controller->InputMagnitude, 0, 1e-3f) << "a stop lets the magnitude run out";
}

TEST_F(Locomotion, GroundProbeSlopesAndMaterials) {
    struct Case {
        const char* name;
        float slope;    // degrees; NaN: no ground
        float groundY;  // the surface under the hero
        bool walking;
        bool grounded;
        float push;  // the downward velocity change
        const char* material;
    };
    // NaN equals nothing, itself included, so the rows without ground are recognised by std::isnan
    // and not by comparing with this value.
    const float none = std::nanf("");
    const Case cases[] = {
        {"flat, standing", 0, 0, false, true, 0, "maxFrictionPhysics"},
        {"flat, walking", 0, 0, true, true, 0, "frictionPhysics"},
        {"20 degrees, standing", 20, 0, false, true, 0, "maxFrictionPhysics"},
        {"45 degrees, standing", 45, 0, false, true, 2.5f, "maxFrictionPhysics"},
        {"45 degrees, walking", 45, 0, true, true, 1.0f, "frictionPhysics"},
        {"0.6 m above the ground", 0, -0.6f, false, false, 0, "slippyPhysics"},
        {"nothing below", none, 0, false, false, 0, "slippyPhysics"},
    };
    // The kit's floor goes: each case lays its own ground.
    engine::GameObject::Find("Ground")->SetActive(false);
    engine::Rigidbody* body = controller->RigidBody();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* slab = std::isnan(c.slope) ? nullptr : Slab(c.slope, {0, c.groundY, 0});
        kit.WalkHero(hero, c.walking, {0, 0, 1});
        // Position and velocity are set after the walking switch and right before the direct
        // CheckGround call. Whatever WalkHero does to them is overwritten, and no physics step
        // adds gravity to the numbers checked below.
        hero->GetTransform()->SetPosition({0, 0, 0});
        body->SetVelocity({0, -0.5f, 0});
        controller->CheckGround();
        EXPECT_EQ(hero->StateMgr()->Has(EChrState::InGround), c.grounded);
        EXPECT_EQ(controller->MainCollider()->Material()->name, c.material);
        if (c.grounded) {
            EXPECT_NEAR(controller->GroundAngle(), c.slope, 0.1f);
            // The push is added to the fall speed already there: at 45 degrees a standing hero
            // goes from -0.5 to -3.0, a walking one from -0.5 to -1.5. Flat ground and the 20
            // degree slope add nothing.
            EXPECT_NEAR(body->Velocity().y, -0.5f - c.push, 1e-3f);
        } else {
            // With no hit at all the distance reads 10, so a 10 here means nothing was found, not
            // ground measured at 10 m.
            EXPECT_NEAR(controller->CurGroundDistance(), std::isnan(c.slope) ? 10.0f : 0.6f, 1e-3f);
            EXPECT_FLOAT_EQ(controller->VerticalVelocity, -0.5f) << "the fall speed is kept";
        }
        // Removed at once; a slab still present in the next pass would be found by that case's
        // probe.
        if (slab) engine::Object::DestroyNow(slab);
    }
}

TEST_F(Locomotion, DragAndCapsulePerStateWithAnExactRestore) {
    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy", .position = {0, 0, 5}});
    engine::CapsuleCollider* heroCapsule = controller->MainCollider();
    engine::CapsuleCollider* enemyCapsule = enemy->controller.MainCollider();
    // Read before the first case changes the capsule, because the expected sizes and the exact
    // restore both refer to these authored values.
    const float height = heroCapsule->Height();
    const Vector3 centre = heroCapsule->Center();
    struct Case {
        const char* name;
        std::function<void()> enter, leave;
        float drag;
        float heroDivisor, enemyDivisor;  // of the authored capsule; 1: authored
        EColliderState shape;
    };
    // Hero and enemy are put into the same state together, so one row checks both. They differ in
    // how far the capsule shrinks in cover.
    auto bits = [&](EChrState s, bool on) {
        hero->StateMgr()->Set(s, on);
        enemy->state.Set(s, on);
    };
    auto tag = [&](int layer, const char* t) {
        controller->animator()->ForceTag(layer, t);
        enemy->controller.animator()->ForceTag(layer, t);
    };
    // The divisors apply to each one's own capsule: in cover the enemy's 1.8 becomes 1.8 / 1.5 =
    // 1.2, and dead it becomes 0.6. The hero's divisor of 1.8 is a ratio and has nothing to do
    // with the enemy's height of 1.8. A leave step has to undo what would still shrink the
    // capsule, since the restore is checked before the next case begins.
    const Case cases[] = {
        {"standing on the ground", [&] { bits(EChrState::InGround, true); }, [] {}, 10, 1, 1, EColliderState::Normal},
        {"airborne", [&] { bits(EChrState::InGround, false); }, [] {}, 0, 1, 1, EColliderState::Normal},
        {"in a hit reaction", [&] { tag(4, "HitAction"); }, [&] { tag(4, ""); }, 0, 1, 1, EColliderState::Normal},
        {"running between covers", [&] { bits(EChrState::InCoverMove, true); },
         [&] { bits(EChrState::InCoverMove, false); }, 10, 1.8f, 1.5f, EColliderState::Crouch},
        {"in the cover pose", [&] { tag(0, "InCover"); }, [&] { tag(0, ""); }, 10, 1.8f, 1.5f, EColliderState::Crouch},
        {"aiming out of the cover pose", [&] { tag(0, "InAiming"); }, [&] { tag(0, ""); }, 10, 1, 1,
         EColliderState::Normal},
        {"dead",
         [&] {
             controller->SetDead(true);
             enemy->controller.SetDead(true);
         },
         [&] {
             controller->SetDead(false);
             enemy->controller.SetDead(false);
         },
         3, 3, 3, EColliderState::Dead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before enter, not after: the airborne case clears this bit in enter and does not put
        // it back, so each pass has to start from grounded.
        bits(EChrState::InGround, true);
        c.enter();
        kit.Step();  // a forced tag shows from the animator's next step
        // The capsule follows the previous frame's pose: two frame steps.
        for (int i = 0; i < 2; ++i) {
            controller->OnUpdate();
            enemy->controller.OnUpdate();
        }
        EXPECT_FLOAT_EQ(controller->GetDrag(), c.drag);
        EXPECT_EQ(controller->ColliderHighState(), c.shape);
        EXPECT_FLOAT_EQ(heroCapsule->Height(), height / c.heroDivisor);
        EXPECT_TRUE(engine::Vector3::ApproxEqual(heroCapsule->Center(), centre / c.heroDivisor));
        EXPECT_FLOAT_EQ(enemyCapsule->Height(), 1.8f / c.enemyDivisor);
        c.leave();
        // Leaving takes the same path as entering: a step for the animator to drop the forced tag,
        // then two controller updates for the capsule to follow the pose.
        kit.Step();
        for (int i = 0; i < 2; ++i) {
            controller->OnUpdate();
            enemy->controller.OnUpdate();
        }
        // Compared with EXPECT_EQ on purpose. Dividing by 1.8 and multiplying back may be off by a
        // rounding error, which would add up over many crouches, so the authored size itself has
        // to be put back.
        EXPECT_EQ(heroCapsule->Height(), height) << "restored exactly";
        EXPECT_EQ(heroCapsule->Center(), centre);
        EXPECT_EQ(enemyCapsule->Height(), 1.8f);
    }

    // A dying humanoid counts as grounded whatever lies below, with drag 3.
    MonsterBase* killer = kit.SpawnMonster({.name = "Killer", .position = {0, 0, 5}, .attack = 1000000});
    hero->Hit(killer, 1, killer->Center(), DamageParamPool::Create(1, killer->GetAtk(), killer), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    // Cleared so that the check below passes only if CheckGround sets the bit itself.
    hero->StateMgr()->Set(EChrState::InGround, false);
    controller->CheckGround();
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InGround));
    EXPECT_FLOAT_EQ(controller->GetDrag(), 3);
}

TEST_F(Locomotion, ScriptedMovesEndByArrivalOrTimeOutAndRunEachCallbackOnce) {
    TestHuman* human = kit.SpawnHuman({.name = "Mover"});
    ThirdPersonController& c = human->controller;
    engine::Transform* t = human->GetTransform();
    // The sign of rate picks the call: a positive rate goes to MoveToPos, a negative one to
    // MoveToPosByTime as a duration.
    struct Case {
        const char* name;
        Vector3 target;
        float rate;    // per second; < 0: by time, -rate seconds
        int minFrame;  // the frame the move ends in, at 0.02 s a frame
        int maxFrame;
    };
    // A move ends once the gap is below 0.05 m. At rate 5 and 0.02 s a frame, 0.9^28 = 0.052 is
    // still too far and 0.9^29 = 0.047 ends it. By time, 2 m over 0.5 s gives rate 4: 2 * 0.92^44
    // = 0.051, then 2 * 0.92^45 = 0.047. As the approach slows down, this move takes 0.9 s, not
    // 0.5. The time-out row has room for one frame of rounding in the summed time.
    const Case cases[] = {
        // 0.1 of the gap a frame: 0.9^29 < 0.05.
        {"arrives within 0.05 m", {1, 0, 0}, 5, 29, 29},
        {"times out after 2 s", {10, 0, 0}, 0.1f, 100, 101},
        {"by time, already within 0.05 m", {0.03f, 0, 0}, -1, 1, 1},
        // 4 m/s as a rate: 0.08 of the gap a frame, within 0.05 m after 45 frames.
        {"by time over 0.5 s", {2, 0, 0}, -0.5f, 45, 45},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        t->SetPosition({0, 0, 0});
        int calls = 0, endedAt = -1;
        auto done = [&] { ++calls; };
        if (k.rate > 0) c.MoveToPos(k.target, k.rate, done);
        else c.MoveToPosByTime(k.target, -k.rate, done);
        // The bound of 150 lies well above the slowest case. A move that never ends leaves endedAt
        // at -1, which fails the lower limit instead of looping forever.
        for (int frame = 1; frame <= 150 && endedAt < 0; ++frame) {
            kit.Step();
            c.UpdateMoveToPos();
            if (c.MoveToPosList().empty()) endedAt = frame;
        }
        EXPECT_GE(endedAt, k.minFrame);
        EXPECT_LE(endedAt, k.maxFrame);
        EXPECT_EQ(calls, 1);
        // More frames after the end, to show that a finished move does not call back a second
        // time.
        kit.Step(3);
        c.UpdateMoveToPos();
        EXPECT_EQ(calls, 1);
    }

    // Only the oldest move is served; clearing runs every pending callback once, also
    // those of moves not started, and a callback may queue a new move.
    t->SetPosition({0, 0, 0});
    std::vector<std::string> order;
    c.MoveToPos({1, 0, 0}, 5, [&] { order.push_back("a"); });
    c.MoveToPos({0, 0, 1}, 5, [&] {
        order.push_back("b");
        // Queued while ClearMoveToPos is running. The clear must neither drop this new move nor
        // start to clear it as well, so the old entries have to be separated from the list before
        // their callbacks run.
        c.MoveToPos({0, 0, 3}, 1, nullptr);
    });
    c.MoveToPos({0, 0, 2}, 5, nullptr);
    kit.Step();
    c.UpdateMoveToPos();
    // x has moved and z has not: the second and third moves, both along z, wait behind the first.
    EXPECT_GT(t->Position().x, 0);
    EXPECT_EQ(t->Position().z, 0);
    c.ClearMoveToPos();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(c.MoveToPosList().size(), 1u) << "the move queued by a callback";
    c.ClearMoveToPos();
    // The surviving move has a null callback, so the second clear empties the list without adding
    // to the order.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(c.MoveToPosList().empty());
}

TEST_F(Locomotion, RootMotionOnlyUnderAllSixConditions) {
    struct Case {
        const char* name;
        std::function<void()> set, undo;
        bool applied;
    };
    // The first row meets every condition; each later row breaks a single one and takes it back in
    // undo, so a failure points at that condition. The airborne row has no undo because the loop
    // sets the ground bit anew.
    const Case cases[] = {
        {"free and grounded", [] {}, [] {}, true},
        {"dead", [&] { controller->SetDead(true); }, [&] { controller->SetDead(false); }, false},
        {"a scripted move queued",
         [&] {
             controller->MoveToPos({0, 0, 5}, 1, nullptr);
         },
         [&] { controller->ClearMoveToPos(); }, false},
        {"rolling", [&] { controller->animator()->ForceTag(4, "InRoll"); },
         [&] { controller->animator()->ForceTag(4, ""); }, false},
        {"the local hero in the cover pose", [&] { controller->NearCover = true; },
         [&] { controller->NearCover = false; }, false},
        {"airborne", [&] { hero->StateMgr()->Set(EChrState::InGround, false); }, [] {}, false},
        {"root motion turned off", [&] { controller->EnableRootMotion = false; },
         [&] { controller->EnableRootMotion = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->StateMgr()->Set(EChrState::InGround, true);
        c.set();
        kit.Step();
        // Set again after the step, since the frame may have worked out the ground bit for itself.
        // The airborne row is recognised by its name, so renaming it would make it run grounded
        // and expect the wrong result.
        hero->StateMgr()->Set(EChrState::InGround, c.applied || std::string(c.name) != "airborne");
        controller->OnUpdate();
        // Preset to the opposite of the expected result, so that the check passes only if
        // OnAnimatorMove writes the flag.
        controller->EnableAnimatorMove = !c.applied;
        controller->OnAnimatorMove();
        EXPECT_EQ(controller->EnableAnimatorMove, c.applied);
        c.undo();
    }
}

TEST_F(Locomotion, AimAnglesFromTheCentreToTheAimPoint) {
    engine::GameObject* aim = engine::GameObject::Create("Aim");
    CameraMain::SetTarget(aim->GetTransform());
    const Vector3 centre = hero->Center();  // the hero faces +z
    struct Case {
        const char* name;
        Vector3 offset;
        float horizontal, vertical;
    };
    // Vertical is the elevation over the horizontal distance: (5, 5, 0) is 5 up over 5 across, so
    // 45 degrees. Offsets start at the hero's centre, not at its feet, otherwise "ahead" would not
    // give 0.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, 0, 0},
        {"right and up", {5, 5, 0}, 90, 45},
        {"left", {-5, 0, 0}, -90, 0},
        {"behind, below", {0, -5, -5}, 180, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aim->GetTransform()->SetPosition(centre + c.offset);
        controller->UpdateShootAngel();
        // Straight behind may come out as 180 or -180, which are the same direction, so this line
        // compares sizes. The next one checks the sign for the other rows.
        EXPECT_NEAR(std::fabs(controller->animator()->GetFloat("HorAimAngle")), std::fabs(c.horizontal), 1e-2f);
        if (c.horizontal != 180) EXPECT_NEAR(controller->animator()->GetFloat("HorAimAngle"), c.horizontal, 1e-2f);
        EXPECT_NEAR(controller->animator()->GetFloat("VerAimAngle"), c.vertical, 1e-2f);
    }
    // A zero aim point is ignored.
    aim->GetTransform()->SetPosition(Vector3::Zero);
    // A marker value; if it is still 7 after the update, the zero point was skipped before any
    // angle was written.
    controller->animator()->SetFloat("HorAimAngle", 7);
    controller->UpdateShootAngel();
    EXPECT_FLOAT_EQ(controller->animator()->GetFloat("HorAimAngle"), 7);
    // The target is static and would otherwise still refer to this test's object afterwards.
    CameraMain::SetTarget(nullptr);
}

TEST_F(Locomotion, ResetReturnsToTheStartStateAndLeavesTurnInputsCapsuleAndPulses) {
    engine::Animator* anim = controller->animator();
    int callbacks = 0;
    // From here to the Reset call, as much state as possible is moved away from its default, so
    // that each later check can tell a reset value from one that was never changed.
    controller->TurnToTarget({1, 0, 0}, false, 15);
    controller->SetUnTimescale(true);
    EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    controller->CustomMoveStyle = Style::Bandit;
    controller->EnterCover(true, {1, 0, 0}, {0, 0, 1});
    controller->MoveToPos({0, 0, 4}, 1, [&] { ++callbacks; });
    controller->PlayDead(false, {0, 0, 9}, ThirdPersonParam::EDeadActionType::Back);
    controller->SetIntegerRevert(ThirdPersonController::EAnimatorParam::EquipItemId, 3, 0, false);
    controller->PlayHit(2);
    controller->OnUpdate();
    // A precondition: only if the capsule has really taken the dead shape does the later check
    // show that Reset leaves it alone.
    ASSERT_EQ(controller->ColliderHighState(), EColliderState::Dead);
    anim->SetFloat("InputMagnitude", 0.5f);

    controller->Reset();
    EXPECT_FALSE(controller->IsDead());
    EXPECT_EQ(controller->DeadAddForce(), Vector3::Zero);
    EXPECT_FALSE(anim->GetBool("IsDead"));
    EXPECT_EQ(anim->GetInteger("EquipItemId"), 0);
    EXPECT_FLOAT_EQ(anim->GetFloat("InputMagnitude"), 0) << "every parameter back to its default";
    EXPECT_TRUE(controller->RagdoolsRigids[0]->IsKinematic()) << "ragdoll off";
    EXPECT_TRUE(anim->Enabled());
    EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::AnimatePhysics) << "the local hero's mode";
    EXPECT_EQ(controller->CustomMoveStyle, Style::None);
    EXPECT_FALSE(controller->NearCover);
    EXPECT_EQ(controller->InCoverForward(), Vector3::Zero);
    EXPECT_EQ(controller->InCoverStandPos(), Vector3::Zero);
    EXPECT_TRUE(controller->MoveToPosList().empty());
    // Reset finishes the queued move through its callback instead of dropping it silently, so code
    // waiting for the move still hears of its end.
    EXPECT_EQ(callbacks, 1);
    // Not touched: the turn, the capsule shape (until the next frame) and the pulses.
    EXPECT_EQ(controller->TurnDirection(), Vector3(1, 0, 0));
    EXPECT_EQ(controller->ColliderHighState(), EColliderState::Dead);
    // Counts what the set-up calls above have queued; adding or removing one that queues a pulse
    // changes this number.
    EXPECT_EQ(controller->RevertInfos().size(), 2u);
    // Reset has cleared the death flag, so the next update picks the normal shape by itself.
    controller->OnUpdate();
    EXPECT_EQ(controller->ColliderHighState(), EColliderState::Normal);

    // An enemy's animator runs in the normal mode once slow motion ends.
    TestHuman* enemy = kit.SpawnHuman({.name = "Enemy"});
    // The hero returns to AnimatePhysics after slow motion, an enemy to Normal, so the mode to
    // restore depends on whose controller it is.
    enemy->controller.SetUnTimescale(true);
    enemy->controller.SetUnTimescale(false);
    EXPECT_EQ(enemy->controller.animator()->updateMode, engine::AnimatorUpdateMode::Normal);
}

TEST_F(Locomotion, TheDeathPushGoesOnceToTheRagdollBody) {
    CommonSlotBind* slots = hero->SlotBind();
    ASSERT_TRUE(slots && slots->RagdoolBody);
    controller->PlayDead(false, {0, 0, 30}, ThirdPersonParam::EDeadActionType::Back);
    EXPECT_EQ(controller->DeadAddForce(), Vector3(0, 0, 30));
    engine::Rigidbody* spine = slots->RagdoolBody.Get();
    EXPECT_FALSE(spine->IsKinematic()) << "the ragdoll takes over";
    controller->FixUpdateDieForce();
    // The push acts as an impulse: 30 / 30 = 1 m/s at once, without a physics step. Applied as a
    // force over one 0.02 s step it would give just 0.02 m/s.
    EXPECT_NEAR(spine->Velocity().z, 1.0f, 1e-3f);  // 30 over the bone's mass 30
    // The stored push is zeroed once it is given, which is why the second call below adds no
    // speed.
    EXPECT_EQ(controller->DeadAddForce(), Vector3::Zero);
    controller->FixUpdateDieForce();
    EXPECT_NEAR(spine->Velocity().z, 1.0f, 1e-3f) << "given once";
}

}  // namespace
