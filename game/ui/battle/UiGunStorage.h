#pragma once
// The charge bar of a charging gun, as far as the guns use it: a view with a fill. Header
// only and recording (Progress, the last fill); the battle HUD draws it.

#include "engine/core/GameObject.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Instance.h"

class UiGunStorage : public XUI_Instance {
    ENGINE_COMPONENT(UiGunStorage, XUI_Instance)
public:
    // Fill of the bar, 0 to 1.
    void SetProgress(float progress) { Progress = progress; }
    // The bar's widget (shown and hidden through its canvas group), added on first use.
    XUI_GameObject* Widget() {
        if (XUI_GameObject* w = GetGameObject()->GetComponent<XUI_GameObject>()) return w;
        return GetGameObject()->AddComponent<XUI_GameObject>();
    }

    float Progress = 0;
};
