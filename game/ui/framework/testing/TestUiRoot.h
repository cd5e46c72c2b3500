#pragma once
// Headless UI fixtures for tests: a UI root built in code and view templates packed into
// bundles, so views load through the resource database as in the game.
//
//   engine::Engine eng(...);
//   PackedTemplates templates({{"ui/prefabsx/test/A.prefab", TestUiRoot::Template("A")}});
//   templates.StartDatabase();
//   XUIManagerBind* bind = TestUiRoot::Make();   // nine layers; XUI_Manager::Init(bind)
//
// Each layer is one object with a rect transform and a canvas: views go under it as the
// parent rect, and clearing the canvas object's children removes them and keeps the layer.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"

class TestUiRoot {
public:
    static constexpr XUI_Layer Layers[] = {XUI_Layer::Bg,   XUI_Layer::Splash, XUI_Layer::SelfHurt,
                                           XUI_Layer::Main, XUI_Layer::View3D, XUI_Layer::ViewTop,
                                           XUI_Layer::Tips, XUI_Layer::Guide,  XUI_Layer::Loding};

    // A root kept across scenes with the nine layers, given to XUI_Manager::Init. The
    // manager's caches start empty: a former test's engine took their views with it.
    static XUIManagerBind* Make(bool init = true) {
        XUI_Manager::InstDic.clear();
        XUI_Manager::InstLoadState.clear();
        XUI_Manager::MissionCanvasList.clear();
        engine::RectTransform* root = engine::RectTransform::Create("UIRoot", nullptr);
        engine::Scenes::KeepAcrossScenes(root->GetGameObject());
        auto* bind = root->GetGameObject()->AddComponent<XUIManagerBind>();
        for (XUI_Layer layer : Layers) {
            engine::RectTransform* rect = engine::RectTransform::Create(XUI_LayerName(layer), root);
            bind->CanvasParentList[layer] = rect;
            bind->CanvasList[layer] = rect->GetGameObject()->AddComponent<engine::Canvas>();
        }
        if (init) XUI_Manager::Init(bind);
        return bind;
    }

    // A bare template: one object of that name.
    static std::string Template(const std::string& name) {
        return R"({"format":"tmpl/1","root":{"id":1,"name":")" + name + R"("}})";
    }
};

// Templates (resource path -> template text) packed as the packer app does, with a
// resource database that runs the load queues once the engine exists.
class PackedTemplates {
public:
    explicit PackedTemplates(const std::map<std::string, std::string>& files) {
        const std::filesystem::path content = engine::testing::TempDir() / "ui-content";
        std::filesystem::remove_all(content);
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((content / path).parent_path());
            engine::File::WriteAllText((content / path).string(), text);
        }
        resources_ = std::make_unique<BundledResources>(content.string());
    }
    bool ok() const { return resources_->ok; }
    const std::string& error() const { return resources_->error; }
    void StartDatabase() { resources_->StartDatabase(); }

private:
    std::unique_ptr<BundledResources> resources_;
};
