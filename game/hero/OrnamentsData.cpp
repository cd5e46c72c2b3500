/*
 * Checks an item, lets the base class take its common values, then fills the buff table from the
 * affix rows at the item's level.
 */
#include "game/hero/OrnamentsData.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"

void OrnamentsData::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(OrnamentsData, SetData, item);
    if (!item || !item->OrnamentSourceData) {
        Dbg::LogError("OrnamentsData SetData, ornamentItemData == null");
        return;
    }
    EquipedDataBase::SetData(item);
    if (const auto& buffs = item->OrnamentSourceData->BuffData) {
        for (const auto& [buffId, baseValue] : *buffs) {
            const OrnamentBuffDeploy* row = TableMgr::GetDeploy<OrnamentBuffDeploy>(buffId);
            if (!row) {
                Dbg::LogError("ornament.tab表中buffPool配置的BuffId在 ornament_buff.tab中不存在, buffId:" +
                              std::to_string(buffId));
                continue;
            }
            const float factor = row->GetTotalBuffValue(baseValue, item->Level);
            // Later writes win when two affixes reach the same id. A row for buff 7 with Mid 8 and
            // High 0 fills 7 and 8.
            BuffData[buffId] = factor;
            if (row->Mid > 0) BuffData[row->Mid] = factor;
            if (row->High >= 1) BuffData[row->High] = factor;
        }
    }
    // Moved last, because the loop above still reads item.
    SourceData = std::move(item);
}
