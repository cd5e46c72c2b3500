#pragma once
// One missile of the air strike, added at launch: it flies in a straight line from where
// it was put toward its target, speeding up from 22 units a second by 8 a second squared,
// and explodes for its hero once it has passed the target.
//
//   missile->AddComponent<EnemyAirAttackMissleBind>()->Init(hero, target, damage, radius, effect);

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Character;

class EnemyAirAttackMissleBind : public engine::Component {
    ENGINE_COMPONENT(EnemyAirAttackMissleBind, engine::Component)
public:
    // Starts the flight from the object's current position.
    void Init(Character* master, const engine::Vector3& target, int64_t atk, float radius,
              const std::string& bombEffect);
    // The hero's explosion at the missile's position (skill damage); the missile goes.
    void DoExplision();

    void OnUpdate() override;

    bool Inited() const { return _inited; }
    float RunningTime() const { return _runningTime; }

private:
    bool _inited = false;
    engine::Vector3 _target;
    int64_t _atk = 0;
    float _radius = 0;
    std::string _bombEffect;
    engine::Vector3 _currentPos;
    engine::Vector3 _startPos;
    engine::Vector3 _direction;
    float _velocity = 22;
    float _acceleration = 8;
    float _runningTime = 0;
    engine::Ref<Character> _master;
};
