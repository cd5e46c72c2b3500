#pragma once
// One loaded equipment item: the values the battle reads. SetData fills the common
// values from the owned item; the kinds (guns, ...) add their own.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"

class ItemSourceData;

// The equipment slots; Bag for a piece lying in the bag, None for one not placed yet.
enum class EEquipSlot : int32_t {
    None = 0,
    Weapon1 = 1,
    Weapon2 = 2,
    WeaponTemporary = 3,
    Helmet = 4,
    Clothes = 5,
    Ornaments1 = 6,
    Ornaments2 = 7,
    Skill = 8,
    Grenades = 9,
    Bag = 100,
};
ENGINE_ENUM(EEquipSlot, None, Weapon1, Weapon2, WeaponTemporary, Helmet, Clothes, Ornaments1, Ornaments2, Skill,
            Grenades, Bag)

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
    // The item row's rarity (1 white .. 5 gold; 0 without a row).
    int32_t Rarity = 0;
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
    // The item's affixes: ids of the battle-word table, in order.
    std::vector<int32_t> WordList;
    std::shared_ptr<ItemSourceData> SourceData;
};
