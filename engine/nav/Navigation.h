#pragma once
// The navigation service of the live engine: which graphs are active, the
// nearest point of the mesh, graph updates inside a box, and the queue of path
// requests answered in the engine's navigation phase.
//
//   if (engine::Navigation::IsGraphActive()) seeker->StartPath(from, to);
//   engine::Vector3 p = engine::Navigation::NearestPoint(target);      // zero when none
//   engine::Navigation::UpdateGraphs(coverBounds);                     // at once
//   engine::Navigation::UpdateGraphsInBackground(coverBounds);         // wave start
//   for (auto* g : engine::Navigation::FindGraphHolders(true)) engine::Object::Destroy(g->GetGameObject());
//
// Graphs answer in order of registration; a path is searched on the graph
// whose mesh lies nearest to its start.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavGraph;

class Navigation {
public:
    // Some graph is registered (enabled on an active object, with a mesh).
    static bool IsGraphActive();
    // Registered graphs, in order of registration.
    static std::vector<NavGraph*> ActiveGraphs();
    // Every graph component in the loaded scenes; inactive ones too when asked.
    static std::vector<NavGraph*> FindGraphHolders(bool includeInactive = true);

    // The nearest point of any active graph's mesh within the half extents, or
    // the zero vector when there is none.
    static Vector3 NearestPoint(const Vector3& point, const Vector3& halfExtents = NavMesh::NearestExtents);

    // Re-rasterises, for every active graph, the colliders of its layer mask
    // that touch the box and replaces the tiles touching it. Returns the number
    // of tiles changed (all graphs).
    static int UpdateGraphs(const Bounds& box);
    // UpdateGraphs with the tiles baked on worker threads: the colliders are read
    // now, and every graph answers each later query as if its tiles had been
    // replaced now (the query waits for a bake not yet done). The log line comes
    // once the tiles are in.
    static void UpdateGraphsInBackground(const Bounds& box);

    // Path requests not answered yet.
    static int PendingPathCount();
};

}  // namespace engine
