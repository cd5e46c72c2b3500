/*
 * Turns the command line into a GameArgs in two passes. A loop reads the arguments from left to
 * right and fills the fields, then a chain of checks over the finished values refuses options that
 * cannot go together, so the order in which options are typed does not decide what is allowed.
 * Some steps in that chain also fill in values that depend on several options: the screenshot
 * point, the mission to enter and whether taps are injected. Later checks read those values, so
 * the order of the chain matters. Both passes stop at the first problem with a message in error.
 */
#include "apps/game/GameArgs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// A whole decimal number in [min, max]; no sign other than a leading '-', no spaces.
bool ReadNumber(const char* text, long long min, long long max, long long& out) {
    // strtoll would skip a leading space, take a plus sign and read empty text as 0, so these are
    // refused before the call.
    if (!text || *text == '\0' || *text == ' ' || *text == '+') return false;
    // strtoll sets errno on overflow but does not clear it on success; a value left by an earlier
    // call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // The whole text has to be used up: "12x" stops at the x and fails. On failure out keeps its
    // old value.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// WIDTHxHEIGHT, each a whole number in [1, max].
bool ReadSize(const char* text, long long max, int32_t& width, int32_t& height) {
    // "1080x1920" splits at the first x into "1080" and "1920". In "1x2x3" the second part is
    // "2x3", which ReadNumber refuses, and a missing side is empty text, refused as well.
    const std::string_view t = text;
    const size_t x = t.find('x');
    if (x == std::string_view::npos) return false;
    // The parts are copied because ReadNumber needs text that ends in a null, and a view into the
    // middle of the argument does not.
    const std::string w(t.substr(0, x)), h(t.substr(x + 1));
    long long a = 0, b = 0;
    // Both sides are read before either is stored, so a bad height leaves the width as it was.
    if (!ReadNumber(w.c_str(), 1, max, a) || !ReadNumber(h.c_str(), 1, max, b)) return false;
    width = static_cast<int32_t>(a);
    height = static_cast<int32_t>(b);
    return true;
}

}  // namespace

// Numbers are tested against 0 and not for being positive, because AutoPlayAll is -1. The test
// drivers, --record and --replay are not counted here, so Parse checks them on their own.
bool GameArgs::HasRunner() const {
    return until != Until::None || screenshotAt != ScreenshotAt::None || visitMission != 0 || autoPlay != 0 ||
           playPvp || playBoxShoot || playEndless != 0 || firstRun || playMission != 0 || !gallery.empty();
}

