#pragma once
// One loaded equipment item: the values the battle reads. SetData fills the common
// values from the owned item; the kinds (guns, ...) add their own.

#include <cstdint>
#include <memory>

#include "engine/core/Enum.h"

class ItemSourceData;

// The equipment slots of a loadout (the armour and ornament slots come with the hero
// subsystem).
enum class EEquipSlot : int32_t { Weapon1 = 1, Weapon2 = 2, WeaponTemporary = 3 };
ENGINE_ENUM(EEquipSlot, Weapon1, Weapon2, WeaponTemporary)

class EquipedDataBase {
public:
    virtual ~EquipedDataBase() = default;
    // Takes the item's row, table id, skin and level; an item with instance id 0 is
    // refused with an error (nothing changes).
    virtual void SetData(std::shared_ptr<ItemSourceData> item);

    // The owned item's instance id.
    uint64_t Id = 0;
    int32_t ItemId = 0;
    int32_t Tid = 0;
    int32_t SkidTableId = 0;
    int32_t Level = 1;
    int64_t Atk = 0;
    int64_t Hp = 0;
    int64_t ReduceDmg = 0;
    float ExtraAtk = 0;
    float ExtraHp = 0;
    float ExtraReduceDamage = 0;
    float DamageFactor = 1;
    // The share of the owner's hit points that a thing made from the item receives.
    float MasterHpPer = 0;
    std::shared_ptr<ItemSourceData> SourceData;
};
