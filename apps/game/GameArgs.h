#pragma once
// The command line of the game (apps/game/main.cpp): what each option asks for, and the
// parser. Parse stops at the first problem and says what it is in error.
//
//   GameArgs args;
//   std::string error;
//   if (!GameArgs::Parse(argc, argv, args, error)) return apps::UsageError(Usage, error);

#include <cstdint>
#include <optional>
#include <string>

class GameArgs {
public:
    enum class Until { None, Launcher, StartScreen, MainCity };
    // --auto-play all: every street mission of the normal scene type.
    static constexpr int32_t AutoPlayAll = -1;
    // The largest side of the engine's screen (--screen, a recording's): what the window's
    // render target can hold.
    static constexpr int32_t MaxScreenSide = 4096;

    bool fast = false;
    long frames = -1;  // no budget
    std::string dataDir;
    std::string package;
    Until until = Until::None;
    bool tap = true;
    bool allowOffline = false;
    bool localServer = false;  // the in-memory game server answers every server call
    int32_t visitMission = 0;  // 0: no round trip
    int32_t autoPlay = 0;      // 0: none; a mission id, or AutoPlayAll
    std::optional<uint32_t> seed;
    std::string trace;     // empty: no trace
    std::string coverage;  // empty: no coverage count
    std::string sdkLog;    // empty: the platform stand-ins' calls are not written out
    // --frame-stats FILE (headless): each frame's time and allocations (FrameStats); empty: none.
    std::string frameStats;
    bool dumpUi = false;
    bool debugUi = false;     // the developer buttons shown in a release build too
    bool playPvp = false;     // one versus match once in the main city
    int32_t playEndless = 0;  // 0: none; the stages of one endless run once in the main city
    bool firstRun = false;    // a new player's first run, end to end (FirstRunRunner)
    int32_t playMission = 0;  // 0: none; enter mission ID from the main city and stay there
    // One box-shooting run once in the main city.
    bool playBoxShoot = false;

    // The desktop window (--window). In a window the player taps: no taps are injected
    // unless a runner option asks for them (Parse clears `tap` otherwise).
    bool window = false;
    int32_t screenWidth = 1080;  // the engine's screen, the phone held upright
    int32_t screenHeight = 1920;
    int32_t windowWidth = 540;
    int32_t windowHeight = 960;
    bool fullscreen = false;
    bool vsync = false;
    // --screenshot FILE --screenshot-at POINT (in a window): the screen as a PNG, and the
    // probe points beside it, once the point is reached and settled; then the game ends.
    enum class ScreenshotAt { None, StartScreen, MainCity, Mission, Frame };
    std::string screenshot;
    ScreenshotAt screenshotAt = ScreenshotAt::None;
    long screenshotFrame = 0;    // ScreenshotAt::Frame
    int32_t screenshotTab = -1;  // main-city:N, the main city's tab page N (0..4) tapped open first
    bool mute = false;           // no sound device
    // --gallery DIR [--gallery-group NAME] (in a window): every view a player can open,
    // one shot each into DIR (GalleryRunner.h); then the game ends.
    std::string gallery;
    std::string galleryGroup;  // empty: every group
    long minimiseAt = -1;      // after this frame the window gets a minimise notice; -1: never
    int32_t minimiseWave = 0;  // --minimise-at wave:N: once the mission's wave N has started; 0: never

    // --record FILE: the session (its input, deltas, seed and shaping options) written as it
    // goes, at least once a second, and at the end; --replay FILE: a recorded session played
    // back (SessionRecording.h), headless unless --window is given.
    std::string record;
    std::string replay;
    // --mouse-driver (in a window): a test driver plays a new player's start and mission 1
    // through synthetic mouse events only (MouseDriver.h).
    bool mouseDriver = false;
    // --person-driver (in a window): a test driver plays a new player's start and mission 1
    // from what the window drew only, through synthetic mouse events (PersonDriver.h).
    bool personDriver = false;

    // Whether an option runs the game by itself (and so taps where a player would).
    bool HasRunner() const;

    static bool Parse(int argc, char** argv, GameArgs& args, std::string& error);
};

// The options a recorded session is shaped by (SessionRecording's "options", by these keys),
// read and written by the recording and its replay; the rest, such as the trace, may differ
// in a replay, and how it runs (--window, --fast) is the replayer's choice. `until` is the other one, written by name
// (GameArgs::Until).
struct SessionFlag {
    const char* key;
    bool GameArgs::*member;
};
struct SessionNumber {
    const char* key;
    int32_t GameArgs::*member;
};
inline constexpr SessionFlag SessionFlags[] = {
    {"tap", &GameArgs::tap},         {"allowOffline", &GameArgs::allowOffline}, {"localServer", &GameArgs::localServer},
    {"playPvp", &GameArgs::playPvp}, {"playBoxShoot", &GameArgs::playBoxShoot}, {"firstRun", &GameArgs::firstRun},
    {"debugUi", &GameArgs::debugUi}};
inline constexpr SessionNumber SessionNumbers[] = {{"visitMission", &GameArgs::visitMission},
                                                   {"autoPlay", &GameArgs::autoPlay},
                                                   {"playEndless", &GameArgs::playEndless},
                                                   {"playMission", &GameArgs::playMission}};
inline constexpr const char* SessionUntilKey = "until";
