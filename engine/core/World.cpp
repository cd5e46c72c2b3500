/*
 * Owns the scenes and carries game objects and components through their lives, driven by the phase
 * hooks that the constructor registers. Sync compares the state a component should have with the
 * one it has and calls Enable or Disable, which join or leave the sorted list of each hook.
 * Destruction has two steps: MarkDestroyed ends an object's identity and puts it in the graveyard,
 * and Reclaim deletes it later, so raw pointers held by running code stay readable until then.
 * Delayed destroys and scene loads wait in queues that the cleanup phase empties.
 */
#include "engine/core/World.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
World* g_world = nullptr;
int g_nextSceneHandle = 1;
}  // namespace

World* World::Current() { return g_world; }

World::World(Engine& engine) : engine_(engine) {
    // The first world stays the current one while it lives; another made meanwhile does not
    // replace it.
    if (!g_world) g_world = this;
    // Held apart from `scenes_`, so the loops that unload scenes do not reach the kept objects.
    persistent_ = std::make_unique<Scene>("KeptAcrossScenes", g_nextSceneHandle++, true);
    scenes_.push_back(std::make_unique<Scene>("Untitled", g_nextSceneHandle++, false));
    active_ = scenes_.front().get();

    using P = Phase;
    engine.AddHook(P::FixedStep, HookPriority::Components,
                   [this] { Dispatch(Hook::FixedStep, [](Component* c) { c->OnFixedStep(); }); });
    engine.AddHook(P::Start, HookPriority::Components, [this] { RunStarts(); });
    engine.AddHook(P::Update, HookPriority::MainThreadQueue, [] { MainThreadQueue::Drain(); });
    engine.AddHook(P::Update, HookPriority::Components,
                   [this] { Dispatch(Hook::Update, [](Component* c) { c->OnUpdate(); }); });
    engine.AddHook(P::LateUpdate, HookPriority::Components,
                   [this] { Dispatch(Hook::LateUpdate, [](Component* c) { c->OnLateUpdate(); }); });
    engine.AddHook(P::Render, HookPriority::ImmediateGui,
                   [this] { Dispatch(Hook::ImmediateGui, [](Component* c) { c->OnImmediateGui(); }); });
    engine.AddHook(P::Cleanup, HookPriority::DeferredDestroy, [this] { RunDeferredDestroys(); });
    engine.AddHook(P::Cleanup, HookPriority::SceneActivation, [this] { RunActivations(); });
    engine.AddHook(P::Cleanup, HookPriority::Reclaim, [this] { Reclaim(); });
    engine.AddDumpSection("objects", [this](nlohmann::json& j) { WriteDump(j); });
}

World::~World() {
    // Does nothing when Shutdown was already called. `g_world` is cleared afterwards, so hooks
    // that run during the shutdown still find the current world.
    Shutdown();
    if (g_world == this) g_world = nullptr;
}

void World::Shutdown() {
    if (shuttingDown_) return;
    // Set before any hook runs: from here on CreateObject returns null, so the sweeps below are
    // not fed with new objects.
    shuttingDown_ = true;
    // Loads still queued are dropped without calling their `done`.
    activations_.clear();
    destroyQueue_.clear();
    // Hooks run while the objects go may put others at the top of a scene (a widget whose
    // canvas went first): sweep every scene until nothing is left, or they would never be
    // freed.
    auto destroyScene = [this](Scene& s) {
        // A copy, since hooks may change the list. A root that an earlier hook destroyed is still
        // allocated, and DestroyNow returns at once for it.
        std::vector<GameObject*> roots = s.roots_;
        for (GameObject* go : roots) DestroyNow(go);
        return !roots.empty();
    };
    // The limit keeps hooks that add roots again and again from holding up the shutdown forever.
    for (int sweep = 0; sweep < 8; ++sweep) {
        bool any = false;
        for (auto& s : scenes_) any |= destroyScene(*s);
        any |= destroyScene(*persistent_);
        if (!any) break;
    }
    // Objects are deleted while the scenes they point to still exist.
    Reclaim();
    scenes_.clear();
    unloadedScenes_.clear();
    active_ = nullptr;
}

// ---- Slots ----

