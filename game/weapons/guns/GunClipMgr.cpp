/*
 * Moves bullets from the reserve to the clip and from the clip to the shots, with a countdown
 * reload in between. A shot that leaves too little for the next one starts a reload, UpdateReload
 * ticks it, and CompleteReload takes what the reserve can give. The countdown and InReloadState
 * together hold the reload's phase: at or below -1 it is idle, positive with the flag set it is
 * running, and positive with the flag clear it was interrupted and waits to resume. Capacity,
 * reload speed and infinite ammunition are asked of the owner's triggers at the time of use.
 */
#include "game/weapons/guns/GunClipMgr.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/GunDeploy.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunDisplayMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunSoundMgr.h"

namespace {

// Null for a gun without a human or whose human has no creature; callers then work without hooks,
// using the plain values.
FightTriggerMgr* TriggersOf(Gun* gun) {
    if (!gun->Human) return nullptr;
    Creature* creature = gun->Human->GetCreature();
    return creature ? creature->Trigger() : nullptr;
}

engine::Routine ActiveReload(GunClipMgr* clip, bool isHigh);

}  // namespace

// A countdown of -100 means no reload, since UpdateReload treats everything at or below -1 as
// idle. The clip itself is left as it is; a later set-up call fills it.
void GunClipMgr::Init() {
    HOTFIX(GunClipMgr, Init);
    _isDoubleGun = false;
    InReloadState = false;
    IsHighDamageClip = false;
    _reloadCountDown = -100;
    _bulletCount = CostItemDataBase(Infinite, Infinite);
}

// The capacity is stored before the refill because RestClipCount reads it through MaxClipCount.
// With resetClip false the bullets already in the clip stay.
void GunClipMgr::OnInitGunProperty(const GunData& gunData, bool resetClip) {
    HOTFIX(GunClipMgr, OnInitGunProperty, gunData, resetClip);
    _isDoubleGun = false;
    ReloadTime = gunData.LoadRate;
    _maxClipCount = gunData.ClipCount;
    BulletCost = gunData.BulletCost;
    if (resetClip) RestClipCount();
    IsInfinityClip = CheckInfinityClip();
}

void GunClipMgr::OnInitSecondGun(int32_t clipCount, int32_t maxClipCount, int32_t bulletCost) {
    HOTFIX(GunClipMgr, OnInitSecondGun, clipCount, maxClipCount, bulletCost);
    _isDoubleGun = true;
    _maxClipCount = maxClipCount;
    BulletCost = bulletCost;
    RestClipCount();
}

// Shots still deduct one bullet each here; the clip is merely filled to the Infinite count.
void GunClipMgr::OnInitMonsterGun() {
    HOTFIX(GunClipMgr, OnInitMonsterGun);
    _isDoubleGun = false;
    _maxClipCount = Infinite;
    BulletCost = 1;
    RestClipCount();
}

// The hook returns a fraction of the gun data's clip size, added to the stored capacity. With 30
// bullets and 0.25, 7.5 is floored to 7 and the result is 37. A positive bonus is worth at least
// one bullet: 10 bullets at 0.05 floor to 0, so 1 is added and the result is 11.
int32_t GunClipMgr::MaxClipCount() {
    HOTFIX(GunClipMgr, MaxClipCount);
    FightTriggerMgr* triggers = TriggersOf(_gun);
    if (!triggers) return _maxClipCount;
    const float x = triggers->OnCalcGunMaxClipCount();
    const int32_t base = _gun->GunData ? _gun->GunData->ClipCount : _maxClipCount;
    const int32_t a = engine::TruncToI32(std::floor(x * static_cast<float>(base)));
    const int32_t extra = (x > 0 && a == 0) ? 1 : a;
    return engine::TruncToI32(static_cast<double>(_maxClipCount) + extra);  // saturates on a huge factor
}

void GunClipMgr::RestClipCount() {
    HOTFIX(GunClipMgr, RestClipCount);
    SetClipCount(MaxClipCount());
}

