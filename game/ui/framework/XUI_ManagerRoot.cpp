// The UI root half of XUI_Manager: the layers of the root, the battle canvases, effects
// placed on layers, UI raycasts and a few hierarchy helpers.

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/CameraMain.h"
#include "game/presentation/Effect.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"

engine::Ref<engine::GameObject> XUI_Manager::OvuiRoot;

// A null or destroyed bind is logged and leaves the earlier root, registrations and tracker as
// they were. A repeated Init with a live bind builds a new result list, so a reference taken from
// GetRayCastResult before it is no longer valid.
void XUI_Manager::Init(XUIManagerBind* uiBind) {
    HOTFIX_STATIC(XUI_Manager, Init, uiBind);
    if (!engine::IsAlive(uiBind)) {
        Dbg::LogError("XUI_Manager.Init: no XUIManagerBind");
        return;
    }
    OvuiRoot = uiBind->GetGameObject();
    _uiBind = uiBind;
    XUI_List::RegisterUI();
    XUI_TouchDragMgr::Init();
    _pointerEventData = std::make_unique<engine::PointerEventData>();
    _raycastResult = std::make_unique<std::vector<engine::RaycastResult>>();
}

void XUI_Manager::Update() {
    HOTFIX_STATIC(XUI_Manager, Update);
    XUI_TouchDragMgr::Update();
}

// Get also answers null once the bind has been destroyed, as it does for the cached battle
// canvases below. The accessors that follow therefore test the pointer at each call instead of
// relying on Init having run.
XUIManagerBind* XUI_Manager::GetUiBind() {
    HOTFIX_STATIC(XUI_Manager, GetUiBind);
    return _uiBind.Get();
}

engine::Camera* XUI_Manager::Camera3D() {
    HOTFIX_STATIC(XUI_Manager, Camera3D);
    XUIManagerBind* bind = _uiBind.Get();
    return bind ? bind->Camera3D.Get() : nullptr;
}

engine::Camera* XUI_Manager::CameraBg() {
    HOTFIX_STATIC(XUI_Manager, CameraBg);
    XUIManagerBind* bind = _uiBind.Get();
    return bind ? bind->CameraBg.Get() : nullptr;
}

// Code that hangs objects under a layer or switches it on and off uses this rect. Code that
// measures or resizes the layer goes through GetCanvasByLayer instead.
engine::RectTransform* XUI_Manager::GetCanvas(XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, GetCanvas, layer);
    XUIManagerBind* bind = _uiBind.Get();
    return bind ? bind->GetParent(layer) : nullptr;
}

engine::Canvas* XUI_Manager::GetCanvasByLayer(XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, GetCanvasByLayer, layer);
    XUIManagerBind* bind = _uiBind.Get();
    return bind ? bind->GetCanvas(layer) : nullptr;
}

// Switches the object of the layer's parent rect, not the Canvas component. Without a root or a
// Splash rect the call does nothing.
void XUI_Manager::EnableSplashCanvas(bool b) {
    HOTFIX_STATIC(XUI_Manager, EnableSplashCanvas, b);
    if (engine::RectTransform* splash = GetCanvas(XUI_Layer::Splash))
        GameObjectTools::SetActiveSafe(splash->GetGameObject(), b);
}

void XUI_Manager::SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY) {
    HOTFIX_STATIC(XUI_Manager, SetDeltaSize2, size, safeHeightRadio, bottomGiveY);
    for (XUI_Layer layer : {XUI_Layer::Main, XUI_Layer::View3D, XUI_Layer::ViewTop, XUI_Layer::Tips, XUI_Layer::Guide})
        SetDeltaInfo2(layer, GetCanvasByLayer(layer), size, safeHeightRadio, bottomGiveY);
    // Ratio 1 and offset 0 make the height equal size.y and the vertical position 0.
    SetDeltaInfo2(XUI_Layer::Loding, GetCanvasByLayer(XUI_Layer::Loding), size, 1.0f, 0.0f);
}