// Fills args in place over its defaults; after a false return it still holds the options read
// before the problem. An option given twice keeps its last value.
bool GameArgs::Parse(int argc, char** argv, GameArgs& args, std::string& error) {
    // Remembers that a size was typed: "--screen 1080x1920" leaves the same fields as no option at
    // all, yet it still needs --window.
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const char* v = nullptr;
        // The option's value; false (and the error) when it is the last argument.
        auto value = [&] {
            if (i + 1 >= argc) {
                error = "game: " + std::string(a) + " needs a value";
                return false;
            }
            // Moves the loop's index too, so the value is not read as an option next. It is taken
            // whatever it looks like: after "--trace --fast" the trace path is "--fast".
            v = argv[++i];
            return true;
        };
        long long n = 0;
        if (a == "--fast") {
            args.fast = true;
        } else if (a == "--allow-offline") {
            args.allowOffline = true;
        } else if (a == "--local-server") {
            args.localServer = true;
        } else if (a == "--no-tap") {
            args.tap = false;
        } else if (a == "--play-pvp") {
            args.playPvp = true;
        } else if (a == "--play-box-shoot") {
            args.playBoxShoot = true;
        } else if (a == "--first-run") {
            args.firstRun = true;
        } else if (a == "--dump-ui") {
            args.dumpUi = true;
        } else if (a == "--debug-ui") {
            args.debugUi = true;
        } else if (a == "--window") {
            args.window = true;
        } else if (a == "--fullscreen") {
            args.fullscreen = true;
        } else if (a == "--vsync") {
            args.vsync = true;
        } else if (a == "--mouse-driver") {
            args.mouseDriver = true;
        } else if (a == "--person-driver") {
            args.personDriver = true;
        } else if (a == "--mute") {
            args.mute = true;
        } else if (a == "--minimise-at") {
            if (!value()) return false;
            const std::string_view at = v;
            // The prefix is five characters long, so "wave:3" reads "3" and sets minimiseWave to
            // 3. "wave:0" fails here, then fails the plain number test on its first letter, and
            // ends in the shared error. Frame 0 is allowed because "never" is -1 for frames, while
            // for waves it is 0.
            if (at.substr(0, 5) == "wave:" && ReadNumber(v + 5, 1, INT32_MAX, n)) {
                args.minimiseWave = static_cast<int32_t>(n);
            } else if (ReadNumber(v, 0, LONG_MAX, n)) {
                args.minimiseAt = static_cast<long>(n);
            } else {
                error = "game: bad frame " + std::string(v) + " (N or wave:N)";
                return false;
            }
        } else if (a == "--screen" || a == "--window-size") {
            if (!value()) return false;
            const bool screen = a == "--screen";
            // Both options share one reader with different limits: 4096 a side for the engine's
            // screen, 16384 for the window.
            if (!ReadSize(v, screen ? GameArgs::MaxScreenSide : 16384, screen ? args.screenWidth : args.windowWidth,
                          screen ? args.screenHeight : args.windowHeight)) {
                error = "game: bad size " + std::string(v) + " (WIDTHxHEIGHT)";
                return false;
            }
            sized = true;
        } else if (a == "--frames") {
            if (!value()) return false;
            // The lowest accepted count is 0, so the default of -1, no budget, cannot be typed.
            if (!ReadNumber(v, 0, LONG_MAX, n)) {
                error = "game: bad frame count " + std::string(v);
                return false;
            }
            args.frames = static_cast<long>(n);
        } else if (a == "--data-dir" || a == "--package" || a == "--trace" || a == "--coverage" || a == "--sdk-log" ||
                   a == "--record" || a == "--replay") {
            if (!value()) return false;
            // An empty path is refused because an empty field means the option was not given; it
            // would otherwise be dropped without a word.
            if (*v == '\0') {
                error = "game: " + std::string(a) + " needs a path";
                return false;
            }
            (a == "--data-dir"   ? args.dataDir
             : a == "--package"  ? args.package
             : a == "--trace"    ? args.trace
             : a == "--coverage" ? args.coverage
             : a == "--record"   ? args.record
             : a == "--replay"   ? args.replay
                                 : args.sdkLog) = v;
        } else if (a == "--frame-stats") {
            if (!value()) return false;
            if (*v == '\0') {
                error = "game: --frame-stats needs a path";
                return false;
            }
            args.frameStats = v;
        } else if (a == "--visit-mission" || a == "--auto-play" || a == "--play-mission") {
            if (!value()) return false;
            // The word is stored as -1, which a typed id cannot collide with since ids start at 1.
            // For the other two options "all" goes on to ReadNumber and is refused as a bad id.
            if (a == "--auto-play" && std::string_view(v) == "all") {
                args.autoPlay = AutoPlayAll;
            } else if (!ReadNumber(v, 1, INT32_MAX, n)) {
                error = "game: bad mission id " + std::string(v);
                return false;
            } else {
                (a == "--visit-mission" ? args.visitMission
                 : a == "--auto-play"   ? args.autoPlay
                                        : args.playMission) = static_cast<int32_t>(n);
            }
        } else if (a == "--play-endless") {
            if (!value()) return false;
            if (!ReadNumber(v, 1, INT32_MAX, n)) {
                error = "game: bad stage count " + std::string(v);
                return false;
            }
            args.playEndless = static_cast<int32_t>(n);
        } else if (a == "--seed") {
            if (!value()) return false;
            // The range is the full unsigned 32-bit one. The field is optional, so a seed of 0
            // differs from no seed.
            if (!ReadNumber(v, 0, UINT32_MAX, n)) {
                error = "game: bad seed " + std::string(v);
                return false;
            }
            args.seed = static_cast<uint32_t>(n);
        } else if (a == "--screenshot") {
            if (!value()) return false;
            if (*v == '\0') {
                error = "game: --screenshot needs a path";
                return false;
            }
            args.screenshot = v;
        } else if (a == "--gallery" || a == "--gallery-group") {
            if (!value()) return false;
            if (*v == '\0') {
                error = "game: " + std::string(a) + " needs a value";
                return false;
            }
            (a == "--gallery" ? args.gallery : args.galleryGroup) = v;
        } else if (a == "--screenshot-at") {
            if (!value()) return false;
            const std::string_view at = v;
            if (at == "start-screen") {
                args.screenshotAt = ScreenshotAt::StartScreen;
            } else if (at == "main-city") {
                args.screenshotAt = ScreenshotAt::MainCity;
            } else if (at.substr(0, 10) == "main-city:" && ReadNumber(v + 10, 0, 4, n)) {
                // "main-city:3" sets tab 3. "main-city:7" is out of range, matches no later case
                // and ends as an unknown point.
                args.screenshotAt = ScreenshotAt::MainCity;
                args.screenshotTab = static_cast<int32_t>(n);
            } else if (at == "mission") {
                args.screenshotAt = ScreenshotAt::Mission;
            } else if (at.substr(0, 6) == "frame:" && ReadNumber(v + 6, 1, INT32_MAX, n)) {
                args.screenshotAt = ScreenshotAt::Frame;
                args.screenshotFrame = static_cast<long>(n);
            } else {
                error = "game: unknown screenshot point " + std::string(at);
                return false;
            }
        } else if (a == "--until") {
            if (!value()) return false;
            const std::string_view u = v;
            if (u == "launcher") {
                args.until = Until::Launcher;
            } else if (u == "start-screen") {
                args.until = Until::StartScreen;
            } else if (u == "main-city") {
                args.until = Until::MainCity;
            } else {
                error = "game: unknown point " + std::string(u);
                return false;
            }
        } else {
            error = "game: unknown argument " + std::string(a);
            return false;
        }
    }
    if (args.visitMission != 0 && args.autoPlay != 0) {
        error = "game: --visit-mission and --auto-play exclude each other";
        return false;
    }
    if (args.playMission != 0 &&
        (args.visitMission != 0 || args.autoPlay != 0 || args.playPvp || args.playBoxShoot || args.playEndless != 0)) {
        error =
            "game: --play-mission stays in its mission (no --visit-mission, --auto-play, --play-pvp, "
            "--play-box-shoot or --play-endless)";
        return false;
    }
    // minimiseAt is compared with 0 inclusive because frame 0 is a real request.
    if (!args.window &&
        (sized || args.fullscreen || args.vsync || args.mute || args.minimiseAt >= 0 || args.minimiseWave > 0)) {
        error = "game: --screen, --window-size, --fullscreen, --vsync, --mute and --minimise-at go with --window";
        return false;
    }
    if (args.window && !args.frameStats.empty()) {
        error = "game: --frame-stats is for a headless run (no --window)";
        return false;
    }
    if (args.mouseDriver && (!args.window || args.HasRunner())) {
        error = "game: --mouse-driver plays in a window (--window) and by itself (no runner option)";
        return false;
    }
    if (args.personDriver && (!args.window || args.HasRunner() || args.mouseDriver)) {
        error = "game: --person-driver plays in a window (--window) and by itself (no runner option, no other driver)";
        return false;
    }
    // This has to run before tap is cleared for a plain window further down: here a false tap can
    // only come from --no-tap, while after that step every windowed replay would be refused. The
    // screen size is compared with its defaults, so typing 1080x1920 passes.
    if (!args.replay.empty() &&
        (!args.record.empty() || args.HasRunner() || args.mouseDriver || args.personDriver || args.seed || !args.tap ||
         args.allowOffline || args.localServer || args.minimiseAt >= 0 || args.minimiseWave > 0 ||
         !args.screenshot.empty() || args.screenWidth != 1080 || args.screenHeight != 1920)) {
        error =
            "game: --replay takes the session's options from its file (only --fast, --frames, --window, "
            "--window-size, --fullscreen, --vsync, --mute, --data-dir, --package, --trace, --coverage, "
            "--sdk-log and --dump-ui go with it)";
        return false;
    }
    // Both fields are tested because a lone --screenshot still has no point at this step.
    if (!args.record.empty() && (!args.screenshot.empty() || args.screenshotAt != ScreenshotAt::None)) {
        error = "game: --record does not go with --screenshot or --screenshot-at";
        return false;
    }
    // A path without a point means the main city. It is filled in before the window test below, so
    // a lone --screenshot needs --window too.
    if (!args.screenshot.empty() && args.screenshotAt == ScreenshotAt::None) args.screenshotAt = ScreenshotAt::MainCity;
    if (args.screenshotAt != ScreenshotAt::None) {
        if (!args.window) {
            error = "game: --screenshot and --screenshot-at go with --window";
            return false;
        }
        // A mission's screenshot enters one when nothing else does.
        if (args.screenshotAt == ScreenshotAt::Mission && args.visitMission == 0 && args.autoPlay == 0 &&
            args.playMission == 0 && !args.firstRun)
            args.playMission = 1;
    }
    // screenshotAt already has its default here, so --gallery is refused beside a lone
    // --screenshot as well.
    if (!args.gallery.empty() && (!args.window || args.screenshotAt != ScreenshotAt::None || args.autoPlay != 0 ||
                                  args.firstRun || args.playMission != 0 || args.visitMission != 0)) {
        error = "game: --gallery opens its own screens in a window (--window, no other runner option)";
        return false;
    }
    if (!args.galleryGroup.empty() && args.gallery.empty()) {
        error = "game: --gallery-group goes with --gallery";
        return false;
    }
    // Relies on the screenshot default above: "--window --screenshot a.png" counts as a runner by
    // now and keeps its taps, while "--window" alone loses them and waits for the player.
    if (args.window && !args.HasRunner()) args.tap = false;
    // "--first-run --screenshot-at mission" passes, because the step that picks mission 1 leaves
    // playMission at 0 when firstRun is set.
    if (args.firstRun && (args.playMission != 0 || args.visitMission != 0 || args.autoPlay != 0 || args.playPvp ||
                          args.playBoxShoot || args.playEndless != 0)) {
        error =
            "game: --first-run plays its own missions (no --visit-mission, --auto-play, --play-pvp, --play-box-shoot "
            "or --play-endless)";
        return false;
    }
    return true;
}
