/*
 * Fires on a loop of its own in place of the base gun's: an update either waits out a pause or
 * tries a shot once the fire interval has passed. A first press, a status reset and the end of a
 * pause each draw a fresh burst bound and pause length.
 */
#include "game/weapons/guns/BurstGun.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(BurstGun) { r.Nested<BurstGun::Param>(); }
ENGINE_REGISTER(BurstGun::Param) {
    r.Field("RanBulletCount", &BurstGun::Param::RanBulletCount);
    r.Field("WaitTime", &BurstGun::Param::WaitTime);
}

void BurstGun::ResetShootCount() {
    HOTFIX(BurstGun, ResetShootCount);
    const Param& p = ParamsAs<Param>();
    _inWait = false;
    // A zero stamp lets the new burst begin without waiting out an interval from the last shot.
    _timeLastShoot = 0;
    _shootCount = 0;
    const int32_t lower = p.RanBulletCount.empty() ? 0 : p.RanBulletCount[0];
    const int32_t upper = p.RanBulletCount.size() > 1 ? p.RanBulletCount[1] : lower;
    // An empty range draws its lower bound.
    _maxShootCount = engine::Random::Range(lower, upper);
    const float waitMin = p.WaitTime.empty() ? 0.0f : p.WaitTime[0];
    const float waitMax = p.WaitTime.size() > 1 ? p.WaitTime[1] : waitMin;
    _waitTime = engine::Random::Range(waitMin, waitMax);
}

void BurstGun::PressFireBtnOnce() {
    HOTFIX(BurstGun, PressFireBtnOnce);
    Gun::PressFireBtnOnce();
    ResetShootCount();
}

void BurstGun::ResetStatus() {
    HOTFIX(BurstGun, ResetStatus);
    Gun::ResetStatus();
    ResetShootCount();
}

void BurstGun::OnUpdateFire() {
    HOTFIX(BurstGun, OnUpdateFire);
    const float now = engine::Time::GameTime();
    if (_inWait) {
        if (now >= _waitEndTime) ResetShootCount();
        return;
    }
    if (!InFire() || now - _timeLastShoot < FireRate()) return;
    TryGunShoot();
    _timeLastShoot = now;
    ++_shootCount;
    // The count is raised before this strict compare, so a drawn bound of 3 lets four tries
    // through and the fourth starts the pause.
    if (_shootCount > _maxShootCount) {
        _inWait = true;
        _waitEndTime = now + _waitTime;
    }
}