// Cuts the height by the ratio and then by the bottom offset, and moves the rect so that, with
// centred anchors and pivot, exactly bottomGiveY stays free below it. For size 1000 x 2000, ratio
// 0.9 and offset 100, the height is 1700 and y is -150 + 100 = -50: the rect runs from -900 to 800
// in a space of -1000 to 1000, leaving 100 below and 200 above.
void XUI_Manager::SetDeltaInfo2(XUI_Layer layer, engine::Canvas* canvas, engine::Vector2 size, float safeHeightRadio,
                                float bottomGiveY) {
    HOTFIX_STATIC(XUI_Manager, SetDeltaInfo2, layer, canvas, size, safeHeightRadio, bottomGiveY);
    if (!engine::IsAlive(canvas)) return;
    auto* rt = canvas->GetTransform()->As<engine::RectTransform>();
    if (!rt) return;
    const float height = size.y * safeHeightRadio - bottomGiveY;
    rt->SetSizeDelta({size.x, height});
    rt->SetAnchoredPosition({0.0f, (size.y - height) * -0.5f + bottomGiveY});
}

// The result is not null even without a root: the canvas is then logged, left without a parent and
// cached all the same. A cached canvas is returned as it is, so it keeps the camera it was given
// when it was made.
engine::Transform* XUI_Manager::GetMissionCanvas(XUI_MissionLayer layer) {
    HOTFIX_STATIC(XUI_Manager, GetMissionCanvas, layer);
    if (auto it = MissionCanvasList.find(layer); it != MissionCanvasList.end()) {
        if (engine::Transform* t = it->second.Get()) return t;
        MissionCanvasList.erase(it);  // destroyed with its scene: make a new one
    }
    XUIManagerBind* bind = _uiBind.Get();
    engine::GameObject* parent = bind ? bind->MissionCanvas.Get() : nullptr;
    engine::GameObject* go = engine::GameObject::Create(std::string(engine::EnumName(layer)));
    if (parent) {
        go->GetTransform()->SetParent(parent->GetTransform(), false);
    } else {
        Dbg::LogError("XUI_Manager.GetMissionCanvas: the UI root has no MissionCanvas");
    }
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // One flag picks both the object layer and the camera, so the two stay paired. Camera2Hud uses
    // Camera2UI with the FPS camera, and every other layer uses Default with the main camera.
    const bool fps = layer == XUI_MissionLayer::Camera2Hud;
    go->SetLayer(fps ? Layers::Camera2UI : Layers::Default);
    canvas->worldCamera = fps ? CameraMain::GetFpsCamera() : CameraMain::MainCamera();
    MissionCanvasList[layer] = go->GetTransform();
    return go->GetTransform();
}

// The liveness test comes first because GetMissionCanvas may create a canvas, which a dead
// transform should not cause.
void XUI_Manager::ShowMissionOvui(engine::Transform* t, XUI_MissionLayer layer) {
    HOTFIX_STATIC(XUI_Manager, ShowMissionOvui, t, layer);
    if (!engine::IsAlive(t)) return;
    t->SetParent(GetMissionCanvas(layer), false);
}

// The layer is checked before the effect, so a layer without a parent rect is logged even when the
// effect is already gone. Before Init this is the outcome for every layer.
void XUI_Manager::ShowEffect(Effect* effect, XUI_Layer layerName) {
    HOTFIX_STATIC(XUI_Manager, ShowEffect, effect, layerName);
    engine::RectTransform* parent = GetCanvas(layerName);
    if (!parent) {
        Dbg::LogError("ShowUIView 层级错误，使用了存在不存在的层：" + std::string(engine::EnumName(layerName)));
        return;
    }
    if (!engine::IsAlive(effect)) return;
    engine::Transform* t = effect->GetTransform();
    GameObjectTools::SetLayer(t, Layers::Ui);
    t->SetParent(parent, false);
}

