#pragma once
// The UI manager: opens ("shows") and closes every view on its layer. Callers name only
// the view class; its registration (XUI_List) gives the template, layer and load type:
//
//   XUI_Manager::Show<UiShopView>([](UiShopView* v) { v->SelectTab(2); });  // later frame
//   UiMissionView* hud = XUI_Manager::ImmediatelyShow<UiMissionView>();     // now, or null
//   XUI_Manager::Close<UiShopView>(nullptr);
//
// Single views are created once and cached: hidden on close, shown again from the cache.
// Multi views are created on every show and destroyed on close. Every show runs, in
// order: UiInfo set, parented as the layer's last sibling and activated, the caller's
// notify, the view's OnShow (OnLoadFinish runs once, before all of them, on creation).
// Main thread only; loads answer in later frames through the resource database.
//
// The generic forms are thin templates over the by-class forms.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUIManagerBind.h"

class Effect;
class XUI_Instance;

// The layer's name ("Tips"); "" for a value that is no layer.
const char* XUI_LayerName(XUI_Layer layer);

// How a view's instances are held: Single (one, cached: hidden on close, reused) or
// Multi (a new one per show, destroyed on close).
enum class XUI_LoadType : int32_t { Single = 0, Multi = 1 };

// One view registration. The class is kept by its full name and found in the type
// registry when a view of it is made, so views of any room join by existing.
struct XUIInfo {
    std::string TypeName;
    // The class, when it is registered in the engine's type registry.
    const engine::TypeInfo* Type = nullptr;
    // The full template path ("ui/prefabsx/...").
    std::string ViewPath;
    XUI_Layer Layer = XUI_Layer::Main;
    XUI_LoadType LoadType = XUI_LoadType::Single;

    // Type, or the class of that name in the type registry; null when none exists.
    const engine::TypeInfo* ResolveType() const;
};

class XUI_Manager {
public:
    using ShowCallback = std::function<void(XUI_Instance*)>;

    // ---- Registry ----

    // Registrations by the class's full name; filled by XUI_List::RegisterUI.
    static std::map<std::string, XUIInfo> RegisteredUi;
    // Registers the class unless a registration of that name exists.
    static void R(const std::string& typeName, const engine::TypeInfo* type, const std::string& viewPath,
                  XUI_Layer layer, XUI_LoadType loadType);
    template <class T>
    static void R(const std::string& viewPath, XUI_Layer layer, XUI_LoadType loadType) {
        R(T::StaticType().FullName(), &T::StaticType(), viewPath, layer, loadType);
    }
    // The registration, or null (logged: "UI未注册，请在XUI_LIST中注册:" + the name).
    static const XUIInfo* GetUiInfo(const engine::TypeInfo& type);
    template <class T>
    static const XUIInfo* GetUiInfo() {
        return GetUiInfo(T::StaticType());
    }

    // ---- Caches ----

    // The one instance of each Single class (shown or hidden), by exact class.
    static std::map<const engine::TypeInfo*, engine::Ref<XUI_Instance>> InstDic;
    // Template paths whose Single view is being loaded and created.
    static std::map<std::string, bool> InstLoadState;

    // ---- Showing ----

    // Opens the view; notify (may be null) runs when it is shown, before its OnShow. An
    // unregistered class is logged twice and nothing happens; a Single class whose
    // template is loading is dropped (notify never runs).
    static void Show(const engine::TypeInfo& type, ShowCallback notify);
    template <class T>
    static void Show(std::function<void(T*)> notify) {
        Show(T::StaticType(), Typed<T>(std::move(notify)));
    }
    // Shows the registered class without a callback; prevInfo is not used.
    static void Show(const XUIInfo& uiInfo, const XUIInfo* prevInfo = nullptr);
    // The Single branch of the shows: the cached view at once, else one load per path.
    // classType null stands for the registration's class.
    static void ShowInstanceUi(const XUIInfo& uiInfo, ShowCallback notify, const engine::TypeInfo* classType);
    // Presents a created or cached view: UiInfo, layer, notify, OnShow.
    static void AfterLoadInstance(XUI_Instance* inst, const XUIInfo& uiInfo, const ShowCallback& notify);
    static void AfterLoadInstanceNoCallBack(XUI_Instance* inst, const XUIInfo& uiInfo);
    // Parents the view under its layer's rect as the last sibling and activates it.
    // False when the view is null or destroyed (logged).
    static bool ShowUiView(XUI_Instance* view, XUI_Layer layerName);

    // Synchronous show: the view, or null.
    static XUI_Instance* ImmediatelyShow(const engine::TypeInfo& type);
    template <class T>
    static T* ImmediatelyShow() {
        return static_cast<T*>(ImmediatelyShow(T::StaticType()));
    }
    static XUI_Instance* CacheShowInstanceUi(const XUIInfo& uiInfo, const engine::TypeInfo* classType);

    // The cached view of a Single class, shown or hidden; null otherwise.
    static XUI_Instance* GetInstance(const engine::TypeInfo& type);
    template <class T>
    static T* GetInstance() {
        return static_cast<T*>(GetInstance(T::StaticType()));
    }