void World::Adopt(Object* object) {
    // Reuses the slot freed last, or adds one at the end. The id pairs the index with the slot's
    // present generation, which tells this object from earlier users of the slot.
    auto& slots = ObjectTable::slots_;
    uint32_t index;
    if (!ObjectTable::free_.empty()) {
        index = ObjectTable::free_.back();
        ObjectTable::free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    object->id_ = {index, slots[index].generation};
    ++liveObjects_;
}

void World::MarkDestroyed(Object* object) {
    if (object->destroyed_) return;
    object->destroyed_ = true;
    object->destroyPending_ = false;
    if (!object->id_.IsNull()) {
        // Once slot 5 moves from generation 3 to 4, an id {5, 3} no longer matches, although the
        // object is still allocated. The index is not free for reuse until Reclaim.
        auto& slot = ObjectTable::slots_[object->id_.index];
        if (++slot.generation == 0) slot.generation = 1;  // zero is for description-local ids
        --liveObjects_;
    }
    graveyard_.push_back(object);
}

void World::Reclaim() {
    // Objects destroyed during the deletes below (none should be) wait for the next pass.
    ScratchList<Object*> scratch;
    std::vector<Object*>& dead = *scratch;
    dead.swap(graveyard_);
    // All slots are emptied before the first delete, so a destructor that looks at the table finds
    // none of this batch in it.
    for (Object* o : dead) {
        if (!o->id_.IsNull()) {
            auto& slot = ObjectTable::slots_[o->id_.index];
            slot.object = nullptr;
            ObjectTable::free_.push_back(o->id_.index);
        }
    }
    for (Object* o : dead) delete o;
}

// ---- Dispatch lists ----

uint64_t World::KeyOf(const Component* c) {
    // Class priority in the high bits (biased to unsigned), order of first enable below.
    uint64_t p = static_cast<uint64_t>(static_cast<int64_t>(c->priority_) + (int64_t{1} << 23)) & 0xFFFFFF;
    // Priority -1 becomes 0x7FFFFF and priority 0 becomes 0x800000, so lower priorities sort first
    // and equal ones go by enable order. The 24 bits hold priorities from -2^23 to 2^23 - 1;
    // beyond that the key wraps.
    return (p << 40) | (c->enableOrder_ & ((uint64_t{1} << 40) - 1));
}

void World::InsertSorted(List& list, const Entry& e) {
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), e.key,
                               [](const Entry& a, uint64_t k) { return a.key < k; });
    // A component keeps its key, so one that left and joins again finds its old entry, if not
    // compacted yet, and fills that hole.
    if (it != list.entries.end() && it->key == e.key) {
        if (!it->component) --list.holes;
        it->component = e.component;
        return;
    }
    list.entries.insert(it, e);
}

void World::Join(Hook hook, Component* c) {
    List& list = lists_[static_cast<int>(hook)];
    Entry e{KeyOf(c), c};
    // Inserting into a list that is being walked would shift its entries, so joins wait in
    // `pending` for MergePending.
    if (list.running) list.pending.push_back(e);
    else InsertSorted(list, e);
}

void World::Leave(Hook hook, Component* c) {
    List& list = lists_[static_cast<int>(hook)];
    uint64_t key = KeyOf(c);
    auto it = std::lower_bound(list.entries.begin(), list.entries.end(), key,
                               [](const Entry& a, uint64_t k) { return a.key < k; });
    if (it != list.entries.end() && it->key == key && it->component == c) {
        // Leaves a hole instead of erasing, which keeps the other entries in place during a walk
        // and makes leaving cheap.
        it->component = nullptr;
        ++list.holes;
        // Compacts when holes exceed 32 and make up more than half: 33 holes in 60 entries do (66
        // > 60), in 70 they do not.
        if (!list.running && list.holes > 32 && list.holes * 2 > list.entries.size()) Compact(list);
    }
    // A component that joined during the walk and leaves before the merge is found here, not in
    // `entries`.
    std::erase_if(list.pending, [c](const Entry& p) { return p.component == c; });
}

void World::Compact(List& list) {
    if (list.running) return;
    std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
    list.holes = 0;
}

void World::MergePending(List& list) {
    ScratchList<Entry> scratch;
    std::vector<Entry>& pending = *scratch;
    pending.swap(list.pending);
    for (const Entry& e : pending) InsertSorted(list, e);
}

