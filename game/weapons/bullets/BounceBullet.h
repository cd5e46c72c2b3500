#pragma once
// A bullet that, after hitting an enemy, shoots itself again at the nearest other enemy
// within Radius of the hit point, up to BounceCount hits in one flight: hit 1 carries the
// first factor f and hit j (j >= 2) f * DamageFacPerBounce^(j - 2). Son units are never
// chosen; a hit on an obstacle alone does not bounce. Its hits set off no hit hooks.

#include <cstdint>

#include "game/weapons/bullets/Bullet.h"

class BounceBullet : public Bullet {
    ENGINE_COMPONENT(BounceBullet, Bullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Most hits in one flight.
        int32_t BounceCount = 0;
        // Search radius for the next target.
        float Radius = 0;
        // Factor applied per bounce after the first.
        float DamageFacPerBounce = 0;
    };

    int32_t CurrBounce() const { return _currBounce; }

    void ReInit(IDamageSource* source) override;
    bool DoBounce(const BulletHitInfo* hitInfo, Creature* creature) override;
    void OnGetDamageParam(DamageParam* param) override;
    EDamageType GetDamageType() override;

private:
    int32_t _currBounce = 0;
    float _firstDamageFactor = 0;
};
