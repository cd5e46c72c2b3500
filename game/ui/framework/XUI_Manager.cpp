#include "game/ui/framework/XUI_Manager.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Instance.h"

void XUI_Manager::OnLanguageChanged() { HOTFIX_STATIC(XUI_Manager, OnLanguageChanged); }

void XUI_Manager::OnApilicationQuit() {
    HOTFIX_STATIC(XUI_Manager, OnApilicationQuit);
    // No view or view cache exists before the view layers; nothing to destroy yet.
}

namespace {

std::vector<XUI_List::Entry>& Registry() {
    static std::vector<XUI_List::Entry> entries;
    return entries;
}

struct OpenView {
    engine::Ref<XUI_Instance> view;
    const XUI_List::Entry* entry = nullptr;
};
XUI_Manager::TemplateLoader& Loader() {
    static XUI_Manager::TemplateLoader loader;
    return loader;
}

std::vector<OpenView> g_open;                                            // show order
std::map<const engine::TypeInfo*, engine::Ref<XUI_Instance>> g_singles;  // Single views, cached

engine::Routine YieldShowRoutine(const engine::TypeInfo* type, XUI_Manager::ShowCallback callback);

void MarkOpen(XUI_Instance* view, const XUI_List::Entry* entry) {
    for (const OpenView& o : g_open) {
        if (o.view.Get() == view) return;
    }
    g_open.push_back({engine::Ref<XUI_Instance>(view), entry});
}

void Forget(XUI_Instance* view) {
    std::erase_if(g_open, [view](const OpenView& o) { return !o.view.Get() || o.view.Get() == view; });
}

// Puts the view's object on its layer: under the UI root when there is one, else kept
// across scene loads on its own (as the UI root is).
void PutOnLayer(engine::GameObject* go, XUI_Layer layer) {
    if (engine::RectTransform* parent = XUI_Manager::GetCanvas(layer)) {
        go->GetTransform()->SetParent(parent, false);
    } else {
        engine::Scenes::KeepAcrossScenes(go);
    }
}

}  // namespace

namespace {

void Deliver(XUI_Instance* view, const XUI_List::Entry* entry, const XUI_Manager::ShowCallback& notify) {
    MarkOpen(view, entry);
    if (notify) notify(view);
    if (engine::IsAlive(view)) view->OnShow();
}

// Instantiates the view's template, adds the view and runs OnLoadFinish; null (logged)
// when nothing can be made.
XUI_Instance* BuildView(const XUI_List::Entry* entry) {
    engine::GameObject* go = nullptr;
    if (entry->path.empty()) {
        go = engine::GameObject::Create(std::string(entry->type->Name()));
    } else {
        const std::string path = "ui/prefabsx/" + entry->path;
        engine::AssetPtr asset = Loader() ? Loader()(path) : engine::Assets::Load(path);
        std::shared_ptr<engine::TemplateAsset> tmpl = std::dynamic_pointer_cast<engine::TemplateAsset>(asset);
        if (!tmpl) {
            Dbg::LogError("XUI_Manager.Show: cannot load " + path);
            return nullptr;
        }
        go = engine::Instantiate(tmpl->Root());
    }
    if (!go) return nullptr;
    PutOnLayer(go, entry->layer);
    auto* view = static_cast<XUI_Instance*>(go->AddComponent(*entry->type));
    if (!view) {
        Dbg::LogError(std::string("XUI_Manager.Show: not a view class: ") + std::string(entry->type->Name()));
        engine::Object::Destroy(go);
        return nullptr;
    }
    if (entry->loadType == XUI_LoadType::Single) g_singles[entry->type] = view;
    view->OnLoadFinish();
    return engine::IsAlive(view) ? view : nullptr;
}

// The cached instance of a Single view, shown again; null when there is none.
XUI_Instance* ReuseSingle(const XUI_List::Entry* entry) {
    if (entry->loadType != XUI_LoadType::Single) return nullptr;
    auto it = g_singles.find(entry->type);
    if (it == g_singles.end()) return nullptr;
    if (XUI_Instance* cached = it->second.Get()) {
        cached->GetGameObject()->SetActive(true);
        return cached;
    }
    g_singles.erase(it);
    return nullptr;
}

// Loads and delivers a view in a later frame; notify gets null when nothing is shown.
engine::Routine LoadView(const XUI_List::Entry* entry, XUI_Manager::ShowCallback notify) {
    co_await engine::NextFrame();
    XUI_Instance* view = BuildView(entry);
    if (!view) {
        if (notify) notify(nullptr);
        co_return;
    }
    Deliver(view, entry, notify);
}

}  // namespace

void XUI_List::RegisterUI(const engine::TypeInfo& type, std::string_view path, XUI_Layer layer, XUI_LoadType loadType) {
    HOTFIX_STATIC(XUI_List, RegisterUI, type, path, layer, loadType);
    for (Entry& e : Registry()) {
        if (e.type == &type) {
            e = {&type, std::string(path), layer, loadType};
            return;
        }
    }
    Registry().push_back({&type, std::string(path), layer, loadType});
}

