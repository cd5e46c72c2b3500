#pragma once
// The objects layer's per-engine state: the live objects, the scenes, the
// per-hook dispatch lists and the destroy queue. Game code uses GameObject,
// Component, Scenes and Instantiate; modules use Dispatch to raise the hooks they
// own on every live component that has them.
//
// Dispatch lists are kept up to date on enable and disable, never found by
// scanning: a component joins the lists of the hooks its class overrides when it
// becomes live (and, for frame hooks, once started), and leaves them when it is
// disabled or destroyed. Entries are ordered by class priority, then order of
// first enable. While a list is being dispatched, joins wait until the end of the
// pass and leaves take effect at once.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Transform;
struct InstantiateOptions;

class World {
public:
    // The live engine's world, or null.
    static World* Current();

    // Calls fn(component) for each live component whose class overrides the hook,
    // in list order. Kept for Start, Update, LateUpdate, FixedStep, AppPause,
    // AppFocus, AppQuit and ImmediateGui; other hooks are raised per object by
    // their modules (Component::HasHook tells which components want them).
    template <class F>
    void Dispatch(Hook hook, F&& fn) {
        List& list = lists_[static_cast<int>(hook)];
        if (list.holes) Compact(list);
        ++list.running;
        for (size_t i = 0; i < list.entries.size(); ++i) {
            Component* c = list.entries[i].component;
            if (c) fn(c);
        }
        if (--list.running == 0 && !list.pending.empty()) MergePending(list);
    }
    static constexpr HookMask kListedHooks = HookBit(Hook::Start) | HookBit(Hook::Update) | HookBit(Hook::LateUpdate) |
                                             HookBit(Hook::FixedStep) | HookBit(Hook::AppPause) |
                                             HookBit(Hook::AppFocus) | HookBit(Hook::AppQuit) |
                                             HookBit(Hook::ImmediateGui);
    // Live entries of a list (tests, the dump).
    size_t ListSize(Hook hook) const;

    size_t LiveObjectCount() const { return liveObjects_; }
    size_t PendingDestroyCount() const { return destroyQueue_.size(); }

    // ---- Internals used by the objects layer ----
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Destroys every object (with hooks) and frees everything; the engine calls it
    // before its modules go.
    void Shutdown();

    // A new object with its transform; at the top of `scene` (the active one when
    // null) unless detached. `moreComponents`: room made for that many more.
    GameObject* CreateObject(std::string_view name, Scene* scene, const TypeInfo* transformType = nullptr,
                             bool active = true, bool detached = false, size_t moreComponents = 0);
    Component* AddComponent(GameObject* go, const TypeInfo& type);
    void SetActive(GameObject* go, bool active);
    void SetEnabled(Component* c, bool enabled);
    void Destroy(Object* object, float delay);
    void DestroyNow(Object* object);
    // After a transform moved to another parent: scenes, activity, OnParentChanged.
    void AfterReparent(GameObject* go);
    GameObject* Instantiate(const ObjectDesc& desc, const InstantiateOptions& options, Scene* target,
                            const GameObject* liveSource);
    // The copy of a source id made by the last Instantiate (null id when none).
    ObjectId RemappedId(ObjectId source) const {
        const ObjectId* copy = FindRemap(lastRemap_, source.Packed());
        return copy ? *copy : ObjectId{};
    }
    // One source id's copy; `order` keeps the last naming of a source when sorting.
    struct RemapEntry {
        uint64_t source;
        uint32_t order;
        ObjectId copy;
    };
    // The copy of a source in a map sorted by source; null when it has none.
    static const ObjectId* FindRemap(const std::vector<RemapEntry>& map, uint64_t source) {
        auto it = std::lower_bound(map.begin(), map.end(), source,
                                   [](const RemapEntry& e, uint64_t k) { return e.source < k; });
        return it != map.end() && it->source == source ? &it->copy : nullptr;
    }

    // Scenes.
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    Scene* PersistentScene() const { return persistent_.get(); }
    Scene* CreateScene(std::string_view name);
    void KeepAcrossScenes(GameObject* go);
    void QueueActivation(std::string name, std::shared_ptr<const SceneDesc> desc, LoadMode mode, Scenes::Done done);
    Scene* ActivateNow(const SceneDesc& desc, LoadMode mode);
    bool Unload(Scene* scene);
    SceneSource* source = nullptr;

    // Every loaded scene in load order, then the persistent one.
    template <class F>
    void ForEachScene(F&& fn) const {
        for (const auto& s : scenes_) fn(*s);
        fn(*persistent_);
    }

private:
    struct Entry {
        uint64_t key;
        Component* component;
    };
    struct List {
        std::vector<Entry> entries;  // sorted by key; null components are holes
        std::vector<Entry> pending;  // joined while the list ran
        size_t holes = 0;
        int running = 0;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        int64_t dueMicros;
    };
    struct Activation {
        std::string name;
        std::shared_ptr<const SceneDesc> desc;
        LoadMode mode;
        Scenes::Done done;
    };

    static uint64_t KeyOf(const Component* c);
    void Adopt(Object* object);
    void MarkDestroyed(Object* object);
    void Join(Hook hook, Component* c);
    void Leave(Hook hook, Component* c);
    void Compact(List& list);
    void MergePending(List& list);
    static void InsertSorted(List& list, const Entry& e);
    void JoinFrameLists(Component* c);

    void Sync(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void SyncTree(GameObject* go);
    static void UpdateHierarchyFlags(GameObject* go);
    static void CollectTree(GameObject* go, std::vector<GameObject*>& out);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ReplaceTransform(GameObject* go, Transform* replacement);

    void RunStarts();
    void RunDeferredDestroys();
    void RunActivations();
    void Reclaim();
    void WriteDump(nlohmann::json& section) const;

    Engine& engine_;
    List lists_[static_cast<int>(Hook::Count)];
    uint64_t enableCounter_ = 0;
    std::vector<DelayedDestroy> destroyQueue_;
    std::vector<Activation> activations_;
    std::vector<Object*> graveyard_;  // destroyed, reclaimed at the end of the frame
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;  // kept: Scene pointers stay valid
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<RemapEntry> lastRemap_;  // sorted by source, one entry a source
    struct MadeValues {
        const TypeInfo* type;
        void* base;
    };
    size_t liveObjects_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine
