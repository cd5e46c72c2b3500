#pragma once
// A fast engine over the bundled content: scenes read from content/ (mounted as a source
// tree), view templates from content/ui packed into bundles (views load through the
// resource database), tables from content/tables, and a UI root with its nine layers. A
// table can be replaced by a test's own text.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/Loader.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/testing/TestUiRoot.h"

class SceneFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A profile in memory, as after the start screen's login.
        PlayerDataMgr::ResetForTesting();
        PlayerDataMgr::ClearMissionSaveData();
        // The first-game story counts as played: it would hold the main-city entry until
        // tapped.
        GuideMgr::guideData().storyStep = 1;
        engine::Assets::ResetForTesting();
        // Bundles packed already (a fixture that packs the whole content) hold content/ui.
        if (!AssetBundles::AssetBundleManager::_assetBundleManifest) {
            std::map<std::string, std::string> templates;
            for (const auto& entry : std::filesystem::recursive_directory_iterator("content/ui")) {
                if (!entry.is_regular_file()) continue;
                engine::IoResult<std::string> text = engine::File::ReadAllText(entry.path().string());
                if (text.Ok())
                    templates[std::filesystem::relative(entry.path(), "content").generic_string()] = text.value;
            }
            templates.insert(extraTemplates.begin(), extraTemplates.end());
            packed_ = std::make_unique<PackedTemplates>(templates);
            ASSERT_TRUE(packed_->ok()) << packed_->error();
        }
        const std::filesystem::path root = engine::testing::TempDir() / "source";
        std::filesystem::create_directories(root / "Assets");
        if (!std::filesystem::exists(root / "Assets" / "resourcex")) {
            std::filesystem::create_directory_symlink(std::filesystem::absolute("content"),
                                                      root / "Assets" / "resourcex");
        }
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = frameStep});
        engine::Assets::MountFolder(root.string());
        engine::SceneLoader::InstallSource();
        // The resource database runs its load queues every frame, as the world's does (a
        // mission's initialisation waits for its answers); a test that packs the content
        // may have made it already.
        if (!ResourcesDatabase::_instance.Get()) {
            engine::GameObject* db = engine::GameObject::Create("ResourcesDatabase");
            engine::Scenes::KeepAcrossScenes(db);
            ResourcesDatabase::_instance = db->AddComponent<ResourcesDatabase>();
        }
        uiBind = launcherUiRoot ? TestUiRoot::FromLauncherScene() : TestUiRoot::Make();
        // The fight button's interval counts on the clock of a former test's engine.
        SceneLoader::ClickInterval.SetLastTime(0);
        TableSource::Reader folder = TableSource::Folder("content");
        TableSource::SetReader([this, folder](const std::string& path) -> std::optional<std::string> {
            for (const auto& [part, text] : tables) {
                if (path.find(part) != std::string::npos) return text;
            }
            return folder(path);
        });
    }
    void TearDown() override {
        engine_.reset();
        packed_.reset();
        ResourcesDatabase::ResetForTesting();
        TableSource::ResetReader();
        engine::Assets::ResetForTesting();
    }

    void Step(int frames = 1) { engine_->Step(frames); }
    // Steps until done() holds; false when it does not within the frames.
    template <class F>
    bool StepUntil(F done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine_->Step(1);
        }
        return done();
    }
    static int Count(const engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const engine::LogMessage& m : log.Messages()) n += m.text.find(text) != std::string::npos;
        return n;
    }

    // The views shown on the UI layers, bottom layer first.
    static std::vector<XUI_Instance*> ShownViews() {
        std::vector<XUI_Instance*> out;
        for (XUI_Layer layer : TestUiRoot::Layers) {
            engine::RectTransform* rect = XUI_Manager::GetCanvas(layer);
            for (int i = 0; rect && i < rect->ChildCount(); ++i) {
                auto* view = rect->GetChild(i)->GetComponent<XUI_Instance>();
                if (view && view->InOpen()) out.push_back(view);
            }
        }
        return out;
    }

    // The UI root: the launcher scene's own when set before SetUp, else one built in code.
    bool launcherUiRoot = false;
    // Seconds of game and real time a frame; set before SetUp.
    double frameStep = 1.0 / 30.0;
    XUIManagerBind* uiBind = nullptr;
    // Templates packed with content/ui (resource path -> text); fill before SetUp.
    std::map<std::string, std::string> extraTemplates;
    // Table texts that replace the bundled ones, by a part of their path ("system/scene").
    std::map<std::string, std::string> tables;
    std::unique_ptr<PackedTemplates> packed_;
    std::unique_ptr<engine::Engine> engine_;
};
