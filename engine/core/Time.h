#pragma once
// Frame clocks. Game time follows the time scale and stops at scale 0; real time
// does not. Clocks count integer microseconds so long runs never drift.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time; inside a fixed step these are the fixed-step values.
    static float GameTime() noexcept { return gameTime_; }
    static float DeltaTime();
    static double GameTimeAsDouble() noexcept { return gameClock_ * 1e-6; }
    // Unscaled time since the engine started, and this frame's unscaled delta.
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Latest end of a frame's real delta: longer stalls are cut to it.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int64_t FrameCount() noexcept { return frameCount_; }
    static float TimeScale();
    static void SetTimeScale(float scale);  // read back exactly as set; negatives clamp to 0
    static bool InFixedStep();

    // A high-resolution stopwatch reading in microseconds: the wall clock in
    // real-time mode, unscaled time in fast mode (so tests stay deterministic).
    static int64_t StopwatchMicros();

    // Microsecond views for code that must not round.
    static int64_t GameMicros();
    static int64_t UnscaledMicros();

private:
    friend class Engine;
    struct State;
    static State& S();
    // Outside State so that they read inline (routine waits, per-buff ticks).
    static inline int64_t frameCount_ = 0;
    // Game micros as GameTime reads them: the fixed step's inside one, else the frame's.
    static inline int64_t gameClock_ = 0;
    // GameTime's float, converted once per clock change rather than at every read.
    static inline float gameTime_ = 0;
    static void SetGameClock(int64_t micros) noexcept {
        gameClock_ = micros;
        gameTime_ = static_cast<float>(micros * 1e-6);
    }
};

}  // namespace engine
