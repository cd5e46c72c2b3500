/*
 * Registers views by class name and shows, caches, closes and destroys them. A show finds the
 * registration, takes the cached view or has one loaded, and ends in AfterLoadInstance, which puts
 * the view on its layer, runs the caller's callback and then OnShow. Single views are cached by
 * class and only hidden on close; Multi views are made for each show and destroyed on close.
 * InstLoadState marks templates being loaded for Single views, so that two requests do not build
 * the same view twice. Callbacks may close or destroy the very view they are given, so liveness is
 * tested again after each of them.
 */
#include "game/ui/framework/XUI_Manager.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_OpenView.h"

// Keyed by the class's full name. Entries are added but never overwritten or erased here, and a
// std::map does not move its nodes, so the pointers GetUiInfo hands out stay valid.
std::map<std::string, XUIInfo> XUI_Manager::RegisteredUi;
// Holds Single views only. An entry means "do not load again": if its view is gone, a show reports
// an error instead of making a new one, so entries must leave together with their views.
std::map<const engine::TypeInfo*, engine::Ref<XUI_Instance>> XUI_Manager::InstDic;
// Keyed by template path, not by class. True from the start of a Single load until it succeeds or
// fails; every way out must reset it, or the path would stay blocked.
std::map<std::string, bool> XUI_Manager::InstLoadState;

namespace {

constexpr const char* kUnregistered = "UI未注册，请在XUI_LIST中注册:";

// Uses find and not [], so that asking does not add an entry; a path never loaded counts as not
// loading.
bool Loading(const std::string& path) {
    auto it = XUI_Manager::InstLoadState.find(path);
    return it != XUI_Manager::InstLoadState.end() && it->second;
}

// The class a registration shows, as a view class; null (logged) when no such class
// exists.
const engine::TypeInfo* ViewClass(const XUIInfo& uiInfo, const engine::TypeInfo* classType) {
    const engine::TypeInfo* type = classType ? classType : uiInfo.ResolveType();
    if (!type) Dbg::LogError(kUnregistered + uiInfo.TypeName);
    return type;
}

}  // namespace

const char* XUI_LayerName(XUI_Layer layer) {
    switch (layer) {
        case XUI_Layer::Bg: return "Bg";
        case XUI_Layer::Splash: return "Splash";
        case XUI_Layer::SelfHurt: return "SelfHurt";
        case XUI_Layer::Main: return "Main";
        case XUI_Layer::View3D: return "View3D";
        case XUI_Layer::ViewTop: return "ViewTop";
        case XUI_Layer::Tips: return "Tips";
        case XUI_Layer::Guide: return "Guide";
        case XUI_Layer::Loding: return "Loding";
    }
    return "";
}

// A type given at registration wins. Otherwise the name is looked up at each call and the result
// is not stored, so a class that joins the type registry later is found from then on.
const engine::TypeInfo* XUIInfo::ResolveType() const {
    HOTFIX(XUIInfo, ResolveType);
    if (Type) return Type;
    return TypeName.empty() ? nullptr : engine::TypeRegistry::Find(TypeName);
}

// ---- Registry ----

void XUI_Manager::R(const std::string& typeName, const engine::TypeInfo* type, const std::string& viewPath,
                    XUI_Layer layer, XUI_LoadType loadType) {
    HOTFIX_STATIC(XUI_Manager, R, typeName, type, viewPath, layer, loadType);
    // The first registration of a name wins; a later one is ignored without a log entry, even if
    // its path or layer differs.
    if (typeName.empty() || RegisteredUi.contains(typeName)) return;
    RegisteredUi.emplace(typeName, XUIInfo{typeName, type, viewPath, layer, loadType});
}

const XUIInfo* XUI_Manager::GetUiInfo(const engine::TypeInfo& type) {
    HOTFIX_STATIC(XUI_Manager, GetUiInfo, type);
    auto it = RegisteredUi.find(type.FullName());
    if (it != RegisteredUi.end()) return &it->second;
    Dbg::LogError(kUnregistered + type.FullName());
    return nullptr;
}

// ---- Showing ----

