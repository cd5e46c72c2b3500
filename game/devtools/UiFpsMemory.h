#pragma once
// The frame-rate and memory counter.
// A bare view until the developer tools build it: the mission HUD opens it through the
// view manager, and it shows nothing of its own.

#include "game/ui/framework/XUI_Instance.h"

class UiFpsMemory : public XUI_Instance {
    ENGINE_COMPONENT(UiFpsMemory, XUI_Instance)
};
