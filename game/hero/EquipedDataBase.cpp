#include "game/hero/EquipedDataBase.h"

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"

void EquipedDataBase::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(EquipedDataBase, SetData, item);
    if (!item || item->Id == 0) {
        Dbg::LogError("EquipedDataBase SetData: item instance id is 0");
        return;
    }
    Id = item->Id;
    ItemId = item->ItemId;
    Tid = item->Tid;
    SkidTableId = item->SkinId;
    Level = item->Level;
    if (ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(ItemId)) Rarity = row->rarity;
    WordList = item->RandomWords;
    SourceData = std::move(item);
}
