#pragma once
// Elapsed real time and frames for log lines. Readings come from the engine's
// high-resolution stopwatch (microseconds; unscaled time in fast mode, so tests stay
// deterministic), frames from the engine's frame counter.

#include <cstdint>
#include <string_view>

struct TickResult {
    float elapsed = 0;  // milliseconds since start
    int32_t elapsedframe = 0;
    float tick = 0;  // milliseconds since the last tick
    int32_t tickframe = 0;
};

struct Stopwatch {
    int64_t start = 0;
    int32_t startframe = 0;
    int64_t tick = 0;
    int32_t tickframe = 0;
    bool disableLog = false;

    static Stopwatch New();
    void Reset();
    void ResetTick();
    // Both intervals, then the tick mark moves to now.
    TickResult Tick();
    // One log line with the chosen parts (none: no line); the tick mark moves either way.
    void LogTick(std::string_view desc, bool elapsed, bool tick);
};
