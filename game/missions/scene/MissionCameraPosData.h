#pragma once
// A camera look-at point: the camera looks High above the object's position.

#include "engine/core/Component.h"

class MissionCameraPosData : public engine::Component {
    ENGINE_COMPONENT(MissionCameraPosData, engine::Component)
public:
    float High = 1.8f;
};
