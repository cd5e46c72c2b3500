#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float Dt = 0.02f;

// A ground slab (top at y = 0), a wall across +z, and three capsules standing
// on layers Character, Monster and MonsterBullet.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ground = w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One, Layers::Ground);
        wall = w.CreateCollider(ShapeDesc::Box({}, {10, 4, 1}), {{0, 2, 5}}, Vector3::One, Layers::Obstacle);
        const int layers[3] = {Layers::Character, Layers::Monster, Layers::MonsterBullet};
        for (int i = 0; i < 3; ++i)
            capsules[i] = w.CreateCollider(ShapeDesc::Capsule({0, 1, 0}, 0.5f, 2.0f), {{-2.0f + 2.0f * i, 0, 0}},
                                           Vector3::One, layers[i]);
    }
    PhysicsWorld w;
    ColliderId ground = 0, wall = 0, capsules[3] = {};
};

TEST_F(SceneFixture, RayNearestFollowsTheMask) {
    QueryHit hit;
    ASSERT_TRUE(w.Raycast({0, 10, 0}, Vector3::Down, 100, &hit));
    EXPECT_EQ(hit.collider, capsules[1]);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(w.Raycast({0, 10, 0}, Vector3::Down, 1000, &hit, Layers::GroundOnly));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // Too short, and an infinite length (clamped, still finds the ground).
    EXPECT_FALSE(w.Raycast({0, 10, 0}, Vector3::Down, 9.5f, &hit, Layers::GroundOnly));
    EXPECT_TRUE(w.Raycast({0, 10, 0}, Vector3::Down, INFINITY, &hit, Layers::GroundOnly));
    EXPECT_FALSE(w.Raycast({0, 10, 0}, Vector3::Zero, 100, &hit));
    EXPECT_FALSE(w.Raycast({0, 10, 0}, Vector3::Down, 100, &hit, 0));
}

// The ground layer's query stamp moves with every change a ground query could see, and
// only with those: other layers' colliders, bodies falling there, stepping alone leave it.
TEST_F(SceneFixture, QueryStampMovesWithWhatTheMaskCanSee) {
    const int32_t groundOnly = Layers::GroundOnly;
    const BodyId ball = w.CreateBody({{0, 3, 0}});
    w.AttachCollider(w.CreateCollider(ShapeDesc::Sphere({}, 0.5f), {{0, 3, 0}}, Vector3::One, Layers::Monster), ball);
    uint64_t stamp = w.QueryStamp(groundOnly);
    auto moved = [&] {
        const uint64_t now = w.QueryStamp(groundOnly);
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    // Not seen by a ground query.
    w.SetColliderPose(capsules[0], {{-2, 0, 1}}, Vector3::One);
    w.SetColliderEnabled(wall, false);
    for (int i = 0; i < 10; ++i) w.Step(Dt);  // the ball falls
    EXPECT_FALSE(moved());

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"placed",
         [&] {
             w.SetColliderPose(ground, {{0, -0.6f, 0}}, Vector3::One);
         }},
        {"scaled (a new shape)",
         [&] {
             w.SetColliderPose(ground, {{0, -0.6f, 0}}, {2, 1, 2});
         }},
        {"switched off", [&] { w.SetColliderEnabled(ground, false); }},
        {"switched on", [&] { w.SetColliderEnabled(ground, true); }},
        {"a capsule joins the layer", [&] { w.SetColliderLayer(capsules[1], Layers::Ground); }},
        {"and leaves it", [&] { w.SetColliderLayer(capsules[1], Layers::Monster); }},
        {"made a trigger", [&] { w.SetColliderTrigger(ground, true); }},
        {"made solid", [&] { w.SetColliderTrigger(ground, false); }},
        {"a new box",
         [&] {
             w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{3, 0, 3}}, Vector3::One, Layers::Ground);
         }},
        {"destroyed", [&] { w.DestroyCollider(ground); }},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_TRUE(moved()) << c.what;
    }
    // A body carrying a ground collider moves it with every step it moves.
    const BodyId crate = w.CreateBody({{5, 3, 5}});
    w.AttachCollider(w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{5, 3, 5}}, Vector3::One, Layers::Ground), crate);
    moved();
    w.Step(Dt);
    EXPECT_TRUE(moved());
}

TEST_F(SceneFixture, RayFromInsideABoxMissesIt) {
    QueryHit hit;
    // Inside the wall looking out: nothing behind it.
    EXPECT_FALSE(w.Raycast({0, 1, 5}, Vector3::Forward, 100, &hit));
    // Inside the wall looking back: the capsule, not the wall.
    ASSERT_TRUE(w.Raycast({0, 1, 5}, Vector3::Back, 100, &hit));
    EXPECT_EQ(hit.collider, capsules[1]);
    EXPECT_NEAR(hit.distance, 4.5f, 3e-3f);
    QueryHit all[4];
    ASSERT_EQ(w.RaycastAll({0, 1, 5}, Vector3::Back, 100, all), 1);
    EXPECT_EQ(all[0].collider, capsules[1]);
}

TEST_F(SceneFixture, RayAllSortedAndTruncated) {
    QueryHit hits[5];
    ASSERT_EQ(w.RaycastAll({-10, 1, 0}, Vector3::Right, 100, hits), 3);
    EXPECT_EQ(hits[0].collider, capsules[0]);
    EXPECT_EQ(hits[1].collider, capsules[1]);
    EXPECT_EQ(hits[2].collider, capsules[2]);
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-3f);
    QueryHit two[2];
    ASSERT_EQ(w.RaycastAll({10, 1, 0}, Vector3::Left, 100, two), 2);
    EXPECT_EQ(two[0].collider, capsules[2]);
    EXPECT_EQ(two[1].collider, capsules[1]);
    // Masks pick out single layers.
    ASSERT_EQ(w.RaycastAll({-10, 1, 0}, Vector3::Right, 100, hits, Layers::MonsterMonsterBullet), 2);
    EXPECT_EQ(hits[0].collider, capsules[1]);
}

