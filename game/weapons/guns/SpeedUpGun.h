#pragma once
// A gun that fires faster and harder with every shot of one trigger hold.

#include <cstdint>

#include "game/weapons/guns/Gun.h"

class SpeedUpGun : public Gun {
    ENGINE_COMPONENT(SpeedUpGun, Gun)
public:
    class Param : public Gun::Param {
        ENGINE_TYPE(Param, Gun::Param)
    public:
        // Fraction by which the interval shrinks after each shot.
        float SpeedUp = 0;
        // Damage factor added per shot fired, and its cap.
        float DamageUp = 0;
        float DamageMax = 1;
    };

    float GetBulletDamageFactor() override;
    void PressFireBtnOnce() override;
    void ResetStatus() override;
    void OnUpdateFire() override;

    // The current interval between shots.
    float CurFireRate() const { return _fireRate; }
    int32_t ShootCount() const { return _shootCount; }

private:
    // Its own loop's stamp and interval (they hide the base gun's, which keep their meaning
    // for the base fire loop).
    float _timeLastShoot = 0;
    float _fireRate = 0;
    int32_t _shootCount = 0;
};
