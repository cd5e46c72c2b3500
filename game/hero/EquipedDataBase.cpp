/*
 * Copies an owned item's battle values into a record, so that later reads need neither the item
 * nor its tables. SetData rejects a missing item or id 0 before writing anything, then fills the
 * values and ends with ReadWordInfo, which relies on the ItemSkin row id found just before it.
 */
#include "game/hero/EquipedDataBase.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"

void EquipedDataBase::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(EquipedDataBase, SetData, item);
    if (!item) {
        Dbg::LogError("EquipedDataBase SetData: no owned item");
        return;
    }
    if (item->Id == 0) {
        Dbg::LogError("SourceData.id 不能为0!");
        return;
    }
    Id = item->Id;
    Tid = item->Tid;
    ItemId = item->ItemId;
    // Without an item row, Rarity keeps the value it had.
    if (const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(ItemId)) Rarity = row->rarity;
    Level = item->Level;
    Atk = item->GetTotalAtk();
    Hp = item->GetTotalHp();
    ReduceDmg = item->GetTotalReduceDmg();
    ExtraHp = item->GetTotalExtraHp();
    ExtraAtk = item->GetTotalExtraAtk();
    ExtraReduceDamage = item->GetTotalExtraReduceDamage();
    // Must come before ReadWordInfo, which finds the skin's words through SkidTableId.
    if (item->SkinId >= 1)
        if (const ItemSkinDeploy* skin = ItemSkinDeploy::GetDeploy(ItemId, item->SkinId)) SkidTableId = skin->id;
    ReadWordInfo(*item);
}

void EquipedDataBase::ReadWordInfo(const ItemSourceData& item) {
    HOTFIX(EquipedDataBase, ReadWordInfo, item);
    // Assigning, not appending, starts the list afresh. Random words 1, 2, default word 2 and skin
    // word 5 give 1, 2, 2, 5.
    WordList = item.RandomWords;
    if (const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(item.ItemId))
        WordList.insert(WordList.end(), row->DefaultWord.begin(), row->DefaultWord.end());
    if (item.SkinId < 1) return;
    // The skin row was looked up with the common values (its id is 0 when missing).
    const ItemSkinDeploy* skin = SkidTableId > 0 ? TableMgr::GetDeploy<ItemSkinDeploy>(SkidTableId) : nullptr;
    // A missing skin row costs only the skin's words; the random and default words stay in the
    // list.
    if (!skin) {
        Dbg::LogError("找不到皮肤配置，检查配置表ItemSkin, itemId:" + std::to_string(item.ItemId) +
                      " skinId:" + std::to_string(item.SkinId));
        return;
    }
    WordList.insert(WordList.end(), skin->Words.begin(), skin->Words.end());
}
