#pragma once
// The least of the combat subsystem's entity that the kernel needs: the attachment
// slots and their lookup, and the abstract creature. The combat subsystem builds the rest.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/Hotfix.h"
#include "engine/math/Vector3.h"
#include "game/kernel/CommonObject.h"

namespace engine {
class Collider;
class Transform;
}

// The side an entity fights on; the team rule table says who may damage whom.
enum class TeamType : int32_t { Monster = 0, Other = 1, Self = 2, EnemyPlayer = 3 };

// Immunity bits of a creature (the ones the kernel reads).
enum class EImmuneState : int32_t { None = 0, Arrow = 2, Aoe = 64, NotEnemy = 128 };

// A creature's immunities.
class ImmuneMgr {
public:
    // True when any of the given bits is set.
    bool Has(int32_t flags) const { return (flags_ & flags) != 0; }
    bool Has(EImmuneState state) const { return Has(static_cast<int32_t>(state)); }
    void Add(EImmuneState state) { flags_ |= static_cast<int32_t>(state); }
    void Remove(EImmuneState state) { flags_ &= ~static_cast<int32_t>(state); }

private:
    int32_t flags_ = 0;
};

enum class CommonSlot : int32_t {
    None = 0,
    Center = 1,
    Top = 2,
    Aim = 3,
    FpsArms = 4,
    PistolGun = 7,
    Grenades = 8,
    MainGun = 9,
    BodyCollider = 10,
    HeadCollider = 11,
    AutoAttackAim = 12,
    Foot = 13,
    OtherSlot1 = 101,
    OtherSlot2 = 102,
    OtherSlot3 = 103,
    OtherSlot4 = 104,
    SonMonster1 = 201,
    SonMonster2 = 202,
    SonMonster3 = 203,
    SonMonster4 = 204,
    SonMonster5 = 205,
    SonMonster6 = 206,
    BladeEffect = 301,
};

// Base of every entity in a scene. Live entities are kept in creation order for the
// static registries (EntitySet).
class GameEntity : public CommonObject {
    ENGINE_COMPONENT(GameEntity, CommonObject)
public:
    ::TeamType TeamType = ::TeamType::Monster;
    // Parked in its factory's pool.
    bool InCache = false;

    // The transform bound to that slot, or the entity's own transform when the slot has
    // no object. Entities with slots override it.
    virtual engine::Transform* GetCommonSlot(CommonSlot slot);
    // The world point at the centre of the main collider (position plus the collider's
    // centre offset); the position when there is no collider.
    virtual engine::Vector3 Center();

    // The T owning the collider: the T on its object or, with checkParent, on a parent.
    template <class T>
    static T* GetGameEntityByCollider(const engine::Collider* collider, bool checkParent);

    void OnCreate() override;
    void OnDestroyed() override;

    // Every live entity, in creation order.
    static const std::vector<GameEntity*>& AllEntities() { return live_; }
    // Empties the registry (a scene is left); entities destroyed later leave it harmlessly.
    static void ClearStatic();

private:
    friend class Creature;
    static engine::GameObject* ObjectOf(const engine::Collider* collider);
    static inline std::vector<GameEntity*> live_;
};

// The abstract living entity (hero or enemy).
class Creature : public GameEntity {
    ENGINE_COMPONENT(Creature, GameEntity)
public:
    // True while dying or dead.
    bool InDie = false;
    ::ImmuneMgr ImmuneMgr;

    // True when the creature is the local player's hero.
    virtual bool CheckIsSelf() { return false; }

    // Drops every creature from the registry of live entities (a scene is left).
    static void ClearStatic();
};

// The static registry of live entities of type T (Creature, MonsterBase ...), in
// creation order.
template <class T>
class EntitySet {
public:
    // Refills the one reusable result list with every live member that satisfies the
    // predicate and returns that list: the next search overwrites it.
    static std::vector<T*>& Find(const std::function<bool(T*)>& predicate) {
        NO_HOTFIX;
        result_.clear();
        for (GameEntity* e : GameEntity::AllEntities()) {
            T* t = dynamic_cast<T*>(e);
            if (t && engine::IsAlive(t) && (!predicate || predicate(t))) result_.push_back(t);
        }
        return result_;
    }

private:
    static inline std::vector<T*> result_;
};

template <class T>
T* GameEntity::GetGameEntityByCollider(const engine::Collider* collider, bool checkParent) {
    NO_HOTFIX;
    engine::GameObject* go = ObjectOf(collider);
    if (!go) return nullptr;
    if (!checkParent) return go->GetComponent<T>();
    return go->GetComponentInParent<T>(true);
}
