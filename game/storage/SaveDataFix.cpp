/*
 * Cleans the loaded records in memory against the current tables and marks the profile dirty for a
 * later save. The equipment pass checks worn pieces, bag pieces, bag items and new-item marks
 * against the item table. The hero pass fills an empty list of streets from the current street,
 * then goes through the sign-in rewards already reached. Both passes return early when their
 * record is absent, and running them again on repaired data removes nothing more.
 */
#include "game/storage/SaveDataFix.h"

#include <vector>

#include "engine/script/Hotfix.h"
#include "game/config/Day7RewardsDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/HeroDataMgr.h"
#include "game/progress/ItemSourceData.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/progress/SlotInfo.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

// An empty slot or a piece without item data yields 0, so it is dropped like an unknown id unless
// the table has a row 0.
int32_t PieceItemId(const std::shared_ptr<SlotInfo>& slot) {
    return slot && slot->ItemData ? slot->ItemData->ItemId : 0;
}

}  // namespace

void SaveDataFix::LoginFixData() {
    HOTFIX_STATIC(SaveDataFix, LoginFixData);
    FixNotExistsEquip();
    FixUnlockedHeroData();
}

// This walks the whole table for each id asked, and null rows are passed over.
bool SaveDataFix::CheckInItemTab(int32_t itemId) {
    HOTFIX_STATIC(SaveDataFix, CheckInItemTab, itemId);
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->id == itemId) return true;
    return false;
}

void SaveDataFix::FixNotExistsEquip() {
    HOTFIX_STATIC(SaveDataFix, FixNotExistsEquip);
    EquipsSourceData* data = EquipDataMgr::Data();
    if (!data) return;  // no equipment record: nothing to repair
    // Keys are collected first and removed after the walk, because removing an entry inside the
    // loop would change the map being iterated.
    std::vector<EEquipSlot> gone;
    for (const auto& [slot, info] : data->EquipData) {
        const int32_t id = PieceItemId(info);
        if (CheckInItemTab(id)) continue;
        Dbg::LogError("【1】发现在配置表不存在的装备，删除背包中的， Id:" + std::to_string(id));
        gone.push_back(slot);
    }
    for (EEquipSlot slot : gone) data->EquipData.Remove(slot);

    // Going backwards keeps the remaining indexes valid, since erase only shifts pieces already
    // checked. With three pieces and a bad one at index 1, the old index 2 moves to 1 and the loop
    // goes on with 0. The test comes before the decrement, so an empty bag never enters the loop.
    for (size_t i = data->BagEquipData.size(); i-- > 0;) {
        const int32_t id = PieceItemId(data->BagEquipData[i]);
        if (CheckInItemTab(id)) continue;
        Dbg::LogError("【2】发现在配置表不存在的装备，删除背包中的， Id:" + std::to_string(id));
        data->BagEquipData.erase(data->BagEquipData.begin() + static_cast<std::ptrdiff_t>(i));
    }

    std::vector<int32_t> unknownItems;
    for (const auto& [id, count] : data->BagItemData)
        if (!CheckInItemTab(id)) unknownItems.push_back(id);
    for (int32_t id : unknownItems) {
        Dbg::LogError("【3】发现在配置表不存在的物品，删除背包中的， Id:" + std::to_string(id));
        data->BagItemData.Remove(id);
    }

    for (size_t i = data->ItemNewRead.size(); i-- > 0;) {
        const int32_t id = data->ItemNewRead[i];
        if (CheckInItemTab(id)) continue;
        Dbg::LogError("【4】发现在配置表不存在的装备，删除reddot， Id:" + std::to_string(id));
        data->ItemNewRead.erase(data->ItemNewRead.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The equipment record reaches storage with its next save.
    PlayerDataMgr::SavePlayerData();
}

void SaveDataFix::FixUnlockedHeroData() {
    HOTFIX_STATIC(SaveDataFix, FixUnlockedHeroData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return;
    // A profile without a hero record gets a new one through the getter (street 1 only);
    // a stored record without the list reads back with it empty, and only that is rebuilt.
    const bool stored = profile->HeroData.has_value();
    // This getter may create the record, so whether one was stored has to be read before the call.
    std::vector<int32_t>* list = HeroDataMgr::StreetsOfUnlockedHeroes();
    if (stored && list && list->empty()) {
        std::vector<int32_t>& streets = *list;
        // Streets up to and including the current one count as reached: with current street 3,
        // rows 1, 2 and 3 are added in table order.
        const int32_t current = StreetDataMgr::GetCurrentStreetId();
        for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>())
            if (row && row->id > 0 && row->id <= current) streets.push_back(row->id);
        PlayerDataMgr::SavePlayerData();
    }

    SignData* sign = Sign7DayMgr::Data();
    if (!sign || sign->Info.Size() == 0) return;
    Day7RewardsDeploy* rewards = TableMgr::GetDeploy<Day7RewardsDeploy>(1);
    if (!rewards) {
        Dbg::LogError("FixUnlockedHeroData: no sign-in reward row 1");
        return;
    }
    // A non-zero week count means a full week was signed, so all seven days count. Otherwise only
    // the days up to the last one do: last day 3 checks indexes 0, 1 and 2.
    const size_t days = sign->SignWeekCount != 0 ? 7 : static_cast<size_t>(Sign7DayMgr::GetLastDayNo());
    for (size_t day = 0; day < days && day < rewards->rewards.size(); ++day) {
        const std::vector<int32_t>& reward = rewards->rewards[day];
        if (reward.empty()) continue;
        // The first number of a reward is its item id; for a hero reward the item's tableId is the
        // hero id.
        ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(reward[0]);
        if (!item || item->type != EItemType::SignUpRewardHero) continue;
        // Heroes that already count as unlocked are skipped, so repeated starts do not record them
        // again.
        if (!HeroDataMgr::CheckHeroUnlocked(item->tableId)) HeroDataMgr::RecordStreetOfUnlockedHero(item->tableId);
    }
}
