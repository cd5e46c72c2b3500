#pragma once
// The projector shadow of a mission scene, as far as the mission sets it up: the
// component of the shadow templates, told the main light's node. Header only until the
// projector shadow is built.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ProjectorShadow : public engine::Component {
    ENGINE_COMPONENT(ProjectorShadow, engine::Component)
public:
    void Init(engine::Transform* mainLight) { MainLight = mainLight; }
    engine::Ref<engine::Transform> MainLight;
};