TEST_F(SceneFixture, TriggersOnlyWhenAsked) {
    const ColliderId trigger = w.CreateCollider(ShapeDesc::Box({}, {2, 2, 2}), {{0, 1, -3}}, Vector3::One, 0, true);
    QueryHit hit;
    ASSERT_TRUE(w.Raycast({0, 1, -10}, Vector3::Forward, 100, &hit));
    EXPECT_EQ(hit.collider, capsules[1]);
    ASSERT_TRUE(w.Raycast({0, 1, -10}, Vector3::Forward, 100, &hit, Layers::AllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, trigger);
    w.SetQueriesHitTriggers(true);
    ASSERT_TRUE(w.Raycast({0, 1, -10}, Vector3::Forward, 100, &hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(w.Raycast({0, 1, -10}, Vector3::Forward, 100, &hit, Layers::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, capsules[1]);
    w.SetQueriesHitTriggers(false);

    std::vector<ColliderId> found;
    w.OverlapSphere({0, 1, -2}, 1.6f, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{ground, capsules[1]}));
    w.OverlapSphere({0, 1, -2}, 1.6f, found, Layers::AllLayers, QueryTriggers::Collide);
    EXPECT_EQ(found, (std::vector<ColliderId>{ground, capsules[1], trigger}));
    // Disabled colliders never answer.
    w.SetColliderEnabled(capsules[1], false);
    w.OverlapSphere({0, 1, -2}, 1.6f, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{ground}));
}

TEST_F(SceneFixture, OverlapInAscendingIdWithMasks) {
    std::vector<ColliderId> found;
    w.OverlapSphere({0, 1, 0}, 2.0f, found);
    EXPECT_EQ(found, (std::vector<ColliderId>{ground, capsules[0], capsules[1], capsules[2]}));
    w.OverlapSphere({0, 1, 0}, 2.0f, found, Layers::CharacterMonsterBullet);
    EXPECT_EQ(found, (std::vector<ColliderId>{capsules[0], capsules[1], capsules[2]}));
    ColliderId two[2];
    EXPECT_EQ(w.OverlapSphere({0, 1, 0}, 2.0f, std::span<ColliderId>(two)), 2);
    EXPECT_EQ(two[0], ground);
    EXPECT_EQ(two[1], capsules[0]);
    // Moved colliders answer at their new place at once.
    w.SetColliderPose(capsules[0], {{0, 0, 20}}, Vector3::One);
    w.OverlapSphere({0, 1, 0}, 2.0f, found, Layers::CharacterMonsterBullet);
    EXPECT_EQ(found, (std::vector<ColliderId>{capsules[1], capsules[2]}));
}

TEST_F(SceneFixture, SphereSweepNearest) {
    QueryHit hit;
    ASSERT_TRUE(w.SphereCast({0, 5, -2}, 0.3f, Vector3::Down, 10, &hit, Layers::ObstacleGround));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 4.7f, 1e-2f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-2f);
    // Down through the middle capsule: the capsule's cap comes first.
    ASSERT_TRUE(w.SphereCast({0, 5, 0}, 0.3f, Vector3::Down, 10, &hit));
    EXPECT_EQ(hit.collider, capsules[1]);
    EXPECT_NEAR(hit.distance, 2.7f, 1e-2f);
    // Starting inside the wall: the wall is not reported.
    EXPECT_FALSE(w.SphereCast({0, 2, 5}, 0.2f, Vector3::Forward, 10, &hit));
}

TEST(PhysicsWorld, BoxSweepKeepsTheNearestInOrder) {
    PhysicsWorld w;
    std::vector<ColliderId> targets;
    // Created far to near, so id order and distance order differ.
    for (int i = 7; i >= 1; --i)
        targets.insert(targets.begin(), w.CreateCollider(ShapeDesc::Box({}, {0.5f, 0.5f, 0.5f}), {{2.0f * i, 0, 0}}));
    QueryHit hits[5];
    ASSERT_EQ(w.BoxCastAll({0, 0, 0}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity, Vector3::Right, 200, hits), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hits[i].collider, targets[i]) << i;
        EXPECT_NEAR(hits[i].distance, 2.0f * (i + 1) - 0.45f, 2e-2f) << i;
    }
    // Equal distances order by collider id.
    PhysicsWorld w2;
    const ColliderId left = w2.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{5, 0, -1}});
    const ColliderId right = w2.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{5, 0, 1}});
    QueryHit pair[2];
    ASSERT_EQ(w2.BoxCastAll({0, 0, 0}, {1, 1, 1}, Quaternion::Identity, Vector3::Right, INFINITY, pair), 2);
    EXPECT_EQ(pair[0].collider, left);
    EXPECT_EQ(pair[1].collider, right);
}

