#include "game/enemies/MonsterHuman.h"

#include "engine/core/Routine.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/hero/StateMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterHumanBase) {}
ENGINE_REGISTER_COMPONENT(MonsterHuman) {}

MonsterHuman::MonsterHuman() = default;
MonsterHuman::~MonsterHuman() = default;

::StateMgr* MonsterHuman::StateMgr() {
    HOTFIX(MonsterHuman, StateMgr);
    if (!_stateMgr) _stateMgr = std::make_unique<::StateMgr>(this);
    return _stateMgr.get();
}

::GrenadesMgr* MonsterHuman::GrenadesMgr() {
    HOTFIX(MonsterHuman, GrenadesMgr);
    if (!_grenadesMgr) _grenadesMgr = std::make_unique<::GrenadesMgr>(this);
    return _grenadesMgr.get();
}

::GunMgr* MonsterHuman::GunMgr() {
    HOTFIX(MonsterHuman, GunMgr);
    if (!_gunMgr) _gunMgr = std::make_unique<::GunMgr>(this);
    return _gunMgr.get();
}

void MonsterHuman::PickUpGun(int32_t gunItemId) {
    HOTFIX(MonsterHuman, PickUpGun, gunItemId);
    if (gunItemId < 1) return;
    auto item = std::make_shared<ItemSourceData>();
    item->Id = static_cast<uint64_t>(gunItemId);
    item->Tid = gunItemId;
    item->ItemId = gunItemId;
    auto data = std::make_shared<GunData>();
    data->SetData(item);
    if (!data->GunDeploy) return;
    GunMgr()->EquipGun(data->GunDeploy->id, EEquipSlot::Weapon1, data, false, nullptr);
}

void MonsterHuman::ThrowGrenades(int32_t grenadesId, const engine::Vector3& targetPos,
                                 std::function<void()> GrenadesBomb) {
    HOTFIX(MonsterHuman, ThrowGrenades, grenadesId, targetPos, GrenadesBomb);
    auto data = std::make_shared<GrenadesData>();
    data->SetData(GrenadesData::NewOwnedItem(grenadesId, 1));
    GrenadesMgr()->Throw(data, targetPos, std::move(GrenadesBomb));
}

void MonsterHuman::DieDropGun(const engine::Vector3& force) {
    HOTFIX(MonsterHuman, DieDropGun, force);
    if (_gunMgr) engine::Routines::Start(*this, _gunMgr->DieDropGun(force));
}

void MonsterHuman::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHuman, OnEnterDie, type);
    MonsterHumanBase::OnEnterDie(type);
    if (_gunMgr) _gunMgr->ResetAllState();
    if (::GrenadesMgr* grenades = _grenadesMgr.get()) grenades->OnEnterDie();
}

void MonsterHuman::OnPreDestroy() {
    HOTFIX(MonsterHuman, OnPreDestroy);
    if (_gunMgr) _gunMgr->DestroyGuns();
    if (::GrenadesMgr* grenades = _grenadesMgr.get()) grenades->OnPreDestroy();
    MonsterHumanBase::OnPreDestroy();
}

void MonsterHuman::OnDestroyed() {
    HOTFIX(MonsterHuman, OnDestroyed);
    if (_gunMgr) {
        _gunMgr->DestroyGuns();
        _gunMgr->Release();
    }
    MonsterHumanBase::OnDestroyed();
}

void MonsterHuman::OnUpdate() {
    HOTFIX(MonsterHuman, OnUpdate);
    MonsterHumanBase::OnUpdate();
    // The base step may have handed the unit to the factory: nothing more runs for it.
    if (InCache || IsDestroyed()) return;
    if (_gunMgr && !InDie()) _gunMgr->Update();
    if (::GrenadesMgr* grenades = _grenadesMgr.get()) grenades->OnUpdate();
}

void MonsterHuman::OnFixedStep() {
    HOTFIX(MonsterHuman, OnFixedStep);
    MonsterHumanBase::OnFixedStep();
    Controller.FixUpdateDieForce();
}
