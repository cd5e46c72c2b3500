#pragma once
// One point of a wave's region group; its position is the object's position. Enemies
// standing at it take Height above the ground.

#include "engine/core/Component.h"

class MissionBaseRegion : public engine::Component {
    ENGINE_COMPONENT(MissionBaseRegion, engine::Component)
public:
    float Height = 0;
};