// Returns the change asked of the clip after the limit. Adding 10 to 25 of 30 adds and returns 5.
// A clip already above the maximum gives a negative change and is trimmed down to it.
int32_t GunClipMgr::AddClipCount(int32_t clipCount, bool checkMax) {
    HOTFIX(GunClipMgr, AddClipCount, clipCount, checkMax);
    if (checkMax) {
        const int32_t max = MaxClipCount();
        if (ClipCount() + clipCount > max) clipCount = max - ClipCount();
    }
    SetClipCount(ClipCount() + clipCount);
    return clipCount;
}

void GunClipMgr::SetBulletCount(int32_t count) {
    HOTFIX(GunClipMgr, SetBulletCount, count);
    _bulletCount.Current = count;
    _bulletCount.Max = count;
}

void GunClipMgr::AddTotalBulletCount(int32_t count, bool addMax) {
    HOTFIX(GunClipMgr, AddTotalBulletCount, count, addMax);
    if (addMax) _bulletCount.AddMax(count);
    _bulletCount.Add(count);
}

void GunClipMgr::SetInfiniteClip() {
    HOTFIX(GunClipMgr, SetInfiniteClip);
    SetBulletCount(Infinite);
}

// Returns what the reserve could really pay, which callers must use instead of the request: asking
// 30 from a reserve of 12 takes 12, and a negative cost takes nothing.
int32_t GunClipMgr::CostClip(int32_t cost) {
    HOTFIX(GunClipMgr, CostClip, cost);
    const int32_t taken = std::max(0, std::min(cost, _bulletCount.Current));
    _bulletCount.Cost(taken);
    return taken;
}

bool GunClipMgr::CheckInfinityClip() {
    HOTFIX(GunClipMgr, CheckInfinityClip);
    FightTriggerMgr* triggers = TriggersOf(_gun);
    return triggers && triggers->CheckIsInfinityClip(_gun);
}

// Returns whether the shot may be fired. Infinite ammunition is checked anew for each shot and
// leaves the clip untouched, so it starts no reload.
bool GunClipMgr::CostClipBullet() {
    HOTFIX(GunClipMgr, CostClipBullet);
    if (CheckInfinityClip()) {
        IsInfinityClip = true;
        return true;
    }
    IsInfinityClip = false;
    if (BulletCost < 0) {
        Dbg::LogError("消耗子弹为负数？");
        return false;
    }
    if (ClipCount() < BulletCost) return false;
    SetClipCount(ClipCount() - BulletCost);
    // The reload starts with the shot that leaves the clip short, not with the next trigger pull:
    // with cost 2, going from 3 to 1 starts it. OnClipEmptyReload is skipped when the clip is
    // full, the reserve is empty or the gun is thrown instead, as StartReload then returns false.
    if (ClipCount() < BulletCost && StartReload(false, true)) _gun->OnClipEmptyReload();
    return true;
}

bool GunClipMgr::StartReload(bool manual, bool checkThrowGun) {
    HOTFIX(GunClipMgr, StartReload, manual, checkThrowGun);
    if (ClipCount() >= MaxClipCount()) return false;
    // The active-reload bonus belongs to the clip being replaced, so it ends here even if the
    // reserve turns out empty.
    IsHighDamageClip = false;
    if (_bulletCount.Current < 1) {
        OnEmptyBullet(checkThrowGun);
        return false;
    }
    if (TryThrowGun(true, checkThrowGun, nullptr)) return false;
    DoStartReload(manual);
    return true;
}

// The gun's OnStartReload runs before the state changes, so it still sees InReloadState as it was.
void GunClipMgr::DoStartReload(bool manual) {
    HOTFIX(GunClipMgr, DoStartReload, manual);
    // An interrupted reload waiting to resume is picked up by UpdateReload instead.
    if (_reloadCountDown > 0) return;
    _gun->OnStartReload(manual);
    ChangeReloadState(true, manual);
    _gun->DisplayMgr()->PlayReloadEffect();
}

