#pragma once
// The screen blur of the battle camera (the sniper sight opening): a radius the camera
// tweens down, drawn while enabled. Only the radius and the switch are here.

#include <cstdint>

#include "engine/core/Component.h"

class CameraBlur : public engine::Component {
    ENGINE_COMPONENT(CameraBlur, engine::Component)
public:
    float BlurRadius = 1;
    int32_t downSample = 2;
    int32_t iteration = 1;
};
