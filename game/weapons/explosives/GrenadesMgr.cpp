/*
 * Takes a throw from the request to the release. Throw puts the owner into the throwing state,
 * hides the guns and clones the record; CreateThrowEntity loads the model and hands back an
 * entity, which is bound to the owner until the ThrowOut coroutine releases it. ThrowOut, or
 * DropThrow when the throw fails, then ends the state and brings the guns back. _throwingData
 * shares ownership of the records still out, so that OnUpdate can drive their throw logic until
 * the entity reports its end through OnEntityDestroy.
 */
#include "game/weapons/explosives/GrenadesMgr.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameScene.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BulletDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/weapons/explosives/BaseGrenadesAction.h"
#include "game/weapons/explosives/BaseGrenadesThrow.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

GrenadesMgr::GrenadesMgr(IHuman* human) : _master(human) {}

// The shared flag stops a load callback that arrives later from using this object. Entities hold
// the manager as a plain pointer, so those still out must be detached before it becomes invalid.
GrenadesMgr::~GrenadesMgr() {
    *_alive = false;
    // Grenades still out no longer report here and no longer hold their wave.
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    for (const std::shared_ptr<GrenadesData>& data : _throwingData) {
        if (!data) continue;
        if (wave) wave->RemoveExtraWaveEndObject(data.get());
        if (GrenadesEntity* entity = data->Entity.Get()) entity->DetachManager();
    }
}

void GrenadesMgr::Throw(std::shared_ptr<GrenadesData> sourceData, const engine::Vector3& Target,
                        std::function<void()> GrenadesBomb) {
    HOTFIX(GrenadesMgr, Throw, sourceData, Target, GrenadesBomb);
    Creature* owner = _master ? _master->GetCreature() : nullptr;
    if (!owner) return;
    // The clone builds its logic from the same row, so the later steps use Deploy, ThrowLogic and
    // ActionLogic without testing them again.
    if (!sourceData || !sourceData->Deploy || !sourceData->ThrowLogic || !sourceData->ActionLogic) {
        Dbg::LogError("GrenadesMgr Throw, grenade " + std::to_string(sourceData ? sourceData->Tid : 0) +
                      " has no row or no throw or action logic: not thrown");
        // A refused record still runs the callback, whereas a missing owner returns above without
        // it.
        if (GrenadesBomb) GrenadesBomb();
        return;
    }
    // A target at (5, 0, 9) and a thrower at (2, 0, 5) give (3, 0, 4). The value is fixed at the
    // request and later stored as CastDir, so moving while the model loads does not change it.
    const engine::Vector3 v = Target - _master->TransForm()->Position();
    ThirdPersonController* controller = _master->ActionController();
    if (controller) controller->TurnToTarget(v, true, 15);
    _master->StateMgr()->Set(EChrState::Grenades, true);
    if (::GunMgr* guns = _master->GunMgr()) {
        guns->CancelShoot();
        guns->SetGunActive(false);
    }
    if (controller) controller->ThrowObject();
    // Cleared before the load begins, so that only a death or Reset after this request cancels the
    // throw.
    _bDestroyHuman = false;
    std::shared_ptr<GrenadesData> data = sourceData->Clone();
    // Capturing this is possible because CreateThrowEntity checks _alive before it runs the
    // callback. The captured record is kept alive during the load, when it is not yet in
    // _throwingData.
    CreateThrowEntity(data, [this, data, v, GrenadesBomb](GrenadesEntity* entity) {
        if (!entity) {
            DropThrow(GrenadesBomb);
            return;
        }
        if (_bDestroyHuman) {
            // The owner died (and was revived) meanwhile: this grenade is never thrown,
            // so it neither holds the wave nor stays in the scene.
            CommonObject::DestroyObj(entity);
            Reset();
            DropThrow(GrenadesBomb);
            return;
        }
        if (MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave) wave->AddExtraWaveEndObject(data.get());
        _throwingData.push_back(data);
        Creature* c = _master->GetCreature();
        entity->Bind(c, GetThrowSlot());
        data->CastDir = v;
        data->Entity = entity;
        // From here on the action logic holds the bomb callback, and this class no longer calls it
        // for this throw.
        data->ActionLogic->BombAction = GrenadesBomb;
        // Started on the owner's creature, not on the grenade, because the owner must leave the
        // throwing state even if the grenade is destroyed during the wait.
        engine::Routines::Start(*c, ThrowOut(data));
    });
}

// State and guns are restored before the callback, so a new throw started from inside it is not
// undone by these lines.
void GrenadesMgr::DropThrow(const std::function<void()>& GrenadesBomb) {
    HOTFIX(GrenadesMgr, DropThrow, GrenadesBomb);
    _master->StateMgr()->Set(EChrState::Grenades, false);
    if (::GunMgr* guns = _master->GunMgr()) guns->SetGunActive(true);
    if (GrenadesBomb) GrenadesBomb();
}

