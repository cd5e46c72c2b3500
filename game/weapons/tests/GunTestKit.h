#pragma once
// Shared by the gun tests: gun rows built in code (added to the live tables), a gun
// model built in code with its attachment points, a gun made without the factory and
// bound to an owner, and a rule with fixed answers for the gun hooks.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunSlotBind.h"

// Answers of the gun hooks.
class GunRule : public FightTriggerBase {
public:
    float fireSpeed = 0;
    float clipBonus = 0;
    float reloadSpeed = 0;
    float bulletFactor = 0;
    bool infinite = false;
    std::vector<int32_t> changeBullet;
    int presses = 0;
    int releases = 0;
    int reloads = 0;

    float OnCalcFireSpeedFactor(GunType) override { return fireSpeed; }
    float OnCalcGunMaxClipCount() override { return clipBonus; }
    float OnCalcReloadSpeedFactor(GunType, bool) override { return reloadSpeed; }
    float GetGunBulletFactor(Gun*) override { return bulletFactor; }
    bool CheckIsInfinityClip(Gun*) override { return infinite; }
    int32_t OnCheckChangeBullet(Gun*, int32_t) override { return changeBullet.empty() ? 0 : changeBullet[0]; }
    void OnPressFireButton(Gun*) override { ++presses; }
    void OnReleaseFireButton(Gun*) override { ++releases; }
    void BeforeGunReload(IHuman*, Gun*, bool) override { ++reloads; }
};

class GunRows {
public:
    // A rifle row (id) with its recoil row (the same id) added to the live tables.
    GunDeploy* Row(int32_t id, GunType type = GunType::AssaultRifle) {
        auto recoil = std::make_unique<GunRecoilDeploy>();
        recoil->id = id;
        recoil->up_base = 1;
        recoil->lateral_base = 0.5f;
        recoil->up_modifier = 0.1f;
        recoil->lateral_modifier = 0.05f;
        recoil->up_max = 5;
        recoil->lateral_max = 3;
        recoil->direction_change = 2;
        recoil->accuracy_base = 0.2f;
        recoil->accuracy_modifier = 0.1f;
        recoil->accuracy_max = 10;
        recoil->accuracy_reocvery_speed = 1;
        recoil->aim_radius_base = 1;
        recoil->aim_radius_add = 0.5f;
        recoil->aim_radius_max = 4;
        recoil->aim_radius_speed = 1;
        TableMgr::GetTable<GunRecoilDeploy>().SetSection(id, std::move(recoil));
        auto row = std::make_unique<GunDeploy>();
        row->id = id;
        row->GunType = type;
        row->Name = "gun" + std::to_string(id);
        row->BulletId = 1;
        row->MuzzleId = 1;
        row->SoundId = 1;
        row->RecoilId = id;
        row->fireRate = 10;
        row->damageFactor = 1;
        row->headDamageFac = 2;
        row->clipCount = 30;
        row->loadRate = 2;
        row->sumClipCount = 300;
        row->bulletCost = 1;
        row->FpsGunScale = 1;
        TableMgr::GetTable<GunDeploy>().SetSection(id, std::move(row));
        return TableMgr::GetDeploy<GunDeploy>(id);
    }
};

// The item values of a row, as the item loading would give them.
inline std::shared_ptr<GunData> DataOf(GunDeploy* row, int32_t skin = 0) {
    auto data = std::make_shared<GunData>();
    // The gun's item (the loadout counts a record as a gun by its item row); the gun row's
    // id for a row that no item names.
    data->ItemId = row->id;
    for (ItemDeploy* item : TableMgr::GetTable<ItemDeploy>())
        if (item && item->type == EItemType::Gun && item->tableId == row->id) {
            data->ItemId = item->id;
            break;
        }
    data->Tid = row->id;
    data->SkidTableId = skin;
    data->GunDeploy = row;
    data->FireRate = row->fireRate;
    data->DamageFactor = row->damageFactor;
    data->LoadRate = row->loadRate;
    data->BulletCost = row->bulletCost;
    data->TakeOutTime = row->TakeOutTime;
    data->ClipCount = GunData::ClipCountOf(row->clipCount);
    return data;
}

// A gun model with a muzzle 0.5 ahead and an ejection point, and its gun (of class T),
// bound to human (none: a gun without owner) and given the row's data.
template <class T = Gun>
T* MakeGunOf(GunDeploy* row, IHuman* human) {
    engine::GameObject* go = engine::GameObject::Create(row->Name);
    auto* bind = go->AddComponent<GunSlotBind>();
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
    muzzle->GetTransform()->SetParent(go->GetTransform(), false);
    muzzle->GetTransform()->SetLocalPosition({0, 0, 0.5f});
    bind->Muzzle = muzzle->GetTransform();
    engine::GameObject* eject = engine::GameObject::Create("CartridgeCase");
    eject->GetTransform()->SetParent(go->GetTransform(), false);
    bind->CartridgeCase = eject->GetTransform();
    T* gun = go->AddComponent<T>();
    gun->Deploy = row;
    gun->FirstInit();
    gun->BindGun(human);
    gun->InitGunProperty(DataOf(row));
    return gun;
}
inline Gun* MakeGun(GunDeploy* row, IHuman* human) { return MakeGunOf<Gun>(row, human); }
