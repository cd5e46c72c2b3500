/*
 * Runs its own fire loop, whose interval shrinks and whose shot count grows during a hold. The
 * next press restarts both, while ResetStatus clears the count alone. From a rate of 0.2 with
 * SpeedUp 0.1 the interval goes 0.2, 0.18, 0.162.
 */
#include "game/weapons/guns/SpeedUpGun.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(SpeedUpGun) { r.Nested<SpeedUpGun::Param>(); }
ENGINE_REGISTER(SpeedUpGun::Param) {
    r.Field("SpeedUp", &SpeedUpGun::Param::SpeedUp);
    r.Field("DamageUp", &SpeedUpGun::Param::DamageUp);
    r.Field("DamageMax", &SpeedUpGun::Param::DamageMax);
}

void SpeedUpGun::PressFireBtnOnce() {
    HOTFIX(SpeedUpGun, PressFireBtnOnce);
    Gun::PressFireBtnOnce();
    // _timeLastShoot is left alone, so quick presses still wait out the full interval.
    _fireRate = FireRate();
    _shootCount = 0;
}

void SpeedUpGun::OnUpdateFire() {
    HOTFIX(SpeedUpGun, OnUpdateFire);
    const float now = engine::Time::GameTime();
    if (!InFire() || now - _timeLastShoot < _fireRate) return;
    TryGunShoot();
    _timeLastShoot = now;
    ++_shootCount;
    // No lower bound: a long hold fires once a frame.
    _fireRate *= 1.0f - ParamsAs<Param>().SpeedUp;
}

float SpeedUpGun::GetBulletDamageFactor() {
    HOTFIX(SpeedUpGun, GetBulletDamageFactor);
    const Param& p = ParamsAs<Param>();
    // DamageUp 0.1 and DamageMax 0.25 add 0.1, 0.2, then 0.25 for counts 1, 2 and 3. The inner max
    // keeps the upper bound from falling below the lower, as std::clamp requires.
    return std::clamp(p.DamageUp * static_cast<float>(_shootCount), 0.0f, std::max(0.0f, p.DamageMax)) +
           Gun::GetBulletDamageFactor();
}

void SpeedUpGun::ResetStatus() {
    HOTFIX(SpeedUpGun, ResetStatus);
    Gun::ResetStatus();
    _shootCount = 0;
}
