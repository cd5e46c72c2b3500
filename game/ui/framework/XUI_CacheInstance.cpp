/*
 * Keeps two lists per item class, idle and in use, and moves view items between them. A request
 * sweeps dead entries, has the view manager make an item when none is idle, and lets Create take
 * the first idle one, show it and reparent it. Recycle is the way back: off the in-use list, then
 * parked hidden or closed. InCache must agree with the list an item is on, because Recycle relies
 * on it.
 */
#include "game/ui/framework/XUI_CacheInstance.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(XUI_CacheInstance) { r.Field("InCache", &XUI_CacheInstance::InCache); }

namespace {

// Items are shown and hidden through their visibility group, never deactivated.
void ShowByGroup(XUI_CacheInstance* item, bool show) {
    engine::GameObject* go = item->GetGameObject();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    // The group is added on first use, so an item's template need not carry one.
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    GameObjectTools::SetActiveByCanvasGroup(group, show);
}

// Entries are matched by the object they resolve to. Those whose object is gone stay in the list
// until CreateInstFromPool sweeps them.
void Remove(XUI_CacheInstance::List& list, const XUI_CacheInstance* item) {
    std::erase_if(list, [item](const engine::Ref<XUI_CacheInstance>& r) { return r.Get() == item; });
}

bool Holds(const XUI_CacheInstance::List& list, const XUI_CacheInstance* item) {
    return std::any_of(list.begin(), list.end(),
                       [item](const engine::Ref<XUI_CacheInstance>& r) { return r.Get() == item; });
}

}  // namespace

void XUI_CacheInstance::OnRecycle() { HOTFIX(XUI_CacheInstance, OnRecycle); }

XUI_CacheInstance* XUI_CacheInstance::CreateInstFromPool(const engine::TypeInfo& t, engine::Transform* parent) {
    HOTFIX_STATIC(XUI_CacheInstance, CreateInstFromPool, t, parent);
    // Map entries do not move when others are added, so both references stay valid while CacheNew
    // appends to the same idle list.
    List& caches = GetCachePool(t);
    List& actives = GetActiveInstances(t);
    // Destroyed items (a scene change, a caller) read as gone.
    std::erase_if(caches, [](const engine::Ref<XUI_CacheInstance>& r) { return !r.Get(); });
    // A dead entry at the front would make the Recycle call in Create return at once and free
    // nothing.
    std::erase_if(actives, [](const engine::Ref<XUI_CacheInstance>& r) { return !r.Get(); });
    // Items in use are not limited: with none idle a new one is made, however many are active.
    // Create recycles the oldest only when that fails.
    if (caches.empty()) CacheNew(t);
    return Create(t, caches, actives, parent);
}

void XUI_CacheInstance::CacheNew(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheInstance, CacheNew, t);
    XUI_Instance* view = XUI_Manager::ImmediatelyShow(t);
    if (!view) return;  // the view manager logged why
    auto* item = dynamic_cast<XUI_CacheInstance*>(view);
    if (!item) {
        Dbg::LogError("XUI_CacheInstance.CacheNew: not a pooled item: " + std::string(t.Name()));
        // The view has already been opened, so a wrong class must be destroyed or it would remain
        // while belonging to no list.
        engine::Object::Destroy(view->GetGameObject());
        return;
    }
    // A new item goes idle without OnRecycle, which runs only for items coming back from use.
    item->InCache = true;
    ShowByGroup(item, false);
    // An idle item is no open view: parked off its layer, it is neither listed there nor
    // hit by touches until it is taken.
    if (engine::Transform* root = CacheRoot()) item->GetTransform()->SetParent(root, false);
    GetCachePool(t).emplace_back(item);
}

void XUI_CacheInstance::Warm(const engine::TypeInfo& t, int32_t count) {
    HOTFIX_STATIC(XUI_CacheInstance, Warm, t, count);
    const auto made = [&t] { return GetCachePool(t).size() + GetActiveInstances(t).size(); };
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into a huge
    // unsigned target.
    while (made() < static_cast<size_t>(std::max(count, 0))) {
        // Without a check for progress, a class that cannot be made would keep this loop running
        // forever.
        const size_t before = made();
        CacheNew(t);
        if (made() == before) return;  // none could be made: CacheNew logged why
    }
}

