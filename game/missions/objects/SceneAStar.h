#pragma once
// The tool that prepares a mission scene's path graph: it bakes the navigation mesh of
// the scene's static geometry into the graph on its own object. Nothing calls it at play
// time (the mission loads its graph from a file); it serves level preparation and patches.
//
//   scene->GetComponent<SceneAStar>()->Refresh();   // rebake the graph from the colliders

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavData.h"
#include "engine/nav/NavGraph.h"

// The names of the path graph's area tags.
enum class AStarTag : int32_t { BasicGround = 0, OpenDoor = 1, CloseDoor = 2, Water = 3 };

class SceneAStar : public engine::Component {
    ENGINE_COMPONENT(SceneAStar, engine::Component)
public:
    // The graph on the same object.
    engine::Ref<engine::NavGraph> _astarRoot;

    // Takes the graph of its object and rebuilds it from the scene (its one mesh is
    // replaced); false when the object has no graph or the bake failed (logged).
    bool Refresh();
    // Bakes the scene's layers 8 to 11 over the whole scene into the graph.
    bool AddRecastGraph();
    // Names the graph's area tags after AStarTag.
    void ResetTag();

    // The bake settings of a mission's graph.
    static engine::NavSettings RecastSettings();
};
