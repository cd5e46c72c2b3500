#pragma once
// The hero's arrow: sticks in what it hits (following a creature at its world offset,
// staying put on the ground or a wall, or where its flight time ran out) and explodes
// WaitTime seconds after it stopped. The hit itself deals no damage and the explosion
// names no creature, so the arrow hurts only through the row's area damage (bombRange
// above 0.5); destructible chunks in that range are broken first.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/weapons/bullets/Bullet.h"

class ExplosionArrow : public Bullet {
    ENGINE_COMPONENT(ExplosionArrow, Bullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Seconds from sticking to the explosion.
        float WaitTime = 0;
    };

    bool Stopped() const { return _bStop; }
    float StopTime() const { return _stoptime; }
    engine::Transform* Father() const { return _father.Get(); }

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    void UpdateMoveTween() override;
    // Sticks (once): the hit pipeline calls it on a hit, on an obstacle and at the end of
    // the flight.
    void DoBulletBomb(const BulletHitInfo* hitInfo, Creature* creature, bool bDestroy) override;
    bool Bomb(const BulletHitInfo* hitInfo, Creature* creature) override;

    void OnUpdate() override;
    void OnPreDestroy() override;

private:
    bool _bStop = false;
    float _stoptime = 0;
    engine::Ref<engine::Transform> _father;
    engine::Vector3 _localPos;
};
