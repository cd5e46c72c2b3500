/*
 * Drives routines frame by frame and checks when each step runs and when each coroutine frame is
 * destroyed. Routine bodies append to a Trace, and a Marker local adds an entry when its frame
 * goes, so one comparison covers both order and cleanup. The usual path is to create an Engine,
 * start a routine, which runs it up to its first suspension, and then call Step to advance it. The
 * later tests tie routines to a Host component and check that they end with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using engine::Engine;
using engine::Phase;
using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;
using engine::Time;

using Trace = std::vector<std::string>;

// Appends to the trace when destroyed: shows that a frame's locals were destroyed.
struct Marker {
    // Not owned. The trace must outlive each frame that holds a marker, so tests declare it before
    // the Engine, whose destructor may still end running routines.
    Trace* trace;
    std::string name;
    Marker(Trace* t, std::string n) : trace(t), name(std::move(n)) {}
    ~Marker() { trace->push_back("~" + name); }
};

// With a fixed 20 ms step the length of a wait becomes a countable number of frames: 0.1 s is 5
// frames at normal speed.
engine::EngineOptions Frames50() { return {.fast = true, .frameStep = 0.02}; }

// Suspends once per step, so it needs as many frames after the start as it has steps. With 2,
// step0 comes at the start, step1 in the first frame, and the end in the second.
Routine Steps(Trace* trace, int steps) {
    Marker m(trace, "steps");
    for (int i = 0; i < steps; ++i) {
        trace->push_back("step" + std::to_string(i));
        co_await engine::NextFrame();
    }
    trace->push_back("end");
}

TEST(Routine, FirstStepRunsInsideStartAndTheRestInLaterFrames) {
    Trace trace;
    Engine e;
    RoutineHandle h = Routines::StartOnWorld(Steps(&trace, 2));
    EXPECT_EQ(trace, (Trace{"step0"}));
    EXPECT_TRUE(h.Running());
    e.Step();
    EXPECT_EQ(trace, (Trace{"step0", "step1"}));
    e.Step();
    EXPECT_EQ(trace, (Trace{"step0", "step1", "end", "~steps"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

// The wait is taken by value and so lives in the coroutine frame across the suspension. The flag
// is only pointed to and must outlive the routine.
template <class Wait>
Routine WaitThenFlag(Wait wait, bool* done) {
    co_await wait;
    *done = true;
}

// Frames until a routine started before the first frame finishes its wait.
template <class Wait>
int FramesFor(Engine& e, Wait wait) {
    bool done = false;
    Routines::StartOnWorld(WaitThenFlag(wait, &done));
    int frames = 0;
    // The limit turns a wait that never finishes into a wrong count instead of a hang.
    while (!done && frames < 1000) {
        e.Step();
        ++frames;
    }
    return frames;
}

TEST(Routine, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Case {
        float scale;
        bool real;
        int frames;  // 0.5 s at 20 ms frames
    };
    // Game-time rows need 0.5 / (0.02 * scale) frames, rounded up: scale 0.5 gives 50, and scale 2
    // gives 12.5, so 13. Real-time rows stay at 25 whatever the scale.
    const Case cases[] = {
        {1.0f, false, 25}, {0.5f, false, 50}, {2.0f, false, 13}, {1.0f, true, 25}, {0.5f, true, 25}, {0.0f, true, 25},
    };
    for (const Case& c : cases) {
        Engine e(Frames50());
        Time::SetTimeScale(c.scale);
        int frames = c.real ? FramesFor(e, engine::WaitRealSeconds(0.5f)) : FramesFor(e, engine::WaitSeconds(0.5f));
        EXPECT_EQ(frames, c.frames) << "scale " << c.scale << (c.real ? " real" : " game");
    }
    Engine e(Frames50());
    Time::SetTimeScale(0.0f);
    bool done = false;
    Routines::StartOnWorld(WaitThenFlag(engine::WaitSeconds(0.1f), &done));
    // These frames cover 2 s of real time, twenty times the wait, so a wait that followed the
    // wrong clock would have finished.
    e.Step(100);
    EXPECT_FALSE(done) << "game time stands still at scale 0";
}

// With 0 frames the loop never suspends and the child ends inside the step that began it. The name
// is read again after the suspensions, so the characters it points to must live that long; callers
// pass literals.
Routine Child(Trace* trace, const char* name, int frames) {
    Marker m(trace, name);
    trace->push_back(std::string(name) + " begin");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    trace->push_back(std::string(name) + " end");
}

// Awaiting a Routine starts it at once as a nested one. The whole chain takes three frames after
// the start: one for a, none for b and two for c.
Routine Parent(Trace* trace) {
    Marker m(trace, "parent");
    trace->push_back("parent begin");
    co_await Child(trace, "a", 1);
    trace->push_back("parent after a");
    co_await Child(trace, "b", 0);  // finishes inside its first step: no frame passes
    trace->push_back("parent after b");
    co_await Child(trace, "c", 2);
    trace->push_back("parent end");
}

TEST(Routine, NestedRoutinesRunInOrderAndTheParentContinuesInTheFrameTheChildEnds) {
    Trace trace;
    Engine e;
    Routines::StartOnWorld(Parent(&trace));
    EXPECT_EQ(trace, (Trace{"parent begin", "a begin"}));
    e.Step();
    EXPECT_EQ(trace, (Trace{"parent begin", "a begin", "a end", "~a", "parent after a", "b begin", "b end", "~b",
                            "parent after b", "c begin"}));
    e.Step(2);
    // The last four entries are c end, ~c, parent end, ~parent: the child's frame is already
    // destroyed when the parent continues.
    EXPECT_EQ(trace.back(), "~parent");
    EXPECT_EQ(trace[trace.size() - 4], "c end");
    EXPECT_EQ(trace[trace.size() - 3], "~c");
    EXPECT_EQ(trace[trace.size() - 2], "parent end");
}

TEST(Routine, StoppingDestroysEveryNestedFrameInnermostFirst) {
    Trace trace;
    Engine e;
    RoutineHandle h = Routines::StartOnWorld(Parent(&trace));
    e.Step();  // now inside c
    trace.clear();
    // The routine is suspended, so Stop can destroy its frames inside the call. The child goes
    // first because its locals may refer to things that live in the parent's frame.
    h.Stop();
    EXPECT_EQ(trace, (Trace{"~c", "~parent"}));
    EXPECT_FALSE(h.Running());
    // Stepping on shows that no stale resume of the destroyed frames is left in the schedule.
    e.Step(3);
    EXPECT_EQ(trace, (Trace{"~c", "~parent"}));
}

// The handle is assigned only after StartOnWorld returns, and the first step runs inside that
// call. The first NextFrame is therefore needed; without it Stop would act on a handle that is
// still empty.
Routine StopsItself(Trace* trace, RoutineHandle* self) {
    Marker m(trace, "self");
    co_await engine::NextFrame();
    // The body is executing at this point, so destroying the frame now would take its locals away
    // while they are in use.
    self->Stop();
    trace->push_back("after stop");  // still runs: the frame goes at the next suspension
    co_await engine::NextFrame();
    trace->push_back("never");
}

TEST(Routine, ARoutineThatStopsItselfEndsWhenItNextSuspends) {
    Trace trace;
    Engine e;
    RoutineHandle self;
    self = Routines::StartOnWorld(StopsItself(&trace, &self));
    e.Step();
    EXPECT_EQ(trace, (Trace{"after stop", "~self"}));
    EXPECT_FALSE(self.Running());
}

// Every wait kind once, with a string on the frame across each suspension (the
// sanitizer build catches a frame destroyed twice or used after destruction).
Routine EveryWait(Trace* trace, std::shared_ptr<engine::AsyncOperation> op, RoutineHandle other) {
    std::string alive = "a string long enough to live on the heap, not in the small buffer";
    co_await engine::NextFrame();
    // The pieces read back are the first eight characters, "a string", and at the end the last
    // six, "buffer".
    trace->push_back("frame " + alive.substr(0, 8));
    co_await engine::WaitSeconds(0.05f);
    trace->push_back("game");
    co_await engine::WaitRealSeconds(0.05f);
    trace->push_back("real");
    co_await engine::WaitEndOfFrame();
    trace->push_back(std::string("end of frame in ") + engine::PhaseName(Engine::Current()->CurrentPhase()));
    co_await engine::WaitFixedStep();
    trace->push_back(std::string("fixed ") + (Time::InFixedStep() ? "in step" : "outside"));
    int polls = 0;
    // The lambda refers to polls, which lives in this same coroutine frame and so outlasts the
    // wait. The third poll returns true, and the recorded 3 shows that the predicate was not
    // called again afterwards.
    co_await engine::WaitUntil([&polls] { return ++polls == 3; });
    trace->push_back("until after " + std::to_string(polls));
    co_await Child(trace, "nested", 1);
    // This joins a routine that was started on its own, through its handle, instead of running a
    // nested one.
    co_await other;
    trace->push_back("other");
    co_await op;
    trace->push_back("async");
    static const engine::WaitSeconds kShared(0.02f);  // a shared wait object
    // The same const object is awaited twice, so the progress of a wait must not be kept in the
    // wait object; otherwise the second wait would start out already finished.
    co_await kShared;
    co_await kShared;
    trace->push_back("shared " + alive.substr(alive.size() - 6));
}

TEST(Routine, EveryWaitKindKeepsTheFrameAlive) {
    Trace trace;
    Engine e(Frames50());
    auto op = std::make_shared<engine::AsyncOperation>();
    Trace otherTrace;
    RoutineHandle other = Routines::StartOnWorld(Steps(&otherTrace, 20));
    RoutineHandle h = Routines::StartOnWorld(EveryWait(&trace, op, other));
    // The other routine needs 20 frames, so 60 are enough for every wait before op. As op is not
    // complete, the routine must be parked there.
    e.Step(60);
    EXPECT_TRUE(h.Running());
    EXPECT_FALSE(other.Running());
    EXPECT_EQ(trace.back(), "other");
    // Progress alone does not release the waiter; Complete does.
    op->SetProgress(0.5f);
    e.Step();
    EXPECT_EQ(trace.back(), "other");
    op->Complete();
    // Three frames are enough for the async entry and the two shared waits, each one 20 ms frame
    // long.
    e.Step(3);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(trace,
              (Trace{"frame a string", "game", "real", "end of frame in EndOfFrame", "fixed in step", "until after 3",
                     "nested begin", "nested end", "~nested", "other", "async", "shared buffer"}));
}

TEST(Routine, EndOfFrameWaitsForThisFramesEndWhenAwaitedDuringTheFrame) {
    Trace trace;
    Engine e;
    // The trace comes in as a parameter because a lambda's captures live in the closure object,
    // not in the coroutine frame.
    auto body = [](Trace* trace) -> Routine {
        co_await engine::WaitEndOfFrame();
        trace->push_back("end " + std::to_string(Time::FrameCount()));
        co_await engine::WaitEndOfFrame();  // awaited during EndOfFrame: the next frame's
        trace->push_back("end " + std::to_string(Time::FrameCount()));
    };
    // Starting from Update in frame 2 puts the first wait ahead of that frame's EndOfFrame phase.
    // It must finish in frame 2; a wait that skipped to the following frame would record end 3
    // first.
    e.AddHook(Phase::Update, 0, [&] {
        if (Time::FrameCount() == 2) Routines::StartOnWorld(body(&trace));
    });
    e.AddHook(Phase::LateUpdate, 0, [&] { trace.push_back("late " + std::to_string(Time::FrameCount())); });
    e.Step(3);
    EXPECT_EQ(trace, (Trace{"late 1", "late 2", "end 2", "late 3", "end 3"}));
}

TEST(Routine, ManualSteppingRunsOneStepPerCallAndIgnoresWaits) {
    Trace trace;
    auto preload = [](Trace* trace) -> Routine {
        Marker m(trace, "preload");
        for (int i = 1; i <= 8; ++i) {
            trace->push_back("stage" + std::to_string(i));
            co_await engine::WaitSeconds(100.0f);
        }
    };
    Routine r = preload(&trace);
    // No engine exists here, so MoveNext alone drives the body and each wait is just a yield
    // point. Eight waits give eight true results; the ninth call runs off the end and destroys the
    // frame, whose marker makes the ninth trace entry.
    int yields = 0;
    while (r.MoveNext()) ++yields;
    EXPECT_EQ(yields, 8);
    EXPECT_EQ(trace.size(), 9u);
    EXPECT_EQ(trace.back(), "~preload");
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(r.MoveNext());

    // Reset reports through the log instead of throwing, hence the capture.
    engine::LogCapture log;
    r.Reset();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not supported"));

    trace.clear();
    Routine nested = Parent(&trace);
    EXPECT_TRUE(nested.MoveNext());  // parent begin, a begin
    EXPECT_TRUE(nested.MoveNext());  // a ends, b runs whole, c begins
    EXPECT_EQ(trace.back(), "c begin");
    // Dispose cuts a suspended nest short in the same order as Stop, and the routine counts as
    // done although its body never reached the end.
    nested.Dispose();
    EXPECT_EQ(trace[trace.size() - 2], "~c");
    EXPECT_EQ(trace.back(), "~parent");
    EXPECT_TRUE(nested.Done());
}

TEST(Routine, ARoutineSteppedByHandCanBeStartedOrAwaitedLater) {
    Trace trace;
    Engine e;
    Routine r = Steps(&trace, 3);
    EXPECT_TRUE(r.MoveNext());
    // The Routine is moved, so ownership leaves r and only the handle speaks for it from here on.
    RoutineHandle h = Routines::StartOnWorld(std::move(r));  // its next step runs now
    EXPECT_EQ(trace, (Trace{"step0", "step1"}));
    // Two frames remain: step2 in the first, the end in the second.
    e.Step(2);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(trace.back(), "~steps");
}

TEST(Routine, AnExceptionIsLoggedAndEndsTheWholeRoutine) {
    Trace trace;
    Engine e;
    engine::LogCapture log;
    auto thrower = [](Trace* trace) -> Routine {
        Marker m(trace, "thrower");
        co_await engine::NextFrame();
        throw std::runtime_error("bad step");
    };
    // This lambda captures thrower by reference, so the closure and thrower must both live until
    // the routine ends; here they are locals of the test.
    auto outer = [&](Trace* trace) -> Routine {
        Marker m(trace, "outer");
        co_await thrower(trace);
        trace->push_back("never");
    };
    RoutineHandle h = Routines::StartOnWorld(outer(&trace));
    e.Step();
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "bad step") || log.Contains("bad step"));
    // The outer body is not resumed after its child fails, so "never" is missing, yet both frames
    // are destroyed, inner first.
    EXPECT_EQ(trace, (Trace{"~thrower", "~outer"}));
}

TEST(Routine, StartingWithoutAnEngineOrWithAnEmptyRoutineLogsAndReturnsANullHandle) {
    engine::LogCapture log;
    Trace trace;
    RoutineHandle h = Routines::StartOnWorld(Steps(&trace, 1));
    EXPECT_FALSE(h.Running());
    // Calling Steps only creates the coroutine. Its body never began, so no marker was made and
    // there is not even a ~steps.
    EXPECT_TRUE(trace.empty());  // never ran
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no engine"));
    Engine e;
    EXPECT_FALSE(Routines::StartOnWorld(Routine()).Running());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "empty"));
}

TEST(Routine, DestroyingTheEngineDestroysTheFramesOfRunningRoutines) {
    Trace trace;
    {
        Engine e;
        Routines::StartOnWorld(Steps(&trace, 5));
        e.Step();
    }
    EXPECT_EQ(trace.back(), "~steps");
}

// ---- Host components ----

Routine Steps(Trace* trace, int steps);

// Starts a routine from its hooks when told to.
class Host : public engine::Component {
    ENGINE_COMPONENT(Host, engine::Component)
public:
    // Both hooks pass this on to Steps, so it must be set before either flag is.
    Trace* trace = nullptr;
    bool startOnEnable = false;
    bool startOnDisable = false;
    void OnEnable() override {
        if (startOnEnable) Routines::Start(*this, Steps(trace, 3));
    }
    void OnDisable() override {
        if (startOnDisable) started = Routines::Start(*this, Steps(trace, 3));
    }
    // Keeps the result of a start made inside OnDisable, where the test cannot receive it
    // directly.
    RoutineHandle started;
};

}  // namespace

// Used at global scope, so the unnamed namespace is closed before it and reopened after it.
ENGINE_REGISTER_COMPONENT(Host) {}

namespace {

TEST(RoutineHost, DisablingDeactivatingOrDestroyingTheHostEndsItsRoutinesAtOnce) {
    enum class Way { Disable, Deactivate, DeactivateParent, DestroyComponentNow, DestroyObjectNow, Destroy };
    for (Way way : {Way::Disable, Way::Deactivate, Way::DeactivateParent, Way::DestroyComponentNow,
                    Way::DestroyObjectNow, Way::Destroy}) {
        Trace trace;
        Engine e;
        auto* parent = engine::GameObject::Create("parent");
        auto* go = engine::GameObject::Create("host");
        // The parent is there so that one case can deactivate the host through the hierarchy
        // alone, without touching the host's own object.
        go->GetTransform()->SetParent(parent->GetTransform());
        Host* host = go->AddComponent<Host>();
        RoutineHandle h = Routines::Start(*host, Steps(&trace, 10));
        // Serves as the control: it runs on the world, so nothing done to the host may end it.
        RoutineHandle other = Routines::StartOnWorld(Steps(&trace, 10));
        e.Step();
        // Drops step0 and step1 of both routines, so that what follows comes from the chosen way
        // alone.
        trace.clear();
        switch (way) {
            case Way::Disable: host->SetEnabled(false); break;
            case Way::Deactivate: go->SetActive(false); break;
            case Way::DeactivateParent: parent->SetActive(false); break;
            case Way::DestroyComponentNow: engine::Object::DestroyNow(host); break;
            case Way::DestroyObjectNow: engine::Object::DestroyNow(go); break;
            case Way::Destroy:
                engine::Object::Destroy(go);  // at the end of the frame
                EXPECT_TRUE(h.Running());
                // Destruction is deferred, so both routines still advance to step2 before the host
                // goes. Those entries are erased to let this case share the expected trace with
                // the immediate ones.
                e.Step();
                std::erase(trace, "step2");  // both ran their frame step first
                std::erase(trace, "step2");
                break;
        }
        EXPECT_EQ(trace, (Trace{"~steps"})) << static_cast<int>(way);
        EXPECT_FALSE(h.Running());
        EXPECT_TRUE(other.Running()) << "routines of other hosts go on";
        if (way == Way::Disable) {
            host->SetEnabled(true);  // re-enabling does not bring it back
            e.Step();
            EXPECT_FALSE(h.Running());
        }
    }
}

TEST(RoutineHost, StartingOnAnInactiveHostLogsAndDoesNothing) {
    Trace trace;
    Engine e;
    auto* go = engine::GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
    // A host can be inactive in two ways, and both must refuse a start: here the object is
    // inactive with its component enabled, further down the object is active with its component
    // disabled.
    go->SetActive(false);
    engine::LogCapture log;
    RoutineHandle h = Routines::Start(*host, Steps(&trace, 1));
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'host' is not active"));
    go->SetActive(true);
    host->SetEnabled(false);
    EXPECT_FALSE(Routines::Start(*host, Steps(&trace, 1)).Running());
    EXPECT_TRUE(trace.empty());
}

TEST(RoutineHost, ARoutineThatDisablesItsOwnHostEndsWhenItNextSuspends) {
    Trace trace;
    Engine e;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    auto body = [](Host* host, Trace* trace) -> Routine {
        Marker m(trace, "body");
        co_await engine::NextFrame();
        // This ends the routines of the host, but this one is executing, so its frame stays until
        // the next co_await, as with a routine that stops itself.
        host->GetGameObject()->SetActive(false);
        trace->push_back("still running");
        co_await engine::NextFrame();
        trace->push_back("never");
    };
    RoutineHandle h = Routines::Start(*host, body(host, &trace));
    e.Step();
    EXPECT_EQ(trace, (Trace{"still running", "~body"}));
    EXPECT_FALSE(h.Running());
}

TEST(RoutineHost, RoutinesStartedInOnEnableRunAndThoseStartedInOnDisableEndAtOnce) {
    Trace trace;
    Engine e;
    auto* go = engine::GameObject::Create("host");
    // The object is deactivated before the component is added, so that trace and the flag can be
    // set before SetActive(true) runs OnEnable.
    go->SetActive(false);
    Host* host = go->AddComponent<Host>();
    host->trace = &trace;
    host->startOnEnable = true;
    go->SetActive(true);
    EXPECT_EQ(trace, (Trace{"step0"}));
    EXPECT_EQ(Routines::RunningCount(), 1u);
    host->startOnEnable = false;
    host->startOnDisable = true;
    trace.clear();
    // When OnDisable runs, the host already counts as inactive and the start inside it is refused.
    // The refused routine never began, so it leaves no second ~steps.
    go->SetActive(false);
    EXPECT_EQ(trace, (Trace{"~steps"}));  // the running one; none could start
    EXPECT_FALSE(host->started.Running());
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST(RoutineHost, TheWorldHostRunsStaticCodesRoutinesUntilItGoes) {
    Trace trace;
    Engine e;
    auto* go = engine::GameObject::Create("launcher");
    Host* launcher = go->AddComponent<Host>();
    Routines::SetWorldHost(launcher);
    EXPECT_EQ(Routines::WorldHost(), launcher);
    // With a bound host, StartOnWorld ties the routine to launcher, so its lifetime now follows
    // that component.
    RoutineHandle h = Routines::StartOnWorld(Steps(&trace, 10));
    e.Step(3);
    EXPECT_TRUE(h.Running());
    // Besides ending the routines, destroying the bound host clears the binding, so WorldHost
    // gives null and not a dangling pointer.
    engine::Object::DestroyNow(go);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(trace.back(), "~steps");
    EXPECT_EQ(Routines::WorldHost(), nullptr);
    // Without a bound host the engine itself keeps them.
    EXPECT_TRUE(Routines::StartOnWorld(Steps(&trace, 10)).Running());
}

}  // namespace
