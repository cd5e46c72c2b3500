/*
 * Fills one item's display entry from the item table, the slot entry and, for a skin of 1 or more,
 * the skin table, logging a missing item or skin row.
 */
#include "game/progress/EquipIconData.h"

#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/EquipDataMgr.h"

EquipIconData::EquipIconData(int32_t itemId, int32_t skinId, std::shared_ptr<::SlotInfo> slot)
    : ItemId(itemId), Slot(std::move(slot)) {
    // Runs after the member initialisers because SetSkinId reads ItemId and Slot.
    SetSkinId(skinId);
}

void EquipIconData::SetSkinId(int32_t value) {
    HOTFIX(EquipIconData, SetSkinId, value);
    // _skinId starts at -1, so a first value of 0 still fills the entry, while repeating the
    // current value changes nothing.
    if (value == _skinId) return;
    _skinId = value;
    HasSkin = value == 0 || EquipDataMgr::CheckHaveSkin(ItemId, value);
    // Emptied first so that the previous skin's words do not pile up. The order is then default
    // words, the piece's random words, skin words.
    WordList.clear();
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(ItemId);
    if (!row) {
        Dbg::LogError("EquipIconData: Item配置表找不到Id:" + std::to_string(ItemId));
        return;
    }
    Rarity = row->rarity;
    if (Slot) {
        WordList.insert(WordList.end(), row->DefaultWord.begin(), row->DefaultWord.end());
        if (Slot->ItemData)
            WordList.insert(WordList.end(), Slot->ItemData->RandomWords.begin(), Slot->ItemData->RandomWords.end());
    }
    if (value < 1) {
        Name = row->name;
        Desc = row->comment;
        Icon = row->icon;
        if (row->type == EItemType::Gun)
            if (const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(row->tableId)) Model = gun->UiModel;
        return;
    }
    const ItemSkinDeploy* skin = ItemSkinDeploy::GetDeploy(ItemId, value);
    if (!skin) {
        Dbg::LogError("Skin配置不存在，itemId:" + std::to_string(ItemId) + " skinId:" + std::to_string(value));
        return;
    }
    Name = skin->Name;
    Desc = skin->Desc;
    Icon = skin->Icon;
    Model = skin->UiModel;
    WordList.insert(WordList.end(), skin->Words.begin(), skin->Words.end());
}
