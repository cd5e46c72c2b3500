#pragma once
// Makes non-perfect shooters miss: deviates a shot direction by a side and a vertical
// offset whose size depends on whether the shot hits (HitRate) and on aiming.

#include "engine/math/Vector3.h"

class Creature;
class Gun;

class GunHitRateMgr {
public:
    explicit GunHitRateMgr(Gun* gun) : _gun(gun) {}

    void SetHitRate(float hitRate) { HitRate = hitRate; }
    // toward: from the muzzle to the aim point (usually not normalised); aimTarget: the
    // creature shot at, or null when the active hero is.
    engine::Vector3 GetShootToward(const engine::Vector3& toward, Creature* aimTarget);

    float HitRate = 1;

private:
    Gun* _gun;
};
