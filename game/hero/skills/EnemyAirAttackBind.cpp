/*
 * Finds the animator once at creation and polls its state on every update; the whole game object
 * is destroyed, not just this component, and without an animator nothing happens.
 */
#include "game/hero/skills/EnemyAirAttackBind.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(EnemyAirAttackBind) {}

void EnemyAirAttackBind::OnCreate() {
    HOTFIX(EnemyAirAttackBind, OnCreate);
    _animator = GetGameObject()->GetComponent<engine::Animator>();
}

void EnemyAirAttackBind::OnUpdate() {
    HOTFIX(EnemyAirAttackBind, OnUpdate);
    engine::Animator* animator = _animator.Get();
    if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Destroy"))
        engine::Object::Destroy(GetGameObject());
}
