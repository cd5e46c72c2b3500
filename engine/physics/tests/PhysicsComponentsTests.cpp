/*
 * Runs colliders, rigidbodies, constant forces and joints on real scene objects inside a stepped
 * engine, and checks what game code sees: transforms, ray and overlap results, and hook calls.
 * Each test gets its own engine and ground slab from the fixture, places objects, steps frames of
 * 0.02 s and compares the outcome, with heights measured from the slab's top at y = 0. Steps are
 * left out where a change must show at once, so adding one there would hide a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Records the physics hooks its object hears.
class HitRecorder : public Component {
    ENGINE_COMPONENT(HitRecorder, Component)
public:
    // Hook calls in the order heard, each with the other object's name, so one comparison checks
    // order, count and partner.
    std::vector<std::string> calls;
    std::vector<ContactInfo> contacts;
    void OnTriggerEnter(Collider* other) override { calls.push_back("enter " + other->Name()); }
    void OnTriggerExit(Collider* other) override { calls.push_back("exit " + other->Name()); }
    void OnContactEnter(const ContactInfo& c) override {
        calls.push_back("contact " + c.collider->Name());
        // Kept as a copy, because the reference is to the caller's object and tests read it many
        // steps later.
        contacts.push_back(c);
    }
};
ENGINE_REGISTER_COMPONENT(HitRecorder) {}

namespace {

class PhysicsScene : public ::testing::Test {
protected:
    // The slab is 1 high and centred at y = -0.5, which puts its top at 0; a unit crate resting on
    // it has its centre at 0.5.
    void SetUp() override {
        ground = GameObject::Create("Ground");
        ground->SetLayer(Layers::Ground);
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    // The box is added before the body, which picks up colliders already on the object. Size and
    // mass stay at their defaults, a unit cube and 1.
    GameObject* Crate(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        return go;
    }
    // Constructed before SetUp runs, so the engine exists by the time objects are created. With
    // this frame step, 100 steps are 2 s.
    Engine engine{EngineOptions{.fast = true, .frameStep = 0.02}};
    GameObject* ground = nullptr;
};

TEST_F(PhysicsScene, CrateFallsOnTheGroundAndARayFindsItsTop) {
    GameObject* crate = Crate("Crate", {0, 4, 0});
    for (int i = 0; i < 100; ++i) engine.Step();
    EXPECT_NEAR(crate->GetTransform()->Position().y, 0.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, &hit, 100));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
    EXPECT_EQ(hit.GetRigidbody(), crate->GetComponent<Rigidbody>());
    // The same ray with only the ground's layer in the mask passes through the crate above it.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, &hit, 100, Layers::GroundOnly));
    EXPECT_EQ(hit.collider->GetGameObject(), ground);
}

TEST_F(PhysicsScene, ProjectSettingsSectionAppliesWhatIsValidAndLogsTheRest) {
    // Entry 8 of the matrix is 4294967294, which is 0xFFFFFFFE: bit 0 is clear, so layers 8 and 0
    // ignore each other. Entry 0 still has bit 8 set, so one cleared side must be enough.
    const auto settings = nlohmann::json::parse(R"({
        "gravity": [0, -20, 0],
        "layerMatrix": [4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295,
                        4294967295, 4294967294, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295,
                        4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295,
                        4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295, 4294967295,
                        4294967295, 4294967295, 4294967295, 4294967295],
        "queriesHitTriggers": false,
        "defaultMaterial": {"bounciness": 0.5, "bounceCombine": "Maximum"}
    })");
    EXPECT_TRUE(Physics::ApplySettings(settings));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0));
    EXPECT_FALSE(Physics::World()->QueriesHitTriggers());
    EXPECT_EQ(Physics::World()->DefaultMaterial().bounciness, 0.5f);
    EXPECT_EQ(Physics::World()->DefaultMaterial().bounceCombine, CombineMode::Maximum);

    // Captures from here on, so the count covers the second call alone: one error each for the
    // gravity, the two-entry matrix and the unknown combine name. Each bad value leaves the
    // setting from the first call in place.
    LogCapture log;
    EXPECT_FALSE(Physics::ApplySettings(nlohmann::json::parse(R"({"gravity": [0, "down", 0],
        "layerMatrix": [1, 2], "defaultMaterial": {"bounceCombine": "Loud"}})")));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_EQ(Physics::World()->DefaultMaterial().bounceCombine, CombineMode::Maximum);
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

TEST_F(PhysicsScene, TimeScaleZeroStopsTheSimulation) {
    GameObject* crate = Crate("Crate", {0, 4, 0});
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i) engine.Step();
    // Exact equality holds since no simulated time passes; even a short fall would break it.
    EXPECT_EQ(crate->GetTransform()->Position().y, 4.0f);
    Time::SetTimeScale(1.0f);
    engine.Step(5);
    EXPECT_LT(crate->GetTransform()->Position().y, 4.0f);
}

TEST_F(PhysicsScene, MovedTransformsAreQueryableAtOnce) {
    GameObject* post = GameObject::Create("Post");
    post->AddComponent<CapsuleCollider>();
    post->GetTransform()->SetPosition({5, 1, 0});
    RaycastHit hit;
    // No step between the move and the ray: the query itself must see the new transform.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), post);
    post->GetTransform()->SetPosition({-5, 1, 0});
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), post);
    // Scale applies: a capsule twice as wide.
    post->GetTransform()->SetLocalScale({2, 1, 2});
    // The default radius of 0.5 times the x and z scale of 2.
    EXPECT_FLOAT_EQ(post->GetComponent<CapsuleCollider>()->ScaledRadius(), 1.0f);
    // Inactive objects' colliders never hit.
    post->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.collider->GetGameObject(), ground);
    post->SetActive(true);
    // Layer changes are seen (on the next frame at the latest).
    post->SetLayer(Layers::Monster);
    engine.Step();
    // The ground is on its own layer, not Default, so a miss means the post has left Default.
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, Vector3::Down, &hit, 100, Layers::Bit(Layers::Default)));
    EXPECT_TRUE(Physics::Raycast({-5, 10, 0}, Vector3::Down, &hit, 100, Layers::MonsterMonsterBullet));
}

TEST_F(PhysicsScene, TriggerAndContactHooksReachBothObjects) {
    GameObject* zone = GameObject::Create("Zone");
    zone->GetTransform()->SetPosition({0, 3, 0});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetSize({3, 1, 3});
    // The zone fills y 2.5 to 3.5. The crate starts with its bottom at 4.5 and ends with its top
    // at 1.0, so it passes right through: one enter and one exit.
    zoneBox->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<HitRecorder>();
    GameObject* crate = Crate("Crate", {0, 5, 0});
    auto* crateLog = crate->AddComponent<HitRecorder>();
    auto* groundLog = ground->AddComponent<HitRecorder>();
    for (int i = 0; i < 100; ++i) engine.Step();
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter Crate", "exit Crate"}));
    EXPECT_EQ(crateLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone", "contact Ground"}));
    // A single contact: it is reported when the crate lands, not on each step it rests there.
    EXPECT_EQ(groundLog->calls, (std::vector<std::string>{"contact Crate"}));
    ASSERT_FALSE(crateLog->contacts.empty());
    const ContactInfo& c = crateLog->contacts[0];
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.thisCollider, crate->GetComponent<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // the ground's normal, toward the crate
    // Each side is told about the other: the ground's record names the crate's body.
    EXPECT_EQ(groundLog->contacts[0].rigidbody, crate->GetComponent<Rigidbody>());
}

TEST_F(PhysicsScene, ChildCollidersJoinTheBodyAndQueriesReportThem) {
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetPosition({0, 3, 0});
    body->AddComponent<BoxCollider>();
    GameObject* head = GameObject::Create("Head");
    head->GetTransform()->SetParent(body->GetTransform(), false);
    head->GetTransform()->SetLocalPosition({0, 1, 0});
    head->SetLayer(Layers::Entity);
    auto* headCollider = head->AddComponent<SphereCollider>();
    // Added last, so it has to gather colliders that exist already, the child's included.
    auto* rb = body->AddComponent<Rigidbody>();
    EXPECT_EQ(headCollider->AttachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.collider, headCollider);
    EXPECT_EQ(hit.GetRigidbody(), rb);
    for (int i = 0; i < 100; ++i) engine.Step();
    // The pair fell together and rests on the box.
    EXPECT_NEAR(body->GetTransform()->Position().y, 0.5f, 0.05f);
    // The head keeps its local offset: 0.5 + 1 = 1.5, and its sphere of radius 0.5 tops out at
    // 2.0.
    EXPECT_NEAR(head->GetTransform()->Position().y, 1.5f, 0.05f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.collider, headCollider);
    EXPECT_NEAR(hit.point.y, 2.0f, 0.05f);
    // Teleporting through the transform moves the body.
    rb->SetPosition({10, 5, 0});
    engine.Step();
    // One frame of falling from 5 costs far less than the half metre allowed here.
    EXPECT_GT(body->GetTransform()->Position().y, 4.5f);
    EXPECT_NEAR(body->GetTransform()->Position().x, 10.0f, 1e-3f);
}

// A unit moved by its simulated body carries hit shapes on kinematic bones of its own:
// queries find them where the unit is, not where it stood when it was made.
TEST_F(PhysicsScene, KinematicBonesUnderASimulatedBodyFollowItsSteps) {
    GameObject* unit = Crate("Unit", {0, 3, 0});
    GameObject* bone = GameObject::Create("Bone");
    bone->GetTransform()->SetParent(unit->GetTransform(), false);
    bone->GetTransform()->SetLocalPosition({0, 1, 0});
    // A kinematic body is driven by its transform, and this one hangs under a moving parent, so it
    // must be carried along as the unit moves.
    bone->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* hit = GameObject::Create("HitShape");
    hit->GetTransform()->SetParent(bone->GetTransform(), false);
    hit->SetLayer(Layers::Entity);
    auto* shape = hit->AddComponent<SphereCollider>();
    auto* rb = unit->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // 2 m/s for 10 frames of 0.02 s is 0.4 m, well past the 0.1 checked below; that check rules
    // out a unit that never moved, for which the later comparisons would pass without meaning
    // anything.
    rb->SetVelocity({2, 0, 0});
    for (int i = 0; i < 10; ++i) engine.Step();
    const Vector3 at = hit->GetTransform()->Position();
    ASSERT_GT(at.x, 0.1f);
    EXPECT_NEAR(shape->WorldCenter().x, at.x, 1e-3f);
    EXPECT_NEAR(shape->WorldCenter().y, at.y, 1e-3f);
    RaycastHit found;
    // Only the hit shape was put on this layer, so the unit's own box cannot answer in its place.
    ASSERT_TRUE(Physics::Raycast({at.x, 10, at.z}, Vector3::Down, &found, 20, 1 << Layers::Entity));
    EXPECT_EQ(found.collider, shape);
}

TEST_F(PhysicsScene, KinematicBodyIsDrivenByItsTransformAndConstantForcePushes) {
    GameObject* mover = Crate("Mover", {0, 5, 0});
    auto* rb = mover->GetComponent<Rigidbody>();
    rb->SetKinematic(true);
    for (int i = 0; i < 10; ++i) engine.Step();
    EXPECT_EQ(mover->GetTransform()->Position().y, 5.0f);
    GameObject* pushed = Crate("Pushed", {5, 5, 0});
    auto* prb = pushed->GetComponent<Rigidbody>();
    prb->SetUseGravity(false);
    auto* cf = pushed->AddComponent<ConstantForce>();
    cf->force = {0, -2, 0};
    // Force 2 on mass 1 for 0.2 s gives about -0.4, since gravity is off and drag is 0.
    engine.Step(10);
    EXPECT_LT(prb->Velocity().y, -0.3f);
    cf->SetEnabled(false);
    const float v = prb->Velocity().y;
    engine.Step(5);
    // Without push, gravity or drag the velocity stays; a force still applied would add about -0.2
    // over these 5 frames.
    EXPECT_NEAR(prb->Velocity().y, v, 1e-4f);
}

TEST_F(PhysicsScene, OverlapAndIgnoreThroughComponents) {
    GameObject* a = Crate("A", {0, 0.5f, 0});
    GameObject* b = Crate("B", {0.5f, 0.5f, 0});
    // A spans x -0.5 to 0.5 and B 0 to 1, both touched by the sphere; with radius 0.6 at height
    // 0.5 it also dips 0.1 into the slab. Results are expected in the order the objects were made.
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0.5f, 0}, 0.6f, Layers::AllLayers);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->GetGameObject(), ground);
    EXPECT_EQ(found[1]->GetGameObject(), a);
    EXPECT_EQ(found[2]->GetGameObject(), b);
    Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // Asked with the pair swapped: ignoring holds both ways round.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), a->GetComponent<Collider>()));
    // The crates overlap, so without this they would push each other apart and B might not stay
    // put while A sinks.
    Physics::IgnoreCollision(a->GetComponent<Collider>(), b->GetComponent<Collider>());
    for (int i = 0; i < 30; ++i) engine.Step();
    // A has to drop more than 1.5 m in 0.6 s, which it can only do if the slab no longer holds it.
    EXPECT_LT(a->GetTransform()->Position().y, -1.0f);
    EXPECT_NEAR(b->GetTransform()->Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, MaterialOnASubtree) {
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    auto slippy = std::make_shared<PhysicMaterial>("slippyPhysics", 0.0f, 0.0f, CombineMode::Minimum);
    SetMaterialInChildren(crate, slippy);
    EXPECT_EQ(crate->GetComponent<Collider>()->Material(), slippy);
    // Read back from the world, to see that the material reached the simulation and not just the
    // component.
    const MaterialDesc m = Physics::World()->ColliderMaterial(crate->GetComponent<Collider>()->Id());
    EXPECT_EQ(m.frictionCombine, CombineMode::Minimum);
    EXPECT_EQ(m.dynamicFriction, 0.0f);
}

TEST_F(PhysicsScene, RagdollJointKeepsPartsTogether) {
    GameObject* hip = Crate("Hip", {0, 5, 0});
    // Kinematic, so the hip is a fixed support and the joint is what carries the leg.
    hip->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* leg = GameObject::Create("Leg");
    leg->GetTransform()->SetPosition({0, 3.8f, 0});
    leg->AddComponent<CapsuleCollider>()->SetHeight(1.0f);
    leg->AddComponent<Rigidbody>();
    auto* joint = leg->AddComponent<CharacterJoint>();
    EXPECT_NE(joint->Id(), 0u);  // held to the world until connected; fields apply on rebuild
    joint->connectedBody = hip->GetComponent<Rigidbody>();
    // In the leg's own space: 3.8 + 0.7 = 4.5, the underside of the hip's box.
    joint->anchor = {0, 0.7f, 0};
    joint->Rebuild();
    EXPECT_NE(joint->Id(), 0u);
    for (int i = 0; i < 100; ++i) engine.Step();
    // Two seconds without a joint would drop the leg to the ground, so staying within 0.15 of its
    // start means the joint holds.
    EXPECT_NEAR(leg->GetTransform()->Position().y, 3.8f, 0.15f);
}

}  // namespace
}  // namespace engine
