/*
 * Gathers charge time while the gun is firing with the scope up and turns it into a stage that
 * indexes the parameter arrays. OnUpdateFire adds the time and picks the stage, PlayMuzzle and
 * OnShoot read it, and OnShoot then saves and clears it. The damage factor is copied out before
 * the clearing, so GetBulletDamageFactor does not depend on a charge that is already spent.
 */
#include "game/weapons/guns/ElectricSnipeGun.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/weapons/guns/GunSoundMgr.h"

ENGINE_REGISTER_COMPONENT(ElectricSnipeGun) { r.Nested<ElectricSnipeGun::Param>(); }
ENGINE_REGISTER(ElectricSnipeGun::Param) {
    r.Field("DamageFactor", &ElectricSnipeGun::Param::DamageFactor);
    r.Field("Muzzle", &ElectricSnipeGun::Param::Muzzle);
    r.Field("Time", &ElectricSnipeGun::Param::Time);
    r.Field("SoundId", &ElectricSnipeGun::Param::SoundId);
}

namespace {

// The stage's entry; a stage past a short array reads its last entry; none when empty.
template <class T>
const T* StageEntry(const std::vector<T>& values, int32_t stage) {
    if (values.empty()) return nullptr;
    // The lower clamp has to come before the cast: -1 turned into size_t would be huge and pick
    // the last entry instead of the first.
    return &values[std::min(static_cast<size_t>(std::max(stage, 0)), values.size() - 1)];
}

}  // namespace

void ElectricSnipeGun::OnInit() {
    HOTFIX(ElectricSnipeGun, OnInit);
    SnipeGun::OnInit();
    const Param& p = ParamsAs<Param>();
    // The last entry counts as full charge, so Time must be in ascending order, as the stage
    // search in OnUpdateFire also assumes.
    _maxRechargeTime = p.Time.empty() ? 0.0f : p.Time.back();
    const size_t stages = p.Time.size();
    const bool shortArrays = stages == 0 || p.DamageFactor.size() < stages || p.Muzzle.size() < stages ||
                             p.SoundId.size() < stages;
    // Reported once, not at every set-up of a pooled gun.
    if (shortArrays && !_reportedShortArrays) {
        _reportedShortArrays = true;
        Dbg::LogError("ElectricSnipeGun: gun row " + std::to_string(Deploy ? Deploy->id : 0) +
                      " gives fewer DamageFactor, Muzzle or SoundId entries than Time stages (or no Time)");
    }
}

void ElectricSnipeGun::OnUpdateFire() {
    HOTFIX(ElectricSnipeGun, OnUpdateFire);
    SnipeGun::OnUpdateFire();
    // Lowering the scope only pauses the charge; the time gathered so far is kept.
    if (!InFire() || !SniperInAiming) return;
    _aimingTime += engine::Time::DeltaTime();
    const float percent = _maxRechargeTime > 0 ? std::clamp(_aimingTime / _maxRechargeTime, 0.0f, 1.0f) : 1.0f;
    const std::vector<float>& times = ParamsAs<Param>().Time;
    int32_t stage = 0;
    // Searched from the top so that the highest stage reached wins: with times 0, 1 and 2.5, a
    // charge of 1.7 seconds gives stage 1 and a percent of 0.68.
    for (int32_t k = static_cast<int32_t>(times.size()) - 1; k >= 0; --k) {
        if (_aimingTime >= times[static_cast<size_t>(k)]) {
            stage = k;
            break;
        }
    }
    if (stage > _rechargeIdx)
        if (const int32_t* sound = StageEntry(ParamsAs<Param>().SoundId, stage)) SoundMgr()->PlaySound(*sound);
    _rechargeIdx = stage;
    UiSniperSight::SetRecharge(percent, stage);
}

void ElectricSnipeGun::PlayMuzzle() {
    HOTFIX(ElectricSnipeGun, PlayMuzzle);
    const std::string* path = StageEntry(ParamsAs<Param>().Muzzle, _rechargeIdx);
    if (path && !path->empty()) PlayUnBindMuzzle(*path);
}

void ElectricSnipeGun::OnShoot() {
    HOTFIX(ElectricSnipeGun, OnShoot);
    SnipeGun::OnShoot();
    const float* factor = StageEntry(ParamsAs<Param>().DamageFactor, _rechargeIdx);
    _bulletDamageFactor = factor ? *factor : 1.0f;
    ResetRechargeState();
}

float ElectricSnipeGun::GetBulletDamageFactor() {
    HOTFIX(ElectricSnipeGun, GetBulletDamageFactor);
    return SnipeGun::GetBulletDamageFactor() * _bulletDamageFactor;
}

void ElectricSnipeGun::ResetRechargeState() {
    HOTFIX(ElectricSnipeGun, ResetRechargeState);
    // The save is overwritten at each reset, so a second reset with no charging in between leaves
    // only zeros to restore.
    _prevAimingTime = _aimingTime;
    _prevRechargeIdx = _rechargeIdx;
    _aimingTime = 0;
    _rechargeIdx = 0;
}

void ElectricSnipeGun::SetToPrevRechargeState() {
    HOTFIX(ElectricSnipeGun, SetToPrevRechargeState);
    _aimingTime = _prevAimingTime;
    _rechargeIdx = _prevRechargeIdx;
}

void ElectricSnipeGun::OnPreDestroy() {
    HOTFIX(ElectricSnipeGun, OnPreDestroy);
    SnipeGun::OnPreDestroy();
    ResetRechargeState();
}