namespace {

// The Multi branch of the shows: a new view, presented when it arrives.
void ShowMulti(const XUIInfo& uiInfo, const engine::TypeInfo& type, XUI_Manager::ShowCallback notify,
               std::function<void()> failed) {
    // A copy, because the load is queued and its callback runs after this call, when the caller's
    // XUIInfo may no longer exist.
    const XUIInfo info = uiInfo;
    XUI_Instance::LoadUi(
        info, info.ViewPath, type,
        [info, notify](XUI_Instance* view) { XUI_Manager::AfterLoadInstance(view, info, notify); }, std::move(failed));
}

// The Single branch with a failure path: failed runs when no view can come (the cached
// one is gone, or the load fails). False when the request was dropped because its path
// is loading; failed does not run then.
bool ShowSingle(const XUIInfo& uiInfo, XUI_Manager::ShowCallback notify, const engine::TypeInfo& type,
                std::function<void()> failed) {
    auto cached = XUI_Manager::InstDic.find(&type);
    if (cached != XUI_Manager::InstDic.end()) {
        XUI_Instance* view = cached->second.Get();
        // A cached view goes through the same steps as a new one, so each show sets its layer
        // again and runs OnShow, even if the view is already visible. For a dead entry this call
        // logs the error and failed follows.
        XUI_Manager::AfterLoadInstance(view, uiInfo, notify);
        if (!view && failed) failed();
        return true;
    }
    const std::string path = uiInfo.ViewPath;
    if (Loading(path)) return false;
    XUI_Manager::InstLoadState[path] = true;
    const XUIInfo info = uiInfo;
    const engine::TypeInfo* key = &type;
    XUI_Instance::LoadUi(
        info, path, type,
        [info, notify, key, path](XUI_Instance* view) {
            // The path is freed and the view cached before it is presented: a callback that shows
            // the same class again then finds the view in the cache and does not start or drop a
            // load.
            XUI_Manager::InstLoadState[path] = false;
            XUI_Manager::InstDic[key] = view;
            XUI_Manager::AfterLoadInstance(view, info, notify);
        },
        [path, failed] {
            // A failed load frees its path: the next show tries again.
            XUI_Manager::InstLoadState[path] = false;
            Dbg::LogError("XUI_Manager: the view could not be made, a later show tries again: " + path);
            if (failed) failed();
        });
    return true;
}

// Show by class with a failure path; false when the request was refused at once.
bool ShowType(const engine::TypeInfo& type, XUI_Manager::ShowCallback notify, std::function<void()> failed) {
    const XUIInfo* info = XUI_Manager::GetUiInfo(type);
    if (!info) {
        Dbg::LogError(kUnregistered + type.FullName());
        return false;
    }
    if (info->LoadType == XUI_LoadType::Single) return ShowSingle(*info, std::move(notify), type, std::move(failed));
    ShowMulti(*info, type, std::move(notify), std::move(failed));
    return true;
}

}  // namespace

void XUI_Manager::Show(const engine::TypeInfo& type, ShowCallback notify) {
    HOTFIX_STATIC(XUI_Manager, Show, type, notify);
    // No failure path: if the view cannot be made, or its path is already loading, notify does not
    // run. YieldShow is the way to learn of a failure.
    ShowType(type, std::move(notify), nullptr);
}

void XUI_Manager::Show(const XUIInfo& uiInfo, const XUIInfo* prevInfo) {
    HOTFIX_STATIC(XUI_Manager, Show, uiInfo, prevInfo);
    const engine::TypeInfo* type = ViewClass(uiInfo, nullptr);
    if (!type) return;
    if (uiInfo.LoadType == XUI_LoadType::Single) {
        ShowInstanceUi(uiInfo, nullptr, type);
    } else {
        ShowMulti(uiInfo, *type, nullptr, nullptr);
    }
}

void XUI_Manager::ShowInstanceUi(const XUIInfo& uiInfo, ShowCallback notify, const engine::TypeInfo* classType) {
    HOTFIX_STATIC(XUI_Manager, ShowInstanceUi, uiInfo, notify, classType);
    const engine::TypeInfo* type = ViewClass(uiInfo, classType);
    if (type) ShowSingle(uiInfo, std::move(notify), *type, nullptr);
}

void XUI_Manager::AfterLoadInstance(XUI_Instance* inst, const XUIInfo& uiInfo, const ShowCallback& notify) {
    HOTFIX_STATIC(XUI_Manager, AfterLoadInstance, inst, uiInfo, notify);
    // Must precede the callback, because a close reads UiInfo.LoadType to choose between
    // destroying and hiding.
    if (engine::IsAlive(inst)) inst->UiInfo = uiInfo;
    if (!ShowUiView(inst, uiInfo.Layer)) return;
    engine::Ref<XUI_Instance> view(inst);
    // False when the callback of a running show has shown the same view again. Only the outermost
    // show resets the flag and carries out a delayed close; the inner one would do so while the
    // outer callback is still running.
    const bool outer = !inst->_inShowCallback;
    if (notify) {
        inst->_inShowCallback = true;
        notify(inst);
        if (!view) return;
        if (outer) view->_inShowCallback = false;
    }
    // OnShow comes after the callback, so data the caller hands to the view there is in place when
    // OnShow reads it.
    view->AfterOnShow();
    if (outer && view && view->_closeAfterShow) {
        view->_closeAfterShow = false;
        // The stored callback is taken out and the field emptied before closing, so it runs once
        // and a later show starts without it. _inShowCallback is false by now, so this Close goes
        // through to OnClose.
        std::function<void()> closed = std::move(view->_closeAfterShowNotify);
        view->_closeAfterShowNotify = nullptr;
        Close(view.Get(), std::move(closed));
    }
}

