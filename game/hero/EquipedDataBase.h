#pragma once
// One loaded equipment item: the values the battle reads at the item's level. SetData
// fills the common values from the owned item; the kinds (guns, grenades, skills, armour,
// ornaments) add their own and keep the owned item.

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
    // The common values: ids, the item row's rarity, level, the totals at the level, the
    // skin row and the affix words. An item with instance id 0 is refused with an error
    // (the values stay at their defaults). The owned item is kept by each kind.
    virtual void SetData(std::shared_ptr<ItemSourceData> item);
    // The affix words: the item's random words, the row's default words, then the skin's
    // words (duplicates kept).
    void ReadWordInfo(const ItemSourceData& item);

    // The owned item it was loaded from (shared with the saved equipment).
    std::shared_ptr<ItemSourceData> SourceData;
    // The owned item's instance id.
    uint64_t Id = 0;
    // The row in the table of the item's kind (gun, grenade, skill, ornament).
    int32_t Tid = 0;
    int32_t ItemId = 0;
    // The item row's rarity (1 white .. 5 gold; 0 without a row).
    int32_t Rarity = 0;
    // The skin row's id; 0 for the default skin.
    int32_t SkidTableId = 0;
    int32_t Level = 1;
    int64_t Atk = 0;
    int64_t Hp = 0;
    int64_t ReduceDmg = 0;
    // Set by the kinds from their rows (skills, guns).
    float DamageFactor = 1;
    // The share of the owner's hit points that a thing made from the item receives.
    float MasterHpPer = 0;
    // The item's affixes: ids of the battle-word table, in order.
    std::vector<int32_t> WordList;
    // An ornament's percentages at its level (0 for other items).
    float ExtraAtk = 0;
    float ExtraHp = 0;
    float ExtraReduceDamage = 0;
};
