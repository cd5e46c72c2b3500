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
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

class Effect;
class XUIManagerBind;
class XUI_Instance;

// The UI layers, bottom to top.
enum class XUI_Layer : int32_t {
    Bg = 0,
    Splash = 1,
    SelfHurt = 2,
    Main = 3,
    View3D = 4,
    ViewTop = 5,
    Tips = 6,
    Guide = 7,
    Loding = 8,
};

// The layer's name ("Tips"); "" for a value that is no layer.
const char* XUI_LayerName(XUI_Layer layer);

// The world-space battle canvases.
enum class XUI_MissionLayer : int32_t { Name = 1, Hud = 2, HurtNum = 3, Camera2Hud = 4 };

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
    // views are ignored.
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

    // ---- UI root, layers and battle canvases ----

    // Keeps the bind and its object as the UI root and registers every view.
    static void Init(XUIManagerBind* bind);
    // The root's bind, or null before Init.
    static XUIManagerBind* GetUiBind();
    // Ticks the touch-drag tracker.
    static void Update();
    // The layer's parent rect (views go under it) and its canvas; null without a root.
    static engine::RectTransform* GetCanvas(XUI_Layer layer);
    static engine::Canvas* GetCanvasByLayer(XUI_Layer layer);
    // The battle canvases made so far in this scene.
    static std::map<XUI_MissionLayer, engine::Ref<engine::Transform>> MissionCanvasList;

    // Puts an effect's object on the UI render layer under the root of the view layer
    // (the UI root until the layer canvases exist); a value that is no layer logs
    // "ShowUIView 层级错误，使用了存在不存在的层：" with it and changes nothing.
    static void ShowEffect(Effect* effect, XUI_Layer layer);
    // ShowEffect, then stretches the effect over its layer canvas: its local scale is
    // multiplied by the canvas rectangle's size over the canvas scaler's reference
    // resolution (unchanged without a canvas scaler above it).
    static void ShowFullScreenEffect(Effect* effect, XUI_Layer layer);

    // The UI hits at a screen position, topmost first, as the current event system finds
    // them; empty without one. The same list is reused by every call: valid until the next.
    static const std::vector<engine::RaycastResult>& GetRayCastResult(engine::Vector2 screenPosition);

    // The root scene object of the UI, or none; relogin destroys it.
    static engine::Ref<engine::GameObject> UguiRoot;

    // Does nothing (spelled so).
    static void Destory();

    // The camera of the UI's 3D layer, from the loaded UI binding; none before it.
    static engine::Camera* Camera3D() { return camera3D_.Get(); }
    // Until the UI binding exists, the launcher (or a test) names the camera here.
    static void SetCamera3D(engine::Camera* camera) { camera3D_ = camera; }
    // The UI background camera, likewise named by the launcher or a test; none before.
    static engine::Camera* CameraBg() { return cameraBg_.Get(); }
    static void SetCameraBg(engine::Camera* camera) { cameraBg_ = camera; }

    // The reference canvas size, the share of the screen height above the bottom
    // safe-area inset (1 for none) and a bottom offset in canvas units (0 for none),
    // for the canvases of the UI layers. Until the layer canvases exist only the last
    // values are kept (DeltaSize, SafeHeightRadio, BottomGiveY).
    static void SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY);
    static engine::Vector2 DeltaSize() { return deltaSize_; }
    static float SafeHeightRadio() { return safeHeightRadio_; }
    static float BottomGiveY() { return bottomGiveY_; }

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

    static inline engine::Ref<XUIManagerBind> bind_;
    static inline engine::Ref<engine::Camera> camera3D_;
    static inline engine::Ref<engine::Camera> cameraBg_;
    static inline engine::Vector2 deltaSize_{};
    static inline float safeHeightRadio_ = 1.0f;
    static inline float bottomGiveY_ = 0.0f;
    static inline std::vector<engine::RaycastResult> rayCastResult_;
    static inline engine::PointerEventData rayCastPointer_;
};
