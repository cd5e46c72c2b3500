#include "engine/nav/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavInternal.h"

namespace engine {

namespace detail {

NavModule* NavModule::Current() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    NavModule& m = e->Module<NavModule>();
    if (!m.hook) m.hook = e->AddHook(Phase::Navigation, 0, [&m] { m.AnswerDue(); });
    return &m;
}

NavModule* NavModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<NavModule>() : nullptr;
}

uint32_t NavModule::Submit(Seeker* seeker, const Vector3& start, std::vector<Vector3> points, PathCallback callback) {
    PathRequest r;
    r.id = nextRequestId++;
    if (nextRequestId == 0) nextRequestId = 1;
    r.frame = Time::FrameCount();
    r.seeker = seeker;
    r.start = start;
    r.points = std::move(points);
    r.callback = std::move(callback);
    pending.push_back(std::move(r));
    return pending.back().id;
}

std::vector<NavGraph*> NavModule::Graphs() {
    std::vector<NavGraph*> out;
    for (const Ref<NavGraph>& g : graphs)
        if (NavGraph* graph = g.Get(); graph && graph->Mesh()) out.push_back(graph);
    return out;
}

namespace {

// The graph whose mesh lies nearest to the start; the first one when none is
// near (its search then reports the start as off the mesh).
NavMesh* GraphFor(const std::vector<NavGraph*>& graphs, const Vector3& start) {
    NavMesh* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NavGraph* g : graphs) {
        const float d = g->Mesh()->DistanceToMesh(start, NavMesh::PathEndExtents);
        if (!best || d < bestDistance) {
            best = g->Mesh();
            bestDistance = d;
        }
    }
    return best;
}

std::shared_ptr<NavPath> Answer(const PathRequest& r, const std::vector<NavGraph*>& graphs, bool smooth) {
    auto path = std::make_shared<NavPath>();
    path->id = r.id;
    path->start = r.start;
    path->end = r.points.empty() ? r.start : r.points.back();
    auto fail = [&](std::string why) {
        path->error = true;
        path->errorLog = std::move(why);
        path->corners.clear();
        return path;
    };
    if (r.points.empty()) return fail("a path through no points");
    NavMesh* mesh = GraphFor(graphs, r.start);
    if (!mesh) return fail("no navigation graph is active");
    Vector3 from = r.start;
    std::vector<Vector3> leg;
    for (size_t i = 0; i < r.points.size(); ++i) {
        std::string error;
        if (!mesh->FindPath(from, r.points[i], smooth, leg, error)) return fail(std::move(error));
        // Legs meet at a shared point: keep it once.
        size_t first = 0;
        if (!path->corners.empty() && !leg.empty() && Vector3::ApproxEqual(path->corners.back(), leg.front(), 1e-4f))
            first = 1;
        path->corners.insert(path->corners.end(), leg.begin() + static_cast<std::ptrdiff_t>(first), leg.end());
        from = r.points[i];
    }
    return path;
}

}  // namespace

void NavModule::AnswerDue() {
    // Background rebuilds whose bake is done go in now; the queries below wait for the others.
    // By index and in place: this runs every frame, and a settle registers no graph.
    for (size_t i = 0; i < graphs.size(); ++i)
        if (NavGraph* g = graphs[i].Get(); g && g->Mesh()) g->Mesh()->Settle(false);
    const int64_t now = Time::FrameCount();
    std::vector<PathRequest> due;
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [now](const PathRequest& r) { return r.frame >= now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
    pending.erase(split, pending.end());
    if (due.empty()) return;
    for (PathRequest& r : due) {
        Seeker* seeker = r.seeker.Get();
        if (!seeker) continue;  // its agent is gone: nobody to tell
        const bool smooth = seeker->GetComponent<FunnelModifier>() != nullptr;
        // Graphs may come and go inside a callback: look again for each answer.
        NavPathPtr path = Answer(r, Graphs(), smooth);
        seeker->Deliver(path, r.callback);
    }
}

}  // namespace detail

using detail::NavModule;

bool Navigation::IsGraphActive() {
    NavModule* m = NavModule::Find();
    return m && !m->Graphs().empty();
}

std::vector<NavGraph*> Navigation::ActiveGraphs() {
    NavModule* m = NavModule::Find();
    return m ? m->Graphs() : std::vector<NavGraph*>{};
}

std::vector<NavGraph*> Navigation::FindGraphHolders(bool includeInactive) {
    if (!Engine::Current()) return {};
    return GameObject::FindObjectsOfType<NavGraph>(includeInactive);
}

Vector3 Navigation::NearestPoint(const Vector3& point, const Vector3& halfExtents) {
    Vector3 best = Vector3::Zero;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NavGraph* g : ActiveGraphs()) {
        Vector3 p;
        if (!g->Mesh()->FindNearest(point, halfExtents, p)) continue;
        const float d = (p - point).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

namespace {

// The colliders of the mesh's layers that can reach the tiles touching the box:
// the box grown by a tile and its border on each side.
NavGeometry GeometryAround(NavMesh& mesh, const Bounds& box) {
    const NavData& d = mesh.Data();
    const float border = (std::ceil(d.settings.agentRadius / d.settings.cell) + 4) * d.settings.cell;
    Bounds reach = box;
    reach.Expand(Vector3(d.params.tileWidth + border, 1e4f, d.params.tileDepth + border) * 2.0f);
    return NavGeometry::FromColliders(d.settings.layerMask, &reach);
}

void LogRebuilt(int changed, const Bounds& box) {
    Log::Infof("Navigation: {} tiles rebuilt inside the box at ({}, {}, {}) size ({}, {}, {})", changed, box.center.x,
               box.center.y, box.center.z, box.Size().x, box.Size().y, box.Size().z);
}

}  // namespace

int Navigation::UpdateGraphs(const Bounds& box) {
    int changed = 0;
    for (NavGraph* g : ActiveGraphs()) {
        NavMesh* mesh = g->Mesh();
        const int n = mesh->RebuildTiles(box, GeometryAround(*mesh, box));
        if (n > 0) changed += n;
    }
    LogRebuilt(changed, box);
    return changed;
}

void Navigation::UpdateGraphsInBackground(const Bounds& box) {
    const std::vector<NavGraph*> graphs = ActiveGraphs();
    if (graphs.empty()) {
        LogRebuilt(0, box);
        return;
    }
    NavModule::Current();  // its navigation phase takes finished bakes in
    // One line once every graph's tiles are in, as UpdateGraphs logs it.
    struct Tally {
        size_t left;
        int changed = 0;
    };
    auto tally = std::make_shared<Tally>(Tally{graphs.size()});
    for (NavGraph* g : graphs) {
        NavMesh* mesh = g->Mesh();
        mesh->RebuildTilesInBackground(box, GeometryAround(*mesh, box), [tally, box](int n) {
            if (n > 0) tally->changed += n;
            if (--tally->left == 0) LogRebuilt(tally->changed, box);
        });
    }
}

int Navigation::PendingPathCount() {
    NavModule* m = NavModule::Find();
    return m ? static_cast<int>(m->pending.size()) : 0;
}

}  // namespace engine
