// The UI root's side of XUI_Manager: the root, the layer lookups, effects on layers and
// UI raycasts.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/XUI_Manager.h"

engine::Ref<engine::GameObject> XUI_Manager::UguiRoot;
std::map<XUI_MissionLayer, engine::Ref<engine::Transform>> XUI_Manager::MissionCanvasList;

void XUI_Manager::Destory() { HOTFIX_STATIC(XUI_Manager, Destory); }

void XUI_Manager::SetDeltaSize2(engine::Vector2 size, float safeHeightRadio, float bottomGiveY) {
    HOTFIX_STATIC(XUI_Manager, SetDeltaSize2, size, safeHeightRadio, bottomGiveY);
    deltaSize_ = size;
    safeHeightRadio_ = safeHeightRadio;
    bottomGiveY_ = bottomGiveY;
}

void XUI_Manager::Init(XUIManagerBind* bind) {
    HOTFIX_STATIC(XUI_Manager, Init, bind);
    if (!bind) {
        Dbg::LogError("XUI_Manager.Init: no XUIManagerBind");
        return;
    }
    bind_ = bind;
    UguiRoot = bind->GetGameObject();
    XUI_List::RegisterUI();
}

XUIManagerBind* XUI_Manager::GetUiBind() {
    HOTFIX_STATIC(XUI_Manager, GetUiBind);
    return bind_.Get();
}

void XUI_Manager::Update() { HOTFIX_STATIC(XUI_Manager, Update); }

engine::RectTransform* XUI_Manager::GetCanvas(XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, GetCanvas, layer);
    XUIManagerBind* bind = GetUiBind();
    if (!bind) return nullptr;
    auto it = bind->CanvasParentList.find(layer);
    return it == bind->CanvasParentList.end() ? nullptr : it->second.Get();
}

engine::Canvas* XUI_Manager::GetCanvasByLayer(XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, GetCanvasByLayer, layer);
    XUIManagerBind* bind = GetUiBind();
    if (!bind) return nullptr;
    auto it = bind->CanvasList.find(layer);
    return it == bind->CanvasList.end() ? nullptr : it->second.Get();
}

namespace {

// Puts the effect's object under its layer's rect, else under the UI root, else keeps it
// across scene loads on its own (as the UI root is).
void PutOnLayer(engine::GameObject* go, XUI_Layer layer) {
    if (engine::RectTransform* rect = XUI_Manager::GetCanvas(layer)) {
        go->GetTransform()->SetParent(rect, false);
    } else if (engine::GameObject* root = XUI_Manager::UguiRoot.Get()) {
        go->GetTransform()->SetParent(root->GetTransform(), false);
    } else {
        engine::Scenes::KeepAcrossScenes(go);
    }
}

}  // namespace

void XUI_Manager::ShowEffect(Effect* effect, XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, ShowEffect, effect, layer);
    if (!engine::IsAlive(effect)) return;
    const auto value = static_cast<int32_t>(layer);
    if (value < static_cast<int32_t>(XUI_Layer::Bg) || value > static_cast<int32_t>(XUI_Layer::Loding)) {
        Dbg::LogError("ShowUIView 层级错误，使用了存在不存在的层：" + std::to_string(value));
        return;
    }
    engine::GameObject* go = effect->GetGameObject();
    GameObjectTools::SetLayer(go->GetTransform(), Layers::Ui);
    PutOnLayer(go, layer);
}

void XUI_Manager::ShowFullScreenEffect(Effect* effect, XUI_Layer layer) {
    HOTFIX_STATIC(XUI_Manager, ShowFullScreenEffect, effect, layer);
    ShowEffect(effect, layer);
    if (!engine::IsAlive(effect)) return;
    engine::GameObject* go = effect->GetGameObject();
    auto* scaler = go->GetComponentInParent<engine::CanvasScaler>(true);
    if (!scaler || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) return;
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(scaler->GetTransform());
    if (!canvasRect) return;
    const engine::Rect rect = canvasRect->GetRect();
    engine::Transform* t = go->GetTransform();
    const engine::Vector3 scale = t->LocalScale();
    t->SetLocalScale({scale.x * rect.width / scaler->referenceResolution.x,
                      scale.y * rect.height / scaler->referenceResolution.y, scale.z});
}

const std::vector<engine::RaycastResult>& XUI_Manager::GetRayCastResult(engine::Vector2 screenPosition) {
    HOTFIX_STATIC(XUI_Manager, GetRayCastResult, screenPosition);
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        rayCastResult_.clear();
        return rayCastResult_;
    }
    rayCastPointer_.position = screenPosition;
    events->RaycastAll(rayCastPointer_, rayCastResult_);
    return rayCastResult_;
}
