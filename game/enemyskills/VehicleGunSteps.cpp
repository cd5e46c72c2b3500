#include "game/enemyskills/VehicleGunSteps.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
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
    if (TableMgr::GetDeploy<ItemDeploy>(gunId)) item = EquipDataMgr::CreateGunData(gunId, 1);
    if (!item) {
        item = std::make_shared<ItemSourceData>();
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
    if (MonsterGun* gun = FindGun(slot, false)) return gun;
    auto* gun = slot->GetGameObject()->AddComponent<MonsterGun>();
    MakeGun(gun, unit, gunId, false);
    return gun;
}

void VehicleGunSteps::Step(MonsterGun* gun, bool withReload) {
    HOTFIX_STATIC(VehicleGunSteps, Step, gun, withReload);
    if (!engine::IsAlive(gun) || !gun->Deploy) return;
    gun->AlwaysUpdate();
    if (withReload && gun->ClipMgr()->UpdateReload()) return;
    gun->OnUpdateFire();
}

void VehicleGunSteps::Release(MonsterGun* gun) {
    HOTFIX_STATIC(VehicleGunSteps, Release, gun);
    if (engine::IsAlive(gun) && gun->InFire()) gun->ReleaseFireButton();
}
