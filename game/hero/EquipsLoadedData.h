#pragma once
// The hero's battle loadout: one loaded record per occupied equipment slot, built from
// the player's worn equipment when the hero is spawned, and the hero's battle passives.
// During the mission a picked-up gun, skill or ornament replaces its slot's record.
//
//   auto loadout = std::make_shared<EquipsLoadedData>(heroId, &EquipDataMgr::Data()->EquipData);
//   for (auto& [slot, gun] : loadout->GetEquipsGun()) ...
//   std::map<int32_t, float> buffs = loadout->GetOrnamentBuffAdd();
//
// Building makes no affix live; the hero's affix manager does at start-up. Failures are
// logged and leave the loadout usable. Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/hero/EquipedDataBase.h"
#include "game/progress/HeroDataMgr.h"

class CharacterSkillData;
class GunData;
class ItemSourceData;
class SlotInfo;

class EquipsLoadedData {
public:
    // The worn equipment as saved: slot -> owned item.
    using SlotMap = engine::OrderedMap<EEquipSlot, std::shared_ptr<SlotInfo>>;

    // An empty loadout (a hero that brings no equipment).
    EquipsLoadedData() = default;
    // Loads every slot of the map by its item's type, and the hero's battle passives.
    // Without a map the loadout stays empty (logged).
    EquipsLoadedData(int32_t heroId, const SlotMap* slots);

    // The loaded record of each occupied slot; an entry may be empty.
    std::map<EEquipSlot, std::shared_ptr<EquipedDataBase>> LoadedEquips;
    // The hero's passives whose row type is Battle, in the order of the hero's passive list.
    std::vector<HeroDataMgr::PasivityInfo> BattlePassivitys;

    // Each loads the owned item into a new record of its kind. With the flag (bInit for
    // guns, bPickUp for the rest) the record goes in through Equip, else straight into
    // its slot. All but the gun check the slot: a skill in a wrong slot is not loaded
    // (none returned), the other kinds are loaded anyway; both log.
    std::shared_ptr<GunData> EquipGun(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bInit);
    void EquipGrenades(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);
    std::shared_ptr<CharacterSkillData> EquipSkill(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);
    void EquipHelmet(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);
    void EquipClothes(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);
    void EquipOrnaments(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp);

    // Puts the record into the slot during battle: the leaving record's affixes go, and
    // the new record's come at once outside the gun slots (a gun's when it is held).
    // Needs the active hero; without one nothing changes.
    void Equip(EEquipSlot slot, std::shared_ptr<EquipedDataBase> item);

    // Buff id -> the summed factors of every loaded ornament (a new map).
    std::map<int32_t, float> GetOrnamentBuffAdd();
    // The loaded guns / skills by slot: the same map object on every call, rebuilt each
    // time (records whose item row is missing are left out).
    std::map<EEquipSlot, std::shared_ptr<GunData>>& GetEquipsGun();
    std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>& GetEquipsSkills();

private:
    void Load(int32_t heroId, const SlotMap* slots);
    // Stores the record: through Equip when picked up, else straight into the slot.
    void Put(EEquipSlot slot, std::shared_ptr<EquipedDataBase> record, bool viaEquip);
    // True when the item may go into the slot; else logs "<operation> Slot 不合法".
    static bool CheckSlot(const char* operation, EEquipSlot slot, const ItemSourceData* item);

    std::map<EEquipSlot, std::shared_ptr<GunData>> _equipsGun;
    std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>> _equipSkills;
};