size_t World::ListSize(Hook hook) const {
    const List& list = lists_[static_cast<int>(hook)];
    // Counts waiting joins too: 10 entries with 3 holes and 2 pending give 9.
    return list.entries.size() - list.holes + list.pending.size();
}

void World::JoinFrameLists(Component* c) {
    // Start is left out because Enable and RunStarts handle its list themselves. The loop reads
    // bit h as Hook h, so the mask and the enum must keep the same numbering: bits 1 and 3 join
    // hooks 1 and 3.
    HookMask m = c->hooks_ & kListedHooks & ~HookBit(Hook::Start);
    for (int h = 0; m; ++h, m >>= 1)
        if (m & 1u) Join(static_cast<Hook>(h), c);
}

// ---- Component state ----

void World::Enable(Component* c) {
    // Set before OnEnable: if that hook turns the component off, Sync must see it as live to call
    // Disable.
    c->live_ = true;
    // Given once and kept when the component is disabled, so enabling it again puts it back in its
    // old place among equal priorities.
    if (!c->enableOrder_) c->enableOrder_ = ++enableCounter_;
    if (c->HasHook(Hook::Enable)) c->OnEnable();
    if (!c->live_ || c->destroyed_) return;  // the hook turned it off again
    if (!c->started_ && c->HasHook(Hook::Start)) {
        if (!c->inStartList_) {
            c->inStartList_ = true;
            Join(Hook::Start, c);
        }
        return;  // frame hooks begin once started
    }
    // Without a Start hook there is nothing to wait for, so the frame hooks are joined right away.
    c->started_ = true;
    JoinFrameLists(c);
}

void World::Disable(Component* c) {
    // Cleared first, so a Sync from inside OnDisable does not disable the component a second time.
    c->live_ = false;
    // Disabled before its start ran: `started_` stays false, so the next Enable queues the start
    // again.
    if (c->inStartList_) {
        c->inStartList_ = false;
        Leave(Hook::Start, c);
    }
    // The frame lists were joined only if the component had started. They are left before
    // OnDisable runs.
    if (c->started_) {
        HookMask m = c->hooks_ & kListedHooks & ~HookBit(Hook::Start);
        for (int h = 0; m; ++h, m >>= 1)
            if (m & 1u) Leave(static_cast<Hook>(h), c);
    }
    if (c->HasHook(Hook::Disable)) c->OnDisable();
    Routines::OnHostDisabled(*c);  // its routines end with it (also those OnDisable started)
}

// Brings a component in line with its enabled flag and its object's activity. It can be called at
// any time and does nothing when the two already agree, or once destruction has begun.
void World::Sync(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_ || !go || go->destroying_ || c->dying_) return;
    if (go->activeInHierarchy_ && !c->created_) {
        // Set before the hook, so a nested Sync does not create the component twice. Creation
        // waits until the object is first active in the hierarchy.
        c->created_ = true;
        if (c->HasHook(Hook::Create)) c->OnCreate();
        if (c->destroyed_ || c->dying_ || go->destroying_) return;
    }
    // Worked out after OnCreate, which may have changed the enabled flag or the object's activity.
    bool want = c->enabled_ && go->activeInHierarchy_ && c->created_;
    if (want && !c->live_) Enable(c);
    else if (!want && c->live_) Disable(c);
}

void World::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents come before their children: A with children B and C, where B has child D, gives A,
    // B, D, C.
    out.push_back(go);
    for (Transform* child : go->transform_->children_) CollectTree(child->gameObject_, out);
}

void World::SyncTree(GameObject* go) {
    ScratchList<GameObject*> treeScratch;
    std::vector<GameObject*>& tree = *treeScratch;
    CollectTree(go, tree);
    // Hooks called by Sync may add or remove components, so each object's list is copied as
    // references, and those whose component is gone are skipped.
    ScratchList<Ref<Component>> componentScratch;
    std::vector<Ref<Component>>& components = *componentScratch;
    for (GameObject* o : tree) {
        if (o->IsDestroyed()) continue;
        // Components added by a hook were synced when they were added.
        components.assign(o->components_.begin(), o->components_.end());
        for (const Ref<Component>& r : components)
            if (Component* c = r.Get()) Sync(c);
    }
}

