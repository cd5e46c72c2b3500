#pragma once
// The hero's loaded equipment, as far as the battle attributes read it: plain records
// until the hero subsystem builds the loadout (items, affixes, passives).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/hero/EquipedDataBase.h"
#include "game/progress/HeroDataMgr.h"

class EquipsLoadedData {
public:
    // The loaded item of each slot; an entry may be empty.
    std::map<EEquipSlot, std::shared_ptr<EquipedDataBase>> LoadedEquips;
    // The hero's passives whose row type is Battle, in the order of the hero's passive list.
    std::vector<HeroDataMgr::PasivityInfo> BattlePassivitys;
};
