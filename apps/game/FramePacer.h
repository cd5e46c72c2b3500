#pragma once
// The real-time loop's schedule: a frame every `step` on the steady clock. A loop that
// fell more than two frames behind (a slow scene load, a dragged window, a debugger)
// starts its schedule again from now, instead of running the missed frames back to back
// while the engine's clamped delta loses their game time anyway.
//
//   FramePacer pacer(std::chrono::milliseconds(33), Clock::now());
//   for (;;) { engine.Step(1); std::this_thread::sleep_until(pacer.Next(Clock::now())); }

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::duration step, Clock::time_point start) : step_(step), next_(start) {}

    // The step from the next frame on (a changed target frame rate).
    void SetStep(Clock::duration step) { step_ = step; }
    Clock::duration Step() const { return step_; }

    // When the next frame is due, the current one having ended at `now`.
    Clock::time_point Next(Clock::time_point now) {
        next_ += step_;
        if (now - next_ > 2 * step_) next_ = now;
        return next_;
    }

    // The step of a frame rate; `fallback` for none (0 or less).
    static Clock::duration StepOf(int framesPerSecond, Clock::duration fallback) {
        if (framesPerSecond <= 0) return fallback;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    }

private:
    Clock::duration step_;
    Clock::time_point next_;
};
