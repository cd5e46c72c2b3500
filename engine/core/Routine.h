#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   engine::Routine Blink(engine::Ref<Lamp> lamp) {
//       for (int i = 0; i < 3; ++i) {
//           if (Lamp* l = lamp.Get()) l->SetOn(false);
//           co_await engine::WaitSeconds(0.5f);      // game time
//           if (Lamp* l = lamp.Get()) l->SetOn(true);
//           co_await engine::NextFrame();
//       }
//   }
//   engine::RoutineHandle h = engine::Routines::Start(*this, Blink(lamp));
//
// Start runs the first step at once, inside the call. Later steps run from the
// frame loop: the Routines phase (next frame, seconds, conditions, other
// routines, async operations), the EndOfFrame phase and the end of each fixed
// step. A routine ends when it returns, when it is stopped, or when its host
// component is disabled, its object deactivated or either destroyed; its frame
// is then destroyed at once, so the destructors of its locals run. A routine that
// stops itself (or disables its own host) is destroyed when it next suspends.
//
// `co_await Child()` runs a nested routine to its end (its first step at once)
// and then continues in the same frame of the loop. Parameters are copied into
// the frame; never keep a reference to a temporary across a co_await. A lambda's
// captures live in the lambda object, not in the frame: pass what a lambda
// routine needs as parameters. Main thread only.
//
// Waits are small classes with constructors (never brace-initialised
// aggregates: g++ 12 destroys those twice when awaited). Their await methods are
// const, so shared wait objects work: `static const engine::WaitSeconds kHalf(0.5f);`.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;

namespace detail {

struct RoutineTask;
class Scheduler;

enum class WaitKind : uint8_t {
    Ready,       // resume now (inside the current drive)
    Frame,       // Routines phase of a later frame
    GameTime,    // Routines phase, game micros >= until
    RealTime,    // Routines phase, unscaled micros >= until
    EndOfFrame,  // EndOfFrame phase of frame `frame`
    FixedStep,   // end of a fixed step after number `frame`
    Until,       // Routines phase, predicate true
    Other,       // Routines phase, another routine ended
    Async,       // Routines phase, operation done
    Finished,    // the root frame returned
};

// The part of a started (or manually stepped) routine that every resume reads and
// writes; the rest lives in RoutineTask (Routine.cpp). Waits before Until hold no data.
struct RoutineCore {
    std::coroutine_handle<struct RoutinePromise> root;
    std::coroutine_handle<struct RoutinePromise> leaf;  // the innermost frame now suspended
    int64_t frame = 0;                                  // frame number (or fixed-step number) stamped at suspension
    WaitKind wait = WaitKind::Ready;
    bool stopped = false;   // end at the next suspension
    bool finished = false;  // frames destroyed
    int running = 0;        // drives on the stack
};

struct RoutinePromise {
    RoutineCore* task = nullptr;                   // the started routine this frame runs in
    std::coroutine_handle<RoutinePromise> parent;  // the frame awaiting this one
    const void* hotfixToken = nullptr;             // see SetHotfixToken

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }

    class FinalAwaiter {
    public:
        FinalAwaiter() noexcept {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return FinalAwaiter(); }
    void return_void() noexcept {}
    // Logs the exception and ends the whole routine.
    void unhandled_exception() noexcept;
};

using RoutineFrame = std::coroutine_handle<RoutinePromise>;

// Reads the token SetHotfixToken stored on this routine, without suspending.
class TakeHotfixToken {
public:
    TakeHotfixToken() noexcept {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(RoutineFrame h) noexcept {
        token_ = h.promise().hotfixToken;
        h.promise().hotfixToken = nullptr;
        return false;
    }
    const void* await_resume() const noexcept { return token_; }

private:
    const void* token_ = nullptr;
};

}  // namespace detail

// The coroutine type: a function returning Routine that uses co_await is a routine.
// The object owns the frame until it is started; destroying an unstarted (or
// manually stepped) routine destroys its frame.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() noexcept = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Holds a frame that has not finished.
    bool Valid() const noexcept { return static_cast<bool>(frame_); }
    bool Done() const noexcept { return !frame_; }

    // Manual stepping, as an enumerator is stepped: runs to the next wait without
    // checking what it waits for (a nested routine is stepped in turn). The first
    // call runs the first step. False once the routine has finished.
    bool MoveNext() {
        // The usual step inline: idle, waiting on nothing that holds data.
        // (Until it finishes, a manual routine holds a leaf frame.)
        detail::RoutineCore* t = manual_.get();
        if (!t || t->running || t->stopped || t->wait >= detail::WaitKind::Until) [[unlikely]]
            return StepSlow();
        t->wait = detail::WaitKind::Ready;
        t->running = 1;
        do t->leaf.resume();
        while (t->wait == detail::WaitKind::Ready && !t->stopped && t->leaf);
        t->running = 0;
        if (t->wait == detail::WaitKind::Finished || t->stopped) [[unlikely]]
            return EndStep();
        return true;
    }
    // Not supported: logs "not supported" and changes nothing.
    void Reset();
    // Ends the routine now; its frame is destroyed.
    void Dispose();

