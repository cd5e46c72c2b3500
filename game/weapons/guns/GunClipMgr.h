#pragma once
// The ammunition of one gun: the clip and its capacity, the bullets a shot costs, the
// reserve outside the clip, the reload countdown with its interruption and resumption,
// the active-reload result, the throw of an empty gun and the timed refill of a gun whose
// reserve ran out. The gun makes it on first use and drives it.

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"
#include "game/progress/CostItemDataBase.h"

class Gun;
class GunData;

// The argument of "LocalCharacterStartReload": the reload's seconds and its active-reload
// windows as fractions of them (low [LowStart, LowEnd], high [HighStart, HighEnd] inside).
class ReloadEventData {
public:
    float Time = 0;
    bool IsHotClip = false;
    bool NoHighReload = false;
    float LowStart = 0;
    float HighStart = 0;
    float HighEnd = 0;
    float LowEnd = 0;
};

class GunClipMgr {
public:
    static constexpr int32_t Infinite = 100000000;

    explicit GunClipMgr(Gun* gun) : _gun(gun) {}

    // ---- Set-up ----
    void Init();
    void OnInitGunProperty(const GunData& gunData, bool resetClip);
    void OnInitSecondGun(int32_t clipCount, int32_t maxClipCount, int32_t bulletCost);
    void OnInitMonsterGun();

    // ---- Counts and reserve ----
    int32_t ClipCount() const { return _clipCount; }
    // A value below 1 is stored as 0.
    void SetClipCount(int32_t count) { _clipCount = count < 1 ? 0 : count; }
    // The base capacity plus the owner's clip bonus.
    int32_t MaxClipCount();
    void SetMaxClipCount(int32_t count) { _maxClipCount = count; }
    void RestClipCount();
    int32_t AddClipCount(int32_t clipCount, bool checkMax);
    int32_t GetRemainBullet() const { return _bulletCount.Current; }
    int32_t GetTotalBullet() const { return _bulletCount.Max; }
    void SetBulletCount(int32_t count);
    void AddTotalBulletCount(int32_t count, bool addMax);
    void SetInfiniteClip();
    int32_t CostClip(int32_t cost);
    bool CheckInfinityClip();

    // ---- Shots and reloads ----
    bool CostClipBullet();
    bool StartReload(bool manual, bool checkThrowGun);
    bool UpdateReload();
    void StopReload();
    void HighReloadSuccess(bool isHigh);
    float OnReloadFail();
    void UpdateBackend();
    float RecoveryClipPercent();
    void Reset();
    void OnRelease() { Reset(); }
    // Ends the reload now: fills the clip from the reserve.
    void CompleteReload();
    float ReloadCountDown() const { return _reloadCountDown; }
    bool TryThrowGun(bool autoReload, bool checkThrowGun, std::function<void()> completion);

    bool InReloadState = false;
    float ReloadTime = 0;
    int32_t BulletCost = 0;
    float NextRecoveryClipTime = 0;
    bool InRecoveryClipCd = false;
    bool IsInfinityClip = false;
    bool IsHighDamageClip = false;

private:
    void DoStartReload(bool manual);
    void ChangeReloadState(bool reloadState, bool manual);
    void CalcReloadTime(bool manual);
    void PlayReloadAnimator(bool reloadState, float baseSpeed);
    void OnEmptyBullet(bool checkThrowGun);

    Gun* _gun;
    int32_t _clipCount = 0;
    int32_t _maxClipCount = 0;
    float _reloadCountDown = -100;
    bool _isDoubleGun = false;
    CostItemDataBase _bulletCount{Infinite, Infinite};
};
