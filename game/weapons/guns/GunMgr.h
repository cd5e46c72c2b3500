#pragma once
// The weapon set of one armed humanoid: three slots (Weapon1, Weapon2, WeaponTemporary),
// the held gun, equipping, switching with a draw time, aiming, the trigger, reloads, the
// temporary weapon, the thrown copy of the held gun and the gun a dead enemy drops. The
// owner steps it once a frame (Update).
//
//   human->GunMgr()->InitGun({{EEquipSlot::Weapon1, rifleData}, {EEquipSlot::Weapon2, pistolData}});
//   human->GunMgr()->StartFire();  ...  human->GunMgr()->StopFire();
//   human->GunMgr()->LogicSwitchGun(EEquipSlot::Weapon2, nullptr, false);

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/hero/EquipedDataBase.h"
#include "game/kernel/Conditionable.h"
#include "game/weapons/guns/GunChangeMgr.h"

namespace engine {
class GameObject;
}
class Gun;
class GunData;
class IHuman;

class GunMgr : public Conditionable {
    ENGINE_TYPE(GunMgr, Conditionable)
public:
    explicit GunMgr(IHuman* owner = nullptr);

    void InitGun(const std::map<EEquipSlot, std::shared_ptr<GunData>>& guns);
    void EquipGun(int32_t gunId, EEquipSlot slotIndex, std::shared_ptr<GunData> gunData, bool isPickUp,
                  std::function<void(Gun*)> loadFinished);
    void LogicSwitchGun(EEquipSlot index, std::function<void()> finished, bool noTakeoutTime);
    void DestroyTemporaryWeapon(bool throwGun, EEquipSlot targetSlot);
    void OnEmptyBullet(Gun* gun);
    void ThrowGun(bool autoReload, float damageFac, float radius, std::function<void()> onFinished);
    engine::Routine ThrowOutGun(engine::Ref<engine::GameObject> gunObj, bool autoReload, float damageFac, float radius,
                                std::function<void()> onFinished);
    engine::Routine DieDropGun(engine::Vector3 force);
    void StartAiming();
    void EndAiming();
    void StartFire();
    void StopFire();
    void CancelShoot();
    void ManuaReload(Gun* gun);
    void AutoReload(Gun* gun);
    void Update();
    void UpdateMasterGun(Gun* gun);
    void LoadFpsArms(std::function<void()> finished);
    void SetGunActive(bool active);
    void ResetAllState();
    void DestroyGuns();
    void Release();

    Gun* GetGunByIndex(EEquipSlot slot);
    Gun* GetMasterGun() { return MasterGun.Get(); }
    EEquipSlot GetMasterGunSlot();
    int32_t GetCurBulletCount();
    int32_t GetGunMaxClip();
    bool MasterGunInReload();
    bool InChangingGun();
    void UpdateGunProperty(std::shared_ptr<GunData> gunData, EEquipSlot slot);

    IHuman* Human = nullptr;
    std::map<EEquipSlot, engine::Ref<Gun>> GunList;
    engine::Ref<Gun> MasterGun;
    GunChangeMgr ChangeMgr;

private:
    // The owner's creature still exists.
    bool HumanAlive();
    // Bumped by the release step: completions of requests made before it do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
