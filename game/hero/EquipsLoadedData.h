#pragma once
// The hero's loaded equipment, as far as the battle attributes read it: plain records
// until the hero subsystem builds the loadout (items, affixes, passives).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/hero/EquipedDataBase.h"
#include "game/progress/HeroDataMgr.h"

class CharacterSkillData;
class GunData;
class ItemSourceData;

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

    // ---- Least stand-in for the hero's calls (herolife); the loadout branch replaces
    // this block. Bodies at the end of game/hero/Character.cpp. ----
    // A gun record of the item into the slot: through Equip when bInit, else stored.
    std::shared_ptr<GunData> EquipGun(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bInit);
    // A skill record of the item into the slot: through Equip when bPickUp, else stored.
    std::shared_ptr<CharacterSkillData> EquipSkill(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);
    // Buff id to summed ornament factor (none until the ornament records land).
    std::map<int32_t, float> GetOrnamentBuffAdd();
    // The gun records by slot, rebuilt on each call.
    std::map<EEquipSlot, std::shared_ptr<GunData>>& GetEquipsGun();

private:
    std::map<EEquipSlot, std::shared_ptr<GunData>> _equipsGun;
    // ---- end of stand-in ----
};
