/*
 * Drives the engine frame by frame: each step advances the shared Time state, then runs the hooks
 * of every phase in enum order, with the fixed-step phase repeated as often as the accumulated
 * game time allows. Hooks are kept in one sorted list per phase, and additions or removals made
 * while a phase runs are settled when it ends. The constructor resets the clocks before it builds
 * the world, and the destructor shuts the world down before the modules go. Pause, focus and quit
 * notices reach components through the world's dispatch.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

namespace engine {

namespace {

Engine* g_current = nullptr;

int64_t WallMicros() {
    using namespace std::chrono;
    // The steady clock never jumps when the system time is changed. Its epoch is arbitrary, so
    // only differences between two readings mean anything.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Rounds to the nearest microsecond instead of truncating: 0.0166667 s gives 16667, not 16666.
int64_t SecondsToMicros(double s) { return static_cast<int64_t>(std::llround(s * 1e6)); }

}  // namespace

const char* PhaseName(Phase phase) {
    // The names must stay in the order of the Phase values, because the value is the index.
    static const char* names[] = {"Clocks", "FixedStep", "Input",      "Navigation", "Start",  "Update",     "Routines",
                                  "Tweens", "Animators", "LateUpdate", "Layout",     "Render", "EndOfFrame", "Cleanup"};
    auto i = static_cast<size_t>(phase);
    return i < std::size(names) ? names[i] : "Count";
}

Engine::Engine(EngineOptions options) : options_(options) {
    if (g_current) Log::Error("Engine: a second engine was created while one is alive");
    g_current = this;
    // Time state is static and outlives an engine, so it is reset here to keep a new engine from
    // inheriting old clocks.
    Time::S() = Time::State{};
    Time::frameCount_ = 0;
    Time::S().gameMicros = Time::S().unscaledMicros = Time::S().fixedTimeMicros = SecondsToMicros(options_.startTime);
    Time::SetGameClock(Time::S().gameMicros);
    Time::S().fast = options_.fast;
    // The wall clock is read only in real-time mode.
    if (!options_.fast && !options_.frameDelta) Time::S().wallStartMicros = lastWallMicros_ = WallMicros();
    world_ = std::make_unique<World>(*this);
}

Engine::~Engine() {
    // Objects go first, while every module their hooks may use is still there.
    world_->Shutdown();
    // Modules go in reverse order of creation: later ones may use earlier ones.
    while (!modules_.empty()) modules_.pop_back();
    world_.reset();
    // Cleared only if it still points here, so destroying an older engine leaves a newer one
    // registered.
    if (g_current == this) g_current = nullptr;
}

void Engine::NotifyPause(bool paused) {
    appPaused_ = paused;
    world_->Dispatch(::engine::Hook::AppPause, [paused](Component* c) { c->OnAppPause(paused); });
}

void Engine::NotifyFocus(bool focused) {
    world_->Dispatch(::engine::Hook::AppFocus, [focused](Component* c) { c->OnAppFocus(focused); });
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitSent_) return;
    // Set before the dispatch, so an OnAppQuit handler that calls Quit again returns early and the
    // notice goes out once.
    quitSent_ = true;
    world_->Dispatch(::engine::Hook::AppQuit, [](Component* c) { c->OnAppQuit(); });
}

Engine* Engine::Current() { return g_current; }

Engine::HookId Engine::AddHook(Phase phase, int priority, Hook hook) {
    HookId id = nextHookId_++;
    auto& list = hooks_[static_cast<int>(phase)];
    HookEntry entry{id, priority, nextOrder_++, std::move(hook), true};
    // Lists stay sorted by (priority, order); a hook added to the running phase
    // waits until the phase ends.
    if (phase_ == phase) {
        // Inserting into the running list could shift or reallocate it under the hook being
        // executed. The returned id already works with RemoveHook.
        pendingHooks_.push_back({phase, std::move(entry)});
        return id;
    }
    InsertSorted(list, std::move(entry));
    return id;
}

void Engine::InsertSorted(std::vector<HookEntry>& list, HookEntry entry) {
    // The order number breaks ties, so hooks of equal priority run in the order they were added.
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const HookEntry& a, const HookEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
    list.insert(at, std::move(entry));
}

// Only marks the entry, which keeps RunPhase's index and references valid. A marked hook is
// skipped even later in the same phase, and erased when a phase ends.
void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) h.alive = false;
    for (auto& [phase, h] : pendingHooks_)
        if (h.id == id) h.alive = false;
}

void Engine::AddDumpSection(std::string name, DumpWriter writer) {
    dumpSections_.emplace_back(std::move(name), std::move(writer));
}

std::string Engine::Dump() const {
    const auto& t = Time::S();
    nlohmann::json root;
    root["frame"] = Time::frameCount_;
    root["time"] = {{"game", t.gameMicros / 1e6},
                    {"unscaled", t.unscaledMicros / 1e6},
                    {"timeScale", t.timeScale},
                    {"fixedDelta", t.fixedDeltaMicros / 1e6}};
    for (const auto& [name, writer] : dumpSections_) {
        nlohmann::json section;
        writer(section);
        root[name] = std::move(section);
    }
    return root.dump(2);
}

void Engine::AdvanceClocks() {
    auto& t = Time::S();
    int64_t realDelta;
    if (options_.frameDelta) {
        realDelta = options_.frameDelta();
    } else if (options_.fast) {
        realDelta = SecondsToMicros(options_.frameStep);
    } else {
        int64_t now = WallMicros();
        realDelta = now - lastWallMicros_;
        lastWallMicros_ = now;
    }
    // Applies to all three delta sources: a negative delta becomes 0, and a long stall is cut to
    // the maximum, which also bounds the fixed steps that follow.
    realDelta = std::clamp<int64_t>(realDelta, 0, t.maxDeltaMicros);
    ++Time::frameCount_;
    t.unscaledDeltaMicros = realDelta;
    t.unscaledMicros += realDelta;
    // The fraction lost to whole microseconds carries over. At scale 0.5 a delta of 16667 gives
    // 8333.5, so 8333 is used and 0.5 kept; the next equal frame gives 8334.
    double scaled = static_cast<double>(realDelta) * t.timeScale + t.scaleRemainder;
    int64_t whole = static_cast<int64_t>(std::floor(scaled));
    t.scaleRemainder = scaled - static_cast<double>(whole);
    t.deltaMicros = whole;
    t.gameMicros += whole;
    Time::SetGameClock(t.gameMicros);
    t.fixedAccumulator += whole;
}

void Engine::RunPhase(Phase phase) {
    phase_ = phase;
    auto& list = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].alive) continue;
        Hook& hook = list[i].hook;
        hook();
    }
    // Count matches no real phase, so from here AddHook inserts directly again.
    phase_ = Phase::Count;
    // Drop removed hooks, then add the ones registered while the phase ran.
    for (auto& l : hooks_) std::erase_if(l, [](const HookEntry& h) { return !h.alive; });
    auto pending = std::move(pendingHooks_);
    pendingHooks_.clear();
    for (auto& [p, h] : pending)
        if (h.alive) InsertSorted(hooks_[static_cast<int>(p)], std::move(h));
}

void Engine::Step(int frames) {
    // A quit request is checked between frames only, so the current frame still runs all its
    // phases.
    for (int f = 0; f < frames && !quitRequested_; ++f) {
        AdvanceClocks();
        RunPhase(Phase::Clocks);
        auto& t = Time::S();
        // Leftover time waits for later frames: with 50000 accumulated and a step of 20000, two
        // steps run and 10000 remains.
        while (t.fixedAccumulator >= t.fixedDeltaMicros) {
            t.fixedAccumulator -= t.fixedDeltaMicros;
            t.fixedTimeMicros += t.fixedDeltaMicros;
            t.inFixedStep = true;
            // Fixed-step hooks see the fixed time as the game clock; the frame's own time is put
            // back after each step.
            Time::SetGameClock(t.fixedTimeMicros);
            RunPhase(Phase::FixedStep);
            t.inFixedStep = false;
            Time::SetGameClock(t.gameMicros);
        }
        for (int p = static_cast<int>(Phase::Input); p < static_cast<int>(Phase::Count); ++p)
            RunPhase(static_cast<Phase>(p));
    }
}

}  // namespace engine
