/*
 * Pays out boxes from the config tables and keeps their state in one profile record. A shop box
 * runs from OpenBox, which takes the price, to DoOpenBox, which draws and grants the contents. For
 * the main box, MainBoxLeftSeconds derives the wait from the record's time and count, and
 * GetMainBoxReward moves both on. The speed-ups share that record: SpeedUpDelayedBox spends one,
 * and ResetDelayedBoxADCountChance refills them on a new day, so the reset belongs before a read
 * of the count.
 */
#include "game/progress/BoxDataMgr.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/config/BoxDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/shop/UiItemNotEnough.h"

// A new record is saved at once. The pointer leads into the profile, which keeps ownership, so
// fetch it again rather than store it.
BoxData* BoxDataMgr::Data() {
    HOTFIX_STATIC(BoxDataMgr, Data);
    PlayerData* p = PlayerDataMgr::Data();
    if (!p) return nullptr;
    if (!p->BoxData) {
        p->BoxData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*p->BoxData;
}

void BoxDataMgr::OpenBox(int32_t boxId, const std::function<void(const std::vector<ItemIconData>&)>& callBack) {
    HOTFIX_STATIC(BoxDataMgr, OpenBox, boxId, callBack);
    BoxDeploy* row = TableMgr::GetDeploy<BoxDeploy>(boxId);
    if (!row) {
        Dbg::LogError("OpenBox 宝箱ID未配置：" + std::to_string(boxId));
        return;
    }
    // The price is taken as a negative grant, widened to 64 bits before the sign change. A result
    // below 1 means it was not paid: nothing is drawn, and neither the callback nor the event
    // follows.
    const AddItemResult paid = ItemMgr::AddItem(row->CurrencyId, -int64_t(row->CurrencyCount), "OpenBox");
    if (paid.Ret < 1) {
        UiItemNotEnough::Show(row->CurrencyId, ItemMgr::GetItemCount(row->CurrencyId), row->CurrencyCount);
        return;
    }
    std::vector<ItemIconData> granted = DoOpenBox(*row, false);
    if (callBack) callBack(granted);
    GameEventCenter::Send("Box_InfoChanged", boxId);
}

std::vector<ItemIconData> BoxDataMgr::DoOpenBox(const BoxDeploy& boxDeploy, bool bFree) {
    HOTFIX_STATIC(BoxDataMgr, DoOpenBox, boxDeploy, bFree);
    std::optional<std::vector<ItemIconData>> custom = CheckOpenCustomItem(boxDeploy);
    std::vector<ItemIconData> contents;
    // An engaged but empty list still replaces the draw; only nullopt leads to the pool. The fixed
    // gift below is added in both cases.
    if (custom) {
        contents = std::move(*custom);
    } else {
        for (const auto& [itemId, count] : TableMgr::RandomReward(boxDeploy.ItemIdPool, boxDeploy.BaseItemCount, false))
            contents.push_back(ItemIconData{itemId, count, nullptr, false});
    }
    if (boxDeploy.GiveItemId > 0 && boxDeploy.GiveItemCount > 0)
        contents.push_back(ItemIconData{boxDeploy.GiveItemId, boxDeploy.GiveItemCount, nullptr, false});

    std::vector<ItemIconData> granted;
    for (const ItemIconData& entry : contents) {
        // Every grant's result, a failed one too (its ItemId below 1: nothing given, logged
        // by the grant); the screens leave those out.
        AddItemResult r = ItemMgr::AddItem(entry.ItemId, entry.ItemCount, "OpenBox");
        granted.push_back(ItemIconData{r.ItemId, r.ItemCount, r.SlotInfo, entry.IsExtraItem});
    }
    LogMgr::AddLog("log_box", {"boxid", std::to_string(boxDeploy.id), "free", bFree ? "1" : "0"});
    // The task hears what the box contained, while the caller gets what each grant returned; the
    // two can differ when a grant fails.
    TaskTrigger::Trigger_OnShopOpenBox(boxDeploy.id, contents);
    return granted;
}

std::optional<std::vector<ItemIconData>> BoxDataMgr::CheckOpenCustomItem(const BoxDeploy& boxDeploy) {
    HOTFIX_STATIC(BoxDataMgr, CheckOpenCustomItem, boxDeploy);
    return std::nullopt;
}

int64_t BoxDataMgr::MainBoxLeftSeconds() {
    HOTFIX_STATIC(BoxDataMgr, MainBoxLeftSeconds);
    BoxData* d = Data();
    MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
    if (!d || !row) return 0;
    // With a collection at 1000 and a wait of 600, a clock at 1200 gives 400 left and one at 1700
    // gives -100, which counts as ready. The wait is looked up by the collections so far.
    return int64_t(d->MainBoxTime) + row->GetSecByIndex(d->MainBoxTimes) - TimeUtility::ServerTimeStamp();
}

std::vector<ItemIconData> BoxDataMgr::GetMainBoxReward() {
    HOTFIX_STATIC(BoxDataMgr, GetMainBoxReward);
    MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
    BoxData* d = Data();
    if (!row || !d) {
        Dbg::LogError("GetMainBoxReward: no main box row or no profile");
        return {};
    }
    std::vector<ItemIconData> list;
    for (const auto& pair : row->RewardItems)
        if (pair.size() >= 2) list.push_back(ItemIconData{pair[0], pair[1], nullptr, false});

    // Only items of the streets reached so far.
    const int32_t street = StreetDataMgr::GetCurrentStreetId();
    TableMgr::Pool pool;
    for (const auto& entry : row->RandomItemIdPool) {
        if (entry.empty()) continue;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(entry[0]);
        if (!item) {
            Dbg::LogError("GetMainBoxReward: no item row " + std::to_string(entry[0]));
            continue;
        }
        // On street 3, items up to rarity 4 enter the pool; rarity 5 needs street 4.
        if (street >= item->rarity - 1) pool.push_back(entry);
    }
    for (const auto& [itemId, count] : TableMgr::RandomReward(pool, row->BaseItemCount, false))
        list.push_back(ItemIconData{itemId, count, nullptr, false});

    if (!row->VipItemPool.empty()) {
        const auto& extra = MathUtility::RandomPick(row->VipItemPool, 1);
        if (!extra.empty()) list.push_back(ItemIconData{extra[0], row->vipItemNum, nullptr, true});
    }

    // Both fields move together: the time starts the next wait and the count selects its length.
    // The save comes after the grant, so it covers the record and the items.
    d->MainBoxTime = TimeUtility::ServerTimeStamp();
    d->MainBoxTimes += 1;
    std::optional<std::vector<ItemIconData>> granted = ItemMgr::AddItems(&list, "getMainBox");
    PlayerDataMgr::SavePlayerData();
    return granted ? std::move(*granted) : std::vector<ItemIconData>{};
}

int32_t BoxDataMgr::SpeedUpDelayedBox() {
    HOTFIX_STATIC(BoxDataMgr, SpeedUpDelayedBox);
    BoxData* d = Data();
    if (!d) return 0;
    // Today's stamp is what keeps ResetDelayedBoxADCountChance from refilling the count again
    // before the next local day.
    d->LstSpdUpTime = TimeUtility::ServerTimeStamp();
    d->SpdUpCt -= 1;
    PlayerDataMgr::SavePlayerData();
    return d->SpdUpCt;
}

void BoxDataMgr::ResetDelayedBoxADCountChance() {
    HOTFIX_STATIC(BoxDataMgr, ResetDelayedBoxADCountChance);
    BoxData* d = Data();
    if (!d) return;
    const engine::DateTime last = TimeUtility::ServerTimestampToLocation(d->LstSpdUpTime);
    const engine::DateTime now = TimeUtility::ServerTimestampToLocation(TimeUtility::ServerTimeStamp());
    // Calendar days are compared, not 24 hours: a speed-up at 23:50 is refilled at 00:10. A stamp
    // of 0 falls on a day long past, so it refills too. The stamp itself stays, so later calls set
    // the full count again until a speed-up is used.
    if (last.Date() != now.Date()) {
        if (DelayedBoxSpeedUpDeploy* row = TableMgr::GetDeploy<DelayedBoxSpeedUpDeploy>(1)) d->SpdUpCt = row->count;
        else Dbg::LogError("ResetDelayedBoxADCountChance: no speed-up row 1");
    }
    PlayerDataMgr::SavePlayerData();
}
