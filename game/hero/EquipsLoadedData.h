#pragma once
// The hero's loaded equipment, as far as the battle attributes read it: plain records
// until the hero subsystem builds the loadout (items, affixes, passives).

#include <cstdint>
#include <map>
#include <memory>

// The equipment slots of a loadout (the armour and ornament slots come with the hero
// subsystem).
enum class EEquipSlot : int32_t { Weapon1 = 1, Weapon2 = 2, WeaponTemporary = 3 };

// One loaded equipment item: the values the battle attributes read.
class EquipedDataBase {
public:
    virtual ~EquipedDataBase() = default;
    int64_t Atk = 0;
    int64_t Hp = 0;
    int64_t ReduceDmg = 0;
    float ExtraAtk = 0;
    float ExtraHp = 0;
    float ExtraReduceDamage = 0;
    float DamageFactor = 1;
};

class EquipsLoadedData {
public:
    // The loaded item of each slot; an entry may be empty.
    std::map<EEquipSlot, std::shared_ptr<EquipedDataBase>> LoadedEquips;
};
