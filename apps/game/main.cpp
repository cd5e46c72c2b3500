// The game, headless or in a desktop window (--window). Boots from the first scene of the
// package (the boot chain, or the launcher scene when the package has no boot scene), then
// runs frames on the engine loop until the frame budget is spent, the requested point is
// reached or the game asks to quit. Taps are injected: OK on the boot chain's message
// dialog, the start-screen tap on the start screen's background once it shows, one tap per
// part of the first-game story and its closing tap, and a tap on the target of each forced
// guide step (GuideTapper). Runs that enter missions by themselves (--visit-mission,
// --auto-play, --play-pvp, --play-box-shoot, --play-mission) first mark the tutorial done,
// as the start screen's skip button does. In a window the player taps: no taps are
// injected unless a runner option (--until or one that plays) is given.
//
//   game [--fast] [--frames N] [--data-dir DIR] [--package DIR] [--until POINT] [--no-tap]
//        [--allow-offline] [--local-server] [--visit-mission ID] [--auto-play ID|all] [--seed N]
//        [--trace FILE] [--dump-ui] [--debug-ui] [--sdk-log FILE] [--play-pvp] [--play-endless N] [--first-run]
//        [--play-mission ID] [--coverage FILE] [--play-box-shoot] [--frame-stats FILE]
//        [--window [--screen WxH] [--window-size WxH] [--fullscreen] [--vsync]
//                             [--screenshot FILE] [--screenshot-at POINT] [--gallery DIR [--gallery-group G]]]
//        [--record FILE | --replay FILE]
//
// --fast       steps game and real time by the frame step with no waiting; otherwise the
//              loop runs at the frame rate on the wall clock (in a window, at the game's
//              target frame rate), starting its schedule again after a stall.
// --data-dir   the persistent folder (stored records, downloaded updates).
// --package    the installed package (default: the build's `package-content` output).
// --until      launcher | start-screen | main-city: stop once that point is reached
//              (exit code 1 when the frame budget ends first).
// --no-tap     inject no taps (dialogs, the start screen, the story and guide steps wait).
// --allow-offline  the boot chain may go on without the servers (a failed network step
//              jumps ahead instead of asking again forever).
// --local-server  the in-memory game server answers every server call (so a fresh data
//              folder still gets an account at the start screen).
// --visit-mission  once in the main city, enter mission ID and, when it has started,
//              return to the main city (a scripted round trip through both scene changes);
//              `--until main-city` then means the main city after the return.
// --auto-play  once in the main city, play the street mission of mission ID (all: every
//              street mission of the normal scene type, in row order) on auto-play to its
//              result and back (AutoPlayRunner); the run ends in the main city after the
//              last return (`--until main-city` means that point too).
// --play-pvp   once in the main city, play one versus match from the loadout of street
//              mission 102 to its result and back (PvpMatchRunner); the run ends in the
//              main city after the return.
// --play-box-shoot  once in the main city, play one box-shooting run from the loadout of
//              street mission 103 on auto-play to its end screen and back
//              (BoxShootRunner); the run ends in the main city after the return.
// --play-endless  once in the main city, open the endless entry (its day refreshes) and
//              play one endless run of N stages from the loadout of street mission 101,
//              the hero then falling, to the end screen and back (EndlessRunRunner); the
//              run ends in the main city after the return.
// --first-run  a new player's first run, end to end (FirstRunRunner): the guided start
//              into mission 1, which auto-play plays to its result and back, step 101,
//              the street map, the Fight page and its main box, the mail box, a new nick,
//              street mission 2 while the versus panel is closed, one versus match from
//              the panel, an endless run of three stages and the seasons; the run ends in
//              the main city after the last return. The tutorial is not skipped.
// --seed       the wall clock starts at a fixed instant (2026-01-01 00:00 UTC plus N
//              seconds, zone UTC) and follows the unscaled game time, so every seed the
//              game draws from it repeats.
// --trace      one line per gameplay event, stamped with the game time (GameTrace).
// --frame-stats  headless: each frame's time and heap allocations, its loads and spawns marked
//              (FrameStats).
// --coverage   at exit, per family, how often each kind happened, then the kinds that never did
//              (GameCoverage).
// --debug-ui   show the developer buttons in a release build too (a debug build always does).
// --dump-ui    log the UI trees a few frames after each scene load (once its first views
//              have had time to arrive).
// --play-mission  once in the main city, enter mission ID and stay in it (the player plays).
// --window     show the game in a desktop window (engine/desktop) that takes the mouse and
//              the keyboard: the engine's screen (--screen, default the upright phone's
//              1080x1920) letterboxed in a resizable window (--window-size, default
//              540x960), or the desktop (--fullscreen); --vsync waits for the display.
//              Closing the window quits the game, which saves. The sources are heard
//              through the default sound device (SDL_AUDIODRIVER picks the driver) unless
//              --mute; --minimise-at N posts a minimise notice to the window after frame N.
// --screenshot / --screenshot-at  in a window, once the point is reached and has settled,
//              write the screen as a PNG and the probe points beside it (ScreenshotShooter.h),
//              then stop; exit status 1 when it cannot be written.
// --gallery    in a window, one shot of every view a player can open (GalleryRunner.h)
//              into DIR, then stop; --gallery-group G only the shots of group G (city,
//              street, heroes, shop, dialogs, mission, panels; sizes: the main city, the
//              HUD and a pop-up).
// --record     write the session to FILE (SessionRecording.h) as it goes, at least once a
//              second, and at the end: its options, seed (without --seed, the one whose
//              clock starts at the real date), screen, every frame's delta and what the
//              window handed the engine; a crashed session's file holds it up to at most a
//              second before the crash.
// --replay     play a recorded session back with its options, seed, screen, deltas and input,
//              headless, or in a window with --window (which then takes no input but a
//              close): the same frames, so the same --trace. A file of another build, a
//              damaged one or one whose screen is larger than 4096 on a side is refused with
//              exit status 2.
// --sdk-log    append every call the platform's stand-ins receive (ads, store, sign-in,
//              analytics, attribution, crash reports, social SDK, haptics) to FILE, one
//              JSON line each, in order (a developer option: secrets are masked there).

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/Usage.h"
#include "apps/game/AutoPlayRunner.h"
#include "apps/game/BoxShootRunner.h"
#include "apps/game/EndlessRunRunner.h"
#include "apps/game/FirstRunRunner.h"
#include "apps/game/FramePacer.h"
#include "apps/game/FrameStats.h"
#include "apps/game/GameArgs.h"
#include "apps/game/GameCoverage.h"
#include "apps/game/GameTrace.h"
#include "apps/game/GuideTapper.h"
#include "apps/game/PvpMatchRunner.h"
#include "apps/game/RunnerScreens.h"
#include "apps/game/SessionRecording.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Light.h"
#include "engine/text/File.h"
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
#include "game/missions/MissionWaveMgr.h"
#include "game/platform/Platform.h"
#include "game/storage/localserver/LocalGameServer.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/maincity/UIStartGame.h"