XUI_CacheInstance* XUI_CacheInstance::Create(const engine::TypeInfo& t, List& caches, List& actives,
                                             engine::Transform* parent) {
    HOTFIX_STATIC(XUI_CacheInstance, Create, t, caches, actives, parent);
    // caches and actives must be the lists of t, because Recycle looks them up by t. If
    // GetMaxCacheCount is 0, the recycled item is closed instead of going idle, and the request
    // ends in the error below.
    if (caches.empty() && !actives.empty()) Recycle(actives.front().Get(), t);
    XUI_CacheInstance* item = nullptr;
    if (!caches.empty()) {
        item = caches.front().Get();
        caches.erase(caches.begin());
        if (item) {
            item->InCache = false;
            ShowByGroup(item, true);
        }
    }
    if (!item) {
        Dbg::LogError("GetInstFromPool == null, 池内没有可用的UIInst，Type:" + std::string(t.Name()));
        return nullptr;
    }
    // Appending keeps the list ordered by time of request, so the front is the item in use
    // longest.
    actives.emplace_back(item);
    if (!parent) {
        const XUIInfo* info = XUI_Manager::GetUiInfo(t);
        parent = info ? XUI_Manager::GetCanvas(info->Layer) : nullptr;
    }
    engine::Transform* tr = item->GetTransform();
    tr->SetParent(parent, false);
    // Being placed last makes siblings follow the order of requests, whichever idle item was
    // taken.
    tr->SetAsLastSibling();
    return item;
}

void XUI_CacheInstance::Recycle(XUI_CacheInstance* inst, const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheInstance, Recycle, inst, t);
    // A second recycle must stop here. t has to be the class the item was requested with; under
    // another class it would stay on its old in-use list.
    if (!engine::IsAlive(inst) || inst->InCache) return;
    Remove(GetActiveInstances(t), inst);
    // One on its way out (a scene change cleared the pools this frame) would stay in the
    // idle list as a null entry.
    if (inst->IsDestroyPending() || inst->GetGameObject()->IsDestroyPending()) return;
    List& caches = GetCachePool(t);
    // With a maximum of 5 and five items idle, 5 >= 5 closes this one. CacheNew and Warm do not
    // check the maximum, so warming can leave more idle than that.
    if (static_cast<int32_t>(caches.size()) >= inst->GetMaxCacheCount()) {
        XUI_Manager::Close(inst, nullptr);
        return;
    }
    // Set before OnRecycle, so that an override which recycles the same item again returns at
    // once.
    inst->InCache = true;
    ShowByGroup(inst, false);
    inst->OnRecycle();
    // OnRecycle may have destroyed the item, which must then not be touched or listed.
    if (!engine::IsAlive(inst)) return;
    engine::Transform* root = CacheRoot();
    if (inst->GetTransform()->Parent() != root) inst->GetTransform()->SetParent(root, false);
    // An item listed twice would be handed to two callers at the same time.
    if (!Holds(caches, inst)) caches.emplace_back(inst);
}

void XUI_CacheInstance::ClearAll() {
    HOTFIX_STATIC(XUI_CacheInstance, ClearAll);
    // Copies: closing an item may reach back into the pool.
    const auto actives = ActiveList;
    const auto caches = CachePool;
    for (const auto& [type, list] : actives)
        for (const auto& r : list)
            if (XUI_CacheInstance* item = r.Get()) XUI_Manager::Close(item, nullptr);
    // Idle items sit under the inactive root, where a close may not reach them: whatever
    // the close leaves is destroyed here.
    for (const auto& [type, list] : caches)
        for (const auto& r : list) {
            if (XUI_CacheInstance* item = r.Get()) XUI_Manager::Close(item, nullptr);
            if (XUI_CacheInstance* item = r.Get()) engine::Object::Destroy(item->GetGameObject());
        }
    ActiveList.clear();
    CachePool.clear();
}

// The key is the address of the type object, so a derived class has lists of its own. The first
// lookup creates an empty list.
XUI_CacheInstance::List& XUI_CacheInstance::GetCachePool(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheInstance, GetCachePool, t);
    return CachePool[&t];
}

XUI_CacheInstance::List& XUI_CacheInstance::GetActiveInstances(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheInstance, GetActiveInstances, t);
    return ActiveList[&t];
}

// One root serves all classes; the lists, not the hierarchy, tell which class an idle item belongs
// to.
engine::Transform* XUI_CacheInstance::CacheRoot() {
    HOTFIX_STATIC(XUI_CacheInstance, CacheRoot);
    return GameObjectTools::PoolRoot(_cacheRoot, "XUIFactroy");
}