TEST(PhysicsWorld, MeshHitOnceAndOneSided) {
    PhysicsWorld w;
    // Two quads facing -z (toward a viewer at negative z), at z = 1 and z = 2.
    auto mesh = std::make_shared<MeshData>();
    for (float z : {1.0f, 2.0f}) {
        const int base = static_cast<int>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const ColliderId id = w.CreateCollider(ShapeDesc::Mesh(mesh));
    ASSERT_NE(id, 0u);
    QueryHit hits[4];
    ASSERT_EQ(w.RaycastAll({0, 0, -5}, Vector3::Forward, 100, hits), 1);
    EXPECT_EQ(hits[0].collider, id);
    EXPECT_NEAR(hits[0].distance, 6.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
    // From behind, both quads show their backs.
    EXPECT_FALSE(w.Raycast({0, 0, 5}, Vector3::Back, 100, nullptr));
    EXPECT_FALSE(w.SphereCast({0, 0, 5}, 0.2f, Vector3::Back, 100, nullptr));
    EXPECT_TRUE(w.SphereCast({0, 0, -5}, 0.2f, Vector3::Forward, 100, nullptr));
    // Bad meshes are refused.
    auto broken = std::make_shared<MeshData>(*mesh);
    broken->indices.back() = 99;
    EXPECT_EQ(w.CreateCollider(ShapeDesc::Mesh(broken)), 0u);
    EXPECT_EQ(w.CreateCollider(ShapeDesc::Mesh(nullptr)), 0u);
}

// ---- bodies -------------------------------------------------------------------------

struct Crate {
    BodyId body;
    ColliderId collider;
};
Crate MakeBox(PhysicsWorld& w, const Vector3& at, float mass = 1.0f, const Vector3& size = {1, 1, 1}) {
    Crate c;
    c.body = w.CreateBody({at}, mass);
    c.collider = w.CreateCollider(ShapeDesc::Box({}, size), {at});
    w.AttachCollider(c.collider, c.body);
    return c;
}

TEST(PhysicsWorld, ImpulseAndVelocityChange) {
    PhysicsWorld w;
    const Crate c = MakeBox(w, {0, 5, 0}, 2.0f);
    w.SetUseGravity(c.body, false);
    w.AddForce(c.body, {4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(w.Velocity(c.body).x, 2.0f, 1e-5f);
    w.AddForce(c.body, {1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(w.Velocity(c.body).x, 3.0f, 1e-5f);
    // A force acts over the next step: dv = F / m * dt.
    w.AddForce(c.body, {0, 100, 0}, ForceMode::Force);
    w.Step(Dt);
    EXPECT_NEAR(w.Velocity(c.body).y, 100.0f / 2.0f * Dt, 1e-4f);
    w.AddForce(c.body, {0, 0, 10}, ForceMode::Acceleration);
    w.Step(Dt);
    EXPECT_NEAR(w.Velocity(c.body).z, 10.0f * Dt, 1e-4f);
    // Our drag: v *= 1 - dt * drag per step.
    w.SetDrag(c.body, 5.0f);
    const float before = w.Velocity(c.body).x;
    w.Step(Dt);
    EXPECT_NEAR(w.Velocity(c.body).x, before * (1.0f - Dt * 5.0f), 1e-4f);
    // Kinematic bodies ignore forces.
    w.SetKinematic(c.body, true);
    w.AddForce(c.body, {100, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(w.Velocity(c.body).x, 0.0f);
}

TEST(PhysicsWorld, ThrownBodyBouncesAndComesToRest) {
    PhysicsWorld w;
    MaterialDesc bouncy;
    bouncy.bounciness = 0.6f;
    const ColliderId ground = w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One,
                                               Layers::Ground);
    w.SetColliderMaterial(ground, bouncy);
    const BodyId ball = w.CreateBody({{0, 3, 0}});
    const ColliderId sphere = w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{0, 3, 0}});
    w.SetColliderMaterial(sphere, bouncy);
    w.AttachCollider(sphere, ball);
    w.AddForce(ball, {2, 3, 0}, ForceMode::Impulse);
    bool fell = false, bounced = false;
    int contacts = 0;
    for (int i = 0; i < 600; ++i) {
        w.Step(Dt);
        const float vy = w.Velocity(ball).y;
        if (vy < -1.0f) fell = true;
        if (fell && vy > 1.0f) bounced = true;
        for (const PhysicsEvent& e : w.Events())
            if (e.kind == PhysicsEventKind::ContactEnter) ++contacts;
    }
    EXPECT_TRUE(bounced);
    EXPECT_GE(contacts, 2);  // one per bounce
    EXPECT_LT(w.Velocity(ball).Magnitude(), 0.05f);
    EXPECT_NEAR(w.BodyPose(ball).position.y, 0.5f, 0.03f);
    EXPECT_GT(w.BodyPose(ball).position.x, 0.5f);
}

TEST(PhysicsWorld, ExplosionFallsOffWithDistance) {
    PhysicsWorld w;
    BodyId bodies[3];
    const float distances[3] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        bodies[i] = MakeBox(w, {distances[i], 0, 0}, 1.0f, {0.2f, 0.2f, 0.2f}).body;
        w.SetUseGravity(bodies[i], false);
        w.AddExplosionForce(bodies[i], 10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
    }
    EXPECT_NEAR(w.Velocity(bodies[0]).x, 7.5f, 1e-4f);
    EXPECT_NEAR(w.Velocity(bodies[1]).x, 2.5f, 1e-4f);
    EXPECT_EQ(w.Velocity(bodies[2]).Magnitude(), 0.0f);
    // The upward modifier lowers the centre, so the push tilts up.
    const BodyId lifted = MakeBox(w, {0, 0, 2}, 1.0f, {0.2f, 0.2f, 0.2f}).body;
    w.SetUseGravity(lifted, false);
    w.AddExplosionForce(lifted, 10.0f, {0, 0, 0}, 4.0f, 2.0f, ForceMode::VelocityChange);
    const Vector3 v = w.Velocity(lifted);
    EXPECT_NEAR(v.y, v.z, 1e-4f);
    EXPECT_NEAR(v.Magnitude(), 5.0f, 1e-4f);
}

TEST(PhysicsWorld, GravityOffFreezeAndSleep) {
    PhysicsWorld w;
    const Crate c = MakeBox(w, {0, 5, 0});
    w.SetUseGravity(c.body, false);
    for (int i = 0; i < 10; ++i) w.Step(Dt);
    EXPECT_FLOAT_EQ(w.BodyPose(c.body).position.y, 5.0f);
    w.SetUseGravity(c.body, true);
    w.Step(Dt);
    EXPECT_LT(w.BodyPose(c.body).position.y, 5.0f);
    w.SetFreezeRotation(c.body, true, true, true);
    w.AddTorque(c.body, {0, 10, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(w.AngularVelocity(c.body).y, 0.0f);
    w.SetFreezeRotation(c.body, false, false, false);
    w.AddTorque(c.body, {0, 10, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(w.AngularVelocity(c.body).y, 10.0f, 1e-4f);
    w.Sleep(c.body);
    EXPECT_TRUE(w.IsSleeping(c.body));
    w.WakeUp(c.body);
    EXPECT_FALSE(w.IsSleeping(c.body));
}

TEST(PhysicsWorld, LayerMatrixAndIgnoredPairsLetBodiesThrough) {
    PhysicsWorld w;
    const ColliderId ground = w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One,
                                               Layers::Ground);
    const Crate kept = MakeBox(w, {-3, 2, 0});
    const Crate ignored = MakeBox(w, {0, 2, 0});
    const Crate otherLayer = MakeBox(w, {3, 2, 0});
    w.IgnoreCollision(ignored.collider, ground);
    w.SetColliderLayer(otherLayer.collider, Layers::DropItem);
    w.SetLayerCollision(Layers::DropItem, Layers::Ground, false);
    for (int i = 0; i < 100; ++i) w.Step(Dt);
    EXPECT_NEAR(w.BodyPose(kept.body).position.y, 0.5f, 0.05f);
    EXPECT_LT(w.BodyPose(ignored.body).position.y, -5.0f);
    EXPECT_LT(w.BodyPose(otherLayer.body).position.y, -5.0f);
    // Queries still see the ground regardless of the matrix.
    EXPECT_TRUE(w.Raycast({3, 5, 0}, Vector3::Down, 10, nullptr, Layers::GroundOnly));
}

TEST(PhysicsWorld, CompoundBodyReportsItsOwnColliders) {
    PhysicsWorld w;
    const BodyId body = w.CreateBody({{0, 5, 0}});
    const ColliderId lower = w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{0, 5, 0}}, Vector3::One,
                                              Layers::Monster);
    const ColliderId upper = w.CreateCollider(ShapeDesc::Sphere({0, 1, 0}, 0.5f), {{0, 5, 0}}, Vector3::One,
                                              Layers::Entity);
    w.AttachCollider(lower, body);
    w.AttachCollider(upper, body);
    w.SetUseGravity(body, false);
    QueryHit hit;
    ASSERT_TRUE(w.Raycast({0, 20, 0}, Vector3::Down, 100, &hit));
    EXPECT_EQ(hit.collider, upper);
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
    ASSERT_TRUE(w.Raycast({0, 20, 0}, Vector3::Down, 100, &hit, Layers::Bit(Layers::Monster)));
    EXPECT_EQ(hit.collider, lower);
    // The body moves, its colliders' query objects follow.
    w.SetVelocity(body, {0, 0, 10});
    for (int i = 0; i < 10; ++i) w.Step(Dt);
    ASSERT_TRUE(w.Raycast({0, 20, 2}, Vector3::Down, 100, &hit));
    EXPECT_EQ(hit.collider, upper);
    EXPECT_FALSE(w.Raycast({0, 20, 0}, Vector3::Down, 100, &hit));
    EXPECT_EQ(w.BodyColliders(body), (std::vector<ColliderId>{lower, upper}));
}

// ---- bone compounds -----------------------------------------------------------------

// A unit as the fight has it: a kinematic body with a torso box and a hand sphere on
// bones, moved by the animation through their objects' poses.
struct Unit {
    BodyId body;
    ColliderId torso, hand;
};
Unit MakeUnit(PhysicsWorld& w) {
    Unit u;
    u.body = w.CreateBody({});
    w.SetKinematic(u.body, true);
    u.torso = w.CreateCollider(ShapeDesc::Box({}, {1, 2, 1}), {{0, 1, 0}}, Vector3::One, Layers::Monster);
    u.hand = w.CreateCollider(ShapeDesc::Sphere({}, 0.5f), {{1, 1, 0}}, Vector3::One, Layers::Monster);
    w.AttachCollider(u.torso, u.body);
    w.AttachCollider(u.hand, u.body);
    return u;
}

// The height a ball dropped over (x, z) from 10 m up ends at after two seconds.
float DropBall(PhysicsWorld& w, float x, float z = 0) {
    const BodyId ball = w.CreateBody({{x, 10, z}});
    const ColliderId shape = w.CreateCollider(ShapeDesc::Sphere({}, 0.25f), {{x, 10, z}});
    w.AttachCollider(shape, ball);
    for (int i = 0; i < 100; ++i) w.Step(Dt);
    const float y = w.BodyPose(ball).position.y;
    w.DestroyBody(ball);
    w.DestroyCollider(shape);
    return y;
}

// A bone moved far outside the compound's old bounds is where queries and the
// simulation look for it at once: no step in between for queries, and the body's
// bounds grow with it (a ball dropped there lands on the hand).
TEST(PhysicsWorld, AMovedBoneIsFoundAtItsNewPlace) {
    PhysicsWorld w;
    const Unit u = MakeUnit(w);
    QueryHit hit;
    ASSERT_TRUE(w.Raycast({1, 5, 0}, Vector3::Down, 10, &hit));
    EXPECT_EQ(hit.collider, u.hand);
    const uint64_t stamp = w.QueryStamp(Layers::Bit(Layers::Monster));
    w.SetColliderPose(u.hand, {{4, 1, 0}}, Vector3::One);
    EXPECT_NE(w.QueryStamp(Layers::Bit(Layers::Monster)), stamp);
    ASSERT_TRUE(w.Raycast({4, 5, 0}, Vector3::Down, 10, &hit));
    EXPECT_EQ(hit.collider, u.hand);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_FALSE(w.Raycast({1, 5, 0}, Vector3::Down, 10, &hit));
    EXPECT_NEAR(DropBall(w, 4), 1.75f, 0.05f);
    // The whole unit moves on with its body: the bone keeps its new place in it.
    w.SetBodyPose(u.body, {{0, 0, 3}});
    ASSERT_TRUE(w.Raycast({4, 5, 3}, Vector3::Down, 10, &hit));
    EXPECT_EQ(hit.collider, u.hand);
    EXPECT_LT(DropBall(w, 4), 0.0f) << "the old place, left behind";
    EXPECT_NEAR(DropBall(w, 4, 3), 1.75f, 0.05f);
    // The unit and the bone moved in one go: the bone is where it was put, not where the
    // unit's move alone would carry it.
    w.SetBodyPose(u.body, {{0, 0, 6}});
    w.SetColliderPose(u.hand, {{-4, 1, 6}}, Vector3::One);
    ASSERT_TRUE(w.Raycast({-4, 5, 6}, Vector3::Down, 10, &hit));
    EXPECT_EQ(hit.collider, u.hand);
    EXPECT_FALSE(w.Raycast({4, 5, 6}, Vector3::Down, 10, &hit));
    EXPECT_NEAR(DropBall(w, -4, 6), 1.75f, 0.05f);
}

// A bone's scale makes a new shape only when it really changes: rounding wobble keeps
// the shape built, a drift past the tolerance or a real change builds the new one, and
// the simulation collides with what the queries see.
TEST(PhysicsWorld, ABoneShapeFollowsRealScaleChangesOnly) {
    const struct {
        const char* what;
        std::vector<Vector3> scales;  // pushed one after the other, each flushed
        float radius;
    } cases[] = {
        {"wobble", {{1.00001f, 0.99999f, 1.00002f}, {0.99998f, 1.00001f, 1}}, 0.5f},
        {"a drift past the tolerance", {{1.00006f, 1.00006f, 1.00006f}, {1.00012f, 1.00012f, 1.00012f}}, 0.50006f},
        {"grown", {{2, 2, 2}}, 1.0f},
        {"grown, then back", {{2, 2, 2}, {1, 1, 1}}, 0.5f},
        {"mirrored", {{-1, 1, 1}}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        const Unit u = MakeUnit(w);
        for (const Vector3& s : c.scales) {
            w.SetColliderPose(u.hand, {{4, 1, 0}}, s);
            w.Sync();
        }
        EXPECT_NEAR(w.ColliderScaledRadius(u.hand), c.radius, 1e-6f);
        QueryHit hit;
        ASSERT_TRUE(w.Raycast({4, 5, 0}, Vector3::Down, 10, &hit));
        EXPECT_NEAR(hit.point.y, 1.0f + c.radius, 1e-3f);
        EXPECT_NEAR(DropBall(w, 4), 1.25f + c.radius, 0.05f);
    }
}

// A switched-off bone leaves queries and the simulation, wherever it is moved meanwhile,
// and is back at its new place once switched on; a switched-off zone ends its overlaps.
TEST(PhysicsWorld, ASwitchedOffBoneIsNeverHitAndComesBack) {
    PhysicsWorld w;
    const Unit u = MakeUnit(w);
    std::vector<ColliderId> near;
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "its object inactive" : "disabled");
        auto switchTo = [&](bool on) {
            if (active) w.SetColliderActive(u.hand, on);
            else w.SetColliderEnabled(u.hand, on);
        };
        switchTo(false);
        EXPECT_FALSE(w.Raycast({1, 5, 0}, Vector3::Down, 10, nullptr));
        EXPECT_FALSE(w.SphereCast({1, 5, 0}, 0.1f, Vector3::Down, 10, nullptr));
        w.OverlapSphere({1, 1, 0}, 0.2f, near);
        EXPECT_TRUE(near.empty());
        EXPECT_LT(DropBall(w, 1), 0.0f) << "falls through";
        w.SetColliderPose(u.hand, {{-3, 1, 0}}, Vector3::One);
        switchTo(true);
        QueryHit hit;
        ASSERT_TRUE(w.Raycast({-3, 5, 0}, Vector3::Down, 10, &hit));
        EXPECT_EQ(hit.collider, u.hand);
        w.OverlapSphere({-3, 1, 0}, 0.2f, near);
        EXPECT_EQ(near, std::vector<ColliderId>{u.hand});
        EXPECT_NEAR(DropBall(w, -3), 1.75f, 0.05f);
        EXPECT_FALSE(w.Raycast({1, 5, 0}, Vector3::Down, 10, nullptr));
        w.SetColliderPose(u.hand, {{1, 1, 0}}, Vector3::One);
    }
    // A static zone the unit stands in, switched off and on: an exit, then an enter.
    const ColliderId zone = w.CreateCollider(ShapeDesc::Box({}, {4, 4, 4}), {}, Vector3::One, 0, true);
    w.Step(Dt);
    ASSERT_FALSE(w.Events().empty());
    for (const bool on : {false, true}) {
        w.SetColliderEnabled(zone, on);
        w.Step(Dt);
        ASSERT_EQ(w.Events().size(), 2u) << "torso and hand";
        for (const PhysicsEvent& e : w.Events())
            EXPECT_EQ(e.kind, on ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::TriggerExit);
    }
}

// A unit standing still by a small zone inside its bounds but clear of its shapes (so the
// pair is there already): whatever of the two is placed, reshaped or moved in place, the
// next step tells the overlap; while nothing moves, the pair's state stands (no exit and
// enter again), and it ends once the hand moves out.
TEST(PhysicsWorld, AStillPairKeepsItsStateUntilEitherSideChanges) {
    const struct {
        const char* what;
        std::function<void(PhysicsWorld&, const Unit&, ColliderId)> change;
    } cases[] = {
        {"the zone placed",
         [](PhysicsWorld& w, const Unit&, ColliderId zone) {
             w.SetColliderPose(zone, {{1.2f, 1.2f, 0}}, Vector3::One);
         }},
        {"the zone scaled",
         [](PhysicsWorld& w, const Unit&, ColliderId zone) {
             w.SetColliderPose(zone, {{1.4f, 1.9f, 0}}, {10, 10, 10});
         }},
        {"the zone reshaped",
         [](PhysicsWorld& w, const Unit&, ColliderId zone) {
             w.SetColliderShape(zone, ShapeDesc::Box({}, {1, 1, 1}));
         }},
        {"the hand moved in the unit",
         [](PhysicsWorld& w, const Unit& u, ColliderId) {
             w.SetColliderPose(u.hand, {{1.4f, 1.9f, 0}}, Vector3::One);
         }},
        {"the unit moved",
         [](PhysicsWorld& w, const Unit& u, ColliderId) {
             w.SetBodyPose(u.body, {{0.2f, 0.6f, 0}});
             w.SetColliderPose(u.torso, {{0.2f, 1.6f, 0}}, Vector3::One);
             w.SetColliderPose(u.hand, {{1.2f, 1.6f, 0}}, Vector3::One);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        const Unit u = MakeUnit(w);
        const ColliderId zone = w.CreateCollider(ShapeDesc::Box({}, {0.1f, 0.1f, 0.1f}), {{1.4f, 1.9f, 0}},
                                                 Vector3::One, 0, true);
        for (int i = 0; i < 3; ++i) w.Step(Dt);
        EXPECT_TRUE(w.Events().empty());
        c.change(w, u, zone);
        w.Step(Dt);
        ASSERT_EQ(w.Events().size(), 1u);
        EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerEnter);
        EXPECT_EQ(w.Events()[0].a, u.hand);
        EXPECT_EQ(w.Events()[0].b, zone);
        for (int i = 0; i < 3; ++i) {
            w.Step(Dt);
            EXPECT_TRUE(w.Events().empty());
        }
        w.SetColliderPose(u.hand, {{-5, 1, 0}}, Vector3::One);
        w.Step(Dt);
        ASSERT_EQ(w.Events().size(), 1u);
        EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerExit);
    }
}

// A unit standing still in a zone: whatever takes the pair away and gives it back without
// moving anything (the body out of the simulation and in, a layer that stops colliding,
// an ignored pair) ends both overlaps and starts them again.
TEST(PhysicsWorld, AStillOverlapEndsAndStartsAgainWhenThePairChanges) {
    const struct {
        const char* what;
        std::function<void(PhysicsWorld&, const Unit&, ColliderId, bool)> set;
    } cases[] = {
        {"the body out and in",
         [](PhysicsWorld& w, const Unit& u, ColliderId, bool on) { w.SetBodyActive(u.body, on); }},
        {"the zone's layer", [](PhysicsWorld& w, const Unit&, ColliderId zone,
                                bool on) { w.SetColliderLayer(zone, on ? Layers::Default : Layers::Ui); }},
        {"pairs ignored",
         [](PhysicsWorld& w, const Unit& u, ColliderId zone, bool on) {
             w.IgnoreCollision(zone, u.torso, !on);
             w.IgnoreCollision(zone, u.hand, !on);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        w.SetLayerCollision(Layers::Ui, Layers::Monster, false);
        const Unit u = MakeUnit(w);
        const ColliderId zone = w.CreateCollider(ShapeDesc::Box({}, {4, 4, 4}), {}, Vector3::One, 0, true);
        w.Step(Dt);
        ASSERT_EQ(w.Events().size(), 2u);
        for (const bool on : {false, true, false, true}) {
            c.set(w, u, zone, on);
            w.Step(Dt);
            ASSERT_EQ(w.Events().size(), 2u) << "torso and hand";
            for (const PhysicsEvent& e : w.Events())
                EXPECT_EQ(e.kind, on ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::TriggerExit);
            w.Step(Dt);
            EXPECT_TRUE(w.Events().empty());
        }
    }
}

// A query finds colliders where they were last placed, whatever queries on other layers ran
// in between and whatever layer they moved to meanwhile: a unit walked (body and bones),
// then a bone moved by itself and put on another layer.
TEST(PhysicsWorld, QueriesSeeMovesMadeBetweenQueriesOnOtherLayers) {
    PhysicsWorld w;
    const ColliderId ground = w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One,
                                               Layers::Ground);
    const Unit u = MakeUnit(w);  // torso at (0, 1, 0), hand at (1, 1, 0)
    const int32_t monsters = 1 << Layers::Monster, obstacles = 1 << Layers::Obstacle;
    auto hitAt = [&](float x, int32_t mask) {
        QueryHit hit;
        return w.Raycast({x, 10, 0}, Vector3::Down, 20, &hit, mask) ? hit.collider : 0u;
    };
    ASSERT_EQ(hitAt(1, monsters), u.hand);
    w.SetBodyPose(u.body, {{5, 0, 0}});
    w.SetColliderPose(u.torso, {{5, 1, 0}}, Vector3::One);
    w.SetColliderPose(u.hand, {{6, 1, 0}}, Vector3::One);
    EXPECT_EQ(hitAt(6, Layers::GroundOnly), ground);
    EXPECT_EQ(hitAt(6, monsters), u.hand);
    EXPECT_EQ(hitAt(1, monsters), 0u);
    w.SetColliderPose(u.hand, {{8, 1, 0}}, Vector3::One);
    EXPECT_EQ(hitAt(8, Layers::GroundOnly), ground);
    w.SetColliderLayer(u.hand, Layers::Obstacle);
    EXPECT_EQ(hitAt(8, obstacles), u.hand);
    EXPECT_EQ(hitAt(6, obstacles), 0u);
    std::vector<ColliderId> near;
    w.OverlapSphere({5, 1, 0}, 0.2f, near, monsters);
    EXPECT_EQ(near, std::vector<ColliderId>{u.torso});
}

// ---- events -------------------------------------------------------------------------

struct EventLog {
    std::vector<PhysicsEvent> all;
    void Take(const PhysicsWorld& w) { all.insert(all.end(), w.Events().begin(), w.Events().end()); }
};

TEST(PhysicsWorld, KinematicCapsuleThroughStaticTrigger) {
    PhysicsWorld w;
    const ColliderId zone = w.CreateCollider(ShapeDesc::Box({}, {2, 2, 2}), {{0, 1, 0}}, Vector3::One, 0, true);
    const BodyId body = w.CreateBody({{-5, 0, 0}});
    w.SetKinematic(body, true);
    const ColliderId capsule = w.CreateCollider(ShapeDesc::Capsule({0, 1, 0}, 0.5f, 2.0f), {{-5, 0, 0}});
    w.AttachCollider(capsule, body);
    EventLog log;
    for (int i = 0; i <= 100; ++i) {
        w.SetBodyPose(body, {{-5.0f + 0.1f * i, 0, 0}});
        w.Step(Dt);
        log.Take(w);
    }
    ASSERT_EQ(log.all.size(), 2u);
    EXPECT_EQ(log.all[0].kind, PhysicsEventKind::TriggerEnter);
    EXPECT_EQ(log.all[1].kind, PhysicsEventKind::TriggerExit);
    for (const PhysicsEvent& e : log.all) {
        EXPECT_EQ(e.a, zone);
        EXPECT_EQ(e.b, capsule);
    }
    // Two static colliders never report, trigger or not.
    const ColliderId lone = w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{0, 1, 0}});
    w.Step(Dt);
    EXPECT_TRUE(w.Events().empty());
    (void)lone;
}

// A kinematic body placed where it spawns, before its first step in the world (new, or
// back from its pool), arrives there: it does not sweep in at the speed of the jump and
// fling what stands at the spot. Once it has stepped, its moves carry their speed again.
TEST(PhysicsWorld, AKinematicBodyPlacedBeforeItsFirstStepArrivesWithoutSpeed) {
    for (const bool fromPool : {false, true}) {
        SCOPED_TRACE(fromPool ? "back from its pool" : "new");
        PhysicsWorld w;
        const BodyId standing = w.CreateBody({{10, 0, 0}});
        w.SetUseGravity(standing, false);
        w.AttachCollider(w.CreateCollider(ShapeDesc::Sphere({}, 0.5f), {{10, 0, 0}}), standing);
        const BodyId spawned = w.CreateBody({{0, 0, 0}});
        w.SetKinematic(spawned, true);
        w.AttachCollider(w.CreateCollider(ShapeDesc::Sphere({}, 0.5f), {{0, 0, 0}}), spawned);
        if (fromPool) {
            w.Step(Dt);
            w.SetBodyActive(spawned, false);
            w.Step(Dt);
            w.SetBodyActive(spawned, true);
        }
        w.SetBodyPose(spawned, {{9.4f, 0, 0}});
        for (int i = 0; i < 10; ++i) w.Step(Dt);
        EXPECT_LT(w.BodyPose(standing).position.x, 12.0f) << "pushed aside, not flung";
    }
}

// A shot's sensor (a small sphere on a kinematic body) slid along x past each kind of
// target: it enters where the shapes meet, not where their bounds do, and leaves where
// they part; a target it ends up inside stays entered. An edge is passed diagonally, so
// the bounds overlap well before the shapes. Boxes' edges and hulls' faces are rounded
// by their collision margins (a few centimetres), as in the simulation.
TEST(PhysicsWorld, ATriggerEntersWhereTheShapesMeet) {
    auto quad = std::make_shared<MeshData>();  // a wall in the x = 0 plane, both sides
    quad->vertices = {{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}};
    quad->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    auto cube = std::make_shared<MeshData>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) cube->vertices.push_back({x, y, z});
    const float r = 0.25f;
    const float edge = std::sqrt(r * r - 2 * 0.1f * 0.1f);  // past the edge's end, to the corner
    const struct {
        const char* what;
        ShapeDesc shape;
        Vector3 from;         // the sensor's start; it moves by +x
        float enterX, exitX;  // where its centre enters and leaves (exitX past the end: never)
        float tolerance;      // the margins' share
        bool sensorIsSolid;   // the target is the trigger, the sensor an ordinary collider
    } cases[] = {
        {"a box face on", ShapeDesc::Box({}, {1, 1, 1}), {-2, 0, 0}, -0.5f - r, 0.5f + r, 0.015f, false},
        {"a box's edge", ShapeDesc::Box({}, {1, 1, 1}), {-2, 0.6f, 0.6f}, -0.5f - edge, 0.5f + edge, 0.05f, false},
        {"a sphere",
         ShapeDesc::Sphere({}, 0.5f),
         {-2, 0.5f, 0},
         -std::sqrt(0.3125f),
         std::sqrt(0.3125f),
         0.015f,
         false},
        {"a capsule", ShapeDesc::Capsule({}, 0.5f, 3.0f), {-2, 0, 0}, -0.75f, 0.75f, 0.015f, false},
        {"a convex mesh", ShapeDesc::Mesh(cube, true), {-2, 0, 0}, -0.5f - r, 0.5f + r, 0.025f, false},
        {"a triangle wall", ShapeDesc::Mesh(quad), {-2, 0, 0}, -r, r, 0.015f, false},
        {"a big box it stays inside", ShapeDesc::Box({}, {10, 10, 10}), {-1, 0, 0}, -1.0f, 99.0f, 0.015f, false},
        {"a zone around a solid sensor", ShapeDesc::Box({}, {1, 1, 1}), {-2, 0, 0}, -0.5f - r, 0.5f + r, 0.015f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsWorld w;
        const ColliderId target = w.CreateCollider(c.shape, {}, Vector3::One, 0, c.sensorIsSolid);
        ASSERT_NE(target, 0u);
        const BodyId shot = w.CreateBody({c.from});
        w.SetKinematic(shot, true);
        const ColliderId sensor = w.CreateCollider(ShapeDesc::Sphere({}, r), {c.from}, Vector3::One, 0,
                                                   !c.sensorIsSolid);
        w.AttachCollider(sensor, shot);
        float enteredAt = NAN, leftAt = NAN;
        int events = 0;
        const float stepX = 0.01f;
        for (float x = c.from.x; x <= 2.0f; x += stepX) {
            w.SetBodyPose(shot, {{x, c.from.y, c.from.z}});
            w.Step(Dt);
            for (const PhysicsEvent& e : w.Events()) {
                ++events;
                EXPECT_EQ(std::min(e.a, e.b), std::min(target, sensor));
                EXPECT_EQ(std::max(e.a, e.b), std::max(target, sensor));
                (e.kind == PhysicsEventKind::TriggerEnter ? enteredAt : leftAt) = x;
            }
        }
        const bool staysIn = c.exitX > 2.0f;
        EXPECT_EQ(events, staysIn ? 1 : 2);
        EXPECT_NEAR(enteredAt, c.enterX, c.tolerance);
        if (staysIn) EXPECT_TRUE(std::isnan(leftAt));
        else EXPECT_NEAR(leftAt, c.exitX, c.tolerance);
    }
}

TEST(PhysicsWorld, ExitsBeforeEntersInIdOrder) {
    PhysicsWorld w;
    const ColliderId zoneA = w.CreateCollider(ShapeDesc::Box({}, {2, 2, 2}), {{0, 0, 0}}, Vector3::One, 0, true);
    const ColliderId zoneB = w.CreateCollider(ShapeDesc::Box({}, {2, 2, 2}), {{10, 0, 0}}, Vector3::One, 0, true);
    BodyId bodies[2];
    ColliderId spheres[2];
    for (int i = 0; i < 2; ++i) {
        bodies[i] = w.CreateBody({{0, 0, 0}});
        w.SetKinematic(bodies[i], true);
        spheres[i] = w.CreateCollider(ShapeDesc::Sphere({}, 0.3f), {{0, 0, 0}});
        w.AttachCollider(spheres[i], bodies[i]);
    }
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 2u);
    EXPECT_EQ(w.Events()[0].b, spheres[0]);
    EXPECT_EQ(w.Events()[1].b, spheres[1]);
    // Both jump to zone B in one step: two exits (A), then two enters (B).
    w.SetBodyPose(bodies[1], {{10, 0, 0}});
    w.SetBodyPose(bodies[0], {{10, 0, 0}});
    w.Step(Dt);
    const auto& e = w.Events();
    ASSERT_EQ(e.size(), 4u);
    const PhysicsEventKind kinds[4] = {PhysicsEventKind::TriggerExit, PhysicsEventKind::TriggerExit,
                                       PhysicsEventKind::TriggerEnter, PhysicsEventKind::TriggerEnter};
    const ColliderId zones[4] = {zoneA, zoneA, zoneB, zoneB};
    const ColliderId others[4] = {spheres[0], spheres[1], spheres[0], spheres[1]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].kind, kinds[i]) << i;
        EXPECT_EQ(e[i].a, zones[i]) << i;
        EXPECT_EQ(e[i].b, others[i]) << i;
    }
}

TEST(PhysicsWorld, TriggerToggledWhileOverlapping) {
    PhysicsWorld w;
    const ColliderId zone = w.CreateCollider(ShapeDesc::Box({}, {2, 2, 2}), {{0, 0, 0}}, Vector3::One, 0, true);
    const BodyId body = w.CreateBody({{0, 0, 0}});
    w.SetKinematic(body, true);
    const ColliderId sphere = w.CreateCollider(ShapeDesc::Sphere({}, 0.3f), {{0, 0, 0}});
    w.AttachCollider(sphere, body);
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerEnter);
    // No longer a trigger: the pair is filtered again and the overlap ends
    // (kinematic against static makes no contact).
    w.SetColliderTrigger(zone, false);
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerExit);
    w.Step(Dt);
    EXPECT_TRUE(w.Events().empty());
    w.SetColliderTrigger(zone, true);
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerEnter);
    // Disabling the body's collider ends the overlap too.
    w.SetColliderEnabled(sphere, false);
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 1u);
    EXPECT_EQ(w.Events()[0].kind, PhysicsEventKind::TriggerExit);
    // A destroyed collider leaves silently.
    w.SetColliderEnabled(sphere, true);
    w.Step(Dt);
    ASSERT_EQ(w.Events().size(), 1u);
    w.DestroyCollider(sphere);
    w.Step(Dt);
    EXPECT_TRUE(w.Events().empty());
}

