/*
 * Bakes the scene's colliders into navigation data and hands it to the graph on the same object.
 * Refresh finds that graph and stores it in _astarRoot, which AddRecastGraph and ResetTag then
 * use; with no graph stored, the first returns false and the second does nothing.
 */
#include "game/missions/objects/SceneAStar.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(SceneAStar) {}

namespace {

// The static scene geometry: layers 8 to 11.
constexpr int32_t SceneGeometryMask = 3840;

// The order matters: each name stands at the index equal to its AStarTag value, so "Water" is at
// 3.
std::vector<std::string> TagNames() { return {"BasicGround", "OpenDoor", "CloseDoor", "Water"}; }

}  // namespace

engine::NavSettings SceneAStar::RecastSettings() {
    HOTFIX_STATIC(SceneAStar, RecastSettings);
    engine::NavSettings s;
    s.agentRadius = 0.35f;
    s.cell = 0.1f;
    s.agentHeight = 2.0f;
    s.climb = 0.5f;
    s.slope = 50.0f;
    s.minRegion = 30;
    // 3840 is 256 + 512 + 1024 + 2048, that is bits 8 to 11. AddRecastGraph collects its colliders
    // with the same mask.
    s.layerMask = SceneGeometryMask;
    s.areas = TagNames();
    return s;
}

bool SceneAStar::Refresh() {
    HOTFIX(SceneAStar, Refresh);
    _astarRoot = GetComponent<engine::NavGraph>();
    if (!_astarRoot.Get()) {
        engine::Log::Errorf("SceneAStar {}: no path graph on the object", Name());
        return false;
    }
    return AddRecastGraph();
}

bool SceneAStar::AddRecastGraph() {
    HOTFIX(SceneAStar, AddRecastGraph);
    engine::NavGraph* graph = _astarRoot.Get();
    if (!graph) return false;
    // No bounds: the graph covers everything the scene holds on those layers.
    const engine::NavGeometry geometry = engine::NavGeometry::FromColliders(SceneGeometryMask);
    engine::NavData data;
    std::string error;
    if (!engine::BakeNavData(geometry, RecastSettings(), data, error)) {
        engine::Log::Errorf("SceneAStar {}: the bake failed: {}", Name(), error);
        return false;
    }
    return graph->SetNavData(data);
}

void SceneAStar::ResetTag() {
    HOTFIX(SceneAStar, ResetTag);
    engine::NavGraph* graph = _astarRoot.Get();
    engine::NavMesh* mesh = graph ? graph->Mesh() : nullptr;
    // Data that already carries these names is left alone, so the mesh is not set again for
    // nothing.
    if (!mesh || mesh->Data().settings.areas == TagNames()) return;
    // Only the area names change: the rest of the baked data goes back to the graph as it was,
    // with no new bake.
    engine::NavData data = mesh->Data();
    data.settings.areas = TagNames();
    graph->SetNavData(data);
}
