/*
 * Hands out battle widgets by callback, from an idle and an in-use list kept per class. A request
 * below the maximum with none idle loads the template, makes an idle widget and only then runs
 * Create; otherwise Create runs within the call, recycling the oldest widget if it has to. Create
 * lists the widget as in use, puts it on its canvas and calls back last. Both Recycle and that
 * forced reuse pass through ToIdle.
 */
#include "game/ui/framework/XUI_CacheMissionUi.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(XUI_CacheMissionUi) { r.Field("InCache", &XUI_CacheMissionUi::InCache); }

void XUI_CacheMissionUi::OnRecycle() { HOTFIX(XUI_CacheMissionUi, OnRecycle); }

void XUI_CacheMissionUi::CreateInstFromPool(const engine::TypeInfo& t, XUI_MissionLayer layer, const std::string& url,
                                            int32_t maxCount, Callback callBack) {
    HOTFIX_STATIC(XUI_CacheMissionUi, CreateInstFromPool, t, layer, url, maxCount, callBack);
    List& caches = GetCachePool(t);
    List& actives = GetActiveInstances(t);
    // Widgets destroyed with their scene no longer count as in use.
    std::erase_if(actives, [](const engine::Ref<XUI_CacheMissionUi>& r) { return !r.Get(); });
    // With maxCount 10 and none idle, nine in use lead to a load, while ten make Create reuse the
    // oldest.
    if (caches.empty() && static_cast<int32_t>(actives.size()) < maxCount) {
        const engine::TypeInfo* type = &t;
        // The lists are looked up again when the load ends, because a ClearAll in between would
        // leave caches and actives dangling. The type is kept by address and must outlive the
        // load.
        CacheNew(t, url, maxCount, [type, layer, callBack = std::move(callBack)] {
            Create(*type, layer, GetCachePool(*type), GetActiveInstances(*type), callBack);
        });
        return;
    }
    Create(t, layer, caches, actives, callBack);
}

void XUI_CacheMissionUi::CacheNew(const engine::TypeInfo& t, const std::string& url, int32_t maxCount,
                                  std::function<void()> then) {
    HOTFIX_STATIC(XUI_CacheMissionUi, CacheNew, t, url, maxCount, then);
    const engine::TypeInfo* type = &t;
    // The count is checked when the load ends, not when it starts, because a widget still loading
    // is on neither list.
    ResourcesDatabase::Load(url, [type, url, maxCount, then = std::move(then)](engine::AssetPtr asset) {
        if (!asset) return;  // the loader logged it; the request ends here
        // Requests made while the first loads were on their way each asked for a widget: those
        // answered once the class has its maximum share the widgets made, as any request then.
        if (Made(*type) < static_cast<size_t>(maxCount) && !MakeIdle(*type, url, asset)) return;
        // With maxCount 3 and four requests made before the first load ends, the first three each
        // make a widget. The fourth finds Made at 3, makes none, and its Create takes over the
        // widget of the first.
        if (then) then();
    });
}

bool XUI_CacheMissionUi::MakeIdle(const engine::TypeInfo& t, const std::string& url, const engine::AssetPtr& asset) {
    HOTFIX_STATIC(XUI_CacheMissionUi, MakeIdle, t, url, asset);
    engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
    if (!go) {
        Dbg::LogError("XUI_CacheMissionUi.CacheNew: cannot instantiate " + url);
        return false;
    }
    auto* widget = dynamic_cast<XUI_CacheMissionUi*>(go->GetComponent(t));
    // A template without the widget component gets one added, so plain prefabs work too.
    if (!widget) widget = dynamic_cast<XUI_CacheMissionUi*>(go->AddComponent(t));
    if (!widget) {
        Dbg::LogError("XUI_CacheMissionUi.CacheNew: not a widget class: " + std::string(t.Name()));
        // The instance is on no list yet, so nothing else here would ever clean it up.
        engine::Object::Destroy(go);
        return false;
    }
    // A new widget goes idle without OnRecycle and gets its battle canvas only when Create calls
    // SetLayer.
    widget->InCache = true;
    widget->SetActiveByCanvasGroup(false);
    GetCachePool(t).emplace_back(widget);
    return true;
}

void XUI_CacheMissionUi::Warm(const engine::TypeInfo& t, const std::string& url, int32_t count) {
    HOTFIX_STATIC(XUI_CacheMissionUi, Warm, t, url, count);
    // Returns before the blocking load when there is nothing to make. Past this line count is
    // above zero, so the plain cast in the loop is sound.
    if (Made(t) >= static_cast<size_t>(std::max(count, 0))) return;
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(url);
    if (!asset) return;  // left to the first request, which logs it
    // With count 10 and four widgets made, this adds six from the one loaded asset. A failure ends
    // the loop, which could otherwise never finish.
    while (Made(t) < static_cast<size_t>(count))
        if (!MakeIdle(t, url, asset)) return;
}

