#pragma once
// The battle HUD's reload button.
// A bare view until its owner builds it: the mission HUD opens it through the view
// manager, and it shows nothing of its own.

#include "game/ui/framework/XUI_Instance.h"

class UiReloadBtn : public XUI_Instance {
    ENGINE_COMPONENT(UiReloadBtn, XUI_Instance)
};
