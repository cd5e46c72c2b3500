// The real-time loop's schedule: steady steps, a short stall caught up, a long one
// forgotten, and the game's target frame rate.

#include <gtest/gtest.h>

#include <chrono>

#include "apps/game/FramePacer.h"

namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, KeepsTheStepCatchesUpShortStallsAndForgetsLongOnes) {
    const Clock::time_point t0{};
    FramePacer pacer(10ms, t0);
    EXPECT_EQ(pacer.Next(t0 + 3ms), t0 + 10ms);  // a frame that took 3 ms waits 7
    EXPECT_EQ(pacer.Next(t0 + 12ms), t0 + 20ms);
    // Two frames behind: the missed frames run at once, on the old schedule.
    EXPECT_EQ(pacer.Next(t0 + 50ms), t0 + 30ms);
    EXPECT_EQ(pacer.Next(t0 + 51ms), t0 + 40ms);
    EXPECT_EQ(pacer.Next(t0 + 52ms), t0 + 50ms);
    EXPECT_EQ(pacer.Next(t0 + 53ms), t0 + 60ms);
    // A stall of many frames: no burst, the schedule starts again from now.
    EXPECT_EQ(pacer.Next(t0 + 400ms), t0 + 400ms);
    EXPECT_EQ(pacer.Next(t0 + 402ms), t0 + 410ms);
    // Exactly two frames behind still catches up.
    EXPECT_EQ(pacer.Next(t0 + 440ms), t0 + 420ms);
}

TEST(FramePacer, FollowsTheTargetFrameRate) {
    EXPECT_EQ(FramePacer::StepOf(60, 33ms), std::chrono::duration_cast<Clock::duration>(1s / 60.0));
    EXPECT_EQ(FramePacer::StepOf(30, 5ms), std::chrono::duration_cast<Clock::duration>(1s / 30.0));
    EXPECT_EQ(FramePacer::StepOf(0, 33ms), 33ms);   // none set
    EXPECT_EQ(FramePacer::StepOf(-1, 33ms), 33ms);  // the platform's default
    const Clock::time_point t0{};
    FramePacer pacer(33ms, t0);
    pacer.SetStep(FramePacer::StepOf(100, 33ms));
    EXPECT_EQ(pacer.Next(t0), t0 + 10ms);
}

}  // namespace