// Needs a record with a row and a master with a creature. The callback gets the finished entity,
// or null when the load fails or the owner is dying; it does not run at all when the manager or
// the owner's creature is gone.
void GrenadesMgr::CreateThrowEntity(std::shared_ptr<GrenadesData> data, std::function<void(GrenadesEntity*)> callBack) {
    HOTFIX(GrenadesMgr, CreateThrowEntity, data, callBack);
    const std::string model = data->Deploy->GameModel;
    engine::Ref<Creature> owner = _master->GetCreature();
    ResourcesDatabase::Load(
        model, [this, alive = _alive, owner, data, model, callBack = std::move(callBack)](engine::AssetPtr asset) {
            // Must stay the first test, since the code below uses members of this object.
            if (!*alive) return;
            Creature* c = owner.Get();
            if (!c) return;  // the owner went: nothing is left to restore
            if (!asset) {
                Dbg::LogError("GrenadesMgr, grenade model not loaded: " + model);
                callBack(nullptr);
                return;
            }
            // Catches an owner who is dying now; one who died and was revived during the load is
            // caught by _bDestroyHuman in Throw's callback.
            if (c->InDie()) {
                callBack(nullptr);
                return;
            }
            engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
            if (!go) {
                Dbg::LogError("GrenadesMgr, grenade model not made: " + model);
                callBack(nullptr);
                return;
            }
            if (engine::Transform* root = GameScene::Root()) go->GetTransform()->SetParent(root, true);
            auto* entity = go->AddComponent<GrenadesEntity>();
            entity->SetLevel(c->Level());
            MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(GrenadesMonsterId);
            if (!row) Dbg::LogError("GrenadesMgr, no creature row " + std::to_string(GrenadesMonsterId));
            entity->SetDeploy(row);
            entity->InitAlways(false);
            entity->AttrMgr()->InheritAttr(c->AttrMgr(), data->MasterHpPer);
            // Done before the callback, so an entity destroyed inside it already has its record
            // and manager, and its report through OnEntityDestroy simply finds nothing to erase.
            entity->Init(this, data, _master);
            callBack(entity);
        });
}

CommonSlot GrenadesMgr::GetThrowSlot() {
    HOTFIX(GrenadesMgr, GetThrowSlot);
    ThirdPersonController* controller = _master->ActionController();
    // The main gun slot is used only near cover with CoverInLeft false; every other case,
    // including no controller, takes the grenade slot.
    if (controller && controller->NearCover && !controller->CoverInLeft) return CommonSlot::MainGun;
    return CommonSlot::Grenades;
}

engine::Routine GrenadesMgr::ThrowOut(std::shared_ptr<GrenadesData> data) {
    HOTFIX_ROUTINE(GrenadesMgr, ThrowOut, data);
    ThirdPersonController* controller = _master->ActionController();
    co_await engine::WaitSeconds(controller ? controller->GetThrowWaitTime() : 0.3f);
    // The entity is set before this starts; one destroyed meanwhile is not released, but
    // the owner still leaves the throw.
    if (data->Entity.Get()) ThrowOutEntity(data.get());
    _master->StateMgr()->Set(EChrState::Grenades, false);
    if (::GunMgr* guns = _master->GunMgr()) guns->SetGunActive(true);
}

void GrenadesMgr::ThrowOutEntity(GrenadesData* data) {
    HOTFIX(GrenadesMgr, ThrowOutEntity, data);
    // Not tested here: ThrowOut calls this only while the entity exists.
    GrenadesEntity* entity = data->Entity.Get();
    entity->UnBind(false);
    // Comes before the throw logic because it clears the landed flag; in the other order a landing
    // reported at once would be lost.
    entity->ThrowOut(_master, SoundBeepId, 0);
    engine::Ref<GrenadesEntity> ref = entity;
    // The grenade can be shot down before it lands, so the callback holds a Ref and does nothing
    // once the entity is gone.
    data->ThrowLogic->Throw(_master, data, [ref] {
        if (GrenadesEntity* e = ref.Get()) e->ThrowOver();
    });
}

void GrenadesMgr::OnUpdate() {
    HOTFIX(GrenadesMgr, OnUpdate);
    // A copy, because an update that ends a grenade erases from _throwingData and would break the
    // loop. The copied pointers also keep each record alive through its own Update.
    const std::vector<std::shared_ptr<GrenadesData>> list = _throwingData;
    for (const std::shared_ptr<GrenadesData>& data : list)
        if (data && data->ThrowLogic) data->ThrowLogic->Update();
}

void GrenadesMgr::OnEnterDie() {
    HOTFIX(GrenadesMgr, OnEnterDie);
    _master->StateMgr()->Set(EChrState::Grenades, false);
    // Cancels a throw whose model is still loading; grenades already in flight are left alone.
    _bDestroyHuman = true;
}

void GrenadesMgr::Reset() {
    HOTFIX(GrenadesMgr, Reset);
    _master->StateMgr()->Set(EChrState::Grenades, false);
    _bDestroyHuman = true;
}

void GrenadesMgr::OnPreDestroy() {
    HOTFIX(GrenadesMgr, OnPreDestroy);
    // Destroying a grenade reports back here: walk a copy.
    const std::vector<std::shared_ptr<GrenadesData>> list = std::move(_throwingData);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; reports arriving
    // during the loop then find nothing to erase.
    _throwingData.clear();
    for (const std::shared_ptr<GrenadesData>& data : list)
        if (data) CommonObject::DestroyObj(data->Entity.Get());
}

void GrenadesMgr::OnEntityDestroy(GrenadesData* data) {
    HOTFIX(GrenadesMgr, OnEntityDestroy, data);
    // Matched by address, so a repeated report, or one for a record that was never listed, changes
    // nothing.
    std::erase_if(_throwingData, [data](const std::shared_ptr<GrenadesData>& d) { return d.get() == data; });
}
