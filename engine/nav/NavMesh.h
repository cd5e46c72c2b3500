#pragma once
// A loaded navigation mesh: Detour's mesh and one query object over it.
//
//   std::string error;
//   auto mesh = engine::NavMesh::Create(data, error);           // null with a reason
//   std::vector<engine::Vector3> corners;
//   if (mesh->FindPath(from, to, /*smooth*/ true, corners, error)) ...
//   engine::Vector3 onMesh;
//   if (mesh->FindNearest(point, engine::NavMesh::NearestExtents, onMesh)) ...
//   mesh->RebuildTiles(box, engine::NavGeometry::FromColliders(mask, &box));
//
// A path is found only when it reaches the goal's polygon: a partial answer
// (Detour's DT_PARTIAL_RESULT, or a last polygon that is not the goal's) is an
// error. Smooth paths are Detour's straight path (the corners of the funnel
// through the portals); raw paths go from the start through the centre of each
// polygon in between to the end. Both start and end on the mesh: the given
// points moved to the nearest point of their polygons.
// Main thread only (the query object keeps state between calls); only a
// background rebuild's bake runs on a thread of its own, on copies.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavData.h"
#include "engine/nav/NavGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMesh {
public:
    // How far around a path's ends a polygon is looked for (half sizes).
    static constexpr Vector3 PathEndExtents{2.0f, 4.0f, 2.0f};
    // How far the nearest-point query looks by default: wide and tall, so a unit
    // high above the ground still finds the ground under it.
    static constexpr Vector3 NearestExtents{10.0f, 30.0f, 10.0f};
    static constexpr int MaxPathPolys = 4096;
    static constexpr int MaxSearchNodes = 16384;

    // Null, with a reason, when Detour refuses the parameters or a tile.
    static std::unique_ptr<NavMesh> Create(const NavData& data, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Corners from start to end; false with a reason (`corners` cleared) when
    // either end is off the mesh or the goal cannot be reached.
    bool FindPath(const Vector3& start, const Vector3& end, bool smooth, std::vector<Vector3>& corners,
                  std::string& error);
    // The nearest point of the mesh within the half extents; false when none.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& out);
    // The distance from `point` to its nearest mesh point, or infinity when the
    // extents hold none (choosing between graphs).
    float DistanceToMesh(const Vector3& point, const Vector3& halfExtents);

    // Re-bakes the tiles touching the box from the geometry (colliders gathered
    // around the box) and swaps them in; tiles left without surface are removed.
    // Returns the number of tiles replaced, added or removed; -1 on failure
    // (logged; the mesh keeps what it had for the tiles not yet swapped).
    int RebuildTiles(const Bounds& box, const NavGeometry& geometry);
    // RebuildTiles with the baking on a worker thread, so that the frame asking
    // for it does not wait for it. The mesh answers everything after this call
    // (queries, Data, another rebuild) as if the tiles had been swapped in by it:
    // whatever reads the mesh first waits for the bake when it is not done yet.
    // `done` runs on the main thread once the tiles are in, with what
    // RebuildTiles would have returned.
    void RebuildTilesInBackground(const Bounds& box, NavGeometry geometry, std::function<void(int)> done = {});
    // Swaps in a background rebuild once its bake is done (with `wait`, waits for
    // it); false when none was due.
    bool Settle(bool wait);

    // The data as baked and rebuilt since (what SaveNavData would write).
    const NavData& Data() {
        Settle(true);
        return data_;
    }
    int TileCount() { return static_cast<int>(Data().tiles.size()); }

    // Detour itself, for benchmarks that compare with it.
    dtNavMesh* NativeMesh() {
        Settle(true);
        return mesh_;
    }
    dtNavMeshQuery* NativeQuery() {
        Settle(true);
        return query_;
    }

private:
    struct Rebuild;
    NavMesh();
    bool AddTile(const NavTile& tile, std::string& error);
    // The places of the tiles a rebuild inside the box bakes (none when the box is off the grid).
    std::vector<std::pair<int, int>> PlacesToBake(const Bounds& box, const NavGeometry& geometry) const;
    // Swaps baked tiles in: the number changed, or -1 (logged) when Detour refuses one.
    int SwapIn(std::vector<NavTile>& rebuilt);

    // The background rebuild under way, or null.
    std::unique_ptr<Rebuild> rebuild_;
    NavData data_;
    // Search buffers kept between queries (dtPolyRef is 32 bits here).
    std::vector<uint32_t> polyBuffer_;
    std::vector<float> cornerBuffer_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

// Path length still to go: from `position` to corner `next`, then along the
// corners to the last. 0 when `next` is past the end.
float RemainingDistance(const std::vector<Vector3>& corners, int next, const Vector3& position);

}  // namespace engine
