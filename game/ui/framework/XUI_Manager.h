#pragma once
// The UI manager: opening and closing of views on their layers. Only its root and its
// no-op teardown exist so far; showing, closing, the layer canvases and the 3D UI camera
// come with the subsystems that need them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/framework/XUIManagerBind.h"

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

// How a view's instances are held: Single (one, cached and reused; closing
// deactivates it) or Multi (a new one per show; closing destroys it).
enum class XUI_LoadType : int32_t { Single = 0, Multi = 1 };

// The view registry: each view class with its template (below "ui/prefabsx/"), layer
// and load type. Views register from static initialisers next to their definitions.
class XUI_List {
public:
    struct Entry {
        const engine::TypeInfo* type = nullptr;
        std::string path;
        XUI_Layer layer = XUI_Layer::Main;
        XUI_LoadType loadType = XUI_LoadType::Single;
    };
    // A later registration of the same class replaces the earlier one.
    static void RegisterUI(const engine::TypeInfo& type, std::string_view path, XUI_Layer layer, XUI_LoadType loadType);
    static const Entry* Find(const engine::TypeInfo& type);
};

class XUI_Manager {
public:
    // Keeps the bind and its object as the UI root (the touch-drag tracker, pointer data
    // and the view registry come with the view layers). A null bind is logged.
    static void Init(XUIManagerBind* bind);
    // The bind given to Init, or none.
    static XUIManagerBind* Bind() { return bind_.Get(); }
    // Ticks the touch-drag tracker (none yet; the ticks are counted).
    static void Update();
    static inline int64_t UpdateCount = 0;
    // Destroys at once every view and cached view (spelled so).
    static void OnApilicationQuit();

    using ShowCallback = std::function<void(XUI_Instance*)>;
    // Opens a registered view: a Single view reuses its cached instance; otherwise the
    // template is instantiated in a later frame, the view component added, OnLoadFinish
    // run, the object put on its layer. Then notify runs, then OnShow. An unregistered
    // class is logged ("UI未注册，请在XUI_LIST.cs中注册:" + name) and nothing is shown; a
    // template that cannot be loaded is logged and nothing is shown. This overload's
    // notify then gets null (Show<T> calls it only with a view).
    static void Show(const engine::TypeInfo& type, ShowCallback notify);
    template <class T>
    static void Show(std::function<void(T*)> notify) {
        Show(T::StaticType(), [notify = std::move(notify)](XUI_Instance* v) {
            if (notify && v) notify(static_cast<T*>(v));
        });
    }
    // Opens a registered view like Show, but within the call: the view (after its OnShow),
    // or null when nothing can be shown.
    static XUI_Instance* ImmediatelyShow(const engine::TypeInfo& type);
    template <class T>
    static T* ImmediatelyShow() {
        return static_cast<T*>(ImmediatelyShow(T::StaticType()));
    }
    // A routine that opens the view like Show and ends when it has been delivered
    // (callback gets the view); it ends with null when nothing can be shown.
    static engine::Routine YieldShow(const engine::TypeInfo& type, ShowCallback callback);
    // Runs the view's OnClose; when it reports closed: the action, then the object is
    // destroyed (Multi) or deactivated (Single). A null view is ignored.
    static void Close(XUI_Instance* view, std::function<void()> action);
    // Closes (destroys) every view except those on the guide and loading layers and
    // empties the view caches.
    static void Clear();
    // The open views (shown and not yet closed), in show order.
    static std::vector<XUI_Instance*> OpenViews();
    // Reads a view template by resource path ("ui/prefabsx/..."); null when it cannot.
    // The default reads the open bundles and mounted folders (engine::Assets); the boot
    // room installs the resource database's loader.
    using TemplateLoader = std::function<engine::AssetPtr(const std::string& path)>;
    static void SetTemplateLoader(TemplateLoader loader);
    // Called by a view's destruction hook: forgets the instance and its cache entry.
    static void RemoveInstance(XUI_Instance* view);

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

    // After a language change: drops every view instance so that views are built again
    // with the new texts (there are none to drop until the view registry exists).
    static void OnLanguageChanged();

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
    static inline engine::Ref<XUIManagerBind> bind_;
    static inline engine::Ref<engine::Camera> camera3D_;
    static inline engine::Ref<engine::Camera> cameraBg_;
    static inline engine::Vector2 deltaSize_{};
    static inline float safeHeightRadio_ = 1.0f;
    static inline float bottomGiveY_ = 0.0f;
    static inline std::vector<engine::RaycastResult> rayCastResult_;
    static inline engine::PointerEventData rayCastPointer_;
};