void World::UpdateHierarchyFlags(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = parent ? parent->gameObject_->activeInHierarchy_ : true;
    bool now = parentActive && go->activeSelf_;
    // A child's flag depends only on its parent's flag and its own setting, so nothing below an
    // unchanged object can change.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    for (Transform* child : go->transform_->children_) UpdateHierarchyFlags(child->gameObject_);
}

void World::SetActive(GameObject* go, bool active) {
    if (go->activeSelf_ == active) return;
    go->activeSelf_ = active;
    if (go->destroying_) return;
    bool before = go->activeInHierarchy_;
    UpdateHierarchyFlags(go);
    // Under an inactive parent only `activeSelf_` changes and no hook runs. Otherwise the flags of
    // the whole subtree are already up to date when the first hook is called.
    if (go->activeInHierarchy_ != before) SyncTree(go);
}

void World::SetEnabled(Component* c, bool enabled) {
    if (c->enabled_ == enabled) return;
    // Checked after the test for no change, so enabling an enabled transform passes silently.
    if (c->IsA(Transform::StaticType())) {
        Log::Error("Component::SetEnabled: a transform is always enabled");
        return;
    }
    c->enabled_ = enabled;
    Sync(c);
}

// Expects the new parent link to be in place already: the scene and the active flags are both
// derived from it.
void World::AfterReparent(GameObject* go) {
    // The subtree belongs to the scene of its new root.
    Scene* scene = go->transform_->Root()->gameObject_->scene_;
    ScratchList<GameObject*> treeScratch;
    std::vector<GameObject*>& tree = *treeScratch;
    CollectTree(go, tree);
    for (GameObject* o : tree) o->scene_ = scene;
    bool before = go->activeInHierarchy_;
    UpdateHierarchyFlags(go);
    if (go->activeInHierarchy_ != before) SyncTree(go);
    // The receivers are gathered before any OnParentChanged runs, and one destroyed by an earlier
    // call is skipped. Components not created yet are not told.
    ScratchList<Ref<Component>> notifyScratch;
    std::vector<Ref<Component>>& notify = *notifyScratch;
    for (GameObject* o : tree)
        for (Component* c : o->components_)
            if (c->HasHook(Hook::ParentChanged) && c->created_) notify.emplace_back(c);
    for (const Ref<Component>& r : notify)
        if (Component* c = r.Get()) c->OnParentChanged();
}

// ---- Creation ----

GameObject* World::CreateObject(std::string_view name, Scene* scene, const TypeInfo* transformType, bool active,
                                bool detached, size_t moreComponents) {
    if (shuttingDown_) return nullptr;
    auto* go = new GameObject();
    go->name_ = name;
    go->activeSelf_ = active;
    Adopt(go);
    Transform* t = nullptr;
    if (transformType && transformType != &Transform::StaticType()) {
        if (!transformType->IsA(Transform::StaticType()))
            Log::Errorf("World: {} is not a transform class; {} gets a plain one", transformType->FullName(), name);
        else t = transformType->CreateAs<Transform>();
        if (!t && transformType->IsA(Transform::StaticType()))
            Log::Errorf("World: cannot create transform class {}", transformType->FullName());
    }
    // A class that is not a transform, or that cannot be created, is logged and replaced by a
    // plain transform, so every object has one.
    if (!t) t = new Transform();
    t->gameObject_ = go;
    // Transforms count as created from the start, so Sync does not call OnCreate on them.
    t->created_ = true;
    Component::HookInfo info = t->DeclaredHooks();
    t->hooks_ = info.mask;
    Adopt(t);
    go->transform_ = t;
    go->components_.reserve(1 + moreComponents);
    // The transform is the first component; ReplaceTransform relies on finding it at index 0.
    go->components_.push_back(t);
    // A detached object gets no scene and no place among the roots, and its hierarchy flag is not
    // set here.
    if (detached) return go;
    go->scene_ = scene ? scene : active_;
    if (go->scene_) go->scene_->roots_.push_back(go);
    go->activeInHierarchy_ = go->activeSelf_;
    return go;
}

