#pragma once
// A played session, recorded (`game --record FILE`) and played back (`game --replay FILE`):
// the build that recorded it, the seed of its wall clock, the engine's screen, the options
// that shaped the run, every frame's real delta, and what the window's pump handed the
// engine (input events and application notices, in order, under their frames). Played
// back with the same deltas and input, the game runs the same frames: its trace repeats
// byte for byte.
//
//   SessionRecording rec;
//   rec.seed = 7; rec.deltas.push_back(33333); rec.Add(1, event);
//   std::string text = rec.Write();
//   SessionRecording back;
//   std::string error;
//   if (!SessionRecording::Read(text, SessionRecording::BuildVersion(), back, error)) ...  // error says why
//
//   SessionReplay replay(back);      // feeds the live engine frame by frame (a Phase::Clocks hook)
//   engine::EngineOptions o{.fast = true, .frameDelta = replay.DeltaSource()};
//
// The file is JSON:
//   {"session":1,"build":"...","seed":7,"screen":[1080,1920],
//    "options":{"localServer":true,"allowOffline":true,"tap":false,...},
//    "deltas":[33333,33334,...],
//    "events":[{"frame":3,"type":"touchBegin","finger":0,"x":540,"y":960},...],
//    "notices":[{"frame":9,"after":2,"notice":"focusLost"},...]}
// `events` are the input timeline's own (InputTimeline.h); a notice comes after the first
// `after` events of its frame. A file from another build, or one that is damaged, is refused
// whole with a reason.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/AppLifecycle.h"

class SessionRecording {
public:
    using Notice = engine::AppEvent;
    struct Item {
        int64_t frame = 0;
        bool isNotice = false;
        engine::InputEvent event;  // when !isNotice
        Notice notice = Notice::Quit;
    };

    static constexpr int kFormat = 1;
    // The longest frame a recording may hold (the engine clamps far below it).
    static constexpr int64_t kMaxDeltaMicros = 60'000'000;

    // This build's version, which a recording must carry to be played back here.
    static std::string BuildVersion();
    // A seeded wall clock (--seed N) starts N seconds after 2026-01-01 00:00 UTC, in ticks.
    static int64_t SeedEpochTicks();
    // The seed whose clock starts at that instant (Unix seconds), so that a session recorded
    // without --seed runs at its real date; 0 before the epoch.
    static uint32_t SeedAt(int64_t unixSeconds);

    std::string build;
    uint32_t seed = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    nlohmann::json options = nlohmann::json::object();  // the run's shaping options (GameArgs' names)
    std::vector<int64_t> deltas;                        // frame 1's first
    std::vector<Item> items;                            // in frame order, then as applied

    void Add(int64_t frame, const engine::InputEvent& event);
    void Add(int64_t frame, Notice notice);

    // Items on frames past the last delta (a frame still running) are left out.
    std::string Write() const;
    // False, with `error` set and `out` untouched, for a file that is not a recording of
    // this format and `build`, or damaged anywhere.
    static bool Read(std::string_view text, std::string_view build, SessionRecording& out, std::string& error);
};

// Writes a recording as the session goes: each frame's delta is added, and the whole file
// replaced (atomically) once a second of real time has passed since the last write, so a
// session that ends in a crash replays up to at most a second before it.
//
//   SessionRecorder recorder("session.json", recording);
//   recorder.EndFrame(delta);   // after each frame
//   recorder.Finish();          // at the end
class SessionRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::seconds(1);

    SessionRecorder(std::string path, SessionRecording& recording, Clock::time_point now = Clock::now());
    // Adds the frame's delta; writes the file when the interval has passed. False (logged)
    // when a write failed.
    bool EndFrame(int64_t deltaMicros, Clock::time_point now = Clock::now());
    // Writes the file now; false (logged) when it cannot.
    bool Write();

private:
    std::string path_;
    SessionRecording& recording_;
    Clock::time_point written_;
};

// Plays a recording's items into the live engine: each frame's input events into the
// input timeline and its notices to the engine, first thing in Phase::Clocks.
class SessionReplay {
public:
    explicit SessionReplay(const SessionRecording& recording);
    ~SessionReplay();
    SessionReplay(const SessionReplay&) = delete;
    SessionReplay& operator=(const SessionReplay&) = delete;

    // The recorded deltas one after another (then the last one again), for
    // EngineOptions::frameDelta; it reads the recording, which must outlive it.
    std::function<int64_t()> DeltaSource() const;
    // Hooks into the live engine; call once it exists.
    void Attach();
    int64_t Frames() const { return static_cast<int64_t>(recording_.deltas.size()); }

private:
    void Feed();

    const SessionRecording& recording_;
    engine::Engine* engine_ = nullptr;
    engine::Engine::HookId hook_ = 0;
    size_t next_ = 0;
};
