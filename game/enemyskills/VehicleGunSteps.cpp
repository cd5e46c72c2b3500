/*
 * Creates monster guns for vehicle units and drives them by hand. MakeGunOn and OwnSlotGun supply
 * the component and MakeGun fills it from a gun row, whose absence leaves Deploy unset and makes
 * Step skip the gun. For an aimed burst, InitBurst comes first, StartBurst runs at the cast, and
 * BurstFrame then runs once a frame ahead of Step until it returns true. The class holds no state:
 * the timers and the gun reference belong to the caller and are passed in each time.
 */
#include "game/enemyskills/VehicleGunSteps.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/DelayTimer.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"
#include "game/weapons/guns/MonsterGun.h"

MonsterGun* VehicleGunSteps::FindGun(engine::Transform* slot, bool withChildren) {
    HOTFIX_STATIC(VehicleGunSteps, FindGun, slot, withChildren);
    if (!slot || !slot->GetGameObject()) return nullptr;
    engine::GameObject* go = slot->GetGameObject();
    return withChildren ? go->GetComponentInChildren<MonsterGun>(true) : go->GetComponent<MonsterGun>();
}

MonsterGun* VehicleGunSteps::MakeGunOn(engine::Transform* slot, const std::string& name, bool bind, MonsterBase* unit,
                                       int32_t gunId, bool useMainGunToward) {
    HOTFIX_STATIC(VehicleGunSteps, MakeGunOn, slot, name, bind, unit, gunId, useMainGunToward);
    if (!slot) {
        engine::Log::Error("VehicleGunSteps: no gun slot for " + name);
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::Transform* t = go->GetTransform();
    t->SetParent(slot, !bind);
    t->SetLocalPosition(engine::Vector3::Zero);
    if (bind) t->SetLocalRotation(engine::Quaternion::Identity);
    auto* gun = go->AddComponent<MonsterGun>();
    // The result is not checked: with an unknown row the caller still gets the gun, and it stays
    // idle because Step returns when Deploy is null.
    MakeGun(gun, unit, gunId, useMainGunToward);
    return gun;
}

bool VehicleGunSteps::MakeGun(MonsterGun* gun, MonsterBase* unit, int32_t gunId, bool useMainGunToward) {
    HOTFIX_STATIC(VehicleGunSteps, MakeGun, gun, unit, gunId, useMainGunToward);
    if (!gun) return false;
    ::GunDeploy* row = TableMgr::GetDeploy<::GunDeploy>(gunId);
    if (!row) {
        engine::Log::Error("GunList表找不到ID：" + std::to_string(gunId));
        return false;
    }
    // The monster guns have no item rows: their record is a plain level-1 one over the gun row.
    std::shared_ptr<ItemSourceData> item;
    // CreateGunData is asked only when an item row exists; a null result from it falls through to
    // the plain record as well.
    if (TableMgr::GetDeploy<ItemDeploy>(gunId)) item = EquipDataMgr::CreateGunData(gunId, 1);
    if (!item) {
        item = std::make_shared<ItemSourceData>();
        // A record without an id is refused by the gun data, leaving the gun without its row.
        item->Id = EquipDataMgr::GetNewClientDataId();
        item->Tid = gunId;
        item->ItemId = gunId;
        item->Level = 1;
    }
    auto data = std::make_shared<GunData>();
    data->SetData(item);
    gun->Deploy = row;
    gun->Master = unit;
    gun->FirstInit();
    gun->ClipMgr()->OnInitMonsterGun();
    gun->SetGunData(data);
    gun->MuzzleMgr()->Init();
    if (useMainGunToward) gun->MuzzleMgr()->useMainGunToward = true;
    return true;
}

MonsterGun* VehicleGunSteps::OwnSlotGun(MonsterBase* unit, int32_t gunId) {
    HOTFIX_STATIC(VehicleGunSteps, OwnSlotGun, unit, gunId);
    engine::Transform* slot = unit ? unit->GetCommonSlot(CommonSlot::MainGun) : nullptr;
    if (!slot || !slot->GetGameObject()) return nullptr;
    // A gun already on the slot is returned as it is, so gunId has no effect on it and repeated
    // calls do not add a second component.
    if (MonsterGun* gun = FindGun(slot, false)) return gun;
    auto* gun = slot->GetGameObject()->AddComponent<MonsterGun>();
    MakeGun(gun, unit, gunId, false);
    return gun;
}

void VehicleGunSteps::Step(MonsterGun* gun, bool withReload) {
    HOTFIX_STATIC(VehicleGunSteps, Step, gun, withReload);
    if (!engine::IsAlive(gun) || !gun->Deploy) return;
    gun->AlwaysUpdate();
    // UpdateReload runs before the firing step, and a true result ends the frame here so that the
    // gun does not fire while reloading.
    if (withReload && gun->ClipMgr()->UpdateReload()) return;
    gun->OnUpdateFire();
}

void VehicleGunSteps::Release(MonsterGun* gun) {
    HOTFIX_STATIC(VehicleGunSteps, Release, gun);
    if (engine::IsAlive(gun) && gun->InFire()) gun->ReleaseFireButton();
}

void VehicleGunSteps::TurnGun(MonsterGun* gun, const engine::Vector3& lookToward, float speed) {
    HOTFIX_STATIC(VehicleGunSteps, TurnGun, gun, lookToward, speed);
    if (!engine::IsAlive(gun) || lookToward == engine::Vector3::Zero) return;
    engine::Transform* t = gun->GetTransform();
    const engine::Quaternion goal = engine::Quaternion::LookRotation(lookToward);
    const engine::Quaternion now = t->Rotation();
    const float angle = engine::Quaternion::Angle(goal, now);
    if (angle <= 0) return;
    // angle / speed is the time the rest of the turn needs, so the fraction gives a constant
    // turning speed: 90 degrees at 180 per second need 0.5 s, and a 0.02 s frame turns 0.04 of
    // them, 3.6 degrees. The cap at 1 keeps a long frame from overshooting.
    t->SetRotation(engine::Quaternion::Slerp(now, goal, std::min(1.0f, engine::Time::DeltaTime() / (angle / speed))));
}

void VehicleGunSteps::InitBurst(MonsterBase* unit, int32_t gunRow, float shootTime, float hitRate, DelayTimer& warnTime,
                                DelayTimer& shootTimer, engine::Ref<MonsterGun>& gun) {
    HOTFIX_STATIC(VehicleGunSteps, InitBurst, unit, gunRow, shootTime, hitRate, warnTime, shootTimer, gun);
    // Both timers are set before the gun is looked for, so they are usable even when the unit
    // yields no gun and the reference is left untouched.
    shootTimer = DelayTimer(shootTime);
    warnTime = DelayTimer(1.0f);
    MonsterGun* made = OwnSlotGun(unit, gunRow);
    if (!made) return;
    gun = made;
    made->HitRateMgr()->SetHitRate(hitRate);
}

void VehicleGunSteps::StartBurst(MonsterBase* unit, DelayTimer& warnTime, DelayTimer& shootTimer) {
    HOTFIX_STATIC(VehicleGunSteps, StartBurst, unit, warnTime, shootTimer);
    if (engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
    // The shoot timer is only reset here. BurstFrame starts it when the warning ends, so the shoot
    // time does not include the warning second.
    shootTimer.Reset();
    warnTime.Reset();
    warnTime.Start();
}

bool VehicleGunSteps::BurstFrame(DelayTimer& warnTime, DelayTimer& shootTimer, MonsterGun* gun) {
    HOTFIX_STATIC(VehicleGunSteps, BurstFrame, warnTime, shootTimer, gun);
    if (warnTime.IsEnd()) {
        // Only the press depends on a living gun; the timer starts regardless, so a burst whose
        // gun is gone still ends.
        if (engine::IsAlive(gun)) gun->PressFireButton();
        shootTimer.Start();
    }
    if (!shootTimer.IsEnd()) return false;
    Release(gun);
    return true;
}