void XUI_List::RegisterUI() { HOTFIX_STATIC(XUI_List, RegisterUI); }

const XUI_List::Entry* XUI_List::Find(const engine::TypeInfo& type) {
    HOTFIX_STATIC(XUI_List, Find, type);
    for (const Entry& e : Registry()) {
        if (e.type == &type) return &e;
    }
    return nullptr;
}

void XUI_Manager::Show(const engine::TypeInfo& type, ShowCallback notify) {
    HOTFIX_STATIC(XUI_Manager, Show, type, notify);
    const XUI_List::Entry* entry = XUI_List::Find(type);
    if (!entry) {
        Dbg::LogError(std::string("UI未注册，请在XUI_LIST.cs中注册:") + std::string(type.Name()));
        if (notify) notify(nullptr);
        return;
    }
    if (XUI_Instance* cached = ReuseSingle(entry)) {
        Deliver(cached, entry, notify);
        return;
    }
    engine::Routines::StartOnWorld(LoadView(entry, std::move(notify)));
}

XUI_Instance* XUI_Manager::ImmediatelyShow(const engine::TypeInfo& type) {
    HOTFIX_STATIC(XUI_Manager, ImmediatelyShow, type);
    const XUI_List::Entry* entry = XUI_List::Find(type);
    if (!entry) {
        Dbg::LogError(std::string("UI未注册，请在XUI_LIST.cs中注册:") + std::string(type.Name()));
        return nullptr;
    }
    XUI_Instance* view = ReuseSingle(entry);
    if (!view) view = BuildView(entry);
    if (!view) return nullptr;
    Deliver(view, entry, nullptr);
    return engine::IsAlive(view) ? view : nullptr;
}

engine::Routine XUI_Manager::YieldShow(const engine::TypeInfo& type, ShowCallback callback) {
    HOTFIX_STATIC(XUI_Manager, YieldShow, type, callback);
    return YieldShowRoutine(&type, std::move(callback));
}

namespace {

engine::Routine YieldShowRoutine(const engine::TypeInfo* type, XUI_Manager::ShowCallback callback) {
    auto state = std::make_shared<std::pair<bool, engine::Ref<XUI_Instance>>>(false, nullptr);
    XUI_Manager::Show(*type, [state](XUI_Instance* v) {
        state->first = true;
        state->second = v;
    });
    while (!state->first) co_await engine::NextFrame();
    if (callback) callback(state->second.Get());
}

}  // namespace

void XUI_Manager::Close(XUI_Instance* view, std::function<void()> action) {
    HOTFIX_STATIC(XUI_Manager, Close, view, action);
    if (!engine::IsAlive(view)) return;
    view->OnClose([action = std::move(action)](XUI_Instance* closed) {
        const XUI_List::Entry* entry = XUI_List::Find(closed->GetType());
        Forget(closed);
        if (action) action();
        if (!engine::IsAlive(closed)) return;
        if (entry && entry->loadType == XUI_LoadType::Single) {
            closed->GetGameObject()->SetActive(false);
        } else {
            engine::Object::Destroy(closed->GetGameObject());
        }
    });
}

void XUI_Manager::Clear() {
    HOTFIX_STATIC(XUI_Manager, Clear);
    MissionCanvasList.clear();
    std::vector<OpenView> open = g_open;
    for (const OpenView& o : open) {
        XUI_Instance* view = o.view.Get();
        if (!view) continue;
        const XUI_Layer layer = o.entry ? o.entry->layer : XUI_Layer::Main;
        if (layer == XUI_Layer::Guide || layer == XUI_Layer::Loding) continue;
        Forget(view);
        engine::Object::Destroy(view->GetGameObject());
    }
    for (auto& [type, ref] : g_singles) {
        XUI_Instance* view = ref.Get();
        if (!view) continue;
        const XUI_List::Entry* entry = XUI_List::Find(*type);
        if (entry && (entry->layer == XUI_Layer::Guide || entry->layer == XUI_Layer::Loding)) continue;
        engine::Object::Destroy(view->GetGameObject());
    }
    std::erase_if(g_singles, [](const auto& kv) {
        const XUI_List::Entry* entry = XUI_List::Find(*kv.first);
        return !(entry && (entry->layer == XUI_Layer::Guide || entry->layer == XUI_Layer::Loding) && kv.second.Get());
    });
}

std::vector<XUI_Instance*> XUI_Manager::OpenViews() {
    HOTFIX_STATIC(XUI_Manager, OpenViews);
    std::vector<XUI_Instance*> out;
    for (const OpenView& o : g_open) {
        if (XUI_Instance* v = o.view.Get()) out.push_back(v);
    }
    return out;
}

void XUI_Manager::SetTemplateLoader(TemplateLoader loader) {
    HOTFIX_STATIC(XUI_Manager, SetTemplateLoader, loader);
    Loader() = std::move(loader);
}

void XUI_Manager::RemoveInstance(XUI_Instance* view) {
    HOTFIX_STATIC(XUI_Manager, RemoveInstance, view);
    Forget(view);
    std::erase_if(g_singles, [view](const auto& kv) { return !kv.second.Get() || kv.second.Get() == view; });
}