Component* World::AddComponent(GameObject* go, const TypeInfo& type) {
    if (!IsAlive(go) || go->destroying_) {
        Log::Errorf("GameObject::AddComponent: {} on a destroyed object", type.FullName());
        return nullptr;
    }
    if (!type.IsA(Component::StaticType())) {
        Log::Errorf("GameObject::AddComponent: {} is not a component class (on {})", type.FullName(), go->name_);
        return nullptr;
    }
    bool isTransform = type.IsA(Transform::StaticType());
    // A transform class is accepted only if the present transform is not already of that class; it
    // then takes the old one's place instead of being added beside it.
    if (isTransform && (&type == &Transform::StaticType() || go->transform_->IsA(type))) {
        Log::Errorf("GameObject::AddComponent: {} already has a transform", go->name_);
        return nullptr;
    }
    Component* c = type.CreateAs<Component>();
    if (!c) {
        Log::Errorf("GameObject::AddComponent: cannot create {} (abstract or no default constructor)", type.FullName());
        return nullptr;
    }
    if (isTransform) {
        ReplaceTransform(go, static_cast<Transform*>(c));
        return c;
    }
    Component::HookInfo info = c->DeclaredHooks();
    c->hooks_ = info.mask;
    c->priority_ = info.priority;
    // Records the hooks on the type as well, since they are learned here from an instance.
    TypeInfo& t = const_cast<TypeInfo&>(c->GetType());
    t.isComponent = true;
    t.hookMask = info.mask;
    c->gameObject_ = go;
    Adopt(c);
    go->components_.push_back(c);
    go->transform_->TouchStructure();
    // Create and enable hooks may run before this returns, with the component already in its
    // object's list. A hook may even destroy it; the returned pointer is then to a component
    // awaiting Reclaim.
    Sync(c);
    return c;
}

void World::ReplaceTransform(GameObject* go, Transform* t) {
    Transform* old = go->transform_;
    t->gameObject_ = go;
    t->created_ = true;
    t->hooks_ = t->DeclaredHooks().mask;
    Adopt(t);
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* c : t->children_) c->parent_ = t;
    // Replaced in place, so the order among siblings stays the same.
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t);
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->watchMask_ = old->watchMask_;
    // The old transform lets go of its links before it is marked, because it stays allocated until
    // Reclaim.
    old->parent_ = nullptr;
    old->watchMask_ = 0;
    go->transform_ = t;
    go->components_[0] = t;
    t->TouchStructure();
    MarkDestroyed(old);
    t->MarkDirty();
}

// ---- Destruction ----

void World::Destroy(Object* object, float delay) {
    // The first request wins: a second Destroy with a shorter delay does not bring the time
    // forward.
    if (object->destroyed_ || object->destroyPending_) return;
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Log::Errorf("Object::Destroy: the transform of {} goes with its object only", t->Name());
        return;
    }
    object->destroyPending_ = true;
    // A delay of 0.5 becomes 500000 microseconds of game time; zero, negative and NaN delays
    // become 0, due at the next cleanup pass.
    int64_t delayMicros = delay > 0.0f ? static_cast<int64_t>(static_cast<double>(delay) * 1e6) : 0;
    destroyQueue_.push_back({Ref<Object>(object), Time::GameMicros() + delayMicros});
}

void World::DestroyNow(Object* object) {
    if (object->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // Only the transform in use is protected, since an object cannot exist without one.
        if (c->IsA(Transform::StaticType()) && c->gameObject_ && c->gameObject_->transform_ == c) {
            Log::Errorf("Object::DestroyNow: the transform of {} goes with its object only", c->Name());
            return;
        }
        DestroyComponentNow(c);
    } else {
        MarkDestroyed(object);
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->dying_) return;
    // Stops a hook from destroying the component again, and makes Sync ignore it.
    c->dying_ = true;
    if (c->live_) Disable(c);
    // OnDestroyed is paired with OnCreate: a component that was never active gets neither. It is
    // still in its object's list while the hook runs.
    if (c->created_ && c->HasHook(Hook::Destroyed)) c->OnDestroyed();
    if (GameObject* go = c->gameObject_) {
        std::erase(go->components_, c);
        if (go->transform_) go->transform_->TouchStructure();
    }
    MarkDestroyed(c);
}

