#pragma once
// One box-throw pair: where a thrown box appears and the point it is thrown towards.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BoxThrowData : public engine::Component {
    ENGINE_COMPONENT(BoxThrowData, engine::Component)
public:
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> directionPoint;
};
