/*
 * Builds the pre-battle offer from its table and, when a mission starts, applies the consumables
 * chosen in the mission record and then empties that list.
 */
#include "game/hero/ConsumeItemMgr.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/CameraDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeItemBase.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"

std::vector<ConsumeData> ConsumeItemMgr::GetBeforeFightItems() {
    HOTFIX_STATIC(ConsumeItemMgr, GetBeforeFightItems);
    std::vector<ConsumeData> offer;
    for (BeforeFightDeploy* row : TableMgr::GetTable<BeforeFightDeploy>()) {
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(row->ItemId);
        if (!item || item->type != EItemType::Consume) {
            Dbg::LogError("before_fight配置的道具ID类型不是消耗道具， id：" + std::to_string(row->id));
            continue;
        }
        // Items the player has none of are offered too, with their count as reported.
        offer.push_back({row->ItemId, ItemMgr::GetItemCount(row->ItemId)});
    }
    return offer;
}

void ConsumeItemMgr::OnEnterMission(Character* hero, ESceneType sceneType) {
    HOTFIX_STATIC(ConsumeItemMgr, OnEnterMission, hero, sceneType);
    MissionData& mission = MissionDataMgr::Data();
    // A copy: an effect may touch the record.
    const std::vector<ConsumeData> chosen = mission.ConsumeData;
    for (const ConsumeData& consume : chosen) {
        // Reported before loading, so the use counts even if the effect cannot be created.
        TaskTrigger::Trigger_OnUseConsume(consume.ItemId, 1, sceneType);
        // The returned effect is dropped and destroyed at once, so its work must be done, or
        // handed to others, within OnInit.
        ConsumeItemBase::Load(consume.ItemId, hero);
    }
    // Saved empty so that the same choices are not applied again from the stored record.
    mission.ConsumeData.clear();
    MissionDataMgr::Save();
}
