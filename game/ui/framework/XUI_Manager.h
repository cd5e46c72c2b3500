#pragma once
// The UI manager: opening and closing of views on their layers. Only its root and its
// no-op teardown exist so far; showing, closing, the layer canvases and the 3D UI camera
// come with the subsystems that need them.

#include <cstdint>
#include <functional>
#include <map>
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
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUIManagerBind.h"

class Effect;
class XUIManagerBind;
class XUI_Instance;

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
    // Registers the game's views (the views register themselves for now).
    static void RegisterUI();
    static const Entry* Find(const engine::TypeInfo& type);
};

class XUI_Manager {
public:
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

    // After a language change: drops every view instance so that views are built again
    // with the new texts (there are none to drop until the view registry exists).
    static void OnLanguageChanged();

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

private:
    static inline engine::Ref<XUIManagerBind> _uiBind;
    static inline std::map<XUI_MissionLayer, engine::Ref<engine::Transform>> MissionCanvasList;
    static inline std::unique_ptr<engine::PointerEventData> _pointerEventData;
    static inline std::unique_ptr<std::vector<engine::RaycastResult>> _raycastResult;
    // ---- end of the UI root ----
};