void XUI_Manager::AfterLoadInstanceNoCallBack(XUI_Instance* inst, const XUIInfo& uiInfo) {
    HOTFIX_STATIC(XUI_Manager, AfterLoadInstanceNoCallBack, inst, uiInfo);
    AfterLoadInstance(inst, uiInfo, nullptr);
}

bool XUI_Manager::ShowUiView(XUI_Instance* view, XUI_Layer layerName) {
    HOTFIX_STATIC(XUI_Manager, ShowUiView, view, layerName);
    if (!engine::IsAlive(view)) {
        engine::Log::Error(std::string("ShowUiView View Is null, layer:") + XUI_LayerName(layerName) +
                           " 是不是没有调用 base.OnDestroy() ??");
        return false;
    }
    engine::Transform* t = view->GetTransform();
    if (engine::RectTransform* parent = GetCanvas(layerName)) {
        t->SetParent(parent, false);
        t->SetAsLastSibling();
    } else {
        Dbg::LogError(std::string("ShowUIView 层级错误，使用了存在不存在的层：") + XUI_LayerName(layerName));
        // Not left in the scene, which the next scene change would take with it (a loading
        // view lost so would never close): under the UI root, which lives on.
        engine::GameObject* root = OvuiRoot.Get();
        // Without a UI root the view stays where it is. In each case it is still activated below
        // and counts as shown.
        if (root && t->Parent() != root->GetTransform()) t->SetParent(root->GetTransform(), false);
    }
    GameObjectTools::SetActiveSafe(view->GetGameObject(), true);
    return true;
}

// Returns null if the class is not registered, creation fails, or the view does not survive its
// own show. For a Single class also if its cache entry is dead or a queued load of its path is
// still running, since waiting is not possible here.
XUI_Instance* XUI_Manager::ImmediatelyShow(const engine::TypeInfo& type) {
    HOTFIX_STATIC(XUI_Manager, ImmediatelyShow, type);
    const XUIInfo* info = GetUiInfo(type);
    if (!info) {
        Dbg::LogError(kUnregistered + type.FullName());
        return nullptr;
    }
    if (info->LoadType == XUI_LoadType::Single) return CacheShowInstanceUi(*info, &type);
    XUI_Instance* view = XUI_Instance::ShowImmediately(info->ViewPath, type);
    if (!view) return nullptr;
    AfterLoadInstanceNoCallBack(view, *info);
    return engine::IsAlive(view) ? view : nullptr;
}

XUI_Instance* XUI_Manager::CacheShowInstanceUi(const XUIInfo& uiInfo, const engine::TypeInfo* classType) {
    HOTFIX_STATIC(XUI_Manager, CacheShowInstanceUi, uiInfo, classType);
    const engine::TypeInfo* type = ViewClass(uiInfo, classType);
    if (!type) return nullptr;
    auto cached = InstDic.find(type);
    if (cached != InstDic.end()) {
        XUI_Instance* view = cached->second.Get();
        if (!view) {
            engine::Log::Error("存在缓存情况 CacheShowInstanceUi inst is null, :" + uiInfo.ViewPath);
            return nullptr;
        }
        AfterLoadInstanceNoCallBack(view, uiInfo);
        return view;
    }
    const std::string path = uiInfo.ViewPath;
    if (Loading(path)) return nullptr;
    InstLoadState[path] = true;
    XUI_Instance* view = XUI_Instance::ShowImmediately(path, *type);
    // Done either way: a failed creation frees its path, so a later show tries again.
    InstLoadState[path] = false;
    if (!view) {
        engine::Log::Error("新加载情况 CacheShowInstanceUi inst is null, :" + path);
        return nullptr;
    }
    InstDic[type] = view;
    AfterLoadInstanceNoCallBack(view, uiInfo);
    return engine::IsAlive(view) ? view : nullptr;
}