void World::DestroyObjectNow(GameObject* go) {
    if (go->destroying_) return;
    ScratchList<GameObject*> treeScratch;
    std::vector<GameObject*>& tree = *treeScratch;
    CollectTree(go, tree);
    for (GameObject* o : tree) {
        // The whole subtree is flagged before the first hook, so hooks can neither add components
        // to it nor enable any in it.
        o->destroying_ = true;
        o->activeInHierarchy_ = false;
    }
    // Every live component is disabled first, then every created one destroyed,
    // each pass in pre-order.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            // Walked by index because a hook may remove a component not reached yet, which would
            // invalidate iterators.
            Component* c = o->components_[i];
            c->dying_ = true;
            if (c->live_) Disable(c);
        }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i];
            if (c->created_ && c->HasHook(Hook::Destroyed)) c->OnDestroyed();
        }
    // Unlinked only after both passes, so the hooks still see the hierarchy.
    go->transform_->RemoveFromParentList();
    go->transform_->parent_ = nullptr;
    for (GameObject* o : tree) {
        // Marking comes last: the ids of the whole subtree stay valid while its hooks run.
        for (Component* c : o->components_) MarkDestroyed(c);
        MarkDestroyed(o);
    }
}

void World::RunDeferredDestroys() {
    // Destroys queued by the hooks below with no delay run in this same pass.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        int64_t now = Time::GameMicros();
        ScratchList<Ref<Object>> dueScratch;
        std::vector<Ref<Object>>& due = *dueScratch;
        // Due entries move to a list of their own first, because the hooks run by DestroyNow may
        // add to `destroyQueue_`. Objects destroyed in the meantime are dropped here.
        std::erase_if(destroyQueue_, [&](const DelayedDestroy& d) {
            if (d.object == nullptr) return true;
            if (d.dueMicros > now) return false;
            due.push_back(d.object);
            return true;
        });
        if (due.empty()) break;
        for (const Ref<Object>& r : due)
            if (Object* o = r.Get()) DestroyNow(o);
    }
}

// ---- Start ----

void World::RunStarts() {
    Dispatch(Hook::Start, [this](Component* c) {
        // Leaves the list and sets the flags before OnStart, so the start runs once, and a Disable
        // from inside it treats the component as started.
        Leave(Hook::Start, c);
        c->inStartList_ = false;
        c->started_ = true;
        c->OnStart();
        // OnStart may have disabled or destroyed the component, which must then stay out of the
        // frame lists.
        if (c->live_ && !c->destroyed_) JoinFrameLists(c);
    });
}

// ---- Scenes ----

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene->persistent_) {
        Log::Error("Scenes::SetActive: not a loaded scene");
        return false;
    }
    active_ = scene;
    return true;
}

Scene* World::CreateScene(std::string_view name) {
    // The active scene stays as it is; callers that want the new one active set it themselves.
    scenes_.push_back(std::make_unique<Scene>(std::string(name), g_nextSceneHandle++, false));
    return scenes_.back().get();
}

void World::KeepAcrossScenes(GameObject* go) {
    if (!IsAlive(go)) return;
    // Works on the whole tree from its root, since a subtree shares the scene of its root. No
    // hooks run for the move.
    GameObject* root = go->transform_->Root()->gameObject_;
    if (root != go)
        Log::Warningf("Scenes::KeepAcrossScenes: {} is not a root; its root {} is kept", go->name_, root->name_);
    if (root->scene_ == persistent_.get()) return;
    if (root->scene_) std::erase(root->scene_->roots_, root);
    persistent_->roots_.push_back(root);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) o->scene_ = persistent_.get();
}

bool World::Unload(Scene* scene) {
    if (!scene || scene->persistent_ || !scene->loaded_) return false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    // The last scene cannot be unloaded, so there is always a front scene to become active below.
    if (it == scenes_.end() || scenes_.size() == 1) return false;
    std::vector<GameObject*> roots = scene->roots_;
    for (GameObject* go : roots) DestroyNow(go);
    scene->loaded_ = false;
    scene->roots_.clear();
    // The scene object is kept, so pointers to it can still read that it is no longer loaded. The
    // move leaves a null entry, and the next line searches for that.
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [](const auto& s) { return s == nullptr; }));
    if (active_ == scene) active_ = scenes_.front().get();
    return true;
}

