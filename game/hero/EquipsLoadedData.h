#pragma once
// The hero's loaded equipment, as far as the battle attributes read it: plain records
// until the hero subsystem builds the loadout (items, affixes, passives).

#include <cstdint>
#include <map>
#include <memory>

#include "game/hero/EquipedDataBase.h"

class EquipsLoadedData {
public:
    // The loaded item of each slot; an entry may be empty.
    std::map<EEquipSlot, std::shared_ptr<EquipedDataBase>> LoadedEquips;
};
