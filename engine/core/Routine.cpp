/*
 * Runs coroutines as tasks that the engine's phases move forward. Starting a routine hands its
 * frame to a task and drives it at once; a wait's await_suspend records in the task what it waits
 * for, and Drive returns once the task is left waiting. The scheduler's hooks then go over the
 * task list and drive on the tasks whose wait is over. A routine that ends or is stopped goes
 * through Finish, which destroys its frames, while the task itself stays listed until the
 * outermost pass ends. Routines stepped by hand use the same tasks and Drive, without a scheduler.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

class Scheduler;

// One started (or manually stepped) routine: the root frame, the innermost frame
// now suspended, and what that frame waits for.
struct RoutineTask : RoutineCore {
    // Deadline on the clock that the wait kind selects: game time for GameTime, unscaled time for
    // RealTime.
    int64_t until = 0;  // micros
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    // Weak, so waiting does not keep the other task alive; an expired one counts as finished.
    std::weak_ptr<RoutineTask> other;
    Scheduler* scheduler = nullptr;  // null while stepped by hand
    Component* host = nullptr;       // null: owned by the engine
    // Tells whether host still exists; the raw pointer serves as a key and may outlive the
    // component, so check this before dereferencing it.
    Ref<Component> hostRef;
};

inline RoutineTask& TaskOf(RoutineFrame h) { return static_cast<RoutineTask&>(*h.promise().task); }
inline RoutineTask& TaskOf(const std::shared_ptr<RoutineCore>& manual) { return static_cast<RoutineTask&>(*manual); }

namespace {

int64_t g_fixedSteps = 0;  // fixed steps seen by the scheduler

int64_t SecondsToMicros(float seconds) {
    if (!(seconds > 0.0f)) return 0;  // negatives and NaN wait for the next frame
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

// Picks the field by the current wait kind, so callers must run this before they set wait to
// Ready; afterwards the old data would stay held.
[[gnu::noinline]] void DropWaitData(RoutineTask& t) {
    switch (t.wait) {
        case WaitKind::Until: t.predicate = nullptr; break;
        case WaitKind::Async: t.operation.reset(); break;
        case WaitKind::Other: t.other.reset(); break;
        default: break;
    }
}

// Most waits (frames, times, phases) hold no data: every resume passes here, so they
// cost one compare.
inline void ClearWaitData(RoutineTask& t) {
    if (t.wait == WaitKind::Until || t.wait == WaitKind::Async || t.wait == WaitKind::Other) DropWaitData(t);
}

bool HostCanRun(const Component& host) {
    const GameObject* go = host.GetGameObject();
    return !host.IsDestroyed() && host.Enabled() && go && go->ActiveInHierarchy();
}

}  // namespace

class Scheduler final : public EngineModule {
public:
    Scheduler();
    ~Scheduler() override;

    // Does not create a scheduler, so stopping or counting routines has no such side effect.
    static Scheduler* Current() { return current_; }
    // The engine's scheduler, created on first use; null without an engine.
    static Scheduler* Ensure() {
        if (current_) return current_;
        Engine* e = Engine::Current();
        return e ? &e->Module<Scheduler>() : nullptr;
    }

    RoutineHandle Start(Component* host, Routine&& routine);
    void StopHost(const Component& host);
    void Forget(RoutineTask& t);  // bookkeeping when a task finishes
    size_t RunningCount() const;

    // A destroyed world host reads null here, and StartOnWorld then starts routines without a
    // host.
    Ref<Component> worldHost;
    // Set first in the destructor, so a local's destructor that tries to start a routine during
    // shutdown is refused.
    bool closing = false;
    // Routines waiting for the end of the frame / of a fixed step: those passes are
    // skipped while none does.
    int endOfFrameWaiters = 0;
    int fixedStepWaiters = 0;

private:
    void Pass(Phase phase);
    bool ReadyInRoutinesPhase(RoutineTask& t, int64_t frame);

    static inline Scheduler* current_ = nullptr;
    Engine* engine_;
    Engine::HookId hooks_[3] = {};
    // Owns the tasks; handles hold only weak references. Start appends, and entries leave only at
    // the end of the outermost pass or in the destructor.
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    // Unfinished tasks per host. It lets StopHost return at once for a component that has none.
    std::unordered_map<const Component*, int> hostCounts_;
    int passDepth_ = 0;
};

namespace {

// Takes back the count added when an end-of-frame or fixed-step wait began. It reads wait, so it
// must run before wait changes; tasks stepped by hand were never counted.
void LeaveWait(RoutineTask& t) {
    if (!t.scheduler) return;
    if (t.wait == WaitKind::EndOfFrame) --t.scheduler->endOfFrameWaiters;
    if (t.wait == WaitKind::FixedStep) --t.scheduler->fixedStepWaiters;
}

void Finish(RoutineTask& t) {
    if (t.finished) return;
    // Set before anything is destroyed: destructors run below may stop this same task again, and
    // that call must return at the top.
    t.finished = true;
    LeaveWait(t);
    t.wait = WaitKind::Finished;
    if (t.scheduler) t.scheduler->Forget(t);
    // Destroying the root destroys the nested frames it holds (innermost first), so
    // every local's destructor runs. Wait data goes after the frames.
    auto predicate = std::move(t.predicate);
    auto operation = std::move(t.operation);
    t.other.reset();
    RoutineFrame root = std::exchange(t.root, {});
    t.leaf = {};
    if (root) root.destroy();
}

// Resumes the innermost frame until something waits. Nested starts and ends only
// move `leaf` and mark the task ready, so this loop, not a chain of resumes,
// carries control between frames.
void Drive(RoutineTask& t) {
    // While running is above zero a frame of this task is on the call stack and must not be
    // destroyed. Example: A awaits B, which awaits WaitSeconds. Resuming A makes B the leaf with
    // wait still Ready, resuming B sets GameTime, and the loop ends. When B later returns, the
    // leaf is A again.
    ++t.running;
    while (!t.stopped && t.wait == WaitKind::Ready && t.leaf) t.leaf.resume();
    --t.running;
    if (t.running == 0 && (t.stopped || t.wait == WaitKind::Finished)) Finish(t);
}

void StopTask(RoutineTask& t) {
    if (t.finished) return;
    t.stopped = true;
    if (t.running == 0) Finish(t);  // otherwise Drive finishes it at the next suspension
}

}  // namespace

Scheduler::Scheduler() : engine_(Engine::Current()) {
    current_ = this;
    hooks_[0] = engine_->AddHook(Phase::Routines, 0, [this] { Pass(Phase::Routines); });
    hooks_[1] = engine_->AddHook(Phase::EndOfFrame, 0, [this] {
        if (endOfFrameWaiters > 0) Pass(Phase::EndOfFrame);
    });
    // Late in the fixed step: after the physics simulation and its contacts.
    hooks_[2] = engine_->AddHook(Phase::FixedStep, 1000, [this] {
        // Counted before the pass, so a wait begun earlier in this step ends in it: begun at count
        // 7, it sees 8 > 7. One begun during the pass stores 8 and lasts until the next step.
        ++g_fixedSteps;
        if (fixedStepWaiters > 0) Pass(Phase::FixedStep);
    });
}

Scheduler::~Scheduler() {
    closing = true;
    // Index loop: destructors of locals may stop (never start) other routines.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // A copy of the pointer keeps the task alive while its locals' destructors run.
        std::shared_ptr<RoutineTask> t = tasks_[i];
        t->stopped = true;
        t->running = 0;
        Finish(*t);
    }
    tasks_.clear();
    // The hooks capture this, so they must go before the scheduler does.
    for (Engine::HookId id : hooks_) engine_->RemoveHook(id);
    // Cleared last: until here Ensure finds this closing scheduler, whose flag refuses new starts,
    // instead of asking the engine for another.
    current_ = nullptr;
}

RoutineHandle Scheduler::Start(Component* host, Routine&& routine) {
    std::shared_ptr<RoutineTask> t;
    if (routine.manual_) {
        // Stepped by hand so far: the scheduler takes over.
        t = std::static_pointer_cast<RoutineTask>(std::move(routine.manual_));
    } else {
        t = std::make_shared<RoutineTask>();
        t->root = t->leaf = routine.frame_;
        routine.frame_.promise().task = t.get();
    }
    // The task owns the frame now; left set, the routine's destructor would destroy it a second
    // time.
    routine.frame_ = {};
    t->scheduler = this;
    t->host = host;
    t->hostRef = host;
    if (host) ++hostCounts_[host];
    // Listed before the first drive, so the list already owns the task while its body runs. That
    // first stretch, up to the first wait, runs inside this call.
    tasks_.push_back(t);
    RoutineHandle handle;
    handle.task_ = t;
    // A task stepped by hand may be parked in a wait. That wait was not counted, so it is dropped
    // without LeaveWait and the routine continues at once.
    ClearWaitData(*t);
    t->wait = WaitKind::Ready;
    Drive(*t);
    return handle;
}

void Scheduler::Forget(RoutineTask& t) {
    if (!t.host) return;
    auto it = hostCounts_.find(t.host);
    if (it != hostCounts_.end() && --it->second <= 0) hostCounts_.erase(it);
}

void Scheduler::StopHost(const Component& host) {
    if (!hostCounts_.contains(&host)) return;
    // Index loop: stopping runs destructors, which may start or stop routines.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->host == &host && !t->finished) StopTask(*t);
    }
}

// Finished tasks can remain listed until a pass compacts the list, so the size of tasks_ would be
// too high.
size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->stopped; }));
}

bool Scheduler::ReadyInRoutinesPhase(RoutineTask& t, int64_t frame) {
    switch (t.wait) {
        // The frame test makes even a zero-second wait last until a later frame.
        case WaitKind::Frame: return frame > t.frame;
        case WaitKind::GameTime: return frame > t.frame && Time::GameMicros() >= t.until;
        case WaitKind::RealTime: return frame > t.frame && Time::UnscaledMicros() >= t.until;
        // No frame test here: if the other task ends earlier in this pass, the waiter goes on in
        // the same pass; if it stands later in the list, the waiter goes on in the next one.
        case WaitKind::Other: {
            auto other = t.other.lock();
            return !other || other->finished || other->stopped;
        }
        case WaitKind::Async: return !t.operation || t.operation->IsDone();
        case WaitKind::Until:
            // await_ready already tested the condition in the frame where the wait began, so
            // testing resumes in the next frame.
            if (frame <= t.frame) return false;
            try {
                return !t.predicate || t.predicate();
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::Error("Routine: the wait condition threw");
            }
            // A condition that throws ends its routine; otherwise it would be tested, and could
            // throw, again every frame.
            StopTask(t);
            return false;
        default: return false;
    }
}

void Scheduler::Pass(Phase phase) {
    ++passDepth_;
    const int64_t frame = Time::FrameCount();
    // Routines started during the pass join the next one. Tasks are heap objects
    // and the list is only compacted by the outermost pass, so pointers hold.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* t = tasks_[i].get();
        // A running task is being driven further up the call stack, and a suspended frame is the
        // only kind that may be resumed.
        if (t->finished || t->running) continue;
        if (t->host && !(t->hostRef.Get() && t->host->IsActiveAndEnabled())) {
            // The component layer reports these at once; this catches anything missed.
            StopTask(*t);
            continue;
        }
        bool ready = false;
        switch (phase) {
            case Phase::Routines: ready = ReadyInRoutinesPhase(*t, frame); break;
            case Phase::EndOfFrame: ready = t->wait == WaitKind::EndOfFrame && frame >= t->frame; break;
            case Phase::FixedStep: ready = t->wait == WaitKind::FixedStep && g_fixedSteps > t->frame; break;
            default: break;
        }
        // Testing readiness can call a predicate, which may itself have ended this task, so
        // finished is read again.
        if (!ready || t->finished) continue;
        // LeaveWait and ClearWaitData both look at the old wait kind, so Ready is set after them.
        LeaveWait(*t);
        ClearWaitData(*t);
        t->wait = WaitKind::Ready;
        Drive(*t);
    }
    // An outer pass still indexes the list up to its saved count, so a nested pass must not shrink
    // it.
    if (--passDepth_ == 0) std::erase_if(tasks_, [](const auto& t) { return t->finished; });
}

// ---- Promise ----

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

void RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    RoutinePromise& p = h.promise();
    RoutineCore* t = p.task;
    if (!t) return;
    // Without a parent this was the outermost frame, and Finished makes Drive clean up. Otherwise
    // the child stays suspended until the parent's await_resume destroys it.
    if (!p.parent) {
        t->wait = WaitKind::Finished;
    } else if (!t->stopped) {
        t->leaf = p.parent;  // the parent continues in the same drive
        t->wait = WaitKind::Ready;
    }
}

void RoutinePromise::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Routine: unknown exception");
    }
    // An exception does not travel to the awaiting parent: it is logged and the whole task is
    // stopped, nested frames and root alike.
    if (task) task->stopped = true;
}

}  // namespace detail

using detail::RoutineCore;
using detail::RoutineTask;
using detail::Scheduler;
using detail::WaitKind;

// ---- Routine ----

Routine::Routine(Routine&& other) noexcept
    : frame_(std::exchange(other.frame_, {})), manual_(std::move(other.manual_)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Dispose();
        frame_ = std::exchange(other.frame_, {});
        manual_ = std::move(other.manual_);
    }
    return *this;
}

Routine::~Routine() { Dispose(); }

bool Routine::StepSlow() {
    if (!frame_) return false;
    // The first step wraps the frame in a task with no scheduler; later steps reuse it.
    if (!manual_) {
        auto task = std::make_shared<RoutineTask>();
        task->root = task->leaf = frame_;
        frame_.promise().task = task.get();
        manual_ = std::move(task);
    }
    RoutineTask* t = &detail::TaskOf(manual_);
    if (t->running) {
        Log::Error("Routine.MoveNext: the routine is already running");
        return true;
    }
    // A step by hand does not check whether the wait is over: it drops the wait and resumes. A
    // routine with two waits thus returns true, true, then false.
    detail::ClearWaitData(*t);
    t->wait = WaitKind::Ready;
    detail::Drive(*t);
    if (t->finished) {
        // Finish has already destroyed the frame through the task's root, so the handle is only
        // cleared.
        frame_ = {};
        manual_.reset();
        return false;
    }
    return true;
}

bool Routine::EndStep() {
    // Needs manual_ to be set. Finish destroys the frames, which is why frame_ is just cleared
    // afterwards.
    detail::Finish(detail::TaskOf(manual_));
    frame_ = {};
    manual_.reset();
    return false;
}

void Routine::Reset() { Log::Error("Routine.Reset: not supported"); }

void Routine::Dispose() {
    if (manual_) {
        std::shared_ptr<RoutineCore> keep = manual_;
        RoutineTask* t = &detail::TaskOf(keep);
        detail::StopTask(*t);
        if (!t->finished) return;  // running: ends when it next suspends
        manual_.reset();
        frame_ = {};
        return;
    }
    // Reached for a routine that has no task of its own, including an awaited child, whose frame
    // is still owned by its Routine object. This is how destroying a parent frame reaches the
    // nested ones.
    if (frame_) std::exchange(frame_, {}).destroy();
}

void Routine::Awaiter::await_suspend(detail::RoutineFrame parent) const {
    RoutineCore* t = parent.promise().task;
    Routine& r = routine_;
    if (r.manual_) {
        // Stepped by hand so far: its frames move into the parent's routine.
        std::shared_ptr<RoutineCore> m = std::move(r.manual_);
        // Walks from the innermost frame outwards, so that later waits in each of them are
        // recorded in the parent's task.
        for (detail::RoutineFrame f = m->leaf; f; f = f.promise().parent) f.promise().task = t;
        t->leaf = m->leaf;
        // The old task gives up its frames without Finish, which would destroy them while the
        // parent's task still needs them.
        m->root = m->leaf = {};
        m->finished = true;
    } else {
        r.frame_.promise().task = t;
        t->leaf = r.frame_;
    }
    r.frame_.promise().parent = parent;
    t->wait = WaitKind::Ready;  // the drive resumes the child next
}

void Routine::Awaiter::await_resume() const noexcept {
    // The child returned: its frame (parked at its final suspension) goes now.
    if (routine_.frame_ && routine_.frame_.done()) std::exchange(routine_.frame_, {}).destroy();
}

void SetHotfixToken(Routine& routine, const void* token) noexcept {
    if (routine.frame_) routine.frame_.promise().hotfixToken = token;
}

// ---- Waits ----

void WaitSeconds::await_suspend(detail::RoutineFrame h) const noexcept {
    RoutineTask& t = detail::TaskOf(h);
    t.wait = WaitKind::GameTime;
    t.frame = Time::FrameCount();
    // A wait of 0.5 begun at 2,000,000 micros ends at the first Routines pass of a later frame
    // where game time has reached 2,500,000.
    t.until = Time::GameMicros() + detail::SecondsToMicros(seconds_);
}

void WaitRealSeconds::await_suspend(detail::RoutineFrame h) const noexcept {
    RoutineTask& t = detail::TaskOf(h);
    t.wait = WaitKind::RealTime;
    t.frame = Time::FrameCount();
    t.until = Time::UnscaledMicros() + detail::SecondsToMicros(seconds_);
}

void WaitEndOfFrame::await_suspend(detail::RoutineFrame h) const noexcept {
    RoutineTask& t = detail::TaskOf(h);
    Engine* e = Engine::Current();
    Phase phase = e ? e->CurrentPhase() : Phase::Count;
    if (t.scheduler) ++t.scheduler->endOfFrameWaiters;
    t.wait = WaitKind::EndOfFrame;
    // A wait begun in frame 50 before the EndOfFrame phase ends in frame 50; one begun in that
    // phase or later targets frame 51, so a loop over this wait runs once per frame.
    t.frame = Time::FrameCount() + (phase < Phase::EndOfFrame ? 0 : 1);
}

void WaitFixedStep::await_suspend(detail::RoutineFrame h) const noexcept {
    RoutineTask& t = detail::TaskOf(h);
    if (t.scheduler) ++t.scheduler->fixedStepWaiters;
    t.wait = WaitKind::FixedStep;
    t.frame = detail::g_fixedSteps;
}

// A condition that already holds, or an empty one, lets the routine run on without suspending.
bool WaitUntil::await_ready() const { return !predicate_ || predicate_(); }

void WaitUntil::await_suspend(detail::RoutineFrame h) const {
    RoutineTask& t = detail::TaskOf(h);
    t.wait = WaitKind::Until;
    t.frame = Time::FrameCount();
    t.predicate = predicate_;
}

void WaitAsync::await_suspend(detail::RoutineFrame h) const {
    RoutineTask& t = detail::TaskOf(h);
    t.wait = WaitKind::Async;
    // The task's shared pointer keeps the operation alive for as long as the wait lasts.
    t.operation = operation_;
}

WaitRoutine::WaitRoutine(const RoutineHandle& handle) noexcept : task_(handle.task_) {}

bool WaitRoutine::await_ready() const noexcept {
    auto t = task_.lock();
    return !t || t->finished || t->stopped;
}

bool WaitRoutine::await_suspend(detail::RoutineFrame h) const noexcept {
    RoutineTask& t = detail::TaskOf(h);
    if (task_.lock().get() == &t) {
        Log::Error("Routine: a routine cannot wait for itself");
        // Returning false resumes the routine at once, with wait still Ready; suspended on itself,
        // it would never be woken.
        return false;
    }
    t.wait = WaitKind::Other;
    t.other = task_;
    return true;
}

// ---- Handles and starting ----

bool RoutineHandle::Running() const noexcept {
    auto t = task_.lock();
    return t && !t->finished && !t->stopped;
}

void RoutineHandle::Stop() {
    // Does nothing once the task is gone. A routine that stops itself runs on to its next
    // suspension and ends there.
    if (auto t = task_.lock()) detail::StopTask(*t);
}

RoutineHandle Routines::Start(Component& host, Routine routine) {
    Scheduler* s = Scheduler::Ensure();
    if (!s || s->closing) {
        Log::Error("Routines::Start: no engine is running");
        return {};
    }
    if (!routine.frame_) {
        Log::Error("Routines::Start: the routine is empty or has finished");
        return {};
    }
    // On a refusal the routine parameter is destroyed on return, which disposes of its frame, and
    // the caller gets an empty handle.
    if (!detail::HostCanRun(host)) {
        Log::Errorf("Routines::Start: the routine cannot start because '{}' is not active", host.Name());
        return {};
    }
    return s->Start(&host, std::move(routine));
}

RoutineHandle Routines::StartOnWorld(Routine routine) {
    Scheduler* s = Scheduler::Ensure();
    if (!s || s->closing) {
        Log::Error("Routines::StartOnWorld: no engine is running");
        return {};
    }
    // Goes through Start, so an existing but inactive world host refuses the routine; the hostless
    // path below is used only when there is no live world host.
    if (Component* host = s->worldHost.Get()) return Start(*host, std::move(routine));
    if (!routine.frame_) {
        Log::Error("Routines::StartOnWorld: the routine is empty or has finished");
        return {};
    }
    return s->Start(nullptr, std::move(routine));
}

void Routines::SetWorldHost(Component* host) {
    // Affects later starts only: tasks already running keep the host they were started with.
    if (Scheduler* s = Scheduler::Ensure()) s->worldHost = host;
}

Component* Routines::WorldHost() {
    Scheduler* s = Scheduler::Current();
    return s ? s->worldHost.Get() : nullptr;
}

void Routines::StopAll(Component& host) {
    if (Scheduler* s = Scheduler::Current()) s->StopHost(host);
}

// Disabling ends the host's routines rather than pausing them, so enabling it again does not bring
// them back.
void Routines::OnHostDisabled(Component& host) { StopAll(host); }

size_t Routines::RunningCount() {
    Scheduler* s = Scheduler::Current();
    return s ? s->RunningCount() : 0;
}

}  // namespace engine
