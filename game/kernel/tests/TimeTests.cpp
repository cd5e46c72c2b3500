// Pause sources and the time-scale product, bullet time on real time, timers and
// throttles on game time, scheduled jobs on an injected device clock, the stopwatch.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/kernel/CronJobs.h"
#include "game/kernel/DelayTimer.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/RelayInterval.h"
#include "game/kernel/Stopwatch.h"
#include "game/kernel/TimeScaleManager.h"

namespace {

// Checks pausing, time scaling, timers, scheduled jobs and the stopwatch by moving the clocks by
// hand and comparing exact results. The pause and scale tests share a fixture whose listeners
// append text to g_events; Events() hands that list over and empties it, so a comparison sees just
// what was sent since the last call. Tests on game time step an engine by a fixed frame length,
// while the job tests pin the wall clock and call CronJobs::OnFixUpdate once for each pass. Pause,
// scale and job state is static, so the fixtures reset it before and after each test.
std::vector<std::string> g_events;
void OnPause(const EventArg&) { g_events.push_back("GamePause"); }
void OnContinue(const EventArg&) { g_events.push_back("BeforeGameConitnue"); }
// The event must carry exactly a float: any_cast throws on any other type, a double included.
// to_string writes six decimals, so 0.1f is recorded as "scale 0.100000", and expected texts are
// built through the same call.
void OnScale(const EventArg& arg) { g_events.push_back("scale " + std::to_string(std::any_cast<float>(arg))); }

class PauseAndScale : public ::testing::Test {
protected:
    void SetUp() override {
        GameEventCenter::ClearListener();
        GameEventCenter::AddListener("GamePause", &OnPause);
        GameEventCenter::AddListener("BeforeGameConitnue", &OnContinue);
        GamePause::Init();
        TimeScaleManager::ClearBulletTime();
        // Set by hand because ResetTimeScale leaves the offline factor as it is; without this line
        // a 0.5 from another test would carry over.
        TimeScaleManager::SetTimeScaleForOffline(1);
        TimeScaleManager::ResetTimeScale();
        engine::Time::SetMaximumDeltaTime(1.0f);  // frames of 0.5 s are not cut
        // Cleared last, so that events sent by the resets above do not show up in a test's first
        // comparison.
        g_events.clear();
    }
    void TearDown() override {
        GameEventCenter::ClearListener();
        GamePause::Init();
        TimeScaleManager::ClearBulletTime();
        TimeScaleManager::ResetTimeScale();
    }
    // Copies before clearing, so a call has a side effect even when its result is dropped; tests
    // use a bare Events() to throw away events they do not check.
    static std::vector<std::string> Events() {
        auto e = g_events;
        g_events.clear();
        return e;
    }
    using Events_ = std::vector<std::string>;
    // A new engine for each test, with real time at 0. A step is 0.5 s, so Step(2) is one second
    // of real time whatever the time scale is.
    engine::Engine engine_{{.fast = true, .frameStep = 0.5}};
};

TEST_F(PauseAndScale, SourcesLuckyThenSetting) {
    engine::LogCapture log;
    // The factors multiply: 1.2 * 2.0 gives 2.4.
    TimeScaleManager::SetTimeScaleForRunCover(1.2f);
    TimeScaleManager::SetTimeScaleForAutoPlay(2.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.4f);

    GamePause::PauseGame(EPauseFrom::Lucky);
    GamePause::PauseGame(EPauseFrom::Setting);
    // A second source sends the event again although the game is already paused.
    EXPECT_EQ(Events(), (Events_{"GamePause", "GamePause"}));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "PauseGame:Lucky"));
    EXPECT_EQ(ToString(GamePause::_stateFrom), "Lucky, Setting");

    // Lucky is still set, so there is no continue event and the scale stays 0; only removing the
    // last source lets the game go on.
    GamePause::DoContionueGame(EPauseFrom::Setting);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(GamePause::InPause());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The logged list is the one from before the removal, which is why Setting still appears in
    // it.
    EXPECT_TRUE(log.Contains("DoContionueGame:Setting Lucky, Setting"));

    GamePause::DoContionueGame(EPauseFrom::Lucky);
    EXPECT_EQ(Events(), (Events_{"BeforeGameConitnue"}));
    // The run-cover and auto-play factors outlive the pause, so the scale returns to 2.4 and not
    // to 1.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.4f);
    EXPECT_FALSE(GamePause::InPause());
}

