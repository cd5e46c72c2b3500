/*
 * Queues path requests with the engine's navigation module and passes answers on to callbacks.
 * StartPath goes through StartMultiPath, which submits to the module's queue; the module's
 * navigation phase later calls Deliver on the seeker.
 */
#include "engine/nav/Seeker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavInternal.h"

namespace engine {

uint32_t Seeker::StartPath(const Vector3& start, const Vector3& end, PathCallback callback) {
    return StartMultiPath(start, {end}, std::move(callback));
}

uint32_t Seeker::StartMultiPath(const Vector3& start, std::vector<Vector3> points, PathCallback callback) {
    detail::NavModule* m = detail::NavModule::Current();
    if (!m) {
        Log::Error("Seeker: a path request without a running engine");
        // Submit steps over 0 when its counter wraps, so 0 can stand for a request that was not
        // queued.
        return 0;
    }
    return m->Submit(this, start, std::move(points), std::move(callback));
}

int Seeker::AddPathCallback(PathCallback callback) {
    // An empty function would throw when Deliver calls it, so it is not stored; real ids start at
    // 1.
    if (!callback) return 0;
    const int id = nextCallbackId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

void Seeker::RemovePathCallback(int id) {
    std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

int Seeker::PendingCount() const {
    detail::NavModule* m = detail::NavModule::Find();
    if (!m) return 0;
    return static_cast<int>(std::count_if(m->pending.begin(), m->pending.end(),
                                          [this](const detail::PathRequest& r) { return r.seeker.Get() == this; }));
}

void Seeker::Deliver(const NavPathPtr& path, const PathCallback& requestCallback) {
    const Ref<Seeker> self = this;
    if (requestCallback) requestCallback(path);
    // A callback may add or remove callbacks, or destroy this seeker.
    const auto callbacks = callbacks_;
    // Walking the copy keeps the iterators valid; a callback removed by an earlier one still hears
    // this answer.
    for (const auto& [id, cb] : callbacks) {
        if (!self.Get()) return;
        cb(path);
    }
}

ENGINE_REGISTER_COMPONENT(Seeker) {}
ENGINE_REGISTER_COMPONENT(FunnelModifier) {}

}  // namespace engine