TEST(PhysicsWorld, ContactEnterOnceWithPoints) {
    PhysicsWorld w;
    const ColliderId ground = w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One,
                                               Layers::Ground);
    const Crate crate = MakeBox(w, {0, 1, 0});
    EventLog log;
    for (int i = 0; i < 100; ++i) {
        w.Step(Dt);
        log.Take(w);
    }
    ASSERT_EQ(log.all.size(), 1u);
    const PhysicsEvent& e = log.all[0];
    EXPECT_EQ(e.kind, PhysicsEventKind::ContactEnter);
    EXPECT_EQ(e.a, ground);
    EXPECT_EQ(e.b, crate.collider);
    ASSERT_FALSE(e.contacts.empty());
    for (const ContactPair& p : e.contacts) {
        EXPECT_NEAR(p.normalOnB.y, -1.0f, 1e-3f);  // the crate's bottom faces down, toward the ground
        EXPECT_NEAR(p.pointOnA.y, 0.0f, 0.02f);
    }
    EXPECT_NEAR(w.BodyPose(crate.body).position.y, 0.5f, 0.02f);
}

// Taken events leave the world's list empty, and the contact lists they hand back serve
// later enters without keeping a point of the earlier pair.
TEST(PhysicsWorld, TakenEventsGiveTheirRoomToLaterContacts) {
    PhysicsWorld w;
    w.CreateCollider(ShapeDesc::Box({}, {40, 1, 40}), {{0, -0.5f, 0}}, Vector3::One, Layers::Ground);
    // Lands first, and far from the others, so its points are easy to tell apart.
    const Crate first = MakeBox(w, {-6, 0.6f, 0});
    const Crate later[] = {MakeBox(w, {3, 4, 0}), MakeBox(w, {6, 8, 0})};
    std::vector<PhysicsEvent> taken;
    std::vector<PhysicsEvent> enters;
    for (int i = 0; i < 200; ++i) {
        w.Step(Dt);
        w.TakeEvents(taken);
        EXPECT_TRUE(w.Events().empty());
        for (const PhysicsEvent& e : taken)
            if (e.kind == PhysicsEventKind::ContactEnter) enters.push_back(e);
    }
    ASSERT_EQ(enters.size(), 3u);
    const Crate* order[] = {&first, &later[0], &later[1]};
    const float xs[] = {-6, 3, 6};
    for (size_t i = 0; i < enters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enters[i].b, order[i]->collider);
        ASSERT_FALSE(enters[i].contacts.empty());
        EXPECT_LE(enters[i].contacts.size(), 4u);
        for (const ContactPair& p : enters[i].contacts) EXPECT_NEAR(p.pointOnA.x, xs[i], 0.6f);
    }
}

