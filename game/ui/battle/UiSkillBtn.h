#pragma once
// The battle HUD's skill button.
// A bare view until its owner builds it: the mission HUD opens it through the view
// manager, and it shows nothing of its own.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_Instance.h"

class UiSkillBtn : public XUI_Instance {
    ENGINE_COMPONENT(UiSkillBtn, XUI_Instance)

    // World position of the skill icon (the view's own position until the button is built).
    engine::Vector3 GetIconPos() { return GetGameObject()->GetTransform()->Position(); }
};
