/*
 * Creates views from templates and gives them their basic life cycle. LoadUi works through
 * callbacks and ShowImmediately within the call, but both check the template, attach the view
 * class with AttachView and then run OnLoadFinish. Neither calls OnShow itself; that step records
 * the opening time and is left to whoever shows the view. On destruction a view reports to
 * XUI_Manager.
 */
#include "game/ui/framework/XUI_Instance.h"

#include <memory>

#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"

ENGINE_REGISTER_COMPONENT(XUI_Instance) {}

void XUI_Instance::Update() { HOTFIX(XUI_Instance, Update); }

void XUI_Instance::OnLoadFinish() { HOTFIX(XUI_Instance, OnLoadFinish); }

void XUI_Instance::OnShow() {
    HOTFIX(XUI_Instance, OnShow);
    ViewOpenTime = engine::Time::GameTime();
}

void XUI_Instance::OnClose(CloseNotify notify) {
    HOTFIX(XUI_Instance, OnClose, notify);
    // Only passes the request on, and only while the view is active in the hierarchy; hiding or
    // destroying it is up to the callback.
    if (notify && InOpen()) notify(this);
}

void XUI_Instance::AfterOnShow() {
    HOTFIX(XUI_Instance, AfterOnShow);
    OnShow();
}

bool XUI_Instance::InOpen() const {
    HOTFIX(XUI_Instance, InOpen);
    engine::GameObject* go = GetGameObject();
    return go && go->ActiveInHierarchy();
}

engine::Canvas* XUI_Instance::Canvas() const {
    HOTFIX(XUI_Instance, Canvas);
    // Depends on UiInfo, which LoadUi fills in and ShowImmediately leaves at its initial value.
    return XUI_Manager::GetCanvasByLayer(UiInfo.Layer);
}

namespace {

// Attaches the view class to a fresh instance of its template (activated first); null,
// logged, when the class is no view. The instance is then destroyed.
XUI_Instance* AttachView(engine::GameObject* go, const std::string& resource, const engine::TypeInfo& typeUi) {
    go->SetActive(true);
    // The type is checked before anything is added, so a class that is no view never gets created
    // on the object.
    engine::Component* component = typeUi.IsA(XUI_Instance::StaticType()) ? go->AddComponent(typeUi) : nullptr;
    auto* view = component ? component->As<XUI_Instance>() : nullptr;
    if (!view) {
        Dbg::LogError(engine::Format("Load UI fail ui == null resource{0}", resource));
        engine::Object::Destroy(go);
    }
    return view;
}

bool IsTemplate(const engine::AssetPtr& asset) {
    // An asset can exist without being loaded or can be of another kind, so all three tests are
    // needed before instantiating.
    return asset && asset->IsLoaded() && std::dynamic_pointer_cast<engine::TemplateAsset>(asset) != nullptr;
}

}  // namespace

void XUI_Instance::LoadUi(const XUIInfo& uiInfo, const std::string& resource, const engine::TypeInfo& typeUi,
                          LoadNotify notify, std::function<void()> failed) {
    HOTFIX_STATIC(XUI_Instance, LoadUi, uiInfo, resource, typeUi, notify, failed);
    // The callbacks run after this call may have returned, so the other arguments are captured by
    // value. The type is kept as a pointer, and its TypeInfo must therefore outlive the load.
    const engine::TypeInfo* type = &typeUi;
    // The load answers once: what it holds moves on into the instantiation.
    ResourcesDatabase::Load(resource, [uiInfo, resource, type, notify = std::move(notify),
                                       failed = std::move(failed)](engine::AssetPtr asset) mutable {
        // The loader has logged a missing resource; something that is no template is ours
        // to report. Either way the caller hears of it, so it can try again later.
        if (!IsTemplate(asset)) {
            if (asset) Dbg::LogError(engine::Format("Load UI fail gameObject == null resource{0}", resource));
            if (failed) failed();
            return;
        }
        ResourcesDatabase::InstantiateX(
            asset, [uiInfo = std::move(uiInfo), resource = std::move(resource), type, notify = std::move(notify),
                    failed = std::move(failed)](engine::GameObject* go) {
                XUI_Instance* view = AttachView(go, resource, *type);
                if (!view) {
                    if (failed) failed();
                    return;
                }
                // Set before OnLoadFinish so that an override can already use its layer and
                // Canvas(). The caller is notified last, with a view that has finished its own
                // setup.
                view->UiInfo = uiInfo;
                view->OnLoadFinish();
                if (notify) notify(view);
            });
    });
}

XUI_Instance* XUI_Instance::ShowImmediately(const std::string& resource, const engine::TypeInfo& typeUi) {
    HOTFIX_STATIC(XUI_Instance, ShowImmediately, resource, typeUi);
    engine::AssetPtr asset = ResourcesDatabase::LoadImmediately(resource);
    engine::GameObject* go = IsTemplate(asset) ? ResourcesDatabase::Instantiate(asset) : nullptr;
    if (!go) {
        // Covers a missing asset, one that is no template and a failed instantiation alike, and
        // the caller gets null for each.
        Dbg::LogError(engine::Format("Load UI fail gameObject == null resource{0}", resource));
        return nullptr;
    }
    XUI_Instance* view = AttachView(go, resource, typeUi);
    if (!view) return nullptr;
    view->OnLoadFinish();
    // OnLoadFinish may destroy the view, in which case the caller gets null instead of a dead
    // pointer.
    return engine::IsAlive(view) ? view : nullptr;
}

void XUI_Instance::OnUpdate() {
    HOTFIX(XUI_Instance, OnUpdate);
    // The engine's frame callback is handed on to Update, which does nothing by default.
    Update();
}

void XUI_Instance::OnDestroyed() {
    HOTFIX(XUI_Instance, OnDestroyed);
    // The manager is told first, while the view's cached references are still in place; the base
    // call then clears them.
    XUI_Manager::OnDestroyInManager(this);
    XUI_GameObject::OnDestroyed();
}
