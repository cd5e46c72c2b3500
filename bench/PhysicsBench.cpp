// bench-libs: engine_physics PkgConfig::BULLET
// Ray casts and sphere overlaps through our world against Bullet's own calls on
// the same Bullet world: what our filtering, containment and ordering cost.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::ColliderId;
using engine::PhysicsWorld;
using engine::QueryHit;
using engine::ShapeDesc;
using engine::Vector3;

// A ground, a grid of crates and capsules, a few walls: a small level.
struct Level {
    PhysicsWorld world;
    Level() {
        // Reaches 100 to each side of the origin, with its top at y = 0.
        world.CreateCollider(ShapeDesc::Box({}, {200, 1, 200}), {{0, -0.5f, 0}}, Vector3::One, engine::Layers::Ground);
        // 20 x 20 shapes, 4 apart, from -40 to 36 on both axes.
        for (int x = -10; x < 10; ++x)
            for (int z = -10; z < 10; ++z) {
                const Vector3 at{x * 4.0f, 0, z * 4.0f};
                // A checkerboard: crates where x + z is even, capsules elsewhere. Negative sums
                // work too: -10 + -9 = -19 leaves -1, which is not 0, so a capsule. Both shapes
                // are raised by half their height to stand on the ground.
                if ((x + z) % 2 == 0)
                    world.CreateCollider(ShapeDesc::Box({0, 0.5f, 0}, {1, 1, 1}), {at}, Vector3::One,
                                         engine::Layers::Obstacle);
                else
                    world.CreateCollider(ShapeDesc::Capsule({0, 1, 0}, 0.5f, 2), {at}, Vector3::One,
                                         engine::Layers::Monster);
            }
        // Walls 4 high and 30 long at x = -30, -22 and so on up to 26, each covering z from -15 to
        // 15.
        for (int i = 0; i < 8; ++i)
            world.CreateCollider(ShapeDesc::Box({}, {1, 4, 30}), {{-30.0f + 8.0f * i, 2, 0}}, Vector3::One,
                                 engine::Layers::Obstacle);
        // One sync after the last collider. Nothing is added or moved later, so both sides query
        // an unchanging world.
        world.Sync();
    }
    // The cast is unchecked: it relies on NativeWorld pointing to a Bullet collision world.
    btCollisionWorld& Native() { return *static_cast<btCollisionWorld*>(world.NativeWorld()); }
};

// Built on first use and shared by all four benchmarks, outside their timed loops.
Level& TheLevel() {
    static Level level;
    return level;
}

// Rays fanned across the level from a low point, so they cross several objects.
std::vector<std::pair<Vector3, Vector3>> Rays() {
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 64; ++i) {
        // 64 steps of 0.0981 radians come to about 6.28, so the directions go once round the
        // circle.
        const float a = i * 0.0981f;
        // The start moves along x from -38 to about 31. A ray sinks 0.02 per unit, so from height
        // 1 it meets the ground after about 50 units, well within the 100 that are cast.
        rays.push_back({{-38.0f + i * 1.1f, 1.0f, -38.0f}, Vector3{std::sin(a), -0.02f, std::cos(a)}.Normalized()});
    }
    return rays;
}

void RaycastOurs(benchmark::State& state) {
    Level& level = TheLevel();
    const auto rays = Rays();
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, dir] = rays[i++ % rays.size()];
        QueryHit hit;
        benchmark::DoNotOptimize(level.world.Raycast(from, dir, 100.0f, &hit));
    }
}
BENCHMARK(RaycastOurs)->Name("Raycast/ours");

void RaycastBase(benchmark::State& state) {
    Level& level = TheLevel();
    btCollisionWorld& native = level.Native();
    const auto rays = Rays();
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, dir] = rays[i++ % rays.size()];
        const btVector3 a(from.x, from.y, from.z);
        // Bullet wants an end point instead of a direction and length; the direction is
        // normalized, so this gives the same reach of 100.
        const btVector3 b = a + btVector3(dir.x, dir.y, dir.z) * 100.0f;
        // Made anew for each cast, because it keeps the closest hit so far and a reused one would
        // carry over the last ray's result.
        btCollisionWorld::ClosestRayResultCallback cb(a, b);
        native.rayTest(a, b, cb);
        benchmark::DoNotOptimize(cb.hasHit());
    }
}
BENCHMARK(RaycastBase)->Name("Raycast/base");

std::vector<Vector3> Centres() {
    std::vector<Vector3> c;
    // An 8 x 8 grid, 9 apart, from -36 to 27. For example i = 10 is column 2, row 1: x = -18, z =
    // -27.
    for (int i = 0; i < 64; ++i) c.push_back({-36.0f + (i % 8) * 9.0f, 0.5f, -36.0f + (i / 8) * 9.0f});
    return c;
}

void OverlapOurs(benchmark::State& state) {
    Level& level = TheLevel();
    const auto centres = Centres();
    std::vector<ColliderId> found;
    size_t i = 0;
    for (auto _ : state) {
        level.world.OverlapSphere(centres[i++ % centres.size()], 5.0f, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(OverlapOurs)->Name("Overlap/ours");

struct CollectAll : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>* out;
    const btCollisionObject* probe;
    // Bullet calls this for each contact point, not each object, so an object with several points
    // is listed several times.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet can also report points that are close but still apart, with a positive distance;
        // these are dropped. The probe may be on either side of the pair, so the other one is
        // taken.
        if (cp.getDistance() <= 0.0f)
            out->push_back(w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject());
        return 0;
    }
};

void OverlapBase(benchmark::State& state) {
    Level& level = TheLevel();
    btCollisionWorld& native = level.Native();
    const auto centres = Centres();
    std::vector<const btCollisionObject*> found;
    // Declared outside the loop because a collision object keeps only a pointer to its shape, so
    // the sphere must outlive every probe.
    btSphereShape sphere(5.0f);
    size_t i = 0;
    for (auto _ : state) {
        const Vector3 c = centres[i++ % centres.size()];
        // The probe is never added to the world; contactTest takes it directly, so the shared
        // level stays as it was.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        // The callback only appends, so the last query's objects have to be removed here.
        found.clear();
        CollectAll cb;
        cb.out = &found;
        cb.probe = &probe;
        native.contactTest(&probe, cb);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(OverlapBase)->Name("Overlap/base");

}  // namespace

BENCHMARK_MAIN();
