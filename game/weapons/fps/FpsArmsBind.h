#pragma once
// The attachment points of a first-person arms model: where the gun and the left-hand
// second gun go, and the arms' animation controller (states "Fire" and "FireL").

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FpsArmsBind : public engine::Component {
    ENGINE_COMPONENT(FpsArmsBind, engine::Component)
public:
    engine::Ref<engine::Transform> GunSlot;
    engine::Ref<engine::Transform> GunSlot2;
    engine::Ref<engine::Animator> Animator;
};
