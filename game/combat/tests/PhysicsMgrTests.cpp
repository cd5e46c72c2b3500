// The rigid-body component: the registry (and its entries as handles), the lob, the spin
// until the first contact, the settle test and the run boost.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/entities/Physics_Mgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"

namespace {

using engine::Vector3;

// Checks the rigid-body component on small box crates, on a creature, an effect and a hero. Most
// tests take a crate, which floats unless asked for gravity, drive its component directly, step
// the kit and read the body's velocity or the time of the settle callback. Contacts are mostly
// handed to the component by the fixture, so their layer and frame are exact; only the thrown
// crate lands by real physics. The registry is static and shared by the tests, so it is cleared
// after each of them, before the kit goes down.
class PhysicsMgr : public CombatTest {
protected:
    void TearDown() override {
        Physics_Mgr::Clear();
        CombatTest::TearDown();
    }

    // A small box; floating (no gravity, no drag) unless asked otherwise.
    engine::GameObject* Crate(const Vector3& at, bool gravity = false) {
        // The component is added through Physics_GameObject, so the crate is in the registry and
        // tests can fetch its component by object. Zero angular drag matters to the spin test:
        // once the torque stops, the angular velocity has to stay constant.
        engine::GameObject* go = engine::GameObject::Create("Crate");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        Physics_Mgr* mgr = Physics_GameObject::AddPhysicsMgr(go);
        mgr->useGravity(gravity);
        mgr->angularDrag(0);
        return go;
    }
    // A contact with an object of that layer, as the engine would report it.
    void Touch(Physics_Mgr* mgr, int layer) {
        // The handler is called directly, so its effect is there before the next step. Only the
        // contact's gameObject is filled in; its layer is what tells ground from wall.
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->SetLayer(layer);
        engine::ContactInfo contact;
        contact.gameObject = other;
        mgr->OnContactEnter(contact);
    }
    // Steps until the settle callback fires (at most seconds); its game time, or -1.
    float StepUntilSettled(Physics_Mgr* mgr, float seconds, const std::function<void()>& eachFrame = nullptr) {
        float firedAt = -1;
        int fired = 0;
        mgr->onColliderEnterDelay = [&] {
            firedAt = engine::Time::GameTime();
            ++fired;
        };
        // A step is taken as 0.02 s, and adding 0.5 rounds to the nearest count: 4 s gives 200
        // frames. The loop runs on after the callback fires, so that a second firing would be
        // counted.
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (eachFrame) eachFrame();
            kit.Step();
        }
        // The callback captures this function's locals by reference, so it must be unset before
        // they go out of scope; a settle in a later step would otherwise write to dead variables.
        mgr->onColliderEnterDelay = nullptr;
        EXPECT_LE(fired, 1);
        return firedAt;
    }
};

TEST_F(PhysicsMgr, AddingTwiceGivesOneComponentAndOneBody) {
    engine::GameObject* go = Crate({0, 5, 0});
    Physics_Mgr* first = Physics_GameObject::GetPhysicsMgr(go);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Physics_GameObject::AddPhysicsMgr(go), first);
    EXPECT_EQ(go->GetComponents<Physics_Mgr>().size(), 1u);
    ASSERT_EQ(go->GetComponents<engine::Rigidbody>().size(), 1u);
    EXPECT_EQ(first->PhysicsRigidBody(), go->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(first->PhysicsRigidBody()->Interpolation(), engine::RigidbodyInterpolation::Interpolate);

    // Entities and effects go by their scene object.
    TestCreature* c = kit.SpawnCreature({.name = "C", .position = {5, 0, 0}});
    // Both overloads must end at the same registry entry: the creature and its scene object give
    // one component.
    EXPECT_EQ(Physics_GameObject::AddPhysicsMgr(c), Physics_GameObject::AddPhysicsMgr(c->GetGameObject()));
    Effect* effect = engine::GameObject::Create("Fx")->AddComponent<Effect>();
    Physics_Mgr* onEffect = Physics_GameObject::AddPhysicsMgr(effect);
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(effect->GetGameObject()), onEffect);
    Physics_GameObject::RemovePhysicsMgr(effect);
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(effect->GetGameObject()), nullptr);
    // The cast picks the Effect overload, since a bare nullptr names no type. A null effect gives
    // a null component.
    EXPECT_EQ(Physics_GameObject::AddPhysicsMgr(static_cast<Effect*>(nullptr)), nullptr);
}

