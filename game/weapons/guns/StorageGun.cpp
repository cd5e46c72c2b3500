/*
 * Turns aiming into the trigger: StartAiming begins the charge, EndAiming picks one shot or a
 * burst, and AlwaysUpdate moves the bar and drives the burst. A running burst blocks a new charge.
 * The class overrides OnUpdateFire and ResetStatus with empty bodies, so virtual calls to them do
 * nothing and the base versions are reached here by their Gun:: names.
 */
#include "game/weapons/guns/StorageGun.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/ui/battle/UiGunStorage.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/guns/GunClipMgr.h"

ENGINE_REGISTER_COMPONENT(StorageGun) { r.Nested<StorageGun::Param>(); }
ENGINE_REGISTER(StorageGun::Param) {
    r.Field("NeedSec", &StorageGun::Param::NeedSec);
    r.Field("RanBulletCount", &StorageGun::Param::RanBulletCount);
}

void StorageGun::OnInit() {
    HOTFIX(StorageGun, OnInit);
    Gun::OnInit();
    _ui = XUI_Manager::ImmediatelyShow<UiGunStorage>();
    ShowBar(false);
}

void StorageGun::ShowBar(bool show) {
    HOTFIX(StorageGun, ShowBar, show);
    if (UiGunStorage* ui = _ui.Get()) ui->Widget()->SetActiveByCanvasGroup(show);
}

void StorageGun::StartAiming() {
    HOTFIX(StorageGun, StartAiming);
    if ((Human && Human->StateMgr()->InReload()) || _inAiming || _inBurstShoot) return;
    _startAimingTime = engine::Time::GameTime();
    _inAiming = true;
    SetInFire(true);
    ShowBar(true);
}

void StorageGun::AlwaysUpdate() {
    HOTFIX(StorageGun, AlwaysUpdate);
    const float now = engine::Time::GameTime();
    const float needSec = ParamsAs<Param>().NeedSec;
    if (_inAiming) {
        // A charge of 0.6 out of 1.5 shows 0.4. With NeedSec 0 the bar is full at once, matching
        // EndAiming, which then takes the burst.
        const float progress = needSec > 0 ? std::clamp((now - _startAimingTime) / needSec, 0.0f, 1.0f) : 1.0f;
        if (UiGunStorage* ui = _ui.Get()) ui->SetProgress(progress);
    }
    if (!_inBurstShoot) return;
    if (now > _burstShootEnd) {
        _burstShootEnd = 0;
        _inBurstShoot = false;
        ResetGun();
        return;
    }
    Gun::OnUpdateFire();
}

void StorageGun::EndAiming() {
    HOTFIX(StorageGun, EndAiming);
    // An aim already dropped by a reload or switch-out fires nothing when the control is let go.
    if (_inBurstShoot || !_inAiming) return;
    _inAiming = false;
    if (engine::Time::GameTime() - _startAimingTime >= ParamsAs<Param>().NeedSec) BurstShoot();
    else OneShoot();
    _startAimingTime = 0;
    ShowBar(false);
}

void StorageGun::BurstShoot() {
    HOTFIX(StorageGun, BurstShoot);
    const std::vector<int32_t>& range = ParamsAs<Param>().RanBulletCount;
    const int32_t lower = range.empty() ? 1 : range[0];
    // The draw excludes its upper bound, hence the added 1: with a large clip {3, 6} draws 3 to 6,
    // {4} draws 4, and an empty list draws 1.
    int32_t upper = (range.size() > 1 ? range[1] : lower) + 1;
    upper = std::min(upper, ClipCount());
    // An empty range draws its lower bound.
    const int32_t n = engine::Random::Range(lower, upper);
    _inBurstShoot = true;
    // The drawn number sets a duration, not a counter: 5 at a rate of 0.1 keeps the burst open for
    // 0.5, while AlwaysUpdate calls the base fire loop.
    _burstShootEnd = engine::Time::GameTime() + FireRate() * static_cast<float>(n);
}

void StorageGun::OneShoot() {
    HOTFIX(StorageGun, OneShoot);
    Shoot();
    ResetGun();
}

void StorageGun::ResetGun() {
    HOTFIX(StorageGun, ResetGun);
    _inAiming = false;
    Gun::ResetStatus();
}

void StorageGun::OnStartReload(bool manual) {
    HOTFIX(StorageGun, OnStartReload, manual);
    Gun::OnStartReload(manual);
    ResetGun();
}

void StorageGun::OnSwitchOut() {
    HOTFIX(StorageGun, OnSwitchOut);
    Gun::OnSwitchOut();
    ResetGun();
}

void StorageGun::OnPreDestroy() {
    HOTFIX(StorageGun, OnPreDestroy);
    ResetGun();
    Gun::OnPreDestroy();
    if (UiGunStorage* ui = _ui.Get()) XUI_Manager::Close(ui, nullptr);
    _ui = nullptr;
}