// Common path for starting, resuming, interrupting and finishing a reload. On entry the duration
// must be computed first, because the event, the sounds and the animation speed all read the
// countdown.
void GunClipMgr::ChangeReloadState(bool reloadState, bool manual) {
    HOTFIX(GunClipMgr, ChangeReloadState, reloadState, manual);
    InReloadState = reloadState;
    if (InReloadState) {
        CalcReloadTime(manual);
        if (_gun->Human && _gun->Human->CheckIsSelf()) {
            auto data = std::make_shared<ReloadEventData>();
            data->Time = _reloadCountDown;
            data->IsHotClip = _gun->IsHotClip();
            const std::vector<float>* windows = _gun->Deploy ? &_gun->Deploy->HighReloadPercent : nullptr;
            // The windows are sent only when the row holds exactly four bounds, ordered low start,
            // high start, high end, low end; otherwise the receiver is told there is no active
            // reload.
            if (windows && windows->size() == 4) {
                data->LowStart = (*windows)[0];
                data->HighStart = (*windows)[1];
                data->HighEnd = (*windows)[2];
                data->LowEnd = (*windows)[3];
            } else {
                data->NoHighReload = true;
            }
            GameEventCenter::Send("LocalCharacterStartReload", data);
        }
        _gun->SoundMgr()->PlayReloadSounds(_reloadCountDown, 2);
    }
    if (!_gun->IsHotClip() && !_isDoubleGun) PlayReloadAnimator(InReloadState, 2);
    _gun->ResetStatus();
}

void GunClipMgr::CalcReloadTime(bool manual) {
    HOTFIX(GunClipMgr, CalcReloadTime, manual);
    FightTriggerMgr* triggers = TriggersOf(_gun);
    const float r = triggers ? triggers->OnCalcReloadSpeedFactor(_gun->GunType, manual) : 0.0f;
    _reloadCountDown = 1.0f / ((1.0f / ReloadTime) * (1.0f + r));
}

void GunClipMgr::PlayReloadAnimator(bool reloadState, float baseSpeed) {
    HOTFIX(GunClipMgr, PlayReloadAnimator, reloadState, baseSpeed);
    ThirdPersonController* controller = _gun->Human ? _gun->Human->ActionController() : nullptr;
    if (!controller) return;
    // Playback speed is inverse to the duration, so the animation spans the reload: base speed 2
    // over 1.6 seconds gives 1.25.
    if (reloadState) controller->Reload(baseSpeed / _reloadCountDown);
    else controller->CancelReload();
}

// True means the reload holds the gun this frame. The tick that reaches zero still returns true;
// the next call completes the reload and returns false.
bool GunClipMgr::UpdateReload() {
    HOTFIX(GunClipMgr, UpdateReload);
    if (_reloadCountDown <= -1) return false;
    if (_reloadCountDown <= 0) {
        CompleteReload();
        return false;
    }
    if (!InReloadState) ChangeReloadState(true, false);  // resumes an interrupted reload from the start
    // The clamp at zero matters on long frames: 0.3 seconds left minus a 1.5 second frame would
    // give -1.2, which reads as idle, and the clip would never be filled.
    _reloadCountDown = std::max(0.0f, _reloadCountDown - engine::Time::DeltaTime());
    return true;
}

// Tops up the clip by the missing bullets or by what the reserve still has. The clip is filled
// before OnReloadFinish, so the gun's handler sees the new count.
void GunClipMgr::CompleteReload() {
    HOTFIX(GunClipMgr, CompleteReload);
    ChangeReloadState(false, false);
    _reloadCountDown = -100;
    const int32_t n = CostClip(MaxClipCount() - ClipCount());
    SetClipCount(ClipCount() + n);
    _gun->OnReloadFinish();
}

void GunClipMgr::StopReload() {
    HOTFIX(GunClipMgr, StopReload);
    if (!InReloadState) return;
    // A positive countdown with the reload flag cleared marks the reload as interrupted.
    // UpdateReload then restarts it at full length, and DoStartReload leaves it alone.
    _reloadCountDown = ReloadTime;
    ChangeReloadState(false, false);
    if (_gun->Human && _gun->Human->CheckIsSelf()) GameEventCenter::Send("LocalCharacterCancelReload");
}

