/*
 * Bakes a floor split by two walls and checks the paths, nearest points and tile rebuilds of the
 * resulting mesh, then tests the baker and the geometry builder on their own. The fixture's scene
 * supplies live colliders; a bake reads them once, and later wall moves count only after a rebuild
 * is given newly collected geometry. Rebuilds come in an immediate and a background form, and the
 * tests hold the second to the results of the first. The last tests need no scene and build their
 * shapes by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavMesh.h"
#include "engine/testing/TempDir.h"

namespace engine {
namespace {

using navtest::East;
using navtest::West;

// Members are built in the order declared, so the engine exists before the scene creates its
// objects and is torn down after them.
class GapMesh : public ::testing::Test {
protected:
    // Returns null after recording the failure, so each caller must check the mesh before using
    // it.
    std::unique_ptr<NavMesh> Load(const NavData& data) {
        std::string error;
        auto mesh = NavMesh::Create(data, error);
        EXPECT_TRUE(mesh) << error;
        return mesh;
    }
    Engine engine{EngineOptions{.fast = true}};
    navtest::GapScene scene;
};

TEST_F(GapMesh, PathGoesThroughTheGapAndCloseToBothEnds) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    std::vector<Vector3> corners;
    std::string error;
    ASSERT_TRUE(mesh->FindPath(West, East, true, corners, error)) << error;
    ASSERT_GE(corners.size(), 3u);  // it has to turn at the gap
    EXPECT_NEAR(corners.front().x, West.x, 0.05f);
    EXPECT_NEAR(corners.front().z, West.z, 0.05f);
    EXPECT_NEAR(corners.back().x, East.x, 0.05f);
    EXPECT_NEAR(corners.back().z, East.z, 0.05f);
    // The corners need not include one inside the gap: the helper takes the first segment that
    // crosses x = 0 and works out its z there.
    EXPECT_TRUE(navtest::ThroughGap(corners));
    for (const Vector3& c : corners) EXPECT_NEAR(c.y, 0.0f, 0.3f);
    // Longer than the straight line: it detours to the gap.
    const float length = RemainingDistance(corners, 1, corners.front());
    // The straight line is 12 long, so the path must exceed 13. Turning about 0.35 inside the wall
    // ends, near z = 0.4, gives roughly 13.2.
    EXPECT_GT(length, Vector3::Distance(West, East) + 1.0f);
}

TEST_F(GapMesh, ClosedGapIsAnErrorNotAPartialPath) {
    // Must come before the bake, which reads the colliders where they stand. The moved wall starts
    // at z = -0.125 and the south wall ends at -0.75, leaving 0.625, which is less than the 0.7 an
    // agent of radius 0.35 needs.
    scene.CloseGap();
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    std::vector<Vector3> corners;
    std::string error;
    EXPECT_FALSE(mesh->FindPath(West, East, true, corners, error));
    // A caller that overlooks the return value gets no corners to walk, rather than a route that
    // ends at the wall.
    EXPECT_TRUE(corners.empty());
    EXPECT_NE(error.find("cannot be reached"), std::string::npos) << error;
    // Each side on its own is still walkable.
    EXPECT_TRUE(mesh->FindPath(West, {-6, 0, -3}, true, corners, error)) << error;
}

TEST_F(GapMesh, RawPathCrossesPolygonCentresBetweenTheSameEnds) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    std::vector<Vector3> smooth, raw;
    std::string error;
    ASSERT_TRUE(mesh->FindPath(West, East, true, smooth, error)) << error;
    ASSERT_TRUE(mesh->FindPath(West, East, false, raw, error)) << error;
    // The raw path has more corners because it is not pulled tight; only the two ends have to
    // agree with the smoothed one.
    EXPECT_GT(raw.size(), smooth.size());
    EXPECT_TRUE(Vector3::ApproxEqual(raw.front(), smooth.front(), 1e-4f));
    EXPECT_TRUE(Vector3::ApproxEqual(raw.back(), smooth.back(), 1e-4f));
}

TEST_F(GapMesh, EndsOffTheMeshAreErrors) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    std::vector<Vector3> corners;
    std::string error;
    // The floor reaches 10 along x and 5 along z, so 40 is far out on either axis. The error text
    // must say which of the two ends failed.
    EXPECT_FALSE(mesh->FindPath({40, 0, 0}, East, true, corners, error));
    EXPECT_NE(error.find("start"), std::string::npos);
    EXPECT_FALSE(mesh->FindPath(West, {0, 0, 40}, true, corners, error));
    EXPECT_NE(error.find("end"), std::string::npos);
    // Every ordered comparison with NaN is false, so such a point can slip through a plain range
    // check. Only the refusal is tested here, not its wording.
    EXPECT_FALSE(mesh->FindPath(West, {NAN, 0, 0}, true, corners, error));
}

TEST_F(GapMesh, NearestPointOfAPointAboveTheFloorIsBelowIt) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    Vector3 p;
    ASSERT_TRUE(mesh->FindNearest({3, 5, 2}, NavMesh::NearestExtents, p));
    EXPECT_NEAR(p.x, 3, 0.01f);
    EXPECT_NEAR(p.z, 2, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.2f);
    // Beside a wall the point moves out of its margin (agent radius 0.35).
    ASSERT_TRUE(mesh->FindNearest({0, 0, 3}, NavMesh::NearestExtents, p));
    // Half the wall's thickness plus the radius is 0.2 + 0.35 = 0.55; the test accepts 0.5 to
    // allow for rounding to cells. Either side of the wall will do, hence the absolute value.
    EXPECT_GE(std::fabs(p.x), 0.5f);
    // The same point as above, but with a reach of 1 the floor 5 below is out of range.
    EXPECT_FALSE(mesh->FindNearest({3, 5, 2}, {1, 1, 1}, p));
    EXPECT_FALSE(mesh->FindNearest({100, 0, 0}, NavMesh::NearestExtents, p));
}

TEST_F(GapMesh, SavedAndLoadedMeshGivesTheSamePath) {
    const NavData baked = navtest::Bake();
    const std::string file = (testing::TempDir() / "Gap.bytes").string();
    ASSERT_TRUE(SaveNavData(baked, file));
    NavData loaded;
    ASSERT_TRUE(LoadNavData(file, loaded));
    EXPECT_EQ(loaded, baked);
    auto a = Load(baked), b = Load(loaded);
    ASSERT_TRUE(a && b);
    std::vector<Vector3> pa, pb;
    std::string error;
    ASSERT_TRUE(a->FindPath(West, East, true, pa, error));
    ASSERT_TRUE(b->FindPath(West, East, true, pb, error));
    // Compared exactly, not within a tolerance: equal data has to give equal corners.
    EXPECT_EQ(pa, pb);
}

TEST_F(GapMesh, TilesInsideABoxAreRebuiltAfterAWallMoves) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    // A copy, not a reference, so that it still shows the old tiles once the mesh has been
    // rebuilt.
    const NavData before = mesh->Data();
    scene.CloseGap();
    std::vector<Vector3> corners;
    std::string error;
    // The mesh does not follow the wall by itself.
    EXPECT_TRUE(mesh->FindPath(West, East, true, corners, error));

    const Bounds box({0, 1, 0}, {2, 2, 2});
    // The colliders are collected here, after the wall has moved. The geometry covers the whole
    // scene, and the box decides which tiles are baked again.
    const int changed = mesh->RebuildTiles(box, NavGeometry::FromColliders(Layers::ObstacleGroundCovers));
    EXPECT_GE(changed, 1);
    EXPECT_FALSE(mesh->FindPath(West, East, true, corners, error));
    EXPECT_NE(mesh->Data(), before);

    // A box far from every tile changes nothing.
    EXPECT_EQ(mesh->RebuildTiles(Bounds({500, 0, 500}, {1, 1, 1}), NavGeometry{}), 0);

    // Opening it again and rebuilding gives the first mesh back.
    scene.northWall->GetTransform()->SetPosition({0, 1, 3.375f});
    mesh->RebuildTiles(box, NavGeometry::FromColliders(Layers::ObstacleGroundCovers));
    // Baking the same geometry twice has to give identical data, or this comparison could not
    // hold.
    EXPECT_EQ(mesh->Data(), before);
    EXPECT_TRUE(mesh->FindPath(West, East, true, corners, error)) << error;
}

// A rebuild baked on a worker answers every later read as the same rebuild done at once,
// whichever read comes first; its tally is RebuildTiles' count.
TEST_F(GapMesh, ABackgroundRebuildAnswersAsTheRebuildDoneAtOnce) {
    // Baked while the gap is open and closed only afterwards, so every mesh loaded from this data
    // starts out of date.
    const NavData baked = navtest::Bake();
    scene.CloseGap();
    const Bounds box({0, 1, 0}, {2, 2, 2});
    auto once = Load(baked);
    ASSERT_TRUE(once);
    // This mesh is the yardstick: its data and its tile count are what each background run below
    // must match.
    const int changed = once->RebuildTiles(box, NavGeometry::FromColliders(Layers::ObstacleGroundCovers));
    ASSERT_GE(changed, 1);

    enum class First { Path, Nearest, Data, AnotherRebuild, Settle };
    for (First first : {First::Path, First::Nearest, First::Data, First::AnotherRebuild, First::Settle}) {
        SCOPED_TRACE(static_cast<int>(first));
        auto mesh = Load(baked);
        ASSERT_TRUE(mesh);
        std::vector<int> done;
        // The callback holds done by reference, and done is destroyed before mesh, so each branch
        // below has to bring the rebuild to its end within the same round.
        mesh->RebuildTilesInBackground(box, NavGeometry::FromColliders(Layers::ObstacleGroundCovers),
                                       [&](int n) { done.push_back(n); });
        std::vector<Vector3> corners;
        std::string error;
        Vector3 p;
        switch (first) {
            case First::Path: EXPECT_FALSE(mesh->FindPath(West, East, true, corners, error)); break;
            // The answer itself does not matter here; the call is made only to be the first read
            // after the request.
            case First::Nearest: mesh->FindNearest({0, 0, 0}, NavMesh::NearestExtents, p); break;
            case First::Data: EXPECT_EQ(mesh->Data(), once->Data()); break;
            case First::AnotherRebuild:
                // This rebuild touches no tile of its own and returns 0, so any change seen
                // afterwards comes from the one still pending.
                EXPECT_EQ(mesh->RebuildTiles(Bounds({500, 0, 500}, {1, 1, 1}), NavGeometry{}), 0);
                break;
            case First::Settle:
                // Settle(false) is polled until it reports that the rebuild has gone in; this is
                // the only branch that does not lean on a read to finish it.
                while (!mesh->Settle(false)) {
                }
                break;
        }
        // Comparing the whole list proves that the callback ran exactly once, and not merely that
        // the count was right.
        EXPECT_EQ(done, std::vector<int>{changed});
        EXPECT_FALSE(mesh->Settle(true)) << "nothing is left to swap in";
        EXPECT_EQ(mesh->Data(), once->Data());
        EXPECT_FALSE(mesh->FindPath(West, East, true, corners, error));
    }

    // A mesh dropped while its bake runs waits for it; a box off the grid is done at once.
    auto dropped = Load(baked);
    dropped->RebuildTilesInBackground(box, NavGeometry::FromColliders(Layers::ObstacleGroundCovers));
    // Destroys the mesh straight after the request, when its bake may still be running.
    dropped.reset();
    auto far = Load(baked);
    int farDone = -1;
    far->RebuildTilesInBackground(Bounds({500, 0, 500}, {1, 1, 1}), NavGeometry{}, [&](int n) { farDone = n; });
    // Already set although nothing was read or settled in between, so the callback ran inside the
    // call itself.
    EXPECT_EQ(farDone, 0);
    EXPECT_FALSE(far->Settle(true));
}

TEST_F(GapMesh, RebuildRemovesATileWhoseFloorIsGone) {
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    const int tiles = mesh->TileCount();
    // With a single tile, the removal could not be told apart from losing the whole mesh.
    ASSERT_GE(tiles, 2);
    // Everything east of the walls is rebuilt from the walls alone.
    NavGeometry wallsOnly = NavGeometry::FromColliders(Layers::Bit(Layers::Obstacle));
    const int changed = mesh->RebuildTiles(Bounds({9, 0, 0}, {1, 1, 1}), wallsOnly);
    EXPECT_GE(changed, 1);
    // A tile that bakes to nothing is taken out of the mesh, not kept as an empty one.
    EXPECT_LT(mesh->TileCount(), tiles);
    Vector3 p;
    // The small extents keep the search near x = 9, so floor left in other tiles cannot answer for
    // the missing one.
    EXPECT_FALSE(mesh->FindNearest({9, 0, 0}, {0.5f, 1, 0.5f}, p));
}

// The plank covers z = -1 to 1, more than the gap's -0.75 to 0.75, so it would block the path if
// its layer were baked.
TEST_F(GapMesh, OnlyCollidersOnTheMaskAreBaked) {
    // A wall on the default layer does not shut the gap.
    navtest::Box("Plank", Layers::Default, {0, 1, 0}, {0.4f, 2, 2});
    auto mesh = Load(navtest::Bake());
    ASSERT_TRUE(mesh);
    std::vector<Vector3> corners;
    std::string error;
    EXPECT_TRUE(mesh->FindPath(West, East, true, corners, error)) << error;
}

TEST(NavBaker, RejectsSettingsItCannotUse) {
    struct Case {
        const char* what;
        void (*change)(NavSettings&);
    };
    const Case cases[] = {
        {"zero cell", [](NavSettings& s) { s.cell = 0; }},
        {"negative cell height", [](NavSettings& s) { s.cellHeight = -0.1f; }},
        {"NaN radius", [](NavSettings& s) { s.agentRadius = NAN; }},
        {"slope 90", [](NavSettings& s) { s.slope = 90; }},
        {"tiny tiles", [](NavSettings& s) { s.tileSize = 4; }},
        {"huge tiles", [](NavSettings& s) { s.tileSize = 4096; }},
        {"negative region", [](NavSettings& s) { s.minRegion = -1; }},
    };
    // A floor that bakes well with good settings, so that only the changed member can be the cause
    // of a refusal.
    NavGeometry g;
    g.AddShape(ShapeDesc::Box({}, {4, 1, 4}), {{0, -0.5f, 0}}, Vector3::One);
    for (const Case& c : cases) {
        NavSettings s;
        c.change(s);
        NavData out;
        std::string error;
        EXPECT_FALSE(BakeNavData(g, s, out, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(out.tiles.empty()) << c.what;
    }
    NavData out;
    std::string error;
    // Good settings but no geometry: this too is an error, not a success with zero tiles.
    EXPECT_FALSE(BakeNavData(NavGeometry{}, NavSettings{}, out, error));
}

TEST(NavBaker, GrowsTheTilesUntilTheirIdsFitAndAreasStayDetourIds) {
    // 1100 x 1100 cells in tiles of 16 would need 2^13 tile ids.
    NavGeometry g;
    g.AddShape(ShapeDesc::Box({}, {1100, 1, 1100}), {{0, -0.5f, 0}}, Vector3::One, NavArea::Water);
    NavSettings s;
    s.cell = 1.0f;
    s.cellHeight = 0.5f;
    s.agentRadius = 0.5f;
    s.tileSize = 16;
    NavData data;
    std::string error;
    ASSERT_TRUE(BakeNavData(g, s, data, error)) << error;
    // 1100 / 16 rounds up to 69 tiles a side, 4761 in all, which needs 13 bits. One doubling gives
    // 35 a side, 1225 in all, which needs 11. The size in use is written back to the data's
    // settings.
    EXPECT_EQ(data.settings.tileSize, 32);
    // The number of bits needed to number n things: 1225 gives 11, because 2^10 is 1024 and 2^11
    // is 2048.
    auto bits = [](int n) { return static_cast<int>(std::ceil(std::log2(n))); };
    // Tile and polygon numbers share one id, so it is the sum of their bits that is limited, not
    // either one alone.
    EXPECT_LE(bits(data.params.maxTiles) + bits(data.params.maxPolys), NavIdBits);
    auto mesh = NavMesh::Create(data, error);
    ASSERT_TRUE(mesh) << error;
    std::vector<Vector3> corners;
    ASSERT_TRUE(mesh->FindPath({-500, 0, -500}, {500, 0, 500}, true, corners, error)) << error;
    // Nothing stands on the floor, so the pulled path is just its start and end, however many
    // tiles it crosses.
    EXPECT_EQ(corners.size(), 2u);
}

// Counts the faces whose normal points away from `core(mid)` (the nearest point
// of the shape's core), and the up-facing ones.
template <class Core>
void ExpectOutward(const NavGeometry& g, Core core, const char* what) {
    // Both lists are flat: three floats to a vertex and three indices to a triangle, so vertex i
    // starts at float 3 * i.
    const auto& v = g.Vertices();
    const auto& t = g.Triangles();
    auto at = [&](int i) { return Vector3{v[i * 3], v[i * 3 + 1], v[i * 3 + 2]}; };
    int up = 0;
    ASSERT_GT(g.TriangleCount(), 0) << what;
    for (int i = 0; i < g.TriangleCount(); ++i) {
        const Vector3 a = at(t[i * 3]), b = at(t[i * 3 + 1]), c = at(t[i * 3 + 2]);
        // The direction follows from the winding. For (0,0,0), (0,0,1), (1,0,0) the product is
        // (0,1,0), so that order faces up.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const Vector3 mid = (a + b + c) / 3.0f;
        // Only the sign counts, so the normal is left unscaled. A triangle without area gives 0
        // and fails as well.
        EXPECT_GT(Vector3::Dot(n, mid - core(mid)), 0.0f) << what << " face " << i;
        // The length is multiplied in instead of normalising. The limit of 0.7 lets through faces
        // tilted up to about 45 degrees.
        if (n.y > 0.7f * n.Magnitude()) ++up;
    }
    EXPECT_GT(up, 0) << what;
}

TEST(NavGeometry, ShapesFaceOutwardSoTheirTopsAreGround) {
    NavGeometry box;
    // The scale of -2 mirrors the box, which would turn its faces inward if the winding were kept.
    // It also moves the centre from y = 0.5 to -1 and doubles the height, so the box spans -2 to
    // 0.
    box.AddShape(ShapeDesc::Box({0, 0.5f, 0}, {2, 1, 2}), {{1, 0, 0}, Quaternion::Euler(0, 30, 0)}, {1, -2, 1});
    ExpectOutward(
        box,
        [](const Vector3&) {
            return Vector3{1, -1, 0};
        },
        "mirrored box");
    EXPECT_NEAR(box.GetBounds().Min().y, -2.0f, 1e-4f);

    NavGeometry sphere;
    sphere.AddShape(ShapeDesc::Sphere({}, 1), {{5, 0, 0}}, {1, 3, 1});
    ExpectOutward(
        sphere,
        [](const Vector3&) {
            return Vector3{5, 0, 0};
        },
        "sphere");
    EXPECT_NEAR(sphere.GetBounds().Max().y, 3.0f, 1e-4f);  // radius by the largest axis

    NavGeometry capsule;
    // The capsule lies along z: half its height is 1.5, and taking off the radius of 0.5 leaves a
    // core segment from -1 to 1. That is why the core point below is clamped to this range.
    capsule.AddShape(ShapeDesc::Capsule({}, 0.5f, 3, 2), {{-5, 0, 0}}, Vector3::One);
    ExpectOutward(
        capsule,
        [](const Vector3& m) {
            return Vector3{-5, 0, std::clamp(m.z, -1.0f, 1.0f)};
        },
        "capsule");
    EXPECT_NEAR(capsule.GetBounds().Max().z, 1.5f, 1e-4f);

    // A mesh keeps its winding unless mirrored.
    auto quad = std::make_shared<MeshData>();
    quad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    quad->indices = {0, 1, 2, 0, 1, 7};  // the second names a missing vertex
    NavGeometry mesh;
    mesh.AddShape(ShapeDesc::Mesh(quad), {}, Vector3::One);
    mesh.AddShape(ShapeDesc::Mesh(quad), {}, {-1, 1, 1});
    // Each of the two shapes adds one triangle, as the one with index 7 is left out: there are
    // only three vertices.
    ASSERT_EQ(mesh.TriangleCount(), 2);
    // A flat sheet has no inside, so the core is put one unit below each face, which reduces the
    // test to the normal pointing up.
    ExpectOutward(
        mesh, [](const Vector3& m) { return m - Vector3::Up; }, "mesh");
}

}  // namespace
}  // namespace engine
