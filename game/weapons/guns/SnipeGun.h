#pragma once
// The scoped gun. By default it fires one aimed shot when the scope is let go, more
// accurate the longer the scope was up; with Continuity 1 it fires continuously once the
// trigger has been held for the row's sniper delay. For the local hero the scope opens
// the sight overlay, a blur and the scope sway.

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/weapons/guns/Gun.h"

enum class ESnipeAimType : int32_t { NoSight = -1, Normal = 0, Electric = 1, Continuity = 2, Bow = 3, Green = 4 };

class SnipeGun : public Gun {
    ENGINE_COMPONENT(SnipeGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // The shot's muzzle effect; empty for none.
        std::string FireMuzzle;
        // An ESnipeAimType value.
        int32_t SightType = 0;
        // 1: continuous fire; anything else: a shot on scope release.
        int32_t Continuity = 0;
    };

    // True while the scope is up.
    bool SniperInAiming = false;

    ESnipeAimType SnipeAimType() const { return static_cast<ESnipeAimType>(ParamsAs<Param>().SightType); }
    bool IsContinuity() const { return ParamsAs<Param>().Continuity == 1; }

    void OnPreDestroy() override;
    void TryGunShoot() override;
    void Shoot() override;
    void PressFireButtonImpl() override;
    void ReleaseFireButtonImpl() override;
    void StartAiming() override;
    void EndAiming() override;
    void OnSwitchOut() override;
    void OnStartReload(bool manual) override;
    void ResetStatus() override {}
    bool CanShowAimTaraget() override;
    bool CanShowFpsArm() override;
    // At the start of every shot, refused or not: the shot's muzzle effect.
    virtual void OnShoot();
    virtual void PlayMuzzle();

protected:
    // The muzzle effect at the shot's start, not bound to the gun.
    void PlayUnBindMuzzle(const std::string& path);
    void TryReleaseShoot();
    void ResetSniper();
    void OpenSight();
    void CloseSight();
    engine::Routine DelaySetInFire();

    bool _releasedFireButton = false;
    float _startAimingTime = 0;
};