void GunClipMgr::HighReloadSuccess(bool isHigh) {
    HOTFIX(GunClipMgr, HighReloadSuccess, isHigh);
    engine::Routines::Start(*_gun, ActiveReload(this, isHigh));
}

namespace {

engine::Routine ActiveReload(GunClipMgr* clip, bool isHigh) {
    // The routine runs on the gun and stops with it, so the clip (owned by the gun) lives.
    co_await engine::WaitSeconds(0.1f);
    clip->CompleteReload();
    // Set after the refill; the next StartReload on a clip that is not full clears it.
    clip->IsHighDamageClip = isHigh;
}

}  // namespace

// Lengthens the reload by the row's penalty and returns the new remaining seconds.
float GunClipMgr::OnReloadFail() {
    HOTFIX(GunClipMgr, OnReloadFail);
    if (_gun->Deploy) _reloadCountDown += _gun->Deploy->ReloadFailSec;
    return _reloadCountDown;
}

// Ends the timed recovery once its moment has passed: the clip gains up to one base load within
// the maximum, and the reserve is set to the row's total rather than added to.
void GunClipMgr::UpdateBackend() {
    HOTFIX(GunClipMgr, UpdateBackend);
    if (!InRecoveryClipCd || engine::Time::GameTime() < NextRecoveryClipTime) return;
    NextRecoveryClipTime = 0;
    InRecoveryClipCd = false;
    AddClipCount(_gun->GunData ? _gun->GunData->ClipCount : 0, true);
    SetBulletCount(_gun->Deploy ? _gun->Deploy->sumClipCount : 0);
}

// The share of the wait still left, falling from 1 towards 0: 4 seconds left of 10 gives 0.4.
float GunClipMgr::RecoveryClipPercent() {
    HOTFIX(GunClipMgr, RecoveryClipPercent);
    if (!InRecoveryClipCd || !_gun->Deploy || _gun->Deploy->recoveryClipCd <= 0) return 0;
    return (NextRecoveryClipTime - engine::Time::GameTime()) / _gun->Deploy->recoveryClipCd;
}

// Drops a reload silently: the fields are set directly, so no cancel event is sent and no
// animation is stopped.
void GunClipMgr::Reset() {
    HOTFIX(GunClipMgr, Reset);
    SetInfiniteClip();
    _isDoubleGun = false;
    InReloadState = false;
    IsHighDamageClip = false;
    _reloadCountDown = -100;
}

// Returns whether the gun was thrown. The completion is handed to the throw in that case,
// otherwise it runs at once, before this returns.
bool GunClipMgr::TryThrowGun(bool autoReload, bool checkThrowGun, std::function<void()> completion) {
    HOTFIX(GunClipMgr, TryThrowGun, autoReload, checkThrowGun, completion);
    FightTriggerMgr* triggers = TriggersOf(_gun);
    float damageFactor = 0;
    float radius = 0;
    // A non-null trigger pointer implies a human, so the human is read only after that test.
    if (checkThrowGun && triggers && _gun->Human->GunMgr() && triggers->OnCheckReloadThorwGun(damageFactor, radius)) {
        _gun->Human->GunMgr()->ThrowGun(autoReload, damageFactor, radius, std::move(completion));
        return true;
    }
    if (completion) completion();
    return false;
}

void GunClipMgr::OnEmptyBullet(bool checkThrowGun) {
    HOTFIX(GunClipMgr, OnEmptyBullet, checkThrowGun);
    IHuman* human = _gun->Human;
    if (!human) return;
    // The completion may run later, after a throw, so it holds a reference and does nothing if the
    // gun is gone by then.
    engine::Ref<Gun> gun = _gun;
    TryThrowGun(false, checkThrowGun, [human, gun] {
        if (Gun* g = gun.Get(); g && human->GunMgr()) human->GunMgr()->OnEmptyBullet(g);
    });
    InRecoveryClipCd = true;
    NextRecoveryClipTime = engine::Time::GameTime() + (_gun->Deploy ? _gun->Deploy->recoveryClipCd : 0);
}
