#pragma once
// Shared between the files of this module only: the per-engine navigation
// state (graph registry and path queue).

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/nav/Seeker.h"

namespace engine {

class NavGraph;

namespace detail {

struct PathRequest {
    uint32_t id = 0;
    int64_t frame = 0;  // made in this frame: answered in a later one
    Ref<Seeker> seeker;
    Vector3 start;
    std::vector<Vector3> points;  // the goal last
    PathCallback callback;
};

class NavModule final : public EngineModule {
public:
    // The live engine's state (made, with its navigation-phase hook, on first
    // use); null without an engine.
    static NavModule* Current();
    // Only when it exists already.
    static NavModule* Find();

    std::vector<Ref<NavGraph>> graphs;  // registration order
    std::vector<PathRequest> pending;
    uint32_t nextRequestId = 1;
    Engine::HookId hook = 0;

    uint32_t Submit(Seeker* seeker, const Vector3& start, std::vector<Vector3> points, PathCallback callback);
    // Live registered graphs.
    std::vector<NavGraph*> Graphs();
    // Answers the requests made before this frame.
    void AnswerDue();
};

}  // namespace detail
}  // namespace engine
