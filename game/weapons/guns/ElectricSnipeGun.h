#pragma once
// A scoped gun that charges in stages while the scope is up: the stage reached gives the
// shot its damage factor, muzzle effect and, when reached, a sound. Each shot consumes the
// charge, which is saved first so that a rule can give it back.

#include <cstdint>
#include <string>
#include <vector>

#include "game/weapons/guns/SnipeGun.h"

class ElectricSnipeGun : public SnipeGun {
    ENGINE_COMPONENT(ElectricSnipeGun, SnipeGun)
public:
    // Indexed by stage.
    class Param : public SnipeGun::Param {
        ENGINE_TYPE(Param, SnipeGun::Param)
    public:
        std::vector<float> DamageFactor;
        std::vector<std::string> Muzzle;
        // Seconds of charge at which each stage begins.
        std::vector<float> Time;
        std::vector<int32_t> SoundId;
    };

    void OnPreDestroy() override;
    void OnInit() override;
    float GetBulletDamageFactor() override;
    void OnUpdateFire() override;
    void OnShoot() override;
    void PlayMuzzle() override;
    // Restores the charge saved before the last shot.
    void SetToPrevRechargeState();

    int32_t RechargeIdx() const { return _rechargeIdx; }
    float AimingTime() const { return _aimingTime; }

private:
    void ResetRechargeState();

    float _maxRechargeTime = 0;
    float _aimingTime = 0;
    int32_t _rechargeIdx = 0;
    float _prevAimingTime = 0;
    int32_t _prevRechargeIdx = 0;
    float _bulletDamageFactor = 0;
    bool _reportedShortArrays = false;
};