XUI_Instance* XUI_Manager::GetInstance(const engine::TypeInfo& type) {
    HOTFIX_STATIC(XUI_Manager, GetInstance, type);
    auto it = InstDic.find(&type);
    return it == InstDic.end() ? nullptr : it->second.Get();
}

namespace {

// A request whose path is loading: waits for that load and hands over the cached view
// (null when the load failed or made another class's view).
engine::Routine WaitInFlight(const engine::TypeInfo* type, std::string path, XUI_Manager::ShowCallback notify) {
    while (Loading(path)) co_await engine::NextFrame();
    if (notify) notify(XUI_Manager::GetInstance(*type));
}

// Shows the view (hide: and leaves it hidden), ending once it is there, or with null
// once it cannot come.
engine::Routine YieldRoutine(const engine::TypeInfo* type, XUI_Manager::ShowCallback notify, bool hide) {
    // The lookup logs an unregistered class; a load alone then just ends.
    const XUIInfo* info = XUI_Manager::GetUiInfo(*type);
    if (!info) {
        if (notify && !hide) notify(nullptr);
        co_return;
    }
    if (hide && info->LoadType != XUI_LoadType::Single) {
        Dbg::LogError("单例才能只load不show");
        co_return;
    }
    // ShowType would drop this request, so it waits for the running load. A view already cached
    // skips the wait, even if another class is loading the same template.
    if (info->LoadType == XUI_LoadType::Single && !XUI_Manager::InstDic.contains(type) && Loading(info->ViewPath)) {
        co_await WaitInFlight(type, info->ViewPath, notify);
        co_return;
    }
    // Shared, because the queued load keeps the two callbacks and may run them after this routine
    // has ended.
    auto done = std::make_shared<bool>(false);
    // Runs as the show callback, thus before OnShow. With hide the object is already inactive when
    // done is set and the caller is told, and it stays in the cache for a later show.
    auto shown = [done, hide, notify](XUI_Instance* v) {
        if (hide && engine::IsAlive(v)) v->GetGameObject()->SetActive(false);
        *done = true;
        if (notify) notify(v);
    };
    auto failed = [done, notify] {
        *done = true;
        if (notify) notify(nullptr);
    };
    // A refused request runs neither callback; without this call the loop below would wait
    // forever. A cached view sets done within ShowType, so the loop then ends without waiting a
    // frame.
    if (!ShowType(*type, shown, failed)) failed();
    while (!*done) co_await engine::NextFrame();
}

}  // namespace

engine::Routine XUI_Manager::YieldShow(const engine::TypeInfo& type, ShowCallback notify) {
    HOTFIX_STATIC(XUI_Manager, YieldShow, type, notify);
    return YieldRoutine(&type, std::move(notify), false);
}

engine::Routine XUI_Manager::YieldLoad(const engine::TypeInfo& type, ShowCallback notify) {
    HOTFIX_STATIC(XUI_Manager, YieldLoad, type, notify);
    return YieldRoutine(&type, std::move(notify), true);
}

// ---- Closing ----

void XUI_Manager::Close(XUI_Instance* instance, std::function<void()> notify) {
    HOTFIX_STATIC(XUI_Manager, Close, instance, notify);
    if (!engine::IsAlive(instance)) return;
    if (instance->_inShowCallback) {
        // Closed by its own show callback: the close runs once the show has finished.
        instance->_closeAfterShow = true;
        if (notify) {
            // Chains the callbacks of several closes asked during one show: the view closes once,
            // and the callbacks run in the order they were given.
            instance->_closeAfterShowNotify = [first = std::move(instance->_closeAfterShowNotify),
                                               then = std::move(notify)] {
                if (first) first();
                then();
            };
        }
        return;
    }
    // The caller's callback runs while the object still exists and may destroy it, hence the
    // second test. As the base OnClose calls back only for an active object, closing a view
    // already hidden does not run notify.
    instance->OnClose([notify = std::move(notify)](XUI_Instance* closed) {
        if (notify) notify();
        if (!engine::IsAlive(closed)) return;
        if (closed->UiInfo.LoadType == XUI_LoadType::Multi) {
            engine::Object::Destroy(closed->GetGameObject());
        } else {
            closed->GetGameObject()->SetActive(false);
        }
    });
}

void XUI_Manager::Close(const engine::TypeInfo& type, std::function<void()> notify) {
    HOTFIX_STATIC(XUI_Manager, Close, type, notify);
    Close(GetInstance(type), std::move(notify));
}