Scene* World::ActivateNow(const SceneDesc& desc, LoadMode mode) {
    Scene* scene = nullptr;
    if (mode == LoadMode::Single) {
        // Destroy every object of the loaded scenes but the kept ones, with hooks;
        // hooks may create objects in the old scenes, so sweep until they are empty.
        for (int sweep = 0; sweep < 8; ++sweep) {
            bool any = false;
            // Walked by index because a hook may create a scene, which can move the vector's
            // storage.
            for (size_t i = 0; i < scenes_.size(); ++i) {
                std::vector<GameObject*> roots = scenes_[i]->roots_;
                for (GameObject* go : roots) {
                    any = true;
                    DestroyNow(go);
                }
            }
            if (!any) break;
        }
        for (auto& s : scenes_) {
            s->loaded_ = false;
            s->roots_.clear();
            unloadedScenes_.push_back(std::move(s));
        }
        scenes_.clear();
        scene = CreateScene(desc.name);
        // Made active before the objects are built, so hooks that create objects without naming a
        // scene put them in the new one.
        active_ = scene;
    } else {
        // An additive load leaves the active scene and its objects alone.
        scene = CreateScene(desc.name);
    }
    for (const ObjectDesc& root : desc.roots) Instantiate(root, InstantiateOptions{}, scene, nullptr);
    return scene;
}

void World::QueueActivation(std::string name, std::shared_ptr<const SceneDesc> desc, LoadMode mode, Scenes::Done done) {
    // Without a description, RunActivations asks the scene source for one by name.
    activations_.push_back({std::move(name), std::move(desc), mode, std::move(done)});
}

void World::RunActivations() {
    while (!activations_.empty()) {
        // Taken out of the queue before it runs, since hooks and `done` may queue further loads;
        // those run in this same loop.
        Activation a = std::move(activations_.front());
        activations_.erase(activations_.begin());
        std::shared_ptr<const SceneDesc> desc = a.desc;
        if (!desc) {
            if (!source) {
                Log::Errorf("Scenes::Load: no scene source for {}", a.name);
            } else {
                desc = source->ReadScene(a.name);
                if (!desc) Log::Errorf("Scenes::Load: no scene named {}", a.name);
            }
        }
        Scene* scene = desc ? ActivateNow(*desc, a.mode) : nullptr;
        // Called for failed loads too, with a null scene.
        if (a.done) a.done(scene);
    }
}

// ---- Dump ----

namespace {
nlohmann::json DumpTree(const GameObject* go) {
    nlohmann::json node;
    node["name"] = go->Name();
    node["id"] = go->InstanceId();
    node["active"] = go->ActiveSelf();
    // Values at their usual setting are left out to keep the dump short: no "inHierarchy" means
    // active, no "position" means zero.
    if (!go->ActiveInHierarchy()) node["inHierarchy"] = false;
    if (go->Tag() != "Untagged") node["tag"] = go->Tag();
    if (go->Layer() != 0) node["layer"] = go->Layer();
    const Transform* t = go->GetTransform();
    Vector3 p = t->LocalPosition();
    if (!(p == Vector3::Zero)) node["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (const Component* c : go->Components()) {
        // The transform is not listed, since every object has one.
        if (c == t) continue;
        nlohmann::json entry = c->GetType().FullName();
        if (!c->Enabled()) entry = c->GetType().FullName() + " (disabled)";
        comps.push_back(std::move(entry));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    if (t->ChildCount()) {
        nlohmann::json children = nlohmann::json::array();
        for (const Transform* c : t->Children()) children.push_back(DumpTree(c->GetGameObject()));
        node["children"] = std::move(children);
    }
    return node;
}
}  // namespace

void World::WriteDump(nlohmann::json& section) const {
    // Counts components as well as game objects, so it is higher than the number of nodes in the
    // tree.
    section["live"] = liveObjects_;
    // Includes delayed destroys that are not due yet.
    section["pendingDestroy"] = destroyQueue_.size();
    section["activeScene"] = active_ ? active_->name_ : "";
    nlohmann::json scenes = nlohmann::json::array();
    ForEachScene([&](const Scene& s) {
        nlohmann::json js;
        js["name"] = s.Name();
        nlohmann::json roots = nlohmann::json::array();
        for (const GameObject* go : s.Roots()) roots.push_back(DumpTree(go));
        js["roots"] = std::move(roots);
        scenes.push_back(std::move(js));
    });
    section["scenes"] = std::move(scenes);
}

}  // namespace engine
