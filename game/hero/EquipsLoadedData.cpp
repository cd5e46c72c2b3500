/*
 * Builds the battle records of a hero's equipment and keeps them by slot in LoadedEquips. Load
 * walks the saved slots and hands each item to the Equip function of its type, which makes the
 * record, fills it through SetData and passes it to Put. Put either stores the record directly, as
 * Load does, or goes through Equip, which also updates the active hero's affixes. The getters pick
 * records out of LoadedEquips by the type in the item table.
 */
#include "game/hero/EquipsLoadedData.h"

#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/CommonEquipData.h"
#include "game/hero/OrnamentsData.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/Dbg.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/SlotInfo.h"
#include "game/weapons/explosives/GrenadesData.h"
#include "game/weapons/guns/GunData.h"

namespace {

// A value without a registered name is printed as its number, so an error message still identifies
// it.
template <class E>
std::string NameOf(E value) {
    std::string_view name = engine::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

// Equip leaves the affixes of these slots to the gun switch.
bool IsGunSlot(EEquipSlot slot) {
    return slot == EEquipSlot::Weapon1 || slot == EEquipSlot::Weapon2 || slot == EEquipSlot::WeaponTemporary;
}

// The item row's type of a loaded record; None without a row.
EItemType TypeOf(const EquipedDataBase& record) {
    // The record holds no type of its own, so it is looked up by ItemId on each call.
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(record.ItemId);
    return row ? row->type : EItemType::None;
}

}  // namespace

EquipsLoadedData::EquipsLoadedData(int32_t heroId, const SlotMap* slots) { Load(heroId, slots); }

// Without slot data it logs and returns before reading the passives, so the object stays as it
// was.
void EquipsLoadedData::Load(int32_t heroId, const SlotMap* slots) {
    HOTFIX(EquipsLoadedData, Load, heroId, slots);
    if (!slots) {
        Dbg::LogError("data is null!");
        return;
    }
    // An unknown hero simply contributes no passives; the equipment is loaded regardless.
    if (HeroDataMgr::HeroInfo* hero = HeroDataMgr::GetHeroInfoById(heroId))
        for (const HeroDataMgr::PasivityInfo& p : hero->PassivityList)
            if (p.Deploy && p.Deploy->PassivityType == EPassivityType::Battle) BattlePassivitys.push_back(p);
    for (const auto& [slot, info] : *slots) {
        std::shared_ptr<ItemSourceData> item = info ? info->ItemData : nullptr;
        const EItemType type = EquipDataMgr::GetItemType(info.get());
        switch (type) {
            // The false in these calls stores the record without Equip, so loading needs no active
            // hero and puts no affixes live.
            case EItemType::Gun: EquipGun(slot, item, false); break;
            case EItemType::Grenades: EquipGrenades(slot, item, false); break;
            case EItemType::Skill: EquipSkill(slot, item, false); break;
            case EItemType::Helmet: EquipHelmet(slot, item, false); break;
            case EItemType::Clothes: EquipClothes(slot, item, false); break;
            case EItemType::Ornaments: EquipOrnaments(slot, item, false); break;
            default: Dbg::LogError("EquipsLoadedData 不支持的类型， ItemType:" + NameOf(type)); break;
        }
    }
}

// The one place where the two ways into a slot part. Storing directly replaces the old record
// without touching affixes, so it suits loading; a change during battle has to pass true.
void EquipsLoadedData::Put(EEquipSlot slot, std::shared_ptr<EquipedDataBase> record, bool viaEquip) {
    HOTFIX(EquipsLoadedData, Put, slot, record, viaEquip);
    if (viaEquip) Equip(slot, std::move(record));
    else LoadedEquips[slot] = std::move(record);
}

// A null item fails like a wrong slot. The check only logs and reports; the caller decides what
// follows.
bool EquipsLoadedData::CheckSlot(const char* operation, EEquipSlot slot, const ItemSourceData* item) {
    HOTFIX_STATIC(EquipsLoadedData, CheckSlot, operation, slot, item);
    if (item && EquipDataMgr::CheckSlotValid(item->ItemId, slot)) return true;
    Dbg::LogError(std::string(operation) + " Slot 不合法， slot:" + NameOf(slot));
    return false;
}

// The record is returned even when Equip finds no active hero and leaves the slot alone, so a
// non-null result does not prove that the gun is in the slot.
std::shared_ptr<GunData> EquipsLoadedData::EquipGun(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bInit) {
    HOTFIX(EquipsLoadedData, EquipGun, slot, item, bInit);
    auto record = std::make_shared<GunData>();
    record->SetData(std::move(item));
    Put(slot, record, bInit);
    return record;
}

void EquipsLoadedData::EquipGrenades(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp) {
    HOTFIX(EquipsLoadedData, EquipGrenades, slot, item, bPickUp);
    CheckSlot("EquipGrenades", slot, item.get());
    auto record = std::make_shared<GrenadesData>();
    record->SetData(std::move(item));
    Put(slot, std::move(record), bPickUp);
}

std::shared_ptr<CharacterSkillData> EquipsLoadedData::EquipSkill(EEquipSlot slot, std::shared_ptr<ItemSourceData> item,
                                                                 bool bPickUp) {
    HOTFIX(EquipsLoadedData, EquipSkill, slot, item, bPickUp);
    // Refused before a record is made: the caller gets null and the slot keeps its present skill.
    if (!CheckSlot("EquipSkill", slot, item.get())) return nullptr;
    auto record = std::make_shared<CharacterSkillData>();
    record->SetData(std::move(item));
    Put(slot, record, bPickUp);
    return record;
}

void EquipsLoadedData::EquipHelmet(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp) {
    HOTFIX(EquipsLoadedData, EquipHelmet, slot, item, bPickUp);
    CheckSlot("EquipHelmet", slot, item.get());
    // Helmets and clothes share this record class, so the slot or the item row tells them apart,
    // not the C++ type.
    auto record = std::make_shared<CommonEquipData>();
    record->SetData(std::move(item));
    Put(slot, std::move(record), bPickUp);
}

void EquipsLoadedData::EquipClothes(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp) {
    HOTFIX(EquipsLoadedData, EquipClothes, slot, item, bPickUp);
    CheckSlot("EquipClothes", slot, item.get());
    auto record = std::make_shared<CommonEquipData>();
    record->SetData(std::move(item));
    Put(slot, std::move(record), bPickUp);
}

void EquipsLoadedData::EquipOrnaments(EEquipSlot slot, std::shared_ptr<ItemSourceData> item, bool bPickUp) {
    HOTFIX(EquipsLoadedData, EquipOrnaments, slot, item, bPickUp);
    CheckSlot("EquipOrnaments", slot, item.get());
    // Ornaments need their own record class because GetOrnamentBuffAdd reads BuffData from it.
    auto record = std::make_shared<OrnamentsData>();
    record->SetData(std::move(item));
    Put(slot, std::move(record), bPickUp);
}

// A null item empties the slot: the old affixes are removed and the entry stays in the map with an
// empty pointer, which is why the readers test each record.
void EquipsLoadedData::Equip(EEquipSlot slot, std::shared_ptr<EquipedDataBase> item) {
    HOTFIX(EquipsLoadedData, Equip, slot, item);
    // The cast also gives null when the active character is of another class, which is treated
    // like having no hero.
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (!hero) {
        Dbg::LogError("还未初始化完成角色，不能拾取装备");
        return;
    }
    ::BattleWordMgr* words = hero->BattleWordMgr();
    // Must run before the slot is overwritten: the map may hold the last reference to the old
    // record, and Remove needs it alive. This applies to gun slots as well.
    if (auto it = LoadedEquips.find(slot); it != LoadedEquips.end() && it->second) words->Remove(it->second.get());
    LoadedEquips[slot] = item;
    // A gun's affixes go live when the gun is held (the affix manager's gun switch).
    if (!IsGunSlot(slot) && item) words->Add(item.get());
}

// Sums by buff id across all loaded ornaments: two that give buff 7 the factors 0.25 and 0.5 yield
// 0.75. The map is returned by value, so the caller may keep or change it.
std::map<int32_t, float> EquipsLoadedData::GetOrnamentBuffAdd() {
    HOTFIX(EquipsLoadedData, GetOrnamentBuffAdd);
    std::map<int32_t, float> sum;
    for (const auto& [slot, record] : LoadedEquips) {
        // Checked by the item row's type first; the cast below then guards against a record of
        // another class.
        if (!record || TypeOf(*record) != EItemType::Ornaments) continue;
        if (const auto* ornament = dynamic_cast<const OrnamentsData*>(record.get()))
            for (const auto& [buffId, factor] : ornament->BuffData) sum[buffId] += factor;
    }
    return sum;
}

// Returns a reference to a member that the next call clears and refills, so a caller must not hold
// iterators into it across calls. Changing this map does not change LoadedEquips.
std::map<EEquipSlot, std::shared_ptr<GunData>>& EquipsLoadedData::GetEquipsGun() {
    HOTFIX(EquipsLoadedData, GetEquipsGun);
    _equipsGun.clear();
    for (const auto& [slot, record] : LoadedEquips)
        if (record && TypeOf(*record) == EItemType::Gun)
            if (auto gun = std::dynamic_pointer_cast<GunData>(record)) _equipsGun[slot] = std::move(gun);
    return _equipsGun;
}

std::map<EEquipSlot, std::shared_ptr<CharacterSkillData>>& EquipsLoadedData::GetEquipsSkills() {
    HOTFIX(EquipsLoadedData, GetEquipsSkills);
    // Updated in place, not rebuilt: the callers ask every frame, and a rebuilt map
    // would make its nodes again each time.
    auto skillAt = [this](EEquipSlot slot) -> std::shared_ptr<CharacterSkillData> {
        // Null covers each reason a slot has no skill: no entry, an empty record, another item
        // type or another record class.
        auto it = LoadedEquips.find(slot);
        if (it == LoadedEquips.end() || !it->second || TypeOf(*it->second) != EItemType::Skill) return nullptr;
        return std::dynamic_pointer_cast<CharacterSkillData>(it->second);
    };
    // Drops slots whose skill has gone since the last call. Without this step a removed skill
    // would stay in the returned map, because the loop below only adds and replaces.
    std::erase_if(_equipSkills, [&skillAt](const auto& kv) { return !skillAt(kv.first); });
    // A slot already present keeps its map node and only gets the current record, so a skill
    // swapped for another in the same slot shows up on the next call.
    for (const auto& [slot, record] : LoadedEquips)
        if (auto skill = skillAt(slot)) _equipSkills.insert_or_assign(slot, std::move(skill));
    return _equipSkills;
}
