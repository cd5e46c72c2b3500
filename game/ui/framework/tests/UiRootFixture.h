#pragma once
// A UI root built in code as the launcher scene builds it: one object per screen layer
// that is both the layer's canvas and its parent rect, a MissionCanvas and an event
// system, with XUI_Manager initialised on it.

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_GraphicRaycaster.h"
#include "game/ui/framework/XUI_Manager.h"

inline constexpr std::array<XUI_Layer, 9> kAllLayers = {
    XUI_Layer::Bg,      XUI_Layer::Splash, XUI_Layer::SelfHurt, XUI_Layer::Main,   XUI_Layer::View3D,
    XUI_Layer::ViewTop, XUI_Layer::Tips,   XUI_Layer::Guide,    XUI_Layer::Loding,
};

inline XUIManagerBind* MakeUiRoot(engine::Vector2 size = {1920, 1080}) {
    engine::RectTransform* root = engine::RectTransform::Create("UIRoot");
    root->GetGameObject()->AddComponent<engine::Canvas>();
    root->GetGameObject()->AddComponent<engine::EventSystem>()->readInput = false;
    auto* bind = root->GetGameObject()->AddComponent<XUIManagerBind>();
    int order = 0;
    for (XUI_Layer layer : kAllLayers) {
        engine::RectTransform* rt = engine::RectTransform::Create(engine::EnumName(layer), root);
        rt->SetSizeDelta(size);
        auto* canvas = rt->GetGameObject()->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
        order += 10;
        rt->GetGameObject()->AddComponent<XUI_GraphicRaycaster>();
        *bind->CanvasParentList.at(layer) = rt;
        *bind->CanvasList.at(layer) = canvas;
    }
    bind->MissionCanvas = engine::GameObject::Create("MissionCanvas");
    bind->MissionCanvas.Get()->GetTransform()->SetParent(root, false);
    XUI_Manager::Init(bind);
    return bind;
}
