#pragma once
// The least of the combat subsystem's entity that the kernel needs: the attachment
// slots and their lookup, and the abstract creature. The combat subsystem builds the rest.

#include <cstdint>

#include "engine/core/TypeInfo.h"
#include "game/kernel/CommonObject.h"

namespace engine {
class Transform;
}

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

// Base of every entity in a scene.
class GameEntity : public CommonObject {
    ENGINE_COMPONENT(GameEntity, CommonObject)
public:
    // The transform bound to that slot, or the entity's own transform when the slot has
    // no object. Entities with slots override it.
    virtual engine::Transform* GetCommonSlot(CommonSlot slot);
};

// The abstract living entity (hero or enemy).
class Creature : public GameEntity {
    ENGINE_COMPONENT(Creature, GameEntity)
public:
    // True when the creature is the local player's hero.
    virtual bool CheckIsSelf() { return false; }
};
