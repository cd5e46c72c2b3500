/*
 * Measures time and frames from two marks: one fixed at the start and one that moves with each
 * tick. Tick reads the clock once, reports the distance to both marks and moves the second;
 * LogTick prints that result. A stopwatch should come from New or be Reset first, since a plain
 * one has its marks at 0.
 */
#include "game/kernel/Stopwatch.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

namespace {
constexpr float kFrequency = 1000000.0f;  // readings per second
int32_t Frame() { return static_cast<int32_t>(engine::Time::FrameCount()); }
}  // namespace

Stopwatch Stopwatch::New() {
    HOTFIX_STATIC(Stopwatch, New);
    Stopwatch s;
    s.Reset();
    return s;
}

void Stopwatch::Reset() {
    HOTFIX(Stopwatch, Reset);
    // One reading feeds both marks, so the first Tick after a reset reports equal values for
    // elapsed and tick.
    start = tick = engine::Time::StopwatchMicros();
    startframe = tickframe = Frame();
}

void Stopwatch::ResetTick() {
    HOTFIX(Stopwatch, ResetTick);
    tick = engine::Time::StopwatchMicros();
    tickframe = Frame();
}

TickResult Stopwatch::Tick() {
    HOTFIX(Stopwatch, Tick);
    const int64_t now = engine::Time::StopwatchMicros();
    const int32_t frame = Frame();
    TickResult r;
    // The subtraction is done in 64-bit integers before the cast, which keeps the precision a
    // float would lose on large readings. 2500 microseconds give 2.5 ms.
    r.elapsed = static_cast<float>(now - start) * 1000.0f / kFrequency;
    r.tick = static_cast<float>(now - tick) * 1000.0f / kFrequency;
    r.elapsedframe = frame - startframe;
    r.tickframe = frame - tickframe;
    tick = now;
    tickframe = frame;
    return r;
}

void Stopwatch::LogTick(std::string_view desc, bool elapsed, bool tick) {
    HOTFIX(Stopwatch, LogTick, desc, elapsed, tick);
    // Leaves before Tick, so a silenced stopwatch keeps its tick mark where it was.
    if (disableLog) return;
    const TickResult r = Tick();
    if (elapsed && tick) {
        engine::Log::Info(fmt::format("{}, elapsed : {} ms, elapsedframe : {}, tick : {} ms, tickframe : {}\n", desc,
                                      r.elapsed, r.elapsedframe, r.tick, r.tickframe));
    } else if (elapsed) {
        engine::Log::Info(fmt::format("{}, elapsed : {} ms, elapsedframe : {}\n", desc, r.elapsed, r.elapsedframe));
    } else if (tick) {
        engine::Log::Info(fmt::format("{}, tick : {} ms, tickframe : {}\n", desc, r.tick, r.tickframe));
    }
}
