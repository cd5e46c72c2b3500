/*
 * Sets a fixed screen size, then builds a canvas with two square buttons, adding an event system
 * only if none is current, so that touches given in screen pixels meet known targets.
 */
#include "game/combat/testing/BattleTouchCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr engine::Vector2 ScreenCenter{960.0f, 540.0f};

engine::GameObject* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 at) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->SetSizeDelta({BattleTouchCanvas::ButtonSize, BattleTouchCanvas::ButtonSize});
    // Positions come in as pixels from the bottom-left corner, while the anchored position counts
    // from the screen centre: (1600, 700) becomes (640, 160), and (1600, 400) becomes (640, -140).
    // ScreenCenter must stay half of the resolution set in the constructor.
    rt->SetAnchoredPosition(at - ScreenCenter);
    rt->GetGameObject()->AddComponent<engine::Image>();
    rt->GetGameObject()->AddComponent<engine::Button>();
    return rt->GetGameObject();
}

}  // namespace

BattleTouchCanvas::BattleTouchCanvas() {
    engine::Platform::Display().SetResolution(1920, 1080, false);
    engine::RectTransform* root = engine::RectTransform::Create("BattleUi");
    canvas = root->GetGameObject();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    if (!engine::EventSystem::Current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    eagleEyeBtn = MakeButton("EagleEyeBtn", root, EagleEyeBtnAt);
    otherBtn = MakeButton("ReloadBtn", root, OtherBtnAt);
}