TEST_F(PhysicsMgr, RemovingDestroysTheComponentAndItsBody) {
    engine::GameObject* registered = Crate({0, 5, 0});
    // Three starting points for removal: a registered component, one added directly and so not
    // through Physics_GameObject, and an object with none at all. The last must simply pass.
    engine::GameObject* unregistered = engine::GameObject::Create("Loose");
    unregistered->AddComponent<Physics_Mgr>();
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    Physics_GameObject::RemovePhysicsMgr(registered);
    Physics_GameObject::RemovePhysicsMgr(unregistered);
    Physics_GameObject::RemovePhysicsMgr(bare);
    // Destruction is completed by a step, so the components are looked up only after it.
    kit.Step();
    EXPECT_EQ(registered->GetComponent<Physics_Mgr>(), nullptr);
    EXPECT_EQ(registered->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(unregistered->GetComponent<Physics_Mgr>(), nullptr);
    EXPECT_TRUE(Physics_Mgr::GetId2Mgr().empty());

    // Clear forgets the components; adding again finds the object's own.
    engine::GameObject* kept = Crate({2, 5, 0});
    Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(kept);
    Physics_Mgr::Clear();
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(kept), nullptr);
    EXPECT_EQ(Physics_GameObject::AddPhysicsMgr(kept), mgr);
    EXPECT_EQ(kept->GetComponents<engine::Rigidbody>().size(), 1u);
}

// A registry entry outlives neither its component nor its object: a destroyed component
// is never handed out again, and a new one takes the id.
TEST_F(PhysicsMgr, ADeadEntryCountsAsAbsentAndIsReplaced) {
    engine::GameObject* go = Crate({0, 5, 0});
    Physics_Mgr* old = Physics_GameObject::GetPhysicsMgr(go);
    engine::Object::Destroy(old);  // not through RemovePhysicsMgr
    // Asked before any step: an entry counts as absent as soon as its component is marked
    // destroyed, not only once it is gone.
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(go), nullptr);
    Physics_Mgr* fresh = Physics_GameObject::AddPhysicsMgr(go);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    kit.Step();  // the old component's destruction leaves the new entry and body alone
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(go), fresh);
    ASSERT_NE(fresh->PhysicsRigidBody(), nullptr);
    EXPECT_EQ(go->GetComponents<engine::Rigidbody>().size(), 1u);

    // Removed and added again in one frame: a new component with the body.
    Physics_GameObject::RemovePhysicsMgr(go);
    Physics_Mgr* again = Physics_GameObject::AddPhysicsMgr(go);
    EXPECT_NE(again, fresh);
    kit.Step();
    EXPECT_EQ(Physics_GameObject::GetPhysicsMgr(go), again);
    EXPECT_EQ(go->GetComponents<engine::Rigidbody>().size(), 1u);

    // An object destroyed without removal takes its entry with it.
    const uint32_t id = go->InstanceId();
    engine::Object::Destroy(go);
    kit.Step();
    EXPECT_FALSE(Physics_Mgr::GetId2Mgr().contains(id));
}

TEST_F(PhysicsMgr, TheLobKnocksTheBodyAwayFromTheAttacker) {
    engine::GameObject* go = Crate({0, 0.5f, 0});
    Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(go);
    mgr->mass(2);
    float lowest = 100, highest = 0;
    for (int i = 0; i < 40; ++i) {
        // Each throw lifts the crate by one unit and gives it speed, so both body and transform go
        // back to the start before the next draw.
        mgr->Reset({0, 0.5f, 0});
        go->GetTransform()->SetPosition({0, 0.5f, 0});
        mgr->AddForceParabola({-5, 0, 0}, 10);
        EXPECT_FLOAT_EQ(go->GetTransform()->Position().y, 1.5f);  // lifted one unit first
        const Vector3 v = mgr->PhysicsRigidBody()->Velocity();
        // Impulse is mass times speed, and the mass is 2. The bounds 8.5 and 11.5 are the asked
        // power of 10 give or take 15 percent.
        const float impulse = v.Magnitude() * 2;  // an impulse: mass-dependent
        EXPECT_GE(impulse, 8.5f - 1e-4f);
        EXPECT_LE(impulse, 11.5f + 1e-4f);
        lowest = std::min(lowest, impulse);
        highest = std::max(highest, impulse);
        // Along the line from the attacker to a point 3 to 4 units above the body.
        EXPECT_NEAR(v.z, 0, 1e-5f);
        // The attacker is 5 units away at height 0 and the body started at 0.5, so the slope v.y /
        // v.x is (0.5 + h) / 5. Solved for h, a slope of 0.7 gives 3 and one of 0.9 gives 4. The
        // height counts from the place before the lift.
        const float h = 5 * v.y / v.x - 0.5f;
        EXPECT_GE(h, 3 - 1e-3f);
        EXPECT_LE(h, 4 + 1e-3f);
    }
    // Forty draws make it very unlikely that a power spread over the whole range stays on one side
    // of these marks.
    EXPECT_LT(lowest, 9.5f);  // the power is drawn, not fixed
    EXPECT_GT(highest, 10.5f);

    // No attacker: straight up.
    mgr->Reset({0, 0.5f, 0});
    mgr->AddForceParabola(Vector3::Zero, 10);
    const Vector3 v = mgr->PhysicsRigidBody()->Velocity();
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
}

