/*
 * Exercises the frame loop through Engine's public calls: hooks registered per phase record into
 * captured locals, Step runs one or more frames, and the results are then compared. Time is set
 * and read through static calls, so the time tests construct an Engine first and set the scale
 * afterwards. The two module types write to one shared log from their destructors, which lets the
 * test read the destruction order after the engine's scope has closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

using engine::Engine;
using engine::Phase;
using engine::Time;

TEST(Engine, PhasesRunInFrameOrderAndByPriority) {
    Engine e;
    std::vector<std::string> seen;
    e.AddHook(Phase::LateUpdate, 0, [&] { seen.push_back("late"); });
    e.AddHook(Phase::Update, 5, [&] { seen.push_back("update5"); });
    e.AddHook(Phase::Update, -1, [&] { seen.push_back("update-1"); });
    // Shares priority 5 with the hook two lines up, so the expected list also shows that equal
    // priorities keep the order in which they were added.
    e.AddHook(Phase::Update, 5, [&] { seen.push_back("update5b"); });
    e.AddHook(Phase::Cleanup, 0, [&] { seen.push_back("cleanup"); });
    e.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"update-1", "update5", "update5b", "late", "cleanup"}));
}

TEST(Engine, HookAddedDuringItsPhaseWaitsAFrameAndRemovedOneStopsAtOnce) {
    Engine e;
    int added = 0, removed = 0;
    Engine::HookId victim = 0;
    bool once = false;
    e.AddHook(Phase::Update, 0, [&] {
        if (once) return;
        once = true;
        e.AddHook(Phase::Update, 0, [&] { ++added; });
        e.RemoveHook(victim);
    });
    // The first hook captured victim by reference, so it sees the id stored here and not the 0 it
    // held when that hook was added.
    victim = e.AddHook(Phase::Update, 1, [&] { ++removed; });
    e.Step();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(removed, 0);
    e.Step();
    EXPECT_EQ(added, 1);
}

// Fixed steps follow scaled time: none at scale 0, half as many at 0.5.
TEST(Engine, FixedStepsFollowTheTimeScale) {
    struct Case {
        float scale;
        int expected;
    };
    // 50 frames of 0.02 s make one unscaled second; at scale 0.5 that is 0.5 s of game time, and
    // 0.5 / 0.02 gives 25 fixed steps.
    for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}, Case{0.1f, 5}}) {
        Engine e({.fast = true, .frameStep = 1.0 / 50.0});
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(c.scale);
        int steps = 0;
        e.AddHook(Phase::FixedStep, 0, [&] {
            EXPECT_TRUE(Time::InFixedStep());
            EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
            ++steps;
        });
        e.Step(50);
        EXPECT_EQ(steps, c.expected) << "scale " << c.scale;
        EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-4f);
        EXPECT_NEAR(Time::GameTime(), c.scale, 1e-4f);
    }
}

TEST(Engine, ClocksStartAtTheGivenTimeAndTimeScaleReadsBack) {
    Engine e({.fast = true, .frameStep = 0.1, .startTime = 100.0});
    Time::SetTimeScale(0.3f);
    EXPECT_EQ(Time::TimeScale(), 0.3f);
    e.Step(10);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 101.0, 1e-9);
    // Ten frames of 0.1 s at scale 0.3 add 0.3 s to the start time, while the realtime clock
    // ignores the scale and gains the full second.
    EXPECT_NEAR(Time::GameTimeAsDouble(), 100.3, 1e-6);
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

struct First : engine::EngineModule {
    static inline std::vector<std::string>* log = nullptr;
    ~First() override { log->push_back("first"); }
};
struct Second : engine::EngineModule {
    ~Second() override { log->push_back("second"); }
    static inline std::vector<std::string>* log = nullptr;
};

TEST(Engine, ModulesAreCreatedOnceAndDestroyedInReverse) {
    std::vector<std::string> log;
    // The destructors write through these pointers, so they must be set before the engine goes
    // away, and log must outlive the inner block.
    First::log = Second::log = &log;
    {
        Engine e;
        EXPECT_EQ(&e.Module<First>(), &e.Module<First>());
        e.Module<Second>();
        EXPECT_EQ(Engine::Current(), &e);
        e.AddDumpSection("probe", [](nlohmann::json& j) { j["x"] = 1; });
        e.Step(2);
        auto dump = nlohmann::json::parse(e.Dump());
        EXPECT_EQ(dump["frame"], 2);
        EXPECT_EQ(dump["probe"]["x"], 1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
