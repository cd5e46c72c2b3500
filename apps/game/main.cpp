// The game, headless. Boots from the first scene of the package (the boot chain, or the
// launcher scene when the package has no boot scene), then runs frames on the engine
// loop until the frame budget is spent, the requested point is reached or the game asks
// to quit. Taps are injected: OK on the boot chain's message dialog, and the start-screen
// tap once the start screen shows.
//
//   game [--fast] [--frames N] [--data-dir DIR] [--package DIR] [--until POINT] [--no-tap]
//        [--allow-offline] [--visit-mission ID] [--dump-ui]
//
// --fast       steps game and real time by the frame step with no waiting; otherwise the
//              loop runs at the frame rate on the wall clock.
// --data-dir   the persistent folder (stored records, downloaded updates).
// --package    the installed package (default: the build's `package-content` output).
// --until      launcher | start-screen | main-city: stop once that point is reached
//              (exit code 1 when the frame budget ends first).
// --no-tap     inject no taps (dialogs and the start screen wait).
// --allow-offline  the boot chain may go on without the servers (a failed network step
//              jumps ahead instead of asking again forever).
// --visit-mission  once in the main city, enter mission ID and, when it has started,
//              return to the main city (a scripted round trip through both scene changes);
//              `--until main-city` then means the main city after the return.
// --dump-ui    log the UI trees a few frames after each scene load (once its first views
//              have had time to arrive).

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "apps/Usage.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/text/Paths.h"
#include "engine/ui/UiDump.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/FirstScene.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GameScene.h"
#include "game/boot/GameWorld.h"
#include "game/boot/LauncherInit.h"
#include "game/boot/Loader.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/UpdateDialog.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/platform/Platform.h"
#include "game/ui/maincity/UIStartGame.h"

#ifndef GAME_PACKAGE_DIR
#define GAME_PACKAGE_DIR "package"
#endif

namespace {

constexpr std::string_view Usage =
    "usage: game [--fast] [--frames N] [--data-dir DIR] [--package DIR] [--until POINT] [--no-tap]\n"
    "            [--allow-offline] [--visit-mission ID] [--dump-ui]\n"
    "  --fast           step game and real time by the frame step with no waiting\n"
    "  --frames N       stop after N frames\n"
    "  --data-dir DIR   the persistent folder (stored records, downloaded updates)\n"
    "  --package DIR    the installed package (default: the build's package-content output)\n"
    "  --until POINT    launcher | start-screen | main-city: stop once reached\n"
    "                   (exit status 1 when the frame budget ends first)\n"
    "  --no-tap         inject no taps (dialogs and the start screen wait)\n"
    "  --allow-offline  the boot chain may go on without the servers\n"
    "  --visit-mission ID  once in the main city, enter mission ID and return\n"
    "  --dump-ui        log the UI trees after each scene load\n";

enum class Until { None, Launcher, StartScreen, MainCity };

struct Args {
    bool fast = false;
    long frames = -1;  // no budget
    std::string dataDir;
    std::string package = GAME_PACKAGE_DIR;
    Until until = Until::None;
    bool tap = true;
    bool allowOffline = false;
    int32_t visitMission = 0;  // 0: no round trip
    bool dumpUi = false;
};

bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                engine::Log::Errorf("game: {} needs a value", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--fast") {
            args.fast = true;
        } else if (a == "--allow-offline") {
            args.allowOffline = true;
        } else if (a == "--no-tap") {
            args.tap = false;
        } else if (a == "--dump-ui") {
            args.dumpUi = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            args.frames = std::strtol(v, &end, 10);
            if (*end != '\0' || args.frames < 0) {
                engine::Log::Errorf("game: bad frame count {}", v);
                return false;
            }
        } else if (a == "--data-dir" || a == "--package") {
            const char* v = value(a == "--data-dir" ? "--data-dir" : "--package");
            if (!v) return false;
            (a == "--data-dir" ? args.dataDir : args.package) = v;
        } else if (a == "--visit-mission") {
            const char* v = value("--visit-mission");
            if (!v) return false;
            char* end = nullptr;
            const long id = std::strtol(v, &end, 10);
            if (*end != '\0' || id <= 0 || id > INT32_MAX) {
                engine::Log::Errorf("game: bad mission id {}", v);
                return false;
            }
            args.visitMission = static_cast<int32_t>(id);
        } else if (a == "--until") {
            const char* v = value("--until");
            if (!v) return false;
            std::string_view u = v;
            if (u == "launcher") {
                args.until = Until::Launcher;
            } else if (u == "start-screen") {
                args.until = Until::StartScreen;
            } else if (u == "main-city") {
                args.until = Until::MainCity;
            } else {
                engine::Log::Errorf("game: unknown point {}", u);
                return false;
            }
        } else {
            engine::Log::Errorf("game: unknown argument {}", a);
            return false;
        }
    }
    return true;
}