TEST_F(PauseAndScale, EdgeCasesOfPauseAndContinue) {
    engine::LogCapture log;
    // Continuing a source that is not set, with none set, still continues.
    GamePause::DoContionueGame(EPauseFrom::Dead);
    EXPECT_EQ(Events(), (Events_{"BeforeGameConitnue"}));
    EXPECT_EQ(TimeScaleManager::timeScaleForPause, 1.0f);
    // None with no source: the line and nothing else.
    GamePause::PauseGame(EPauseFrom::None);
    EXPECT_TRUE(log.Contains("PauseGame:None"));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // SetPauseState changes sources only; Revert clears them all.
    GamePause::SetPauseState(EPauseFrom::Ad | EPauseFrom::Guide, true);
    // InPause looks at the sources and not at the scale, so it is true here while the time scale
    // is still 1.
    EXPECT_TRUE(GamePause::InPause());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    GamePause::Revert();
    EXPECT_FALSE(GamePause::InPause());
    EXPECT_EQ(Events(), (Events_{"BeforeGameConitnue"}));
}

TEST(PauseText, FlagNames) {
    EXPECT_EQ(ToString(EPauseFrom::None), "None");
    // The order of the names is fixed by the text function, not by the order in which the flags
    // are combined.
    EXPECT_EQ(ToString(EPauseFrom::BoxShootStart | EPauseFrom::Ad), "Ad, BoxShootStart");
    // A value that the names do not fully cover prints as one number, with no partial list of
    // names.
    EXPECT_EQ(ToString(static_cast<EPauseFrom>(8192 | 1)), "8193");
}

TEST_F(PauseAndScale, ScaleChangesAreSentAndTheDebugFactorToggles) {
    GameEventCenter::AddListener("timeScaleChanged", &OnScale);
    TimeScaleManager::SetTimeScaleForDebugG();
    // The first call moves the factor from 1 to 0.1, the second one back to 1, and both send the
    // new product.
    EXPECT_EQ(TimeScaleManager::timeScaleForG, 0.1f);
    TimeScaleManager::SetTimeScaleForDebugG();
    EXPECT_EQ(TimeScaleManager::timeScaleForG, 1.0f);
    EXPECT_EQ(Events(), (Events_{"scale " + std::to_string(0.1f), "scale " + std::to_string(1.0f)}));
    TimeScaleManager::SetTimeScaleForOffline(0.5f);
    TimeScaleManager::SetTimeScaleForAutoPlay(3.0f);
    TimeScaleManager::ResetTimeScale();  // the offline factor stays, no event
    EXPECT_EQ(TimeScaleManager::timeScaleForOffline, 0.5f);
    EXPECT_EQ(TimeScaleManager::timeScaleForAutoPlay, 1.0f);
    // The reset puts the engine's scale at 1 without multiplying the kept offline factor in, so
    // scale and factors disagree until the next setter runs.
    EXPECT_EQ(TimeScaleManager::GetTimeScale(), 1.0f);
    // Drops the events of the offline and auto-play setters, leaving the list empty for the check
    // below.
    Events();
    // Setting a factor to the 1 it already has still recomputes the product, and that brings the
    // offline 0.5 back.
    TimeScaleManager::SetTimeScaleOpenBox(1.0f);
    EXPECT_EQ(Events(), (Events_{"scale " + std::to_string(0.5f)}));
}