void XUI_Manager::CloseAllOpenView() {
    HOTFIX_STATIC(XUI_Manager, CloseAllOpenView);
    engine::GameObject* root = OvuiRoot.Get();
    if (!root) return;
    // The open views are collected first, because closing one can destroy others or change the
    // tree being walked. Views gone by their turn yield null, which Close ignores.
    std::vector<engine::Ref<XUI_OpenView>> open;
    for (XUI_OpenView* view : root->GetComponentsInChildren<XUI_OpenView>()) open.emplace_back(view);
    for (const engine::Ref<XUI_OpenView>& view : open) Close(view.Get(), nullptr);
}

// ---- Life cycle ----

void XUI_Manager::Clear() {
    HOTFIX_STATIC(XUI_Manager, Clear);
    UiMissionView::CloseAll();
    XUI_CacheMissionUi::ClearAll();
    XUI_CacheInstance::ClearAll();
    ClearAllUi();
    // Comes last, since ClearAllUi still needs the list to empty the mission canvases. The
    // registrations are kept, so views can be shown again without a new RegisterUI.
    MissionCanvasList.clear();
}

void XUI_Manager::ClearAllUi() {
    HOTFIX_STATIC(XUI_Manager, ClearAllUi);
    if (GetUiBind()) {
        // Guide and Loding are left out on purpose of the list, so a loading view or guide stays
        // up while the rest is destroyed.
        for (XUI_Layer layer : {XUI_Layer::Bg, XUI_Layer::Splash, XUI_Layer::SelfHurt, XUI_Layer::Main,
                                XUI_Layer::View3D, XUI_Layer::ViewTop, XUI_Layer::Tips}) {
            if (engine::Canvas* canvas = GetCanvasByLayer(layer)) {
                GameObjectTools::DestroyAllChild(canvas->GetGameObject(), "");
            }
        }
    }
    for (const auto& [layer, canvas] : MissionCanvasList) {
        if (engine::Transform* t = canvas.Get()) GameObjectTools::DestroyAllChild(t->GetGameObject(), "");
    }
}

void XUI_Manager::OnLanguageChanged() {
    HOTFIX_STATIC(XUI_Manager, OnLanguageChanged);
    RemoveAllInstance();
}

void XUI_Manager::RemoveAllInstance() {
    HOTFIX_STATIC(XUI_Manager, RemoveAllInstance);
    // Collected first, because destroying a view runs its destruction hook, which erases from
    // InstDic and would break a walk in progress. Views that are showing are not touched.
    std::vector<const engine::TypeInfo*> hidden;
    for (const auto& [type, ref] : InstDic) {
        XUI_Instance* view = ref.Get();
        if (view && !view->GetGameObject()->ActiveSelf()) hidden.push_back(type);
    }
    for (const engine::TypeInfo* type : hidden) {
        auto it = InstDic.find(type);
        if (it == InstDic.end()) continue;
        engine::GameObject* go = it->second.Get() ? it->second->GetGameObject() : nullptr;
        // Erased before the object is destroyed, so the hook finds no entry and the iterator is
        // not used after it.
        InstDic.erase(it);
        engine::Object::DestroyNow(go);
    }
}

void XUI_Manager::OnDestroyInManager(XUI_Instance* instance) {
    HOTFIX_STATIC(XUI_Manager, OnDestroyInManager, instance);
    if (!instance) return;
    // An entry whose reference already reads null goes too; left behind, it would keep the class
    // from ever being loaded again.
    auto it = InstDic.find(&instance->GetType());
    // Only the entry that holds this very view: a newer view of the class stays cached.
    if (it != InstDic.end() && (!it->second.Get() || it->second.Get() == instance)) InstDic.erase(it);
}

void XUI_Manager::OnApilicationQuit() {
    HOTFIX_STATIC(XUI_Manager, OnApilicationQuit);
    std::vector<engine::Ref<engine::GameObject>> views;
    for (XUI_Instance* view : engine::GameObject::FindObjectsOfType<XUI_Instance>(true)) {
        views.emplace_back(view->GetGameObject());
    }
    for (XUI_CacheMissionUi* widget : engine::GameObject::FindObjectsOfType<XUI_CacheMissionUi>(true)) {
        views.emplace_back(widget->GetGameObject());
    }
    // Emptied before the views are destroyed, so their hooks find nothing to erase. The objects
    // are held by reference, as destroying one may take others in the list with it.
    InstDic.clear();
    for (const engine::Ref<engine::GameObject>& go : views) engine::Object::DestroyNow(go.Get());
    XUI_CacheMissionUi::ClearAll();
    XUI_CacheInstance::ClearAll();
}
