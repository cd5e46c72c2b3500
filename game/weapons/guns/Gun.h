#pragma once
// One gun model's scene component: its row, its loaded item values and its five
// managers (clip, muzzle, sounds, display, hit rate). It turns the trigger into shots at
// the gun's fire rate, charges the clip for each, asks the bullet factory for the bullet,
// aims and launches it, and plays the shot's recoil, shake, vibration, flash, tracer and
// sounds. It is the damage source of its bullets.
//
//   gun->Deploy = row;  gun->FirstInit();        // by the gun factory
//   gun->BindGun(human);                         // by the human's gun manager
//   gun->InitGunProperty(gunData);
//   gun->PressFireButton();                      // then, each frame, by the holder:
//   gun->AlwaysUpdate();
//   if (!gun->ClipMgr()->UpdateReload()) gun->OnUpdateFire();
//
// The gun kinds derive from it and override the virtual operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/combat/creatures/IDamageSource.h"
#include "game/kernel/CommonObject.h"
#include "game/kernel/Conditionable.h"

namespace engine {
class Renderer;
}
class BaseBullet;
class GunChangeMgr;
class GunClipMgr;
class GunData;
class GunDeploy;
class GunDisplayMgr;
class GunHitRateMgr;
class GunMuzzleMgr;
class GunSlotBind;
class GunSoundMgr;
class IHuman;
class MonsterBase;
enum class GunType : int32_t;

class Gun : public CommonObject, public IDamageSource {
    ENGINE_COMPONENT(Gun, CommonObject)
public:
    // Base of the parameter records of the gun classes (each kind nests its own).
    class Param : public Conditionable {
        ENGINE_TYPE(Param, Conditionable)
    };
    // What a bullet request does once the bullet exists.
    using BulletAction = std::function<void(BaseBullet*)>;

    Gun();
    ~Gun() override;

    Param* Params = nullptr;
    // The kind's parameters: the row's, else the defaults of P (bad input never leaves a
    // kind without them).
    template <class P>
    const P& ParamsAs() const {
        if (const auto* p = dynamic_cast<const P*>(Params)) return *p;
        static const P defaults;
        return defaults;
    }
    // True while the gun waits in the gun pool.
    bool InCache = false;
    ::GunDeploy* Deploy = nullptr;
    ::GunType GunType{};
    std::shared_ptr<::GunData> GunData;
    // The armed humanoid holding the gun; null for a monster's gun.
    IHuman* Human = nullptr;
    // The monster owning a monster's gun.
    engine::Ref<MonsterBase> Master;
    GunSlotBind* SlotBind = nullptr;

    // ---- Managers, made on first use ----
    GunMuzzleMgr* MuzzleMgr();
    GunDisplayMgr* DisplayMgr();
    GunSoundMgr* SoundMgr();
    GunClipMgr* ClipMgr();
    GunHitRateMgr* HitRateMgr();
    int32_t ClipCount();
    int32_t MaxClipCount();
    bool InReload();
    // Every renderer of the model and its children, collected on first use.
    const std::vector<engine::Ref<engine::Renderer>>& Renderers();

    // ---- Set-up ----
    void FirstInit();
    void BindGun(IHuman* human);
    void BindSecondGun(IHuman* human, Gun* masterGun);
    void InitGunProperty(std::shared_ptr<::GunData> gunData);
    void SetGunData(std::shared_ptr<::GunData> gunData);
    void ReBindToTps();
    void SetFpsMode(bool fps);

    // ---- Trigger and shots ----
    bool InFire() const { return _inFire; }
    void SetInFire(bool inFire);
    void PressFireButton();
    void ReleaseFireButton();
    void CancelShoot();
    // Seconds between shots (with the owner's fire-speed hook).
    float FireRate();
    void GunShootBase(int32_t bulletId, float damageFactor, const std::vector<int32_t>& debuffIds, float debuffChance,
                      BulletAction action);
    void OnSelfShoot();
    float GetHeadDamageFactor();
    void HeadKillShake();
    void PlayShootEffect(BaseBullet* bullet);
    bool CheckSelfHitCover();
    void CalcMainChrRecoilForce();
    void ResetRecoilForce();
    void UpdateBackend();
    float TimeLastShoot() const { return _timeLastShoot; }
    int32_t ShootedBulletCount() const { return _shootedBulletCount; }
    float AccuracyRadius() const { return _accuracyRadius; }
    float AimRadius() const { return _aimRadius; }
    bool LateralLeft() const { return _lateralLeft; }

    // ---- Virtual operations ----
    int64_t GetAtk() override;
    virtual bool IsHotClip() { return false; }
    virtual void InitSlot();
    virtual void OnInit() {}
    virtual void AlwaysUpdate();
    virtual void CreateBullet(int32_t bulletId, float damageFactor, bool split, const std::vector<int32_t>& debuffIds,
                              float debuffChance, BulletAction action);
    virtual float GetBulletDamageFactor();
    virtual void TryGunShoot() { Shoot(); }
    virtual int32_t GetBulletId();
    virtual void Shoot();
    virtual void PlayFpsShootAni();
    virtual void PressFireButtonImpl() { SetInFire(true); }
    virtual void ReleaseFireButtonImpl() {}
    virtual void StartAiming() {}
    virtual void EndAiming() {}
    virtual void PressFireBtnOnce();
    virtual void ReleaseFireBtnOnce();
    virtual void OnSwitchIn() {}
    virtual void OnSwitchOut() {}
    virtual void OnClipEmptyReload() {}
    virtual void OnStartReload(bool manual);
    virtual void OnReloadFinish();
    virtual void ResetStatus();
    virtual void OnUpdateFire();
    virtual bool CanShowAimTaraget() { return true; }
    virtual bool CanShowFpsArm() { return true; }
    virtual void PlayShootAni();
    virtual float GetTouchSpeedFac() { return 1.0f; }
    // Taken out of the pool.
    virtual void ReInit() {}

    void OnCreate() override;
    void OnPreDestroy() override;
    void OnDestroyed() override;

    // The pool key the gun was made for (kept so that it returns there, whatever its
    // gun data says later).
    std::string PoolKey;

protected:
    // The owner is the local player's hero.
    bool HumanIsSelf();
    // The hook dispatcher of the human's creature; null without one.
    class FightTriggerMgr* HumanTrigger();

    bool _inFire = false;
    float _fireRate = 0;
    float _timeLastShoot = 0;
    engine::Vector3 _defaultScale{1, 1, 1};
    int32_t _shootedBulletCount = 0;
    bool _lateralLeft = false;
    float _accuracyRadius = 0;
    float _aimRadius = 0;
    bool _inPressFireBtn = false;

private:
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _renderersCollected = false;
    std::unique_ptr<GunMuzzleMgr> _muzzleMgr;
    std::unique_ptr<GunDisplayMgr> _displayMgr;
    std::unique_ptr<GunSoundMgr> _soundMgr;
    std::unique_ptr<GunClipMgr> _clipMgr;
    std::unique_ptr<GunHitRateMgr> _hitRateMgr;
};