TEST_F(PhysicsMgr, TheSpinStopsAtTheFirstContact) {
    struct Case {
        const char* name;
        int layer;
        bool torqueKept;
        int footSteps;
    };
    const Case cases[] = {
        {"a wall: the spin stops, the torque stays stored", Layers::Obstacle, true, 0},
        {"the ground: the torque is cleared", Layers::Ground, false, 1},
    };
    // Crates stand 3 units apart so that they cannot touch each other; a real contact would end
    // the spin early and spoil the counts.
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(Crate({x += 3, 5, 0}));
        int contacts = 0, footSteps = 0;
        // Counts only calls that pass this crate's own component, so a callback with a wrong
        // argument shows up as a missing contact.
        mgr->onColliderEnter = [&](const engine::ContactInfo&, Physics_Mgr* m) { contacts += m == mgr; };
        mgr->onColliderEnterFootStep = [&](const engine::ContactInfo&, Physics_Mgr* m) { footSteps += m == mgr; };
        mgr->AddRelativeTorqueOnFly({0, 1, 0});
        kit.Step(5);
        const float flying = mgr->PhysicsRigidBody()->AngularVelocity().y;
        kit.Step(5);
        const float spun = mgr->PhysicsRigidBody()->AngularVelocity().y;
        EXPECT_GT(spun, flying);  // driven while flying
        EXPECT_GT(flying, 0);
        Touch(mgr, c.layer);
        EXPECT_TRUE(mgr->ColliderEntered());
        kit.Step();  // the torque of the frame before the contact still acts in this step
        const float touched = mgr->PhysicsRigidBody()->AngularVelocity().y;
        EXPECT_GE(touched, spun);
        kit.Step(10);
        EXPECT_NEAR(mgr->PhysicsRigidBody()->AngularVelocity().y, touched, 1e-4f);  // no longer driven
        // The stored torque is compared apart from the spin: a wall contact stops the drive but
        // leaves the value, while ground resets it.
        EXPECT_EQ(mgr->RelativeTorque() == Vector3(0, 1, 0), c.torqueKept);
        EXPECT_EQ(contacts, 1);
        EXPECT_EQ(footSteps, c.footSteps);
    }
}