TEST(PhysicsWorld, FrictionCombineModes) {
    EXPECT_FLOAT_EQ(CombineValues(0.2f, CombineMode::Average, 0.6f, CombineMode::Average), 0.4f);
    EXPECT_FLOAT_EQ(CombineValues(0.2f, CombineMode::Average, 0.6f, CombineMode::Minimum), 0.2f);
    EXPECT_FLOAT_EQ(CombineValues(0.25f, CombineMode::Multiply, 0.6f, CombineMode::Minimum), 0.15f);
    EXPECT_FLOAT_EQ(CombineValues(0.25f, CombineMode::Multiply, 1.0f, CombineMode::Maximum), 1.0f);
    // A slippy crate slides further than a rough one given the same push.
    PhysicsWorld w;
    w.CreateCollider(ShapeDesc::Box({}, {100, 1, 100}), {{0, -0.5f, 0}});
    const Crate rough = MakeBox(w, {0, 0.5f, -3});
    const Crate slippy = MakeBox(w, {0, 0.5f, 3});
    MaterialDesc maxFriction{1.0f, 1.0f, 0.0f, CombineMode::Maximum, CombineMode::Average};
    MaterialDesc noFriction{0.0f, 0.0f, 0.0f, CombineMode::Minimum, CombineMode::Average};
    w.SetColliderMaterial(rough.collider, maxFriction);
    w.SetColliderMaterial(slippy.collider, noFriction);
    for (int i = 0; i < 10; ++i) w.Step(Dt);
    w.SetVelocity(rough.body, {5, 0, 0});
    w.SetVelocity(slippy.body, {5, 0, 0});
    for (int i = 0; i < 50; ++i) w.Step(Dt);
    EXPECT_LT(w.BodyPose(rough.body).position.x, 2.0f);
    EXPECT_GT(w.BodyPose(slippy.body).position.x, 4.5f);
}