TEST_F(PauseAndScale, BulletTimeRunsOnRealTime) {
    engine::LogCapture log;
    TimeScaleManager::SetBulletTime(0.3f, 2.0f);  // real time 0: ends after 2.0
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
    GamePause::PauseGame(EPauseFrom::Setting);
    // The pause factor makes the product 0, so two frames add 1.0 s of real time and no game time.
    engine_.Step(2);  // real 1.0, game time stands still
    EXPECT_EQ(engine::Time::GameTime(), 0.0f);
    TimeScaleManager::SetBulletTime(0.5f, 10.0f);  // refused: the running one keeps its end
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "子弹之间还未结束，不能重复激活"));
    // An accepted second call at real time 1.0 would have moved the end to 11.0.
    EXPECT_EQ(TimeScaleManager::_endBulletTime, 2.0f);
    GamePause::DoContionueGame(EPauseFrom::Setting);
    engine_.Step(2);  // real 2.0: not past the end yet
    TimeScaleManager::Update();
    EXPECT_TRUE(TimeScaleManager::_inBulletTime);
    // Real time is now 2.5, strictly past 2.0, so the next Update drops the flag and the 0.3
    // factor.
    engine_.Step(1);
    TimeScaleManager::Update();
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PauseAndScale, ResetDuringBulletTimeKeepsTheFlagUntilTheEnd) {
    GameEventCenter::AddListener("timeScaleChanged", &OnScale);
    TimeScaleManager::SetBulletTime(0.3f, 1.0f);
    TimeScaleManager::ResetTimeScale();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(TimeScaleManager::_inBulletTime);
    // Opened after the first SetBulletTime, so the one counted error belongs to the second call,
    // refused because of the flag although the scale is already 1.
    engine::LogCapture log;
    TimeScaleManager::SetBulletTime(0.3f, 1.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // Three frames bring real time to 1.5, past the end at 1.0.
    engine_.Step(3);
    // Empties the list so that the last check sees only what Update sends; it sends the scale even
    // though it was 1 before.
    Events();
    TimeScaleManager::Update();
    EXPECT_FALSE(TimeScaleManager::_inBulletTime);
    EXPECT_EQ(Events(), (Events_{"scale " + std::to_string(1.0f)}));
}

// Timers and throttles on game time.
TEST(Timers, DelayTimerCountsGameTime) {
    engine::Engine e({.fast = true, .frameStep = 0.5, .startTime = 10.0});
    engine::Time::SetMaximumDeltaTime(1.0f);  // frames of 0.5 s are not cut
    DelayTimer t(2);
    EXPECT_FALSE(t.IsEnd());  // not running
    t.Start();
    e.Step(2);
    t.Start();  // running: keeps the old start
    // Game time is 11.0 here; a restart would have moved the start to 11 and the end to 13.
    EXPECT_EQ(t._lastTime, 10.0f);
    e.Step(2);  // 12.0: not strictly past
    EXPECT_FALSE(t.IsEnd());
    EXPECT_EQ(t.GetLeftTime(), 0.0f);
    e.Step(1);  // 12.5
    EXPECT_TRUE(t.IsEnd());
    // The first true answer stops the timer, so IsEnd reports an end once and a second caller
    // would miss it.
    EXPECT_FALSE(t.IsEnd());
    EXPECT_FALSE(t.IsStarting());
    // The readings still work on the stopped timer and count from the old start: 12.5 - 10 is 2.5,
    // and 2 - 2.5 is -0.5, not cut at 0.
    EXPECT_EQ(t.GetDuringTime(), 2.5f);
    EXPECT_EQ(t.GetLeftTime(), -0.5f);

    // While the time scale is 0 nothing advances.
    DelayTimer p(1);
    p.Start();
    engine::Time::SetTimeScale(0);
    e.Step(10);
    EXPECT_FALSE(p.IsEnd());
    EXPECT_EQ(p.GetDuringTime(), 0.0f);
    // Needed for the rest of the test: with the scale at 0 the timer named half would never
    // advance.
    engine::Time::SetTimeScale(1);

    DelayTimer zero(0);
    // A length of 0 cannot be divided by, so the shares have fixed answers: all left, nothing
    // elapsed.
    EXPECT_EQ(zero.GetLeftTimePer(), 1.0f);
    EXPECT_EQ(zero.GetDuringTimePer(), 0.0f);
    DelayTimer half(2);
    half.Start();
    e.Step(2);
    EXPECT_EQ(half.GetDuringTimePer(), 0.5f);
    EXPECT_EQ(half.GetLeftTimePer(), 0.5f);
    half.UpdateInPause();  // a self-pause frame does not count
    // One frame of 0.5 s is taken off the elapsed 1.0 s, and 0.5 of 2 is 0.25.
    EXPECT_EQ(half.GetDuringTimePer(), 0.25f);
}

TEST(Timers, EndInNextUpdateIsTrueForOneFrame) {
    engine::Engine e({.fast = true, .frameStep = 0.5});
    engine::Time::SetMaximumDeltaTime(1.0f);
    DelayTimer t(1);
    t.Start();
    std::vector<bool> seen;
    for (int i = 0; i < 5; ++i) {
        e.Step(1);
        // Unlike IsEnd, asking does not use the answer up within the frame, so several callers can
        // see the same end.
        seen.push_back(t.EndInNextUpdate());
        seen.push_back(t.EndInNextUpdate());  // twice in one frame: the same answer
    }
    // 0.5, 1.0: not past; 1.5: first seen; 2.0: one step later, stopped.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false, true, true, false, false, false, false}));
    EXPECT_FALSE(t.IsStarting());
}

TEST(Timers, RelayIntervalPassesOncePerInterval) {
    engine::Engine e({.fast = true, .frameStep = 0.01});
    RelayInterval r(1);
    std::vector<float> passed;
    int frame = 0;
    for (int at : {50, 100, 101, 150, 202}) {
        // The list holds absolute frame numbers, so each step is the difference: 50, 50, 1, 49 and
        // 52 frames.
        e.Step(at - frame);
        frame = at;
        if (r.NextTime()) passed.push_back(static_cast<float>(at) / 100);
    }
    // At 1.00 the interval is reached but not passed; 1.01 passes and becomes the new mark. At
    // 1.50 only 0.49 s have gone by, and at 2.02 it is 1.01 s.
    EXPECT_EQ(passed, (std::vector<float>{1.01f, 2.02f}));
    // Moves the mark back to 0, so the check passes again in the very frame that has just passed.
    r.SetLastTime(0);
    EXPECT_TRUE(r.NextTime());
    EXPECT_EQ(r.GetInterval(), 1.0f);
}

// Scheduled jobs on the device clock.
class Jobs : public ::testing::Test {
protected:
    void SetUp() override {
        // With offset 0 local time equals the UTC time given to SetNow, so expected dates and log
        // texts do not depend on the machine's time zone.
        engine::WallClock::SetFixedOffset(0);
        SetNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
        CronJobs::Init();
    }
    void TearDown() override {
        // The actions refer to locals of the test by reference, so no job may stay in the table
        // after the test has returned.
        CronJobs::ClearAll();
        engine::WallClock::Reset();
    }
    static void SetNow(engine::DateTime t) { engine::WallClock::SetFixedUtc(t); }
    static engine::DateTime Now() { return engine::DateTime::Now(); }
};

TEST_F(Jobs, OnceJobRunsWhenDueAndIsRemoved) {
    // The jobs add 1 and 10, so the total tells which of them ran and how often: 11 means once
    // each.
    int runs = 0;
    CronJobs::Add(
        "later", Now().AddSeconds(10), [&] { ++runs; }, 0);
    CronJobs::Add(
        "past", Now().AddSeconds(-5), [&] { runs += 10; }, 0);
    CronJobs::OnFixUpdate();
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(CronJobs::GetJobInfo("past"), nullptr);
    CronJobs::OnFixUpdate();
    EXPECT_EQ(runs, 10);
    SetNow(Now().AddSeconds(10));  // due exactly now
    CronJobs::OnFixUpdate();
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(CronJobs::_dicJobs.Empty());
}

TEST_F(Jobs, RepeatingJobThreeDaysBackCatchesUpOnePerFrame) {
    engine::LogCapture log;
    std::vector<std::string> ran;
    // Three days back plus one hour is 03-07 13:00.
    const auto start = Now().AddDays(-3).AddHours(1);
    // The action reads its own entry while running and finds the time it is run for, so dtJob
    // moves on only after the action.
    CronJobs::Add(
        "7day_check", start, [&] { ran.push_back(CronJobs::GetJobInfo("7day_check")->dtJob.ToString("MM-dd HH")); },
        86400);
    // Three passes run the 7th, 8th and 9th; the next time, 03-10 13:00, is an hour ahead of the
    // clock, so the last two passes run nothing.
    for (int i = 0; i < 5; ++i) CronJobs::OnFixUpdate();
    EXPECT_EQ(ran, (std::vector<std::string>{"03-07 13", "03-08 13", "03-09 13"}));
    EXPECT_EQ(CronJobs::GetJobInfo("7day_check")->dtJob, start.AddDays(3));
    EXPECT_TRUE(log.Contains(
        "[2026-03-10 12:00:00]  do action 7day_check on => 2026-03-07 13:00:00 next time ->2026-03-08 13:00:00"));
}

TEST_F(Jobs, AddingAnExistingKeyLogsAndReplaces) {
    engine::LogCapture log;
    // The empty actions are never called, since no pass runs in this test.
    CronJobs::Add("k", engine::DateTime(2026, 3, 11), nullptr, 0);
    CronJobs::Add("k", engine::DateTime(2026, 3, 12, 8, 30, 0), nullptr, 60);
    EXPECT_TRUE(log.Contains(
        "[2026-03-10 12:00:00] k 已存在一个计划任务与:2026-03-11 00:00:00，将会覆盖 :2026-03-12 08:30:00"));
    EXPECT_EQ(CronJobs::GetJobInfo("k")->Interval, 60);
    EXPECT_EQ(CronJobs::_dicJobs.Size(), 1u);
    CronJobs::Remove("k");
    CronJobs::Remove("unknown");
    EXPECT_EQ(CronJobs::GetJobInfo("k"), nullptr);
}

TEST_F(Jobs, AThrowingJobIsLoggedAndStillRemovedOrMovedOn) {
    engine::LogCapture log;
    int after = 0;
    CronJobs::Add(
        "once", Now(), [] { throw std::runtime_error("once broke"); }, 0);
    CronJobs::Add(
        "daily", Now(), [] { throw std::runtime_error("daily broke"); }, 86400);
    CronJobs::Add(
        "next", Now(), [&] { ++after; }, -1);
    EXPECT_NO_THROW(CronJobs::OnFixUpdate());
    EXPECT_EQ(after, 1);  // the rest of the pass ran
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "once broke"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "daily broke"));
    EXPECT_EQ(CronJobs::GetJobInfo("once"), nullptr);
    // The failed run is not tried again; the job moves on by its interval just as after a good
    // one.
    EXPECT_EQ(CronJobs::GetJobInfo("daily")->dtJob, Now().AddDays(1));
    // A negative interval stays due: it runs every frame.
    CronJobs::OnFixUpdate();
    EXPECT_EQ(after, 2);
    // Still two errors after the second pass, so neither throwing job ran again.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST_F(Jobs, ActionsMayChangeTheTableWhileItRuns) {
    std::vector<std::string> ran;
    CronJobs::Add(
        "a", Now(),
        [&] {
            ran.push_back("a");
            // The job b is due in this same pass, so the pass must notice that it is gone before
            // reaching it.
            CronJobs::Remove("b");
            CronJobs::Add(
                "a", Now().AddSeconds(30), [&] { ran.push_back("a2"); }, 0);  // re-added: kept
            CronJobs::Add(
                "c", Now(), [&] { ran.push_back("c"); }, 0);
        },
        0);
    CronJobs::Add(
        "b", Now(), [&] { ran.push_back("b"); }, 0);
    CronJobs::OnFixUpdate();
    // The new c is due at once but waits for the next pass, so an action that adds due jobs cannot
    // keep one pass going forever.
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    ASSERT_NE(CronJobs::GetJobInfo("a"), nullptr);
    // The clock has not moved, so the re-added a, due in 30 s, does not run with c.
    CronJobs::OnFixUpdate();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
}

