#pragma once
// The in-mission developer buttons.
// A bare view until the developer tools build it: the mission HUD opens it through the
// view manager, and it shows nothing of its own.

#include "game/ui/framework/XUI_Instance.h"

class UiMissionDebugBtns : public XUI_Instance {
    ENGINE_COMPONENT(UiMissionDebugBtns, XUI_Instance)
public:
    // Shows or hides the strip's background; nothing while the strip has none.
    static void ShowBg(bool) {}
};
