#pragma once
// A rigid-body ball thrown with an impulse. It bounces on the ground with a decaying
// upward push (unless CollisionBomb makes the ground set it off), explodes on contact
// with its targets' layers (the player's ball: enemy covers and monsters; any other:
// the hero and its covers) or, with CollisionBomb 0, at the end of LiveTime. Like the
// arrow it hurts only through the row's area damage, breaking chunks first.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/bullets/BaseBullet.h"

class PhysicsBallBullet : public BaseBullet {
    ENGINE_COMPONENT(PhysicsBallBullet, BaseBullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Impulse of the shot.
        float StartForce = 0;
        // Seconds to the explosion when CollisionBomb is 0.
        float LiveTime = 0;
        // First bounce impulse.
        float UpForce = 0;
        // 1: the ground also sets it off; 0: it bounces and explodes at the end of its life.
        int32_t CollisionBomb = 0;
    };

    engine::Rigidbody* RigidBody() const { return _rigidBody.Get(); }
    float UpForce() const { return _upForce; }

    void Init(IDamageSource* source) override;
    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    bool Bomb(const BulletHitInfo* hitInfo, Creature* creature) override;

    void OnContactEnter(const engine::ContactInfo& contact) override;
    void OnUpdate() override;
    void OnPreDestroy() override;

private:
    Param* BallParams() const;

    engine::Ref<engine::Rigidbody> _rigidBody;
    float _upForce = 0;
    float _shootTime = 0;
};