TEST(PhysicsWorld, JointHoldsBodiesTogether) {
    PhysicsWorld w;
    const Crate top = MakeBox(w, {0, 5, 0}, 1.0f, {0.4f, 0.4f, 0.4f});
    const Crate hanging = MakeBox(w, {0, 4, 0}, 1.0f, {0.4f, 0.4f, 0.4f});
    w.SetKinematic(top.body, true);
    JointDesc d;
    d.body = hanging.body;
    d.connectedBody = top.body;
    d.anchor = {0, 0.5f, 0};
    const JointId joint = w.CreateJoint(d);
    ASSERT_NE(joint, 0u);
    for (int i = 0; i < 100; ++i) w.Step(Dt);
    EXPECT_NEAR(w.BodyPose(hanging.body).position.y, 4.0f, 0.1f);
    w.DestroyJoint(joint);
    for (int i = 0; i < 20; ++i) w.Step(Dt);
    EXPECT_LT(w.BodyPose(hanging.body).position.y, 3.5f);
    EXPECT_FALSE(w.IsJoint(joint));
}

TEST(PhysicsWorld, BadInputIsDropped) {
    LogCapture capture;
    PhysicsWorld w;
    EXPECT_EQ(w.CreateCollider(ShapeDesc::Box({}, {NAN, 1, 1})), 0u);
    EXPECT_EQ(w.CreateBody({{INFINITY, 0, 0}}), 0u);
    const ColliderId c = w.CreateCollider(ShapeDesc::Sphere({}, 1));
    w.SetColliderPose(c, {{NAN, 0, 0}}, Vector3::One);
    QueryHit hit;
    EXPECT_TRUE(w.Raycast({0, 5, 0}, Vector3::Down, 10, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    w.SetColliderLayer(999, 3);      // unknown id: logged
    w.AddForce(12345, Vector3::Up);  // unknown id: logged
    w.Step(NAN);
    EXPECT_TRUE(w.Events().empty());
    EXPECT_GE(capture.Count(LogType::Error), 4u);
}

}  // namespace
}  // namespace engine
