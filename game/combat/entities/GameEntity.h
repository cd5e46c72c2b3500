#pragma once
// Base of every entity of a battle scene (creatures, bullets, drop items, props): its
// id, team, pooled flag, row, attachment points, main collider and auto-aim node, and
// the instance-id registry that maps a scene object to its entity for hit tests.
//
//   GameEntity* e = GameEntity::GetGameEntity<GameEntity>(hit.collider, true);
//   engine::Transform* muzzleAim = e->GetCommonSlot(CommonSlot::AutoAttackAim);
//
// An entity registers itself while its scene object is enabled (OnEnter / OnLeave).

#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/entities/TeamType.h"
#include "game/config/CreatureDeploy.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/CommonObject.h"

enum class GunType : int32_t;

class GameEntity : public CommonObject {
    ENGINE_COMPONENT(GameEntity, CommonObject)
public:
    // Parked in its factory's pool: ignores hits and deaths.
    bool InCache = false;
    uint64_t UniqueId = 0;
    ::TeamType TeamType = ::TeamType::Monster;

    void SetUniqueId(uint64_t id) { UniqueId = id; }
    void SetTeamType(::TeamType team) { TeamType = team; }
    void SetInCache(bool b) { InCache = b; }
    // The row the entity was made from (scale and name are read here).
    EntityDeploy* Deploy() const { return deploy_; }
    void SetDeploy(EntityDeploy* deploy) { deploy_ = deploy; }

    // The holder on the root object, found on first use; null when the model has none.
    CommonSlotBind* SlotBind();
    // UniqueId takes the next run-time id (2^64-1 first, then one less each time).
    void AutoSetRuntimeId();
    // Empties Obj2Entity (a scene is left).
    static void ClearStatic();

    virtual void OnEnter();
    virtual void OnLeave();
    // The collider on the root object; null (and an error line on every read) when none.
    virtual engine::Collider* MainCollider();
    virtual float ColliderRadius();
    float GetColliderRadius();
    ::EntityMaterial EntityMaterial();
    engine::Vector3 ColliderCenter();
    // World position plus the collider centre, without rotation or scale.
    engine::Vector3 Center();
    engine::Vector3 UpBody();

    // The holder's node for slot (the auto-aim node for AutoAttackAim); null without a
    // holder, for None and undefined values.
    engine::Transform* GetCommSlotObj(CommonSlot slot);
    // GetCommSlotObj when it gives a live node, else the entity's own node.
    engine::Transform* GetCommonSlot(CommonSlot slot);
    // Where a gun of that type is bound (a pistol on PistolGun when the model has it).
    engine::Transform* GetGunSlot(GunType type);
    engine::Transform* AutoAttackAim();
    engine::Transform* GetAutoAttackAim();
    void SetAutoAttackAim(engine::Transform* aim) { autoAttackAim_ = aim; }

    // The T registered for the collider's object, or found on it (or its parents with
    // checkParent); a found T replaces a registered entity of another kind.
    template <class T>
    static T* GetGameEntity(const engine::Collider* collider, bool checkParent);
    template <class T>
    static T* GetGameEntityByCollider(const engine::Collider* collider, bool checkParent) {
        NO_HOTFIX;
        return GetGameEntity<T>(collider, checkParent);
    }

    // Scene object instance id -> entity.
    static inline std::unordered_map<uint32_t, engine::Ref<GameEntity>> Obj2Entity;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

    GameEntity();

private:
    static inline uint64_t _runtimeIdSequence = UINT64_MAX;
    EntityDeploy* deploy_ = nullptr;
    engine::Ref<CommonSlotBind> _slotBind;
    engine::Ref<engine::Collider> _mainCollider;
    ::EntityMaterial _entityMaterial = ::EntityMaterial::Null;
    bool _initedMaterial = false;
    float _colliderRadius = -1.0f;
    engine::Ref<engine::Transform> autoAttackAim_;
};

template <class T>
T* GameEntity::GetGameEntity(const engine::Collider* collider, bool checkParent) {
    NO_HOTFIX;
    if (!engine::IsAlive(collider)) return nullptr;
    engine::GameObject* go = collider->GetGameObject();
    const uint32_t key = go->InstanceId();
    auto find = [&]() -> T* {
        T* t = go->GetComponent<T>();
        if (!t && checkParent) t = go->GetComponentInParent<T>(true);
        return engine::IsAlive(t) ? t : nullptr;
    };
    if (auto it = Obj2Entity.find(key); it != Obj2Entity.end()) {
        if (GameEntity* e = it->second.Get()) {
            if (T* t = dynamic_cast<T*>(e)) return t;
        }
        if (T* t = find()) {
            it->second = t;
            return t;
        }
        return nullptr;
    }
    return find();
}
