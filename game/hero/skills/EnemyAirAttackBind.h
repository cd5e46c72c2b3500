#pragma once
// Carried by the air strike's aircraft model: the model removes itself once its animator
// (layer 0) reaches the state "Destroy" at the end of its fly-over.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemyAirAttackBind : public engine::Component {
    ENGINE_COMPONENT(EnemyAirAttackBind, engine::Component)
public:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Animator> _animator;
};
