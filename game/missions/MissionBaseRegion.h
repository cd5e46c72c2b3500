#pragma once
// One stand position of a mission wave's region group: its object's position, and how
// far above the ground a unit stands there. The missions subsystem authors them.

#include "engine/core/Component.h"

class MissionBaseRegion : public engine::Component {
    ENGINE_COMPONENT(MissionBaseRegion, engine::Component)
public:
    float Height = 0;
};
