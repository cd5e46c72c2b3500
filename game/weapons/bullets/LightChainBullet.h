#pragma once
// A hit-scan bullet whose creature hits may chain: with ChainProb, beams of the chain
// bullet (a LineRendererBullet row) leap from the hit creature's centre to at most
// EnemyCount other enemies within SearchRadius, at the hero's current gun factor.
//
//   row param: {"ChainProb":0.3,"EnemyCount":2,"ChainBulletId":400,"SearchRadius":5}

#include <cstdint>

#include "game/weapons/bullets/FpsBullet.h"

class IHuman;

class LightChainBullet : public FpsBullet {
    ENGINE_COMPONENT(LightChainBullet, FpsBullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Chance in [0, 1] that a creature hit chains.
        float ChainProb = 0;
        // Most chained targets (one is chained whenever a target exists).
        int32_t EnemyCount = 0;
        // Bullet id of the chain beams.
        int32_t ChainBulletId = 0;
        // Radius around the hit creature (units).
        float SearchRadius = 0;
    };

    void AfterBulletHitCreature(Creature* creature, const engine::Vector3& point) override;
    void DoChain(IHuman* human, Creature* hitCreature);
    void ShootBullet(IHuman* human, engine::Transform* start, Creature* target);

private:
    const Param* ChainParams() const { return dynamic_cast<const Param*>(Params); }
};