// ShowEffect does not report whether it placed the effect, so the effect and the canvas are tested
// again here. A canvas rect of 1920 x 1080 gives a scale of (1920, 1080, 1), which fits an effect
// built one unit wide and high.
void XUI_Manager::ShowFullScreenEffect(Effect* effect, XUI_Layer layerName) {
    HOTFIX_STATIC(XUI_Manager, ShowFullScreenEffect, effect, layerName);
    ShowEffect(effect, layerName);
    engine::Canvas* canvas = GetCanvasByLayer(layerName);
    if (!engine::IsAlive(effect) || !canvas) return;
    auto* rt = canvas->GetTransform()->As<engine::RectTransform>();
    if (!rt) return;
    const engine::Rect rect = rt->GetRect();
    effect->GetTransform()->SetLocalScale({rect.width, rect.height, 1.0f});
}

std::vector<engine::RaycastResult>& XUI_Manager::GetRayCastResult(engine::Vector2 pos) {
    HOTFIX_STATIC(XUI_Manager, GetRayCastResult, pos);
    // Before Init the record and list are made here, so callers always get a list.
    if (!_raycastResult) _raycastResult = std::make_unique<std::vector<engine::RaycastResult>>();
    if (!_pointerEventData) _pointerEventData = std::make_unique<engine::PointerEventData>();
    // Emptied before the event system is asked, so without a current event system the caller gets
    // no hits instead of those of the previous call.
    _raycastResult->clear();
    _pointerEventData->position = pos;
    if (engine::EventSystem* events = engine::EventSystem::Current())
        events->RaycastAll(*_pointerEventData, *_raycastResult);
    return *_raycastResult;
}

void XUI_Manager::RemoveAllChild(engine::GameObject* instance) {
    HOTFIX_STATIC(XUI_Manager, RemoveAllChild, instance);
    if (!engine::IsAlive(instance)) return;
    RemoveAllChild(instance->GetTransform());
}

// Destroy takes effect later, so the child count holds still and counting upwards reaches every
// child. Detaching afterwards brings the count to zero within this call, and new children can be
// added in the same frame without mixing with the dying ones.
void XUI_Manager::RemoveAllChild(engine::Transform* instance) {
    HOTFIX_STATIC(XUI_Manager, RemoveAllChild, instance);
    if (!engine::IsAlive(instance)) return;
    for (int i = 0; i < instance->ChildCount(); ++i) engine::Object::Destroy(instance->GetChild(i)->GetGameObject());
    instance->DetachChildren();
}

void XUI_Manager::RemoveAllChildImmediate(engine::Transform* instance) {
    HOTFIX_STATIC(XUI_Manager, RemoveAllChildImmediate, instance);
    if (!engine::IsAlive(instance)) return;
    // Each destruction shortens the child list, so the loop takes the last child until none is
    // left instead of walking an index upwards, which would skip children.
    while (instance->ChildCount() > 0) {
        engine::Transform* child = instance->GetChild(instance->ChildCount() - 1);
        engine::Object::DestroyNow(child->GetGameObject());
        // A child that survived its destruction is let go rather than looped over again.
        if (engine::IsAlive(child) && child->Parent() == instance) child->SetParent(nullptr);
    }
    instance->DetachChildren();
}

// Sets the object first and then calls itself for each child, so the whole hierarchy below obj
// ends on the same layer, whatever layers its parts had.
void XUI_Manager::SetLayers(engine::GameObject* obj, int32_t layer) {
    HOTFIX_STATIC(XUI_Manager, SetLayers, obj, layer);
    if (!engine::IsAlive(obj)) return;
    obj->SetLayer(layer);
    engine::Transform* t = obj->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) SetLayers(t->GetChild(i)->GetGameObject(), layer);
}

void XUI_Manager::Destory() { HOTFIX_STATIC(XUI_Manager, Destory); }
