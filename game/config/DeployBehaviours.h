#pragma once
// The behaviour classes that record columns name, as far as the records need them: each
// one with its nested parameter base, into which the record's JSON column is parsed
// (JsonParamCache.h). The subsystems that own these classes (combat, weapons, hero, enemies,
// missions, tasks) build them out; a concrete behaviour registers itself with its own
// nested `Param` deriving from its family's base.

#include <cstdint>
#include <string>

#include <cstddef>
#include <memory>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/affixes/BattleWord.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/kernel/Conditionable.h"
#include "game/missions/objects/FracturedChunk.h"  // the hit-effect records name its kinds
#include "game/missions/units/Prop.h"              // the prop records parse into Prop::Param

class IHuman;
class MonsterBase;  // game/enemies/MonsterBase.h

// The guns (Gun) live in game/weapons/guns/, the bullets (BaseBullet, Bullet) in
// game/weapons/bullets/; the destructible piece
// (FracturedChunk) in game/missions/objects/.

// A link to a plain game object. An enemy skill is held through its life token, so the
// link reads null once the skill is destroyed (a bullet outliving the skill that fired it);
// the other plain objects (hero skills, passives, buffs) are held as they are.
struct PlainLink {
    Conditionable* object = nullptr;
    std::weak_ptr<const void> life;
    bool weak = false;

    Conditionable* Get() const { return weak && life.expired() ? nullptr : object; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Conditionable* p) const { return Get() == p; }
};

// An owner link that may name either a scene object (held by handle, so it reads absent
// once destroyed) or a plain game object such as an enemy skill.
struct MasterLink {
    engine::Ref<engine::Object> Object;
    PlainLink Plain;

    MasterLink() = default;
    MasterLink(std::nullptr_t) {}                                 // NOLINT
    MasterLink(const engine::Object* object) : Object(object) {}  // NOLINT
    MasterLink(Conditionable* plain);                             // NOLINT
    bool IsNull() const { return !Object && !Plain; }
};

// The names of the entity attachment points (CommonSlot.h), for the tables' slot columns.
ENGINE_DECLARE_ENUM(CommonSlot)

// ---- Buffs ----

// The buff (Buff), its effect base (BuffAttr) and the effect kinds (EBuffAttrType) live in
// game/buffs/.

// The passive skills (PassivitySkill, PassivityAttrData) live in game/combat/passives/.

// ---- The other behaviour families named by record columns (parameter bases only) ----

// The enemy skills (MonsterSkill) live in game/enemyskills/.

// The hero's active skills (CharacterSkill) live in game/hero/skills/.

// The consumables (ConsumeItemBase) live in game/hero/ConsumeItemBase.h.

// The equipment affixes (BattleWord) live in game/combat/affixes/.

// The props (Prop) live in game/missions/units/Prop.h.

// The task conditions (TaskConditionBase) live in game/progress/TaskConditionBase.h.