    class Awaiter {
    public:
        explicit Awaiter(Routine& routine) noexcept : routine_(routine) {}
        bool await_ready() const noexcept { return routine_.Done(); }
        void await_suspend(detail::RoutineFrame parent) const;
        void await_resume() const noexcept;

    private:
        Routine& routine_;
    };
    // Awaiting a routine runs it nested, to its end.
    Awaiter operator co_await() & noexcept { return Awaiter(*this); }
    Awaiter operator co_await() && noexcept { return Awaiter(*this); }

private:
    friend struct detail::RoutinePromise;
    friend class Routines;
    friend class detail::Scheduler;
    friend void SetHotfixToken(Routine& routine, const void* token) noexcept;
    explicit Routine(detail::RoutineFrame frame) noexcept : frame_(frame) {}
    bool StepSlow();  // MoveNext's first step and unusual states
    bool EndStep();   // after a step that returned or stopped

    detail::RoutineFrame frame_;
    std::shared_ptr<detail::RoutineCore> manual_;  // set once MoveNext was called (a RoutineTask)
};

// The patch hooks mark a routine created to run a method's own body; the hook at
// the top of that body reads the mark with detail::TakeHotfixToken.
void SetHotfixToken(Routine& routine, const void* token) noexcept;

// ---- Waits ----

// Until the Routines phase of the next frame.
class NextFrame {
public:
    NextFrame() noexcept {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame h) const noexcept {
        detail::RoutineCore& t = *h.promise().task;
        t.wait = detail::WaitKind::Frame;
        t.frame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

// Game time (scaled; stands still at time scale 0). Resumes in the first frame,
// after the current one, whose game time reached the end.
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) noexcept : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}
    float Seconds() const noexcept { return seconds_; }

private:
    float seconds_;
};

// Real (unscaled) time; runs at time scale 0.
class WaitRealSeconds {
public:
    explicit WaitRealSeconds(float seconds) noexcept : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}
    float Seconds() const noexcept { return seconds_; }

private:
    float seconds_;
};

// Until the EndOfFrame phase of this frame (of the next one when awaited during
// or after this frame's EndOfFrame phase, or between frames).
class WaitEndOfFrame {
public:
    WaitEndOfFrame() noexcept {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}
};

// Until the end of the next fixed step (after its physics).
class WaitFixedStep {
public:
    WaitFixedStep() noexcept {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}
};

// Until the predicate holds: tested when awaited (true: no wait at all), then in
// the Routines phase of each following frame. No time-out.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const;
    void await_suspend(detail::RoutineFrame h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// Until the operation is done (a null operation counts as done).
class WaitAsync {
public:
    explicit WaitAsync(std::shared_ptr<AsyncOperation> operation) noexcept : operation_(std::move(operation)) {}
    bool await_ready() const noexcept { return !operation_ || operation_->IsDone(); }
    void await_suspend(detail::RoutineFrame h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperation> operation_;
};

template <class T>
requires std::is_base_of_v<AsyncOperation, T> WaitAsync
operator co_await(const std::shared_ptr<T>& operation) noexcept {
    return WaitAsync(operation);
}

// Until another started routine has ended.
class WaitRoutine {
public:
    explicit WaitRoutine(const RoutineHandle& handle) noexcept;
    bool await_ready() const noexcept;
    // A routine awaiting itself is an error: logged, and it does not wait.
    bool await_suspend(detail::RoutineFrame h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

// ---- Started routines ----

// A started routine. Copies name the same routine; a default handle names none.
class RoutineHandle {
public:
    RoutineHandle() noexcept = default;
    // Started and not yet ended.
    bool Running() const noexcept;
    // Ends it (see the top of this file). Nothing happens once it has ended.
    void Stop();
    WaitRoutine operator co_await() const noexcept { return WaitRoutine(*this); }
    bool operator==(const RoutineHandle& other) const noexcept {
        return !task_.owner_before(other.task_) && !other.task_.owner_before(task_);
    }

private:
    friend class Routines;
    friend class WaitRoutine;
    friend class detail::Scheduler;
    std::weak_ptr<detail::RoutineTask> task_;
};

class Routines {
public:
    // Runs the first step now and returns the handle. On a host that is not enabled
    // and active in the hierarchy, or without an engine, logs an error and returns
    // a null handle (the routine's frame is destroyed).
    static RoutineHandle Start(Component& host, Routine routine);
    // The persistent host for static code: the component bound with SetWorldHost,
    // or, while none is bound, the engine itself (the routine then runs until it
    // ends or the engine goes).
    static RoutineHandle StartOnWorld(Routine routine);
    static void SetWorldHost(Component* host);
    static Component* WorldHost();

    // Ends every routine of the host.
    static void StopAll(Component& host);
    // The component layer calls this when a component stops being enabled and
    // active in the hierarchy, and when it is destroyed: its routines end at once.
    static void OnHostDisabled(Component& host);

    // Routines started and not yet ended.
    static size_t RunningCount();
};

}  // namespace engine