TEST_F(PhysicsMgr, TheSettleTest) {
    struct Case {
        const char* name;
        float height;
        bool bouncing;
        float secondContactAt;  // seconds after the first; < 0: none
        float firesAfter;       // seconds after the first contact; < 0: never
    };
    // Delay 0.5, minY 0.1, at the latest 3.
    const Case cases[] = {
        {"lying still: the first frame after 0.5 s", 2, false, -1, 0.5f},
        {"bouncing: after 3 s at the latest", 2, true, -1, 3},
        {"a later contact leaves a running test alone", 2, false, 0.3f, 0.5f},
        {"a first contact at height 0 or below: later contacts restart", -1, false, 0.3f, 0.8f},
    };
    float x = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Crate({x += 5, c.height, 0});
        Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(go);
        mgr->SetDelayActionParam(0.5f, 0.1f, 3);
        Touch(mgr, Layers::Ground);
        // No step lies between the contact and this reading, so t0 is the contact's own game time.
        const float t0 = engine::Time::GameTime();
        int frame = 0;
        const float firedAt = StepUntilSettled(mgr, 4, [&] {
            ++frame;
            // The height jumps by a whole unit from frame to frame, far above the minY of 0.1, so
            // the crate never counts as still and only the 3 s limit can end the test.
            if (c.bouncing) go->GetTransform()->SetPosition({x, c.height + (frame % 2 ? 0.5f : -0.5f), 0});
            // For 0.3 s this is frame 16, and as the hook runs before its step, 15 steps or 0.3 s
            // have passed. Where this contact restarts the test, the callback is due at 0.3 + 0.5
            // = 0.8 s.
            if (c.secondContactAt > 0 && frame == static_cast<int>(c.secondContactAt / 0.02f + 0.5f) + 1) {
                Touch(mgr, Layers::Ground);
            }
        });
        if (c.firesAfter < 0) {
            EXPECT_LT(firedAt, 0);
            continue;
        }
        ASSERT_GT(firedAt, 0);
        // The callback may come up to one frame late: for 0.5 s it must fall between 0.5 and 0.52,
        // with a small tolerance for float sums.
        EXPECT_GT(firedAt - t0, c.firesAfter - 1e-3f);
        EXPECT_LE(firedAt - t0, c.firesAfter + 0.02f + 1e-3f);
    }

    // New parameters stop a running test.
    Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(Crate({x += 5, 2, 0}));
    mgr->SetDelayActionParam(0.5f, 0.1f, 3);
    Touch(mgr, Layers::Ground);
    kit.StepSeconds(0.3f);
    // The test has run 0.3 of its 0.5 s here. Without the stop it would fire about 0.2 s into the
    // following second, in which no new contact arrives.
    mgr->SetDelayActionParam(0.5f, 0.1f, 3);
    EXPECT_LT(StepUntilSettled(mgr, 1), 0);
}

TEST_F(PhysicsMgr, AThrownCrateLandsOnTheGroundAndComesToRest) {
    engine::GameObject* go = Crate({0, 1.5f, 2}, true);
    Physics_Mgr* mgr = Physics_GameObject::GetPhysicsMgr(go);
    int footSteps = 0;
    mgr->onColliderEnterFootStep = [&](const engine::ContactInfo& contact, Physics_Mgr*) {
        footSteps += contact.gameObject && contact.gameObject->Layer() == Layers::Ground;
    };
    mgr->SetDelayActionParam(0.5f, 0.1f, 3);
    mgr->AddRelativeTorqueOnFly({0, 2, 0});
    // Five seconds cover the fall from 1.5 units plus the 3 s after which the settle test ends at
    // the latest.
    EXPECT_GT(StepUntilSettled(mgr, 5), 0);
    EXPECT_GE(footSteps, 1);
    EXPECT_EQ(mgr->RelativeTorque(), Vector3::Zero);
    // The box is 0.3 wide, so even balanced on a corner its centre is only about 0.26 above the
    // ground; 0.5 therefore accepts any resting pose.
    EXPECT_LT(go->GetTransform()->Position().y, 0.5f);
}

TEST_F(PhysicsMgr, ARunningHeroBoostsThrowsInItsDirection) {
    struct Case {
        const char* name;
        bool moving;
        Vector3 moveForward;
        float factor;
    };
    const Vector3 force{0, 3, 10};
    // The limit lies between 40 and 50 degrees and is measured on the ground plane. The uphill
    // case proves the latter: with heights included, (0, 5, 1) and the force would be about 62
    // degrees apart and get no boost. A boost scales the whole force, its upward part too.
    const Case cases[] = {
        {"standing still", false, {0, 0, 1}, 1},
        {"running the same way", true, {0, 0, 1}, 2},
        {"running 40 degrees off", true, {0.6428f, 0, 0.7660f}, 2},
        {"running 50 degrees off", true, {0.7660f, 0, 0.6428f}, 1},
        {"running uphill the same way", true, {0, 5, 1}, 2},
        {"running the other way", true, {0, 0, -1}, 1},
    };
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit.WalkHero(hero, c.moving, c.moveForward);
        EXPECT_EQ(Physics_Mgr::GetCharacerMoveForceResult(hero, force, 2), force * c.factor);
    }
    // Without a hero the force comes back unchanged.
    EXPECT_EQ(Physics_Mgr::GetCharacerMoveForceResult(nullptr, force, 2), force);
}

}  // namespace