    // A routine that shows the view and ends once it is there; notify gets the view, or
    // null when it cannot come (unregistered, failed load, a path loading for another
    // class). A request made while the same path loads waits for that load.
    static engine::Routine YieldShow(const engine::TypeInfo& type, ShowCallback notify);
    template <class T>
    static engine::Routine YieldShow(std::function<void(T*)> notify) {
        return YieldShow(T::StaticType(), TypedOrNull<T>(std::move(notify)));
    }
    // As YieldShow for a Single class, leaving the view created and hidden.
    static engine::Routine YieldLoad(const engine::TypeInfo& type, ShowCallback notify);
    template <class T>
    static engine::Routine YieldLoad(std::function<void(T*)> notify) {
        return YieldLoad(T::StaticType(), TypedOrNull<T>(std::move(notify)));
    }

    // ---- Closing ----

    // Runs the view's OnClose; when it reports closed: notify, then the view is hidden
    // (Single) or destroyed at the end of the frame (Multi). Null, destroyed or hidden
    // views are ignored. A view closed from its own show callback closes once that show
    // has finished (its OnShow would otherwise cut the close).
    static void Close(XUI_Instance* instance, std::function<void()> notify);
    static void Close(const engine::TypeInfo& type, std::function<void()> notify);
    template <class T>
    static void Close(std::function<void()> notify) {
        Close(T::StaticType(), std::move(notify));
    }
    // Closes every open pop-up under the UI root, without notify.
    static void CloseAllOpenView();

    // ---- Life cycle ----

    // At a scene change: the HUD's views, the widget pools, every layer's views but
    // Guide's and Loding's, and the battle canvases.
    static void Clear();
    // Destroys the views on every layer but Guide and Loding, and the battle widgets.
    static void ClearAllUi();
    // After a language switch: hidden cached views are dropped and made again on their
    // next show.
    static void OnLanguageChanged();
    static void RemoveAllInstance();
    // Called by a view's destruction hook: forgets its cache entry.
    static void OnDestroyInManager(XUI_Instance* instance);
    // At quit: destroys every view at once and empties the caches (spelled so).
    static void OnApilicationQuit();

    // ---- The UI root: layers, battle canvases, effects on layers, UI raycasts ----
    // (defined in XUI_ManagerRoot.cpp)

    // Keeps the root and its bind, registers the views, starts the touch tracker and
    // makes the shared pointer record and result list of the UI raycasts.
    static void Init(XUIManagerBind* uiBind);
    // The per-frame tick (the touch tracker).
    static void Update();
    // The root's bind, or null before Init.
    static XUIManagerBind* GetUiBind();
    // The root's cameras, or null before Init.
    static engine::Camera* Camera3D();
    static engine::Camera* CameraBg();
    // The layer's parent rect (where its views hang) and its canvas; null when missing.
    static engine::RectTransform* GetCanvas(XUI_Layer layer);
    static engine::Canvas* GetCanvasByLayer(XUI_Layer layer);
    static void EnableSplashCanvas(bool b);
    // Sizes the safe-area layers (Main, View3D, ViewTop, Tips, Guide) by ratio and bottom
    // offset, and Loding at the full canvas size.
    static void SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY);
    static void SetDeltaInfo2(XUI_Layer layer, engine::Canvas* canvas, engine::Vector2 size, float safeHeightRadio,
                              float bottomGiveY);
    // The battle canvas of the layer, created under the root's MissionCanvas on first use
    // in a scene with the battle camera of that moment; Clear forgets them.
    static engine::Transform* GetMissionCanvas(XUI_MissionLayer layer);
    static void ShowMissionOvui(engine::Transform* t, XUI_MissionLayer layer);
    // Puts an effect on object layer 5 under the layer's parent rect.
    static void ShowEffect(Effect* effect, XUI_Layer layerName);
    // ShowEffect, then scales the effect to the size of the layer's canvas.
    static void ShowFullScreenEffect(Effect* effect, XUI_Layer layerName);
    // The UI hits at a screen position. The same list at every call: valid until the next.
    static std::vector<engine::RaycastResult>& GetRayCastResult(engine::Vector2 pos);
    // Destroys every child (at the frame's end) and detaches them at once.
    static void RemoveAllChild(engine::GameObject* instance);
    static void RemoveAllChild(engine::Transform* instance);
    // Destroys every child at once.
    static void RemoveAllChildImmediate(engine::Transform* instance);
    static void SetLayers(engine::GameObject* obj, int32_t layer);
    // Does nothing (spelled so).
    static void Destory();

    // The UI root's scene object, set by Init; the language switch refreshes the texts
    // under it and relogin destroys it.
    static engine::Ref<engine::GameObject> OvuiRoot;
    // The battle canvases made so far in this scene; Clear forgets them.
    static inline std::map<XUI_MissionLayer, engine::Ref<engine::Transform>> MissionCanvasList;

private:
    template <class T>
    static ShowCallback Typed(std::function<void(T*)> notify) {
        if (!notify) return nullptr;
        return [notify = std::move(notify)](XUI_Instance* v) {
            if (v) notify(static_cast<T*>(v));
        };
    }
    template <class T>
    static ShowCallback TypedOrNull(std::function<void(T*)> notify) {
        if (!notify) return nullptr;
        return [notify = std::move(notify)](XUI_Instance* v) { notify(static_cast<T*>(v)); };
    }

    static inline engine::Ref<XUIManagerBind> _uiBind;
    static inline std::unique_ptr<engine::PointerEventData> _pointerEventData;
    static inline std::unique_ptr<std::vector<engine::RaycastResult>> _raycastResult;
    // ---- end of the UI root ----
};
