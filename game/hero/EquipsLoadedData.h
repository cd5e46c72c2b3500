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

    // Puts the item into the slot during battle: the leaving item's affixes go, and the
    // new item's come at once outside the gun slots (the gun manager adds a gun's). Needs
    // the active hero; without one nothing changes.
    void Equip(EEquipSlot slot, std::shared_ptr<EquipedDataBase> item);
};
