#pragma once
// The game as its executable runs it headless, for scenarios that start at the first
// scene: the bundled content copied and packed into a fresh data folder, the local game
// server answering, and each frame passing the boot chain's message and the start screen
// as the game's runner does. Scenarios about other screens skip the tutorial as the start
// screen's skip button does (for each profile the start brings, until the main city);
// a tutorial scenario sets skipTutorial to false before its first frame, and a scenario
// that taps the start screen and the story itself sets autoTaps to false.
//
//   void SetUp() override {
//       PrepareData("my-device");          // content may be edited before it is packed
//       ...                                // the scenario's own set-up
//       Start();
//   }
//   ASSERT_TRUE(RunUntil(InCity));

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/TestServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FirstScene.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcePacking.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/UpdateDialog.h"
#include "game/combat/testing/SharedPackage.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/Platform.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/maincity/UiMainCityView.h"

class HeadlessCity : public ::testing::Test {
protected:
    // The bundled content packed as the game's data (editContent may change a copy of it
    // first, given its path; unchanged, the build's shared package serves); the paths, the
    // device id, offline platform and the local server's answers.
    void PrepareData(const std::string& deviceId,
                     const std::function<void(const std::string& content)>& editContent = nullptr) {
        const std::string base = engine::testing::TempDir().string();
        engine::Assets::ResetForTesting();
        std::string package = editContent ? std::string() : SharedBundledPackage();
        if (package.empty()) {
            std::filesystem::copy("content", base + "/content", std::filesystem::copy_options::recursive);
            if (editContent) {
                editContent(base + "/content");
                if (::testing::Test::HasFatalFailure()) return;
            }
            package = base + "/package";
            const engine::PackResult packed = ResourcePacking::Pack(base + "/content", package, true);
            ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors[0]);
        }
        engine::Paths::SetDataPath(package);
        engine::Paths::SetPersistentPath(base + "/persistent");
        engine::Paths::SetStreamingAssetsPath("");
        engine::Paths::SetUpdatePath("");
        engine::Paths::CreateFolders();
        PathUtility::Init();
        Platform::ForceOnline = false;
        engine::Platform::StandIns().device.facts.deviceId = deviceId;
        server.InstallResponder();
    }
    // The engine, and the first scene as the game chooses it.
    void Start() {
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true});
        ResourcesDatabase::InstallTableSource();
        engine::SceneLoader::InstallSource();
        engine::Routines::StartOnWorld(FirstScene::Load(FirstScene::Choose()));
    }
    void TearDown() override {
        addressPatch.reset();
        engine.reset();
        LocalGameServer::UninstallResponder();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::Assets::ResetForTesting();
        TableSource::ResetReader();
        Platform::ForceOnline = true;
        engine::Platform::StandIns().display.facts = engine::DisplayFacts{};
    }

    // One frame; OK on the boot chain's message and the start screen's background once,
    // and a tap a frame on a new player's first-game story (a part each, then the close).
    void Frame() {
        engine->Step(1);
        FirstStartGame* boot = FirstStartGame::Inst.Get();
        if (UpdateDialog* dialog = boot ? boot->updateDialog.Get() : nullptr; dialog && dialog->IsMessageShown())
            dialog->OnClickOK();
        if (autoTaps && !startTapped) {
            UIStartGame* screen = UIStartGame::Showing();
            if (XUI_Button* bg = screen && screen->Bind() ? screen->Bind()->BtnBg.Get() : nullptr) {
                bg->onClick.Invoke();
                startTapped = true;
            }
        }
        // A tutorial scenario plays the story itself.
        if (engine::RectTransform* tips = autoTaps && skipTutorial ? XUI_Manager::GetCanvas(XUI_Layer::Tips)
                                                                   : nullptr) {
            auto* story = tips->GetGameObject()->GetComponentInChildren<UIFirstGameGuide>();
            if (story && story->InOpen() && story->Bind() && story->Bind()->BgButton)
                story->Bind()->BgButton->onClick.Invoke();
        }
        if (skipTutorial && !InCity() && PlayerDataMgr::Data() && PlayerDataMgr::Data() != skipped) {
            skipped = PlayerDataMgr::Data();
            GuideMgr::DebugSkipGuide();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void RunFor(float seconds) {
        const float end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) Frame();
    }
    // The screen point of a widget's centre, through its canvas's camera.
    static engine::Vector3 ScreenOf(engine::Component* widget) {
        engine::RectTransform* rect = widget->GetGameObject()->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
        const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
        const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
        engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        return camera ? camera->WorldToScreenPoint(centre) : centre;
    }
    // A finger down on the widget once it stands still, up in the next frame.
    void Tap(engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        engine::Vector3 at = ScreenOf(widget);
        for (int i = 0; i < 120; ++i) {
            Frame();
            const engine::Vector3 now = ScreenOf(widget);
            if ((now - at).Magnitude() < 0.5f) break;
            at = now;
        }
        TapAt(at);
    }
    // A finger down at a screen point, up in the next frame.
    void TapAt(engine::Vector3 at) {
        engine::Input::Timeline().Next().TouchBegin(0, {at.x, at.y});
        Frame();
        engine::Input::Timeline().Next().TouchEnd(0);
        Frame();
    }
    // Frames until done, bounded by the wall clock rather than a frame count: answers over
    // HTTP arrive in real time, however fast the frames run.
    bool WaitFor(const std::function<bool()>& done, int wallSeconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // The newest view of that class on screen (active), or null.
    template <class T>
    static T* Newest() {
        std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
        return views.empty() ? nullptr : views.back();
    }
    // The forced guide step on screen, or 0.
    static int32_t ShownGuideStep() {
        UIGuide* view = UIGuide::View();
        return UIGuide::IsShow() && view && view->Guide() ? view->Guide()->id : 0;
    }
    bool RunUntilGuideStep(int32_t id, int frames = 600) {
        return RunUntil([id] { return ShownGuideStep() == id; }, frames);
    }
    // The dialog of the step on screen, where a player taps a step without a button target.
    void TapGuideDialog() {
        RunFor(0.3f);
        ASSERT_TRUE(UIGuide::View() && UIGuide::View()->Bind());
        Tap(UIGuide::View()->Bind()->DialogButton.Get());
    }
    // Each forced step that shows within `seconds` tapped where a player closes it: its
    // button target, or the dialog of a step without one (or of a rectangle step).
    void PassGuideSteps(float seconds = 1.0f) {
        const float end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) {
            if (ShownGuideStep() == 0) {
                Frame();
                continue;
            }
            RunFor(0.7f);
            UIGuide* view = UIGuide::View();
            if (!UIGuide::IsShow() || !view || !view->Guide() || !view->Bind()) continue;
            GuideTarget* target = view->Target();
            engine::Component* widget = view->Bind()->DialogButton.Get();
            if (target && view->Guide()->rect_name.empty())
                widget = target->Button() ? static_cast<engine::Component*>(target->Button()) : target;
            Tap(widget);
        }
    }
    // From here on the game talks to the local game server over HTTP on `http`: the
    // in-memory answers go, the API address and the package's address table (which the
    // time sync asks) point at the test server, and the first time sync is awaited.
    void ServeOverHttp(engine::TestServer& http) {
        ASSERT_TRUE(http.Running());
        server.Serve(http);
        LocalGameServer::UninstallResponder();
        Net::Init(http.Url("/api"));
        httpTable = "id\tname__s\taddr\tlogaddr\tdata_upload\r\n1\tlocal\t" + http.Url("/config") +
                    "?channel={0}&platform={1}\t" + http.Url("/log") + "\t" + http.Url("/upload") + "\r\n";
        addressPatch = std::make_unique<hp::ScopedPatch>("ResourcesDatabase.GetResourceText", [this](hp::Call& call) {
            if (call.Arg<std::string>(0).ends_with("system/http.tab")) call.SetResult(std::string(httpTable));
            else call.Body();
        });
        HttpConfig::ResetForTests();
        Platform::ForceOnline = true;
        std::optional<bool> ready;
        HttpConfig::Instance()->InitHttpConfig([&ready](bool ok) { ready = ok; });
        ASSERT_TRUE(WaitFor([&ready] { return ready.has_value() && TimeUtility::FirstSynced; }))
            << "the address service or the time sync never answered";
        ASSERT_TRUE(*ready);
    }
    // The newest pre-battle loadout on screen, or null.
    static UIBeforeFight* Loadout() {
        std::vector<UIBeforeFight*> views = engine::GameObject::FindObjectsOfType<UIBeforeFight>(false);
        return views.empty() ? nullptr : views.back();
    }
    // The main city is the scene, loaded and shown.
    static bool InCity() {
        return GameScene::ActiveScene() && GameScene::ActiveScene() == Loader::MainCityRoot() &&
               !UiLoadingView::IsShowing() && XUI_Manager::GetInstance<UiMainCityView>();
    }

    LocalGameServer server;
    std::unique_ptr<engine::Engine> engine;
    bool startTapped = false;
    bool skipTutorial = true;
    bool autoTaps = true;
    std::string httpTable;
    std::unique_ptr<hp::ScopedPatch> addressPatch;
    const PlayerData* skipped = nullptr;
};
