#pragma once
// The local hero's shotgun bullet: one shot of several hit-scan pellets, the first on the
// aim point and the others scattered around it; every pellet that reaches a creature hits
// it on its own (no area damage), and the bullet goes back to its pool within the shot.
//
//   row param: {"BulletCount":8,"DamageFac":0.3,"TargetRandomRadius":1.5}
//
// The battle log counts one shot, and at most one hit, per shot.

#include <cstdint>
#include <vector>

#include "game/weapons/bullets/BaseBullet.h"

class FpsBulletShotGun : public BaseBullet {
    ENGINE_COMPONENT(FpsBulletShotGun, BaseBullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Pellets per shot.
        int32_t BulletCount = 0;
        // Multiplies the shot's damage factor for every pellet.
        float DamageFac = 0;
        // Radius of the scatter around the aim point (units).
        float TargetRandomRadius = 0;
    };

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    // Applies the pellets' hits; called once at the end of the shot.
    virtual void DoShotGunHit(const std::vector<BulletHitInfo>& list);
    void DoHitCreature(const BulletHitInfo& info, Creature* creature);

    // The row's parameters as this class's (the defaults, and an error, for a row that
    // names another class).
    const Param& ShotGunParams();

protected:
    std::vector<BulletHitInfo> _hitList;
};