// OK on the boot chain's message dialog, as a player would tap it.
void TapBootDialog() {
    FirstStartGame* boot = FirstStartGame::Inst.Get();
    UpdateDialog* dialog = boot ? boot->updateDialog.Get() : nullptr;
    if (!dialog || !dialog->IsMessageShown()) return;
    engine::Log::Infof("game: tapping OK on \"{}\"", dialog->MessageText());
    dialog->OnClickOK();
}

bool InMainCity() { return GameScene::ActiveScene() != nullptr && GameScene::ActiveScene() == Loader::MainCityRoot(); }

// The scripted round trip of --visit-mission: main city -> mission -> main city, each
// step taken once the previous scene change has ended and its loading view is gone.
class MissionVisit {
public:
    explicit MissionVisit(int32_t missionId) : missionId_(missionId) {}

    bool Done() const { return missionId_ == 0 || stage_ == Stage::Back; }

    void Step() {
        if (Done() || UiLoadingView::IsShowing()) return;
        switch (stage_) {
            case Stage::City:
                if (InMainCity()) {
                    engine::Log::Infof("game: visiting mission {}", missionId_);
                    SceneLoader::EnterMission(0, 0, missionId_, nullptr);
                    if (!InMainCity()) {
                        stage_ = Stage::Entering;
                    } else if (!TableMgr::GetDeploy<MissionDeploy>(missionId_)) {
                        // Refused for good (logged by the loader): no round trip.
                        stage_ = Stage::Back;
                    }  // else inside the click interval: try again next frame
                }
                break;
            case Stage::Entering:
                if (Mission::ActiveMission()) {
                    engine::Log::Infof("game: mission {} entered, returning to the main city", missionId_);
                    SceneLoader::EnterMainCity(nullptr);
                    stage_ = Stage::Returning;
                }
                break;
            case Stage::Returning:
                if (InMainCity()) stage_ = Stage::Back;
                break;
            case Stage::Back: break;
        }
    }

private:
    enum class Stage { City, Entering, Returning, Back };
    int32_t missionId_;
    Stage stage_ = Stage::City;
};

// --dump-ui: the UI trees, some frames after the active scene changed (views open over
// the frames after a load).
class UiDumper {
public:
    void Step() {
        engine::Scene* active = engine::Scenes::Active();
        if (active != scene_) {
            scene_ = active;
            name_ = active ? active->Name() : std::string();
            countdown_ = kDelayFrames;
        }
        if (countdown_ > 0 && --countdown_ == 0) {
            engine::Log::Infof("game: UI after loading {}:\n{}", name_, engine::UiDump::DumpAll());
        }
    }

private:
    static constexpr int kDelayFrames = 10;
    engine::Scene* scene_ = nullptr;
    std::string name_;
    int countdown_ = 0;
};

bool Reached(Until until, const MissionVisit& visit) {
    switch (until) {
        case Until::None: return false;
        case Until::Launcher: return LauncherInit::Current() != nullptr;
        case Until::StartScreen: return UIStartGame::ShowCount > 0;
        case Until::MainCity: return visit.Done() && InMainCity();
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    Args args;
    if (!Parse(argc, argv, args)) return apps::UsageError(Usage);

    if (args.allowOffline) Platform::ForceOnline = false;
    engine::Paths::SetDataPath(args.package);
    engine::Paths::SetPersistentPath(args.dataDir.empty() ? std::string("run-data") : args.dataDir);
    engine::Paths::CreateFolders();
    PathUtility::Init();

    engine::EngineOptions options;
    options.fast = args.fast;
    engine::Engine engine(options);
    engine::Log::Infof("game: started ({} mode)", args.fast ? "fast" : "real-time");

    ResourcesDatabase::InstallTableSource();
    engine::SceneLoader::InstallSource();
    // Only the boot scene itself: the boot chain opens the bundles after its resource update.
    const std::string first = FirstScene::Choose();
    engine::Log::Infof("game: first scene {}", first);
    engine::Routines::StartOnWorld(FirstScene::Load(first));

    const auto frameTime = std::chrono::duration<double>(options.frameStep);
    auto next = std::chrono::steady_clock::now();
    long frame = 0;
    bool tapped = false;
    bool reached = false;
    MissionVisit visit(args.visitMission);
    UiDumper dumper;
    while (!engine.QuitRequested() && (args.frames < 0 || frame < args.frames)) {
        engine.Step(1);
        ++frame;
        if (args.tap) {
            TapBootDialog();
            if (!tapped && UIStartGame::IsShowing) tapped = UIStartGame::Tap();
        }
        visit.Step();
        if (args.dumpUi) dumper.Step();
        if (Reached(args.until, visit)) {
            reached = true;
            engine::Log::Infof("game: reached the requested point after {} frames", frame);
            break;
        }
        if (!args.fast) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            std::this_thread::sleep_until(next);
        }
    }
    // Quit notices go to every component that listens (the game saves on quit).
    engine.Quit();
    engine::Log::Infof("game: ended after {} frames", frame);
    return args.until == Until::None || reached ? 0 : 1;
}
