#pragma once
// A navigation graph in the scene: a component naming a navigation data file.
// While it is enabled on an active object its mesh answers path and nearest-
// point queries; destroying or disabling it takes the mesh away.
//
//   {"type":"NavGraph","f":{"data":{"asset":"astar_data/Mission1.bytes"}}}   // in a template
//   auto* graph = go->AddComponent<engine::NavGraph>();                          // or from code
//   graph->SetNavData(baked);
//
// The file is read on the first enable (and again on an enable after `data`
// names another file); a file that does not read is logged and the graph stays
// inactive.

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/nav/NavData.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavGraph : public Component {
    ENGINE_COMPONENT(NavGraph, Component)
public:
    // The navigation data file ("NAV1" bytes).
    AssetRef<TextAsset> data;

    // The loaded mesh; null before the first enable or when the data is bad.
    NavMesh* Mesh() const { return mesh_.get(); }
    // Registered: enabled, on an active object, with a mesh.
    bool IsRegistered() const { return registered_; }

    // Uses baked data instead of the file (tools, tests). False (logged) when
    // Detour refuses it; the graph then has no mesh.
    bool SetNavData(const NavData& navData);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    bool LoadFromAsset();
    void Register();
    void Unregister();

    std::unique_ptr<NavMesh> mesh_;
    std::shared_ptr<TextAsset> tried_;  // the file last read (a bad one is not read again)
    bool givenData_ = false;            // SetNavData was used: the file is not read
    bool registered_ = false;
};

}  // namespace engine
