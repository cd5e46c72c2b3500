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
// The root tests and the pools use it as the scene-flow fixtures do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_GraphicRaycaster.h"
#include "game/ui/framework/XUI_Manager.h"

class TestUiRoot {
public:
    static constexpr XUI_Layer Layers[] = {XUI_Layer::Bg,   XUI_Layer::Splash, XUI_Layer::SelfHurt,
                                           XUI_Layer::Main, XUI_Layer::View3D, XUI_Layer::ViewTop,
                                           XUI_Layer::Tips, XUI_Layer::Guide,  XUI_Layer::Loding};

    // A root kept across scenes as the launcher scene builds it: a canvas with an event
    // system (reading no input), the nine layers in draw order, each one object that is
    // both its canvas (sorted 0, 10, ... 80, with the UI raycaster) and its parent rect of
    // the given size, and a MissionCanvas; given to XUI_Manager::Init unless init is
    // false. The manager's caches start empty: a former test's engine took their views.
    static XUIManagerBind* Make(bool init = true, engine::Vector2 size = {1920, 1080}) {
        XUI_Manager::InstDic.clear();
        XUI_Manager::InstLoadState.clear();
        XUI_Manager::MissionCanvasList.clear();
        engine::RectTransform* root = engine::RectTransform::Create("UIRoot", nullptr);
        engine::Scenes::KeepAcrossScenes(root->GetGameObject());
        root->GetGameObject()->AddComponent<engine::Canvas>();
        root->GetGameObject()->AddComponent<engine::EventSystem>()->readInput = false;
        auto* bind = root->GetGameObject()->AddComponent<XUIManagerBind>();
        int order = 0;
        for (XUI_Layer layer : Layers) {
            engine::RectTransform* rect = engine::RectTransform::Create(XUI_LayerName(layer), root);
            rect->SetSizeDelta(size);
            auto* canvas = rect->GetGameObject()->AddComponent<engine::Canvas>();
            canvas->overrideSorting = true;
            canvas->sortingOrder = order;
            order += 10;
            rect->GetGameObject()->AddComponent<XUI_GraphicRaycaster>();
            *bind->CanvasParentList.at(layer) = rect;
            *bind->CanvasList.at(layer) = canvas;
        }
        bind->MissionCanvas = engine::GameObject::Create("MissionCanvas");
        bind->MissionCanvas.Get()->GetTransform()->SetParent(root, false);
        if (init) XUI_Manager::Init(bind);
        return bind;
    }

    // The launcher scene's own UI root (content/launcher/launcher.corvex, read from the
    // working folder: the repository root), kept across scenes and given to
    // XUI_Manager::Init; null (a test failure) when the scene or its root cannot be read.
    static XUIManagerBind* FromLauncherScene() {
        XUI_Manager::InstDic.clear();
        XUI_Manager::InstLoadState.clear();
        XUI_Manager::MissionCanvasList.clear();
        std::ifstream in("content/launcher/launcher.corvex");
        EXPECT_TRUE(in) << "run from the repository root";
        std::stringstream text;
        text << in.rdbuf();
        auto scene = engine::TemplateReader::ReadScene(text.str(), "launcher/launcher.corvex");
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        XUIManagerBind* bind = nullptr;
        for (const engine::ObjectDesc& root : scene->Desc()->roots) {
            if (root.name != "UIRoot") continue;
            engine::GameObject* go = engine::Instantiate(root);
            if (!go) continue;
            engine::Scenes::KeepAcrossScenes(go);
            bind = go->GetComponent<XUIManagerBind>();
        }
        EXPECT_NE(bind, nullptr) << "the launcher scene has a UIRoot with its bind";
        if (bind) XUI_Manager::Init(bind);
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
