#pragma once
// Where a gun's muzzle is, where a shot goes from there, and the muzzle flash.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include "game/presentation/EffectFactory.h"
class Gun;

class GunMuzzleMgr {
public:
    explicit GunMuzzleMgr(Gun* gun) : _gun(gun) {}

    // The muzzle point (the gun itself without a GunSlotBind) and the flash of the row.
    void Init();
    engine::Transform* MuzzleTrans();
    engine::Vector3 MuzzlePos();
    // From the muzzle toward the aim point, not normalised (the muzzle's forward, unit
    // length, for a monster without an enemy).
    engine::Vector3 ShootToward();
    // The gun's own forward with useMainGunToward, else ShootToward.
    engine::Vector3 SetShootToward();
    void PlayMuzzle();
    void Reset();
    void OnRelease() {}
    Effect* MuzzleFlash() { return _muzzleFlash.Get(); }

    bool useMainGunToward = false;

private:
    void DropFlash();

    Gun* _gun;
    engine::Ref<engine::Transform> _muzzle;
    engine::Ref<Effect> _muzzleFlash;
};
