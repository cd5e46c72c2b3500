/*
 * Init stores the flight's start and direction, and OnUpdate then computes the position from the
 * elapsed time until the target is passed and DoExplision ends the flight. Updates before Init do
 * nothing.
 */
#include "game/hero/skills/EnemyAirAttackMissleBind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/hero/Character.h"

ENGINE_REGISTER_COMPONENT(EnemyAirAttackMissleBind) {}

void EnemyAirAttackMissleBind::Init(Character* master, const engine::Vector3& target, int64_t atk, float radius,
                                    const std::string& bombEffect) {
    HOTFIX(EnemyAirAttackMissleBind, Init, master, target, atk, radius, bombEffect);
    _radius = radius;
    _atk = atk;
    _target = target;
    _bombEffect = bombEffect;
    _master = master;
    _startPos = GetTransform()->Position();
    _direction = (_target - _startPos).Normalized();
    _runningTime = 0;
    _inited = true;
}

void EnemyAirAttackMissleBind::OnUpdate() {
    HOTFIX(EnemyAirAttackMissleBind, OnUpdate);
    if (!_inited) return;
    const float t = _runningTime;
    // Distance from the start, not a step per frame: 22 + 4 = 26 units at t = 1 and 44 + 16 = 60
    // at t = 2. The first update has t = 0 and stays at the start.
    _currentPos = _startPos + _direction * (_velocity * t + _acceleration * 0.5f * t * t);
    _runningTime += engine::Time::DeltaTime();
    engine::Transform* transform = GetTransform();
    transform->SetPosition(_currentPos);
    transform->LookAt(_target);
    // Past the target: the way left points back against the flight.
    if (engine::Vector3::Angle(_direction, (_target - _currentPos).Normalized()) > 90.0f) DoExplision();
}

void EnemyAirAttackMissleBind::DoExplision() {
    HOTFIX(EnemyAirAttackMissleBind, DoExplision);
    // Cleared first, so a further update before the object is gone cannot explode it twice.
    _inited = false;
    // If the hero is gone, the missile vanishes without damage.
    if (Character* master = _master.Get())
        master->DoExplosionDamage(GetTransform()->Position(), _radius, _bombEffect, _atk, EDamageType::CharacterSkill,
                                  nullptr);
    engine::Object::Destroy(GetGameObject());
}