void XUI_CacheMissionUi::Create(const engine::TypeInfo& t, XUI_MissionLayer layer, List& caches, List& actives,
                                const Callback& callBack) {
    HOTFIX_STATIC(XUI_CacheMissionUi, Create, t, layer, caches, actives, callBack);
    // At the maximum the widget in use longest goes idle and is handed out again at once:
    // it stays shown (hiding and showing it would notify its whole subtree twice).
    if (caches.empty() && !actives.empty()) ToIdle(actives.front().Get(), t, false);
    XUI_CacheMissionUi* widget = nullptr;
    if (!caches.empty()) {
        widget = caches.front().Get();
        if (widget) {
            widget->InCache = false;
            widget->SetActiveByCanvasGroup(true);
        } else {
            engine::Log::Error("XUI_CacheMissionUI Cache0 is null:" + std::string(t.Name()));
        }
        // Erased in both cases, so a dead entry cannot block the front of the list for later
        // requests.
        caches.erase(caches.begin());
    }
    if (!widget) {
        Dbg::LogError("GetInstFromPool == null, 池内没有可用的UIInst，Type:" + std::string(t.Name()));
        // The callback is not called without a widget, so a caller must not wait for it as a sign
        // that the request has ended.
        return;
    }
    // Added at the end, which keeps the widget in use longest at the front, where the reuse above
    // takes it.
    actives.emplace_back(widget);
    widget->SetLayer(layer);
    // Called last: the widget is already shown, listed and on its canvas, so the callback may fill
    // it or even recycle it straight away.
    if (callBack) callBack(widget);
}

void XUI_CacheMissionUi::SetLayer(XUI_MissionLayer layer) {
    HOTFIX(XUI_CacheMissionUi, SetLayer, layer);
    _layer = layer;
    engine::Transform* canvas = XUI_Manager::GetMissionCanvas(layer);
    engine::Transform* t = GetTransform();
    // Reused widgets are often on the right canvas already, and then the hierarchy is left alone.
    if (t->Parent() != canvas) t->SetParent(canvas, false);
}

void XUI_CacheMissionUi::Recycle(XUI_CacheMissionUi* inst, const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheMissionUi, Recycle, inst, t);
    ToIdle(inst, t, true);
}

// InCache is not tested here, so recycling an idle widget runs its OnRecycle again; the check at
// the end still keeps it listed once. The widget stays under its last canvas, and the idle list
// has no limit of its own.
void XUI_CacheMissionUi::ToIdle(XUI_CacheMissionUi* inst, const engine::TypeInfo& t, bool hide) {
    HOTFIX_STATIC(XUI_CacheMissionUi, ToIdle, inst, t, hide);
    if (!engine::IsAlive(inst)) return;
    List& actives = GetActiveInstances(t);
    std::erase_if(actives, [inst](const engine::Ref<XUI_CacheMissionUi>& r) { return r.Get() == inst; });
    // One on its way out (a scene change cleared the pools this frame) would stay in the
    // idle list as a null entry that the next request takes.
    if (inst->IsDestroyPending() || inst->GetGameObject()->IsDestroyPending()) return;
    inst->InCache = true;
    if (hide) inst->SetActiveByCanvasGroup(false);
    // The widget is off the in-use list by now. An exception leaving this function would keep it
    // off both lists, so it is logged and the widget still goes idle.
    try {
        inst->OnRecycle();
    } catch (const std::exception& e) {
        Dbg::LogError("Recycle error " + inst->GetGameObject()->Name() + " " + e.what());
    } catch (...) {
        Dbg::LogError("Recycle error " + inst->GetGameObject()->Name() + " unknown error");
    }
    // OnRecycle may have destroyed the widget.
    if (!engine::IsAlive(inst)) return;
    List& caches = GetCachePool(t);
    const bool held = std::any_of(caches.begin(), caches.end(),
                                  [inst](const engine::Ref<XUI_CacheMissionUi>& r) { return r.Get() == inst; });
    // A widget listed twice could be given to two requests and would count twice in Made.
    if (!held) caches.emplace_back(inst);
}

void XUI_CacheMissionUi::ClearAll() {
    HOTFIX_STATIC(XUI_CacheMissionUi, ClearAll);
    for (auto* lists : {&ActiveList, &CachePool})
        for (const auto& [type, list] : *lists)
            for (const auto& r : list)
                if (XUI_CacheMissionUi* w = r.Get()) engine::Object::Destroy(w);
    // The lists are emptied at once, although a destroyed widget can still be pending; ToIdle
    // tests for that so a late recycle does not list it again.
    ActiveList.clear();
    CachePool.clear();
}

// CacheNew and Warm compare this sum with their limits, so a widget moving between the lists does
// not change the result.
size_t XUI_CacheMissionUi::Made(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheMissionUi, Made, t);
    return GetCachePool(t).size() + GetActiveInstances(t).size();
}

// Lists are kept by the address of the type object and created empty on first lookup, so a class
// never requested simply counts as having none.
XUI_CacheMissionUi::List& XUI_CacheMissionUi::GetCachePool(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheMissionUi, GetCachePool, t);
    return CachePool[&t];
}

XUI_CacheMissionUi::List& XUI_CacheMissionUi::GetActiveInstances(const engine::TypeInfo& t) {
    HOTFIX_STATIC(XUI_CacheMissionUi, GetActiveInstances, t);
    return ActiveList[&t];
}

engine::Transform* XUI_CacheMissionUi::CacheRoot() {
    HOTFIX_STATIC(XUI_CacheMissionUi, CacheRoot);
    return GameObjectTools::PoolRoot(_cacheRoot, "MissionUIFactroy");
}
