// The game, headless. Runs frames on the engine loop until the frame budget is
// spent or the game asks to quit.
//
//   game [--fast] [--frames N] [--data-dir DIR]
//
// --fast steps game and real time by the frame step with no waiting; otherwise the
// loop runs at the frame rate on the wall clock.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Args {
    bool fast = false;
    long frames = -1;  // no budget
    std::string dataDir;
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
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            args.frames = std::strtol(v, &end, 10);
            if (*end != '\0' || args.frames < 0) {
                engine::Log::Errorf("game: bad frame count {}", v);
                return false;
            }
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            args.dataDir = v;
        } else {
            engine::Log::Errorf("game: unknown argument {}", a);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Args args;
    if (!Parse(argc, argv, args)) return 2;

    engine::EngineOptions options;
    options.fast = args.fast;
    engine::Engine engine(options);
    engine::Log::Infof("game: started ({} mode)", args.fast ? "fast" : "real-time");

    const auto frameTime = std::chrono::duration<double>(options.frameStep);
    auto next = std::chrono::steady_clock::now();
    long frame = 0;
    while (!engine.QuitRequested() && (args.frames < 0 || frame < args.frames)) {
        engine.Step(1);
        ++frame;
        if (!args.fast) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            std::this_thread::sleep_until(next);
        }
    }
    // Quit notices go to every component that listens (the game saves on quit).
    engine.Quit();
    engine::Log::Infof("game: ended after {} frames", frame);
    return 0;
}
