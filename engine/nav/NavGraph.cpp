/*
 * Keeps a graph component's mesh and lists the graph in the navigation module only while it is
 * enabled and has one. OnEnable loads the file if needed and then registers; OnDisable and
 * OnDestroyed take the graph off the list. SetNavData replaces the mesh directly and from then on
 * keeps the file from being read.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavInternal.h"

namespace engine {

bool NavGraph::SetNavData(const NavData& navData) {
    givenData_ = true;  // the given data wins over the file
    const bool wasRegistered = registered_;
    // Off the list first, so that a refused mesh leaves no registered graph without one.
    Unregister();
    std::string error;
    mesh_ = NavMesh::Create(navData, error);
    if (!mesh_) {
        Log::Errorf("Navigation graph {}: the mesh does not load: {}", Name(), error);
        return false;
    }
    if (wasRegistered || IsActiveAndEnabled()) Register();
    return true;
}

bool NavGraph::LoadFromAsset() {
    // Noted before reading, so a bad file is not read and logged again on each enable.
    tried_ = data.Shared();
    mesh_.reset();
    // No file yet (made from code, or a template whose file was missing, which
    // the template reader has logged): inactive until data arrives.
    if (!data) return false;
    if (!data->IsLoaded()) {
        Log::Errorf("Navigation graph {}: its data file {} was unloaded", Name(), data->Path());
        return false;
    }
    NavData nav;
    std::string error;
    if (!ReadNavData(data->GetBytes(), nav, error)) {
        Log::Errorf("Navigation graph {}: {} is not navigation data: {}", Name(), data->Path(), error);
        return false;
    }
    mesh_ = NavMesh::Create(nav, error);
    if (!mesh_) {
        Log::Errorf("Navigation graph {}: the mesh of {} does not load: {}", Name(), data->Path(), error);
        return false;
    }
    return true;
}

void NavGraph::Register() {
    if (registered_ || !mesh_) return;
    detail::NavModule* m = detail::NavModule::Current();
    if (!m) return;
    m->graphs.push_back(this);
    registered_ = true;
}

void NavGraph::Unregister() {
    if (!registered_) return;
    registered_ = false;
    // Find, not Current: taking a graph away must not create the module. Entries whose graph is
    // gone are swept out too.
    if (detail::NavModule* m = detail::NavModule::Find())
        std::erase_if(m->graphs, [this](const Ref<NavGraph>& g) { return g.Id() == Id() || !g.Get(); });
}

void NavGraph::OnEnable() {
    if (!givenData_ && (!tried_ || tried_ != data.Shared())) LoadFromAsset();
    Register();
}

void NavGraph::OnDisable() { Unregister(); }

void NavGraph::OnDestroyed() {
    Unregister();
    mesh_.reset();
}

ENGINE_REGISTER_COMPONENT(NavGraph) { r.Field("data", &NavGraph::data); }

}  // namespace engine