#ifdef GAME_DESKTOP
#include "apps/game/GalleryRunner.h"
#include "apps/game/GamePainters.h"
#include "apps/game/MouseDriver.h"
#include "apps/game/PersonDriver.h"
#include "apps/game/ScreenshotShooter.h"
#include "engine/desktop/AudioDevice.h"
#include "engine/desktop/DesktopWindow.h"
#endif

#ifndef GAME_PACKAGE_DIR
#define GAME_PACKAGE_DIR "package"
#endif

namespace {

constexpr std::string_view Usage =
    "usage: game [--fast] [--frames N] [--data-dir DIR] [--package DIR] [--until POINT] [--no-tap]\n"
    "            [--allow-offline] [--local-server] [--visit-mission ID] [--auto-play ID|all]\n"
    "            [--seed N] [--trace FILE] [--dump-ui] [--sdk-log FILE] [--play-pvp]\n"
    "            [--play-endless N] [--first-run] [--play-mission ID] [--coverage FILE]\n"
    "            [--play-box-shoot] [--debug-ui] [--frame-stats FILE]\n"
    "            [--window [--screen WxH] [--window-size WxH] [--fullscreen] [--vsync] [--mute]\n"
    "                      [--minimise-at N|wave:N] [--screenshot FILE] [--screenshot-at POINT]]\n"
    "            [--record FILE | --replay FILE]\n"
    "  --fast           step game and real time by the frame step with no waiting\n"
    "  --frames N       stop after N frames\n"
    "  --data-dir DIR   the persistent folder (stored records, downloaded updates)\n"
    "  --package DIR    the installed package (default: the build's package-content output)\n"
    "  --until POINT    launcher | start-screen | main-city: stop once reached\n"
    "                   (exit status 1 when the frame budget ends first)\n"
    "  --no-tap         inject no taps (dialogs, the start screen, the story and the\n"
    "                   guide steps wait)\n"
    "  --allow-offline  the boot chain may go on without the servers\n"
    "  --local-server   an in-memory game server answers the server calls\n"
    "  --visit-mission ID  once in the main city, enter mission ID and return\n"
    "  --auto-play ID|all  once in the main city, play mission ID's street mission (all:\n"
    "                   every normal one) on auto-play to its result and back, then stop\n"
    "  --play-pvp       once in the main city, play one versus match to its result and\n"
    "                   back, then stop\n"
    "  --play-box-shoot  once in the main city, play one box-shooting run to its end\n"
    "                   and back, then stop\n"
    "  --play-endless N  once in the main city, play an endless run of N stages to its\n"
    "                   end and back, then stop\n"
    "  --first-run      a new player's first run: the guided start, mission 1 on\n"
    "                   auto-play, the Fight page, mail, nick, a versus match, an\n"
    "                   endless run and the seasons, then stop\n"
    "  --play-mission ID  once in the main city, enter mission ID and stay in it\n"
    "  --window         show the game in a desktop window, played with the mouse and\n"
    "                   the keyboard (taps are injected only for a runner option)\n"
    "  --screen WxH     the game's screen in the window (default 1080x1920)\n"
    "  --window-size WxH  the window's size (default 540x960; resizable)\n"
    "  --fullscreen     the window fills the desktop\n"
    "  --vsync          wait for the display's refresh after each frame\n"
    "  --screenshot FILE  write the screen as a PNG (and FILE.json with probe points) at\n"
    "                   the --screenshot-at point, then stop (default: screenshot.png in\n"
    "                   the data folder; F12 in the window saves one there too)\n"
    "  --screenshot-at POINT  start-screen | main-city (default) | mission (enters mission\n"
    "                   1 unless an option enters one) | frame:N\n"
    "  --gallery DIR    one shot of every view a player can open (PNG and probe JSON)\n"
    "                   into DIR, then stop; --gallery-group G: only group G's shots\n"
    "  --mute           open no sound device\n"
    "  --mouse-driver   (a test) play a new player's start and mission 1 with synthetic\n"
    "                   mouse events only\n"
    "  --person-driver  (a test) play a new player's start and mission 1 from what the\n"
    "                   window drew only, with synthetic mouse events\n"
    "  --record FILE    write the session (its input, every frame's delta, the seed) to FILE\n"
    "                   as it goes (at least once a second) and at its end\n"
    "  --replay FILE    play a recorded session back with its options, headless (in a window\n"
    "                   with --window; exit status 2 for a file of another build or a damaged one)\n"
    "  --minimise-at N  after frame N the window is told it was minimised (the game pauses);\n"
    "                   wave:N, once a mission's wave N has started\n"
    "  --seed N         fix the wall clock (and so the game's seeds) to N\n"
    "  --trace FILE     write one line per gameplay event to FILE\n"
    "  --frame-stats FILE  headless: write each frame's time and allocations to FILE\n"
    "  --coverage FILE  write at exit how often each kind of enemy, skill, gun, buff... happened\n"
    "  --dump-ui        log the UI trees after each scene load\n"
    "  --debug-ui       show the developer buttons (debug builds show them anyway)\n"
    "  --sdk-log FILE   write every call of the platform stand-ins to FILE\n";

// Every platform stand-in appends its call lines to one file.
void WriteSdkCallsTo(const std::string& path) {
    engine::PlatformStandIns& s = engine::Platform::StandIns();
    for (engine::CallRecorder* r : std::initializer_list<engine::CallRecorder*>{
             &s.crashReporter, &s.attribution, &s.social, &s.signIn, &s.analytics, &s.ads, &s.activity, &s.services}) {
        r->SetOutputFile(path);
    }
}

// The start screen's background, as a player would tap it; true once tapped.
bool TapStartScreen() {
    UIStartGame* screen = UIStartGame::Showing();
    UIStartGameBind* bind = screen ? screen->Bind() : nullptr;
    XUI_Button* background = bind ? bind->BtnBg.Get() : nullptr;
    if (!background) return false;
    engine::Log::Info("game: tapping the start screen");
    background->onClick.Invoke();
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
// With `stay` (--play-mission) it ends in the mission, once it has been entered.
class MissionVisit {
public:
    MissionVisit(int32_t missionId, bool stay) : missionId_(missionId), stay_(stay) {}

    bool Done() const { return missionId_ == 0 || stage_ == Stage::Back; }

    void Step() {
        if (Done() || UiLoadingView::IsShowing()) return;
        switch (stage_) {
            case Stage::City:
                if (InMainCity()) {
                    // The skipped first-game story is what carries a new player's starting gun.
                    AutoPlayRunner::EnsureAccount();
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
                if (Mission::ActiveMission() && stay_) {
                    engine::Log::Infof("game: mission {} entered", missionId_);
                    stage_ = Stage::Back;
                } else if (Mission::ActiveMission()) {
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
    bool stay_;
    Stage stage_ = Stage::City;
};

// --dump-ui: the UI trees, some frames after the active scene changed (views open over
// the frames after a load), and once a mission has started (its battle HUD is up then).
class UiDumper {
public:
    void Step() {
        const bool started = Mission::ActiveMission() && Mission::InitFinish;
        if (started && !missionStarted_)
            engine::Log::Infof("game: UI when the mission started:\n{}", engine::UiDump::DumpAll());
        missionStarted_ = started;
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
    bool missionStarted_ = false;
};

using Until = GameArgs::Until;

constexpr std::pair<Until, const char*> UntilNames[] = {{Until::None, ""},
                                                        {Until::Launcher, "launcher"},
                                                        {Until::StartScreen, "start-screen"},
                                                        {Until::MainCity, "main-city"}};

// The options a recorded session is shaped by (GameArgs.h's session lists).
nlohmann::json SessionOptions(const GameArgs& args) {
    nlohmann::json options = nlohmann::json::object();
    for (const SessionFlag& flag : SessionFlags) options[flag.key] = args.*flag.member;
    for (const SessionNumber& number : SessionNumbers) options[number.key] = args.*number.member;
    const char* until = "";
    for (const auto& [u, name] : UntilNames)
        if (u == args.until) until = name;
    options[SessionUntilKey] = until;
    return options;
}

// A recording's session options and screen into the replay's arguments (the recording's
// reader has checked each option's kind).
void ApplySession(const SessionRecording& rec, GameArgs& args) {
    const nlohmann::json& o = rec.options;
    for (const SessionFlag& flag : SessionFlags) args.*flag.member = o.value(flag.key, args.*flag.member);
    for (const SessionNumber& number : SessionNumbers) args.*number.member = o.value(number.key, args.*number.member);
    const std::string until = o.value(SessionUntilKey, std::string());
    for (const auto& [u, name] : UntilNames)
        if (until == name) args.until = u;
    args.seed = rec.seed;
    args.screenWidth = rec.screenWidth;
    args.screenHeight = rec.screenHeight;
    const long frames = static_cast<long>(rec.deltas.size());
    args.frames = args.frames < 0 ? frames : std::min(args.frames, frames);
}

// The engine's screen as the window shows it, set before the first frame (the game reads
// it once to fit its canvases).
void SetWindowScreen(int32_t width, int32_t height) {
    engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
    display.width = width;
    display.height = height;
    display.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    display.resolution = {width, height, 60};
}

bool Reached(Until until, const MissionVisit& visit, const AutoPlayRunner& runner, const PvpMatchRunner& pvp,
             const EndlessRunRunner& endless, const FirstRunRunner& firstRun) {
    switch (until) {
        case Until::None: return false;
        case Until::Launcher: return LauncherInit::Current() != nullptr;
        case Until::StartScreen: return UIStartGame::ShowCount > 0;
        case Until::MainCity:
            return visit.Done() && runner.Done() && pvp.Done() && endless.Done() && firstRun.Done() && InMainCity();
    }
    return false;
}

// --seed: the wall clock at a fixed instant plus the unscaled game time, which the main
// loop publishes after each frame (the clock may be read on any thread).
std::atomic<int64_t> seededMicros{0};

void SeedWallClock(uint32_t seed) {
    const int64_t base = SessionRecording::SeedEpochTicks() + int64_t{seed} * engine::TimeSpan::TicksPerSecond;
    engine::WallClock::SetSource([base] { return base + seededMicros.load(std::memory_order_relaxed) * 10; });
    engine::WallClock::SetFixedOffset(0);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    GameArgs args;
    args.package = GAME_PACKAGE_DIR;
    std::string error;
    if (!GameArgs::Parse(argc, argv, args, error)) {
        engine::Log::Error(error);
        return apps::UsageError(Usage);
    }
#ifndef GAME_DESKTOP
    if (args.window) {
        engine::Log::Error("game: --window: built without the desktop back end");
        return 2;
    }
#endif
    // --replay: the session's options, seed and frames come from its file.
    SessionRecording replayed;
    if (!args.replay.empty()) {
        const engine::IoResult<std::string> text = engine::File::ReadAllText(args.replay);
        std::string why = text.error;
        if (!text.Ok() || !SessionRecording::Read(text.value, SessionRecording::BuildVersion(), replayed, why)) {
            engine::Log::Errorf("game: cannot replay {}: {}", args.replay, why);
            return 2;
        }
        ApplySession(replayed, args);
        engine::Log::Infof("game: replaying {} ({} frames, seed {})", args.replay, replayed.deltas.size(),
                           replayed.seed);
    }
    // A recorded session always has a seed, so that its replay draws the same numbers: the
    // one whose clock starts now.
    if (!args.record.empty() && !args.seed)
        args.seed = SessionRecording::SeedAt(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    if (args.seed) SeedWallClock(*args.seed);
    GameTrace trace;
    if (!args.trace.empty()) {
        if (!trace.Open(args.trace)) return 1;
        trace.Attach();
    }
    GameCoverage coverage;
    if (!args.coverage.empty()) coverage.Attach();
    FrameStats frameStats;
    if (!args.frameStats.empty() && !frameStats.Open(args.frameStats)) return 1;

    if (args.allowOffline) Platform::ForceOnline = false;
    // The developer buttons (marked for debug builds) stay visible in a release build.
    if (args.debugUi) Platform::ForceShowDebugButton = true;
    if (!args.sdkLog.empty()) WriteSdkCallsTo(args.sdkLog);
    std::unique_ptr<LocalGameServer> localServer;
    if (args.localServer) {
        localServer = std::make_unique<LocalGameServer>();
        localServer->InstallResponder();
        // The account is named after the device: a desktop without an identifier gets a
        // fixed one, so its first start can log in. Its hash is a multiple of 24, as an
        // empty identifier's (0): the same test groups and mission variants as before.
        if (engine::Platform::Device().DeviceId().empty() && engine::Platform::Device().UniqueIdentifier().empty())
            engine::Platform::ApplySettings(nlohmann::json{{"deviceId", "local-device-13"}});
        engine::Log::Info("game: the local game server answers the server calls");
    }
    engine::Paths::SetDataPath(args.package);
    engine::Paths::SetPersistentPath(args.dataDir.empty() ? std::string("run-data") : args.dataDir);
    engine::Paths::CreateFolders();
    PathUtility::Init();

    if (args.autoPlay != 0 || args.firstRun) {
        // Auto-play taps the screens where a player would, on the phone held upright.
        runner::HoldPhoneUpright();
    }
    // The window shows the engine's screen, a phone's by default (a replay's, as recorded).
    if (args.window || !args.replay.empty()) SetWindowScreen(args.screenWidth, args.screenHeight);
    engine::EngineOptions options;
    options.fast = args.fast;
    std::unique_ptr<SessionReplay> replay;
    if (!args.replay.empty()) {
        // The recorded deltas drive the clocks; the wall clock is not read.
        replay = std::make_unique<SessionReplay>(replayed);
        options.fast = true;
        options.frameDelta = replay->DeltaSource();
    }
    engine::Engine engine(options);
    if (replay) replay->Attach();
    SessionRecording recording;
    std::unique_ptr<SessionRecorder> recorder;
    if (!args.record.empty()) {
        recording.seed = *args.seed;
        recording.screenWidth = engine::Platform::StandIns().display.facts.width;
        recording.screenHeight = engine::Platform::StandIns().display.facts.height;
        recording.options = SessionOptions(args);
        recorder = std::make_unique<SessionRecorder>(args.record, recording);
        engine::Log::Infof("game: recording the session into {} (seed {})", args.record, recording.seed);
    }
    engine::Log::Infof("game: started ({} mode{})", args.fast ? "fast" : "real-time",
                       args.window ? ", in a window" : "");
#ifdef GAME_DESKTOP
    std::unique_ptr<engine::desktop::DesktopWindow> window;
    std::unique_ptr<engine::desktop::AudioDevice> audio;
    if (args.window) {
        window = std::make_unique<engine::desktop::DesktopWindow>(engine::desktop::DesktopOptions{
            .windowWidth = args.windowWidth,
            .windowHeight = args.windowHeight,
            .fullscreen = args.fullscreen,
            .vsync = args.vsync,
        });
        if (!window->Open()) return 1;
        if (replay) window->SetPlayerInput(false);
        if (!args.record.empty()) {
            window->SetRecorder(engine::desktop::PumpRecorder{
                .input = [&recording](int64_t frame, const engine::InputEvent& e) { recording.Add(frame, e); },
                .notice = [&recording](int64_t frame, engine::AppEvent n) { recording.Add(frame, n); },
            });
        }
        GamePainters::Register();
        // Without a sound device the game goes on silent (logged).
        if (!args.mute) {
            audio = std::make_unique<engine::desktop::AudioDevice>();
            if (!audio->Open()) audio.reset();
        }
    }
    ScreenshotShooter shooter(args, window.get());
    GalleryRunner gallery(args, window.get());
    auto HoldsStartScreen = [&gallery] { return gallery.HoldsStartScreen(); };
    std::unique_ptr<MouseDriver> driver;
    if (args.mouseDriver) driver = std::make_unique<MouseDriver>(*window, trace.IsOpen() ? &trace : nullptr);
    std::unique_ptr<PersonDriver> person;
    if (args.personDriver) person = std::make_unique<PersonDriver>(*window);
    bool personWon = false;
#else
    auto HoldsStartScreen = [] { return false; };
#endif

    ResourcesDatabase::InstallTableSource();
    engine::SceneLoader::InstallSource();
    // Only the boot scene itself: the boot chain opens the bundles after its resource update.
    const std::string first = FirstScene::Choose();
    engine::Log::Infof("game: first scene {}", first);
    engine::Routines::StartOnWorld(FirstScene::Load(first));

    const auto frameStep = std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(options.frameStep));
    FramePacer pacer(frameStep, FramePacer::Clock::now());
    long frame = 0;
    bool tapped = false;
    bool reached = false;
    MissionVisit visit(args.playMission != 0 ? args.playMission : args.visitMission, args.playMission != 0);
    AutoPlayRunner runner(args.autoPlay, trace.IsOpen() ? &trace : nullptr);
    PvpMatchRunner pvp(args.playPvp);
    BoxShootRunner boxShoot(args.playBoxShoot);
    EndlessRunRunner endless(args.playEndless, args.localServer);
    FirstRunRunner firstRun(args.firstRun, args.localServer, trace.IsOpen() ? &trace : nullptr);
    UiDumper dumper;
    GuideTapper guide;
    // A screenshot of the city or a mission shows them as a returning player sees them.
    const bool skipsTutorial = args.screenshotAt == GameArgs::ScreenshotAt::MainCity ||
                               args.screenshotAt == GameArgs::ScreenshotAt::Mission;
    const bool entersMissions = args.visitMission != 0 || args.autoPlay != 0 || args.playPvp || args.playBoxShoot ||
                                args.playMission != 0 || skipsTutorial || !args.gallery.empty();
    bool cityReached = false;
    bool minimised = false;
    int64_t recordedMicros = engine::Time::UnscaledMicros();
    while (!engine.QuitRequested() && (args.frames < 0 || frame < args.frames)) {
        frameStats.Begin();
        engine.Step(1);
        ++frame;
        if (recorder) {
            recorder->EndFrame(engine::Time::UnscaledMicros() - recordedMicros);
            recordedMicros = engine::Time::UnscaledMicros();
        }
#ifdef GAME_DESKTOP
        if (window && !minimised &&
            (frame == args.minimiseAt ||
             (args.minimiseWave > 0 && MissionWaveMgr::WaveMgr()->StartedWave >= args.minimiseWave))) {
            window->PostMinimise();
            minimised = true;
        }
#endif
        if (args.tap) {
            TapBootDialog();
            // A start screen's screenshot shows it untapped.
            if (!tapped && args.screenshotAt != GameArgs::ScreenshotAt::StartScreen && !HoldsStartScreen())
                tapped = TapStartScreen();
            guide.Step();
        }
        // No story or forced step may hold a run that plays missions by itself.
        if (entersMissions && !cityReached) {
            guide.SkipTutorial();
            cityReached = InMainCity();
        }
        if (args.seed) seededMicros.store(engine::Time::UnscaledMicros(), std::memory_order_relaxed);
        visit.Step();
        runner.Step();
        pvp.Step();
        boxShoot.Step();
        endless.Step();
        if (args.tap) firstRun.Step();
        if (args.dumpUi) dumper.Step();
#ifdef GAME_DESKTOP
        if (shooter.Step()) {
            if (shooter.Failed()) return 1;
            break;
        }
        if (gallery.Step()) break;
        if (driver) {
            driver->Step();
            if (driver->Done()) {
                engine::Log::Infof("game: mouse driver done after {} frames", frame);
                break;
            }
        }
        if (person) {
            person->Step();
            // The driver reads none of the game: the result it answered is judged here.
            if (person->ResultTapped()) {
                const Mission* mission = Mission::ActiveMission();
                personWon = mission && !mission->SucceededAt.empty();
                engine::Log::Infof("game: person driver: mission {}", personWon ? "won" : "lost");
                if (trace.IsOpen()) trace.Result(personWon, MissionWaveMgr::WaveMgr()->StartedWave, {});
            }
            if (person->Done()) {
                if (trace.IsOpen()) trace.Return();
                engine::Log::Infof("game: person driver done after {} frames", frame);
                break;
            }
        }
#endif
        frameStats.End(frame);
        if (Reached(args.until, visit, runner, pvp, endless, firstRun)) {
            reached = true;
            engine::Log::Infof("game: reached the requested point after {} frames", frame);
            break;
        }
        if (args.autoPlay != 0 && runner.Done()) {
            engine::Log::Infof("game: auto-play {} after {} frames ({} played)", runner.Failed() ? "failed" : "done",
                               frame, runner.Played());
            break;
        }
        if (args.playPvp && pvp.Done()) {
            engine::Log::Infof("game: versus match {} after {} frames", pvp.Failed() ? "failed" : "played", frame);
            break;
        }
        if (args.playBoxShoot && boxShoot.Done()) {
            engine::Log::Infof("game: box-shooting run {} after {} frames", boxShoot.Failed() ? "failed" : "played",
                               frame);
            break;
        }
        if (args.playEndless > 0 && endless.Done()) {
            engine::Log::Infof("game: endless run {} after {} frames", endless.Failed() ? "failed" : "played", frame);
            break;
        }
        if (args.firstRun && firstRun.Done()) {
            engine::Log::Infof("game: first run {} after {} frames", firstRun.Failed() ? "failed" : "done", frame);
            break;
        }
        if (!args.fast) {
            // In a window the game's own target frame rate (its settings: 30 or 60) paces it.
            if (args.window) pacer.SetStep(FramePacer::StepOf(engine::QualitySettings::TargetFrameRate(), frameStep));
            std::this_thread::sleep_until(pacer.Next(FramePacer::Clock::now()));
        }
    }
    // Quit notices go to every component that listens (the game saves on quit).
    engine.Quit();
    // The stand-ins' SDK thread delivers what it still holds (an ad loaded late) now, while
    // the game its listeners call into still stands, not while it is being torn down.
    engine::Platform::FlushStandIns();
    engine::Log::Infof("game: ended after {} frames", frame);
    trace.Close();
    frameStats.Close();
    if (recorder) {
        if (!recorder->Write()) return 1;
        engine::Log::Infof("game: session of {} frames recorded in {}", recording.deltas.size(), args.record);
    }
    if (!args.coverage.empty() && !coverage.Write(args.coverage)) return 1;
#ifdef GAME_DESKTOP
    // A screenshot ends the run where it is taken: the runners need not have finished.
    if (shooter.Active() && shooter.Done()) return shooter.Failed() ? 1 : 0;
    if (gallery.Active()) return gallery.Failed() || !gallery.Step() ? 1 : 0;
    if (driver && !driver->Won()) return 1;
    if (person && (!person->Done() || !personWon)) return 1;
#endif
    if (args.autoPlay != 0 && (runner.Failed() || !runner.Done())) return 1;
    if (args.playPvp && (pvp.Failed() || !pvp.Done())) return 1;
    if (args.playBoxShoot && (boxShoot.Failed() || !boxShoot.Done())) return 1;
    if (args.playEndless > 0 && (endless.Failed() || !endless.Done())) return 1;
    if (args.firstRun && (firstRun.Failed() || !firstRun.Done())) return 1;
#ifdef GAME_DESKTOP
    if (shooter.Active() && !shooter.Done()) {
        engine::Log::Error("game: the screenshot's point was not reached");
        return 1;
    }
#endif
    return args.until == Until::None || reached ? 0 : 1;
}
