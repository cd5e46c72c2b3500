#pragma once
// The headless frame loop. One Engine is alive at a time; it owns the clocks, the
// per-frame phases and every module's per-engine state.
//
//   engine::Engine e({.fast = true});
//   e.AddHook(engine::Phase::Update, 0, [] { ... });
//   e.Step(10);
//
// Modules register into phases with a priority, so the core includes no module.
// The objects layer registers its own steps at the priorities in HookPriority.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One frame, in order. FixedStep hooks run once per fixed step (zero or more a frame).
enum class Phase : uint8_t {
    Clocks,      // 1  clocks advanced
    FixedStep,   // 2  per fixed step: component steps, physics animators, simulate, contacts
    Input,       // 3  input snapshot, then UI events on last frame's layout
    Navigation,  // 4  path answers
    Start,       // 5  first-frame starts
    Update,      // 6  frame hooks (the main-thread queue drains first)
    Routines,    // 7  routines
    Tweens,      // 8  tweens and delayed calls
    Animators,   // 9  normal and unscaled animators
    LateUpdate,  // 10 late frame hooks
    Layout,      // 11 audio bookkeeping, UI layout and mesh rebuild
    Render,      // 12 render record and immediate-mode GUI
    EndOfFrame,  // 13 end-of-frame routines
    Cleanup,     // 14 deferred destroys, scene activation, memory reclamation
    Count
};

const char* PhaseName(Phase phase);

// Where the objects layer's own steps sit in their phases; modules pick theirs
// around them (physics simulates after Components in FixedStep, for example).
namespace HookPriority {
constexpr int MainThreadQueue = -1000;  // Update: drains first
constexpr int Components = 0;           // OnFixedStep, OnStart, OnUpdate, OnLateUpdate
constexpr int ImmediateGui = 100;       // Render: after the render record
constexpr int DeferredDestroy = 0;      // Cleanup
constexpr int SceneActivation = 100;    // Cleanup
constexpr int Reclaim = 1000;           // Cleanup: last
}  // namespace HookPriority

class World;

struct EngineOptions {
    // Fast mode (tests, --fast): game and real time both advance by frameStep each
    // frame. Otherwise real time follows the wall clock.
    bool fast = true;
    double frameStep = 1.0 / 30.0;
    double startTime = 0.0;  // real and game time at the first frame
    // When set, each frame's real delta in microseconds comes from it instead (a replayed
    // session's recorded deltas); the wall clock is then not read.
    std::function<int64_t()> frameDelta;
};

// Base of a module's per-engine state (see Engine::Module).
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    using HookId = uint32_t;
    using Hook = std::function<void()>;
    using DumpWriter = std::function<void(nlohmann::json& section)>;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or null.
    static Engine* Current();

    // Runs `frames` whole frames.
    void Step(int frames = 1);

    // Hooks run by priority (lower first), then in order of registration. A hook added
    // during its phase first runs in the next frame; one removed is skipped at once.
    HookId AddHook(Phase phase, int priority, Hook hook);
    void RemoveHook(HookId id);

    // A JSON snapshot of the engine: frame, clocks, and one member per section.
    std::string Dump() const;
    void AddDumpSection(std::string name, DumpWriter writer);

    // Per-engine module state, created on first use and destroyed with the engine in
    // reverse order of creation. T derives from EngineModule.
    template <class T>
    T& Module() {
        const void* key = &ModuleKey<T>::id;
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<T&>(*m);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        modules_.emplace_back(key, std::move(owned));
        return ref;
    }
    template <class T>
    T* FindModule() const {
        const void* key = &ModuleKey<T>::id;
        for (auto& [k, m] : modules_)
            if (k == key) return static_cast<T*>(m.get());
        return nullptr;
    }

    // Ends the loop after the current frame (Step returns early).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Application notices, sent to every live component with the hook. Quit sends
    // OnAppQuit once and requests the end of the loop.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void Quit();
    bool AppPaused() const { return appPaused_; }

    // Scene objects, components, scenes and their dispatch lists.
    World& GetWorld() { return *world_; }
    const EngineOptions& Options() const { return options_; }
    Phase CurrentPhase() const { return phase_; }

private:
    template <class T>
    struct ModuleKey {
        static inline const char id = 0;
    };
    struct HookEntry {
        HookId id;
        int priority;
        uint64_t order;
        Hook hook;
        bool alive;
    };

    static void InsertSorted(std::vector<HookEntry>& list, HookEntry entry);
    void AdvanceClocks();
    void RunPhase(Phase phase);

    EngineOptions options_;
    std::vector<HookEntry> hooks_[static_cast<int>(Phase::Count)];
    std::vector<std::pair<Phase, HookEntry>> pendingHooks_;  // added while their phase ran
    std::vector<std::pair<std::string, DumpWriter>> dumpSections_;
    std::vector<std::pair<const void*, std::unique_ptr<EngineModule>>> modules_;
    HookId nextHookId_ = 1;
    uint64_t nextOrder_ = 0;
    Phase phase_ = Phase::Count;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool appPaused_ = false;
    int64_t lastWallMicros_ = 0;
    std::unique_ptr<World> world_;
};

}  // namespace engine
