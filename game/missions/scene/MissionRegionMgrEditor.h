#pragma once
// The region tool's display switch and selection state, stored with the scene; the game
// gives it no behaviour.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class MissionRegionMgrEditor : public engine::Component {
    ENGINE_COMPONENT(MissionRegionMgrEditor, engine::Component)
public:
    bool showRegion = false;
    engine::Ref<MissionRegionMgrEditor> _target;
    engine::Vector2 lastMouseDownPosition;
    engine::Ref<engine::GameObject> _selected;
    float _selctedDis = 0;
    bool leftButtonDown = false;
};
