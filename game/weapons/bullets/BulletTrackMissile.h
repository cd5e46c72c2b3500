#pragma once
// The homing missile: follows the live enemy nearest to the aiming direction (the near
// camera's for the player's hero, else its master's), speeds up with its flight time and
// explodes near the point it flies at or at its end time. It makes no hit tests on the
// way: it hurts only through its explosion (the row's bombRange).

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/weapons/bullets/Bullet.h"

class BulletTrackMissile : public Bullet {
    ENGINE_COMPONENT(BulletTrackMissile, Bullet)
public:
    // The point flown at (zero when not shot) and the enemy followed.
    const engine::Vector3& TargetEnemyPos() const { return _targetEnemyPos; }
    Creature* TargetEnemy() const { return _targetEnemy.Get(); }

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    void UpdateMoveTween() override;
    // Keeps the followed enemy, or picks a new one when it is gone, pooled or dying.
    void UpdateTaraget();

    void OnUpdate() override;
    void OnPreDestroy() override;

private:
    engine::Vector3 _targetEnemyPos;
    engine::Ref<Creature> _targetEnemy;
};
