#pragma once
// Path requests of one agent. A request is answered in the navigation step of
// a later frame (never the frame it was made in), first to the callback given
// with it, then to every callback registered on the seeker.
//
//   auto* seeker = go->GetComponent<engine::Seeker>();
//   if (!seeker) seeker = go->AddComponent<engine::Seeker>();
//   int id = seeker->AddPathCallback([this](const engine::NavPathPtr& p) { OnPathComplete(p); });
//   seeker->StartPath(from, to);
//   seeker->RemovePathCallback(id);
//
// With a FunnelModifier on the same object the corners are the straightened
// path through the mesh's portals; without, the raw path through the centres of
// the polygons crossed. A new request does not cancel an older one: every
// answer is delivered, in request order. Answers for a destroyed seeker are
// dropped. Without an active graph the answer is an error.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
class NavModule;
}

struct NavPath {
    uint32_t id = 0;  // the request's number (StartPath's return)
    bool error = false;
    std::string errorLog;          // why, when error
    std::vector<Vector3> corners;  // start to end; empty on error
    Vector3 start;                 // as requested
    Vector3 end;                   // the last point requested
};
using NavPathPtr = std::shared_ptr<const NavPath>;
using PathCallback = std::function<void(const NavPathPtr& path)>;

class Seeker : public Component {
    ENGINE_COMPONENT(Seeker, Component)
public:
    // A path from start to end; returns the request's id.
    uint32_t StartPath(const Vector3& start, const Vector3& end, PathCallback callback = {});
    // A path from start through every point in order (the last is the goal).
    // No points answers with an error.
    uint32_t StartMultiPath(const Vector3& start, std::vector<Vector3> points, PathCallback callback = {});

    // Registered callbacks hear every answer; the id removes one. Removing
    // during delivery takes effect for the next answer.
    int AddPathCallback(PathCallback callback);
    void RemovePathCallback(int id);
    int PathCallbackCount() const { return static_cast<int>(callbacks_.size()); }

    // Requests still waiting for their answer.
    int PendingCount() const;

private:
    friend class detail::NavModule;
    // The navigation step hands an answer over.
    void Deliver(const NavPathPtr& path, const PathCallback& requestCallback);

    std::vector<std::pair<int, PathCallback>> callbacks_;
    int nextCallbackId_ = 1;
};

// Marks an agent whose paths come back straightened (the funnel through the
// polygons' portals). Holds nothing.
class FunnelModifier : public Component {
    ENGINE_COMPONENT(FunnelModifier, Component)
};

}  // namespace engine