TEST(StopwatchTest, TicksAndLogLines) {
    engine::Engine e({.fast = true, .frameStep = 0.25});
    engine::LogCapture log;
    Stopwatch s = Stopwatch::New();
    e.Step(2);
    s.LogTick("quiet", false, false);  // no line, but the tick mark moves
    EXPECT_EQ(log.Messages().size(), 0u);
    // Tick values count from the quiet call at 500 ms: 750 - 500 is 250 ms and one frame, while
    // elapsed values count from New.
    e.Step(1);
    s.LogTick("load", true, true);
    EXPECT_TRUE(log.Contains("load, elapsed : 750 ms, elapsedframe : 3, tick : 250 ms, tickframe : 1\n"));
    e.Step(1);
    s.LogTick("a", true, false);
    // The call before moved the tick mark too, although it printed no tick part, so this tick is
    // 0.
    s.LogTick("b", false, true);
    EXPECT_TRUE(log.Contains("a, elapsed : 1000 ms, elapsedframe : 4\n"));
    EXPECT_TRUE(log.Contains("b, tick : 0 ms, tickframe : 0\n"));
    s.disableLog = true;
    log.Clear();
    s.LogTick("off", true, true);
    EXPECT_EQ(log.Messages().size(), 0u);
}

}  // namespace
