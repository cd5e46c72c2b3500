// bench-libs: engine_nav RecastNav::Detour
// Path and nearest-point queries through NavMesh against the same Detour calls
// made directly on the same mesh and query object. The mesh: a 60 x 60 floor
// with a grid of pillars and a long wall with one gap, so paths turn often.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavBaker.h"
#include "engine/nav/NavMesh.h"

namespace {

using engine::Vector3;

// The bake runs once, on the first call, and the static mesh serves all four benchmarks. Each of
// them calls this before its timed loop, so the bake is not in the figures.
engine::NavMesh& Mesh() {
    static std::unique_ptr<engine::NavMesh> mesh = [] {
        engine::NavGeometry g;
        // The floor is 1 thick and centred at y = -0.5, which puts its top at y = 0.
        g.AddShape(engine::ShapeDesc::Box({}, {60, 1, 60}), {{0, -0.5f, 0}}, Vector3::One);
        // Eleven steps each way, from -25 to 25; the column at x = 0 is left to the wall, so 10 x
        // 11 = 110 pillars stand.
        for (int x = -25; x <= 25; x += 5)
            for (int z = -25; z <= 25; z += 5)
                if (x != 0) g.AddShape(engine::ShapeDesc::Box({}, {1, 2, 1}), {{float(x), 1, float(z)}}, Vector3::One);
        // A wall along x = 0 with a gap at z = 20.
        g.AddShape(engine::ShapeDesc::Box({}, {0.4f, 2, 48}), {{0, 1, -6}}, Vector3::One);
        // The first piece covers z from -30 to 18 and this one from 24 to 30, which leaves an
        // opening 6 wide.
        g.AddShape(engine::ShapeDesc::Box({}, {0.4f, 2, 6}), {{0, 1, 27}}, Vector3::One);
        engine::NavData data;
        std::string error;
        if (!engine::BakeNavData(g, engine::NavSettings{}, data, error)) return std::unique_ptr<engine::NavMesh>();
        return engine::NavMesh::Create(data, error);
    }();
    return *mesh;
}

// Both ends lie near z = -27 but on opposite sides of the wall, so a path has to run up to the
// opening and back down.
const Vector3 From{-27, 0, -27};
const Vector3 To{27, 0, -26};

void FindPathOurs(benchmark::State& state) {
    engine::NavMesh& mesh = Mesh();
    std::vector<Vector3> corners;
    std::string error;
    for (auto _ : state) {
        bool ok = mesh.FindPath(From, To, true, corners, error);
        benchmark::DoNotOptimize(ok);
    }
    // Both sides report the corners of their last path; differing counts would mean they did not
    // do the same work.
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(FindPathOurs)->Name("FindPath/ours");

void FindPathBase(benchmark::State& state) {
    dtNavMeshQuery* q = Mesh().NativeQuery();
    const dtQueryFilter filter;
    // Detour takes half extents: the search box reaches 2 to each side and 4 up and down.
    const float ext[3] = {2, 4, 2};
    const float sp[3] = {From.x, From.y, From.z}, ep[3] = {To.x, To.y, To.z};
    // Both buffers are allocated before the loop so that only the queries are timed. A corner
    // takes three floats, hence the factor in the second.
    std::vector<dtPolyRef> polys(engine::NavMesh::MaxPathPolys);
    std::vector<float> straight(engine::NavMesh::MaxPathPolys * 3);
    int n = 0;
    for (auto _ : state) {
        dtPolyRef a = 0, b = 0;
        float s[3], e[3];
        // Snaps each end to the mesh first, because findPath needs the polygon under each end as
        // well as the point on it.
        q->findNearestPoly(sp, ext, &filter, &a, s);
        q->findNearestPoly(ep, ext, &filter, &b, e);
        int count = 0;
        q->findPath(a, b, s, e, &filter, polys.data(), &count, engine::NavMesh::MaxPathPolys);
        // Turns the corridor of polygons from findPath into corner points. The null arguments
        // leave out the per-corner flags and polygon references.
        q->findStraightPath(s, e, polys.data(), count, straight.data(), nullptr, nullptr, &n,
                            engine::NavMesh::MaxPathPolys, 0);
        benchmark::DoNotOptimize(n);
    }
    state.counters["corners"] = n;
}
BENCHMARK(FindPathBase)->Name("FindPath/base");

void NearestOurs(benchmark::State& state) {
    engine::NavMesh& mesh = Mesh();
    Vector3 p;
    for (auto _ : state) {
        bool ok = mesh.FindNearest({12.3f, 5, -7.7f}, engine::NavMesh::NearestExtents, p);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(NearestOurs)->Name("Nearest/ours");

void NearestBase(benchmark::State& state) {
    dtNavMeshQuery* q = Mesh().NativeQuery();
    const dtQueryFilter filter;
    const float c[3] = {12.3f, 5, -7.7f};
    // Written out here, while the other side passes NearestExtents: the two time the same search
    // only as long as the values agree.
    const float ext[3] = {10, 30, 10};
    for (auto _ : state) {
        dtPolyRef ref = 0;
        float p[3];
        q->findNearestPoly(c, ext, &filter, &ref, p);
        benchmark::DoNotOptimize(ref);
    }
}
BENCHMARK(NearestBase)->Name("Nearest/base");

}  // namespace

BENCHMARK_MAIN();
