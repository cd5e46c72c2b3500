/*
 * Builds the entries of a shop, sells them, and grants diamonds for ads, working on the ShopData
 * record inside the player profile. GetShopItems picks a source by shop type: fixed rows, saved
 * random offers or debris from the bag. Random entries are shared with the saved record, so the
 * sold-out mark that BuyItem sets on one reaches the profile. RTime holds the day end, by shop id,
 * for both the random offers and the ad count. Changes to the record are made in place and last
 * only once SavePlayerData is called.
 */
#include "game/progress/ShopDataMgr.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"

namespace {

// Makes a new object per call, with Soldout and CanAd false and RechargeId 0. Such an entry has no
// tie to the profile until its list is stored there.
std::shared_ptr<ShopItemData> Entry(EShopType type, int32_t giveId, int64_t giveCt, int32_t needId, int64_t needCt) {
    auto e = std::make_shared<ShopItemData>();
    e->EType = type;
    e->GiveId = giveId;
    e->GiveCT = giveCt;
    e->NeedId = needId;
    e->NeedCT = needCt;
    return e;
}

// The start of the day after now.
int32_t NextDayStart() { return TimeUtility::GetTodayHour0(int64_t{TimeUtility::ServerTimeStamp()} + 86400); }

}  // namespace

ShopData* ShopDataMgr::Data() {
    HOTFIX_STATIC(ShopDataMgr, Data);
    PlayerData* p = PlayerDataMgr::Data();
    if (!p) return nullptr;
    // The first use creates the record and saves it. The returned pointer refers to the value
    // inside the profile, so it must not be kept beyond the life of that profile record.
    if (!p->ShopData) {
        p->ShopData.emplace();
        PlayerDataMgr::SavePlayerData();
    }
    return &*p->ShopData;
}

// An empty list and no value differ: the first is a shop with nothing to offer, the second a shop
// that cannot be served here.
std::optional<ShopItemList> ShopDataMgr::GetShopItems(int32_t shopId) {
    HOTFIX_STATIC(ShopDataMgr, GetShopItems, shopId);
    ShopListDeploy* shop = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    ShopItemList list;
    if (shop && shop->ShopType == EShopType::Normal) list = GetShopCommonItemList(shopId);
    else if (shop && shop->ShopType == EShopType::RandomDebris) list = GetShopRandomItem(shopId);
    else if (shop && shop->ShopType == EShopType::SellDebris) list = GetBagCanSellDebris();
    else {
        Dbg::LogError("获取商店物品信息失败，shopId：" + std::to_string(shopId));
        return std::nullopt;
    }
    // Selling entries arrive from GetBagCanSellDebris with GiveId and GiveCT at 0 and get their
    // price here. With SellGold 30 and NeedCT 1 the entry gives 30 gold; the product is formed in
    // 64 bits.
    for (const auto& e : list) {
        if (e->EType != EShopType::SellDebris) continue;
        const ItemDeploy* item = TableMgr::GetDeploy<ItemDeploy>(e->NeedId);
        if (!item) {
            Dbg::LogError("GetShopContainerItems, item == null, itemId:" + std::to_string(e->NeedId));
            continue;
        }
        e->GiveId = static_cast<int32_t>(EItemId::Gold);
        e->GiveCT = int64_t{item->SellGold} * e->NeedCT;
    }
    return list;
}

ShopItemList ShopDataMgr::GetShopCommonItemList(int32_t shopId) {
    HOTFIX_STATIC(ShopDataMgr, GetShopCommonItemList, shopId);
    ShopItemList list;
    ShopListDeploy* shop = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    if (!shop) return list;
    TableT<ShopPoolCommonDeploy> rows = shop->GetPoolTable();
    if (!rows) return list;
    for (const ShopPoolCommonDeploy* row : rows)
        list.push_back(
            Entry(EShopType::Normal, row->GiveItemId, row->GiveItemCount, row->NeedItemId, row->NeedItemCount));

    // The tutorial's second street buys its gun's debris here.
    if (GuideMgr::IsFinished(801) && !GuideMgr::IsFinished(802) && StreetDataMgr::GetCurrentStreetId() == 2 &&
        shopId == 2 && PlayerDataMgr::GetBattleCount(5) >= 1) {
        // Changes the first entry that gives item 56 and keeps its count and price. The list was
        // built for this call, so the swap is not stored and ends when step 802 is finished.
        for (const auto& e : list) {
            if (e->GiveId != 56) continue;
            e->GiveId = 67;
            break;
        }
    }
    return list;
}

ShopItemList ShopDataMgr::GetShopRandomItem(int32_t shopId) {
    HOTFIX_STATIC(ShopDataMgr, GetShopRandomItem, shopId);
    ShopData* d = Data();
    if (!d) return {};
    const int32_t* next = d->RTime.Find(shopId);
    const ShopItemList* saved = d->Items.Find(shopId);
    // A missing day end counts as 0, that is, as already past. Both parts are needed: a stored
    // time without a stored list, as the ad count can leave behind, must still lead to a draw. The
    // returned copy of the list points to the same entries as the record.
    if (TimeUtility::ServerTimeStamp() < (next ? *next : 0) && saved) return *saved;

    // The day end is set even if the shop has no offer rows; the empty list is then saved as well
    // and stands until that time.
    d->RTime[shopId] = NextDayStart();
    ShopItemList list;
    ShopListDeploy* shop = TableMgr::GetDeploy<ShopListDeploy>(shopId);
    TableT<ShopRandomDebrisDeploy> rows = shop ? shop->GetRandomDebrisTable() : TableT<ShopRandomDebrisDeploy>();
    if (rows) {
        for (const ShopRandomDebrisDeploy* row : rows) {
            // The debris is drawn separately for each row, so two rows of equal rarity can offer
            // the same item. A failed draw gives id 0.
            auto e = Entry(EShopType::RandomDebris, RandomDebrisId(row->Rarity), row->GiveCount, row->NeedItemId,
                           row->NeedItemCount);
            e->CanAd = row->AdBuy;
            list.push_back(std::move(e));
        }
    }
    // Copies the pointers, not the entries, so the caller and the record share them and a later
    // purchase marks the saved offer.
    d->Items[shopId] = list;
    PlayerDataMgr::SavePlayerData();
    return list;
}

int32_t ShopDataMgr::RandomDebrisId(int32_t rarity) {
    HOTFIX_STATIC(ShopDataMgr, RandomDebrisId, rarity);
    const int32_t street = StreetDataMgr::GetCurrentStreetId();
    std::vector<int32_t> candidates;
    // StreetId 0 means no street limit. On street 3, debris of streets 1 to 3 and of street 0
    // qualify, and that of street 4 does not.
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row->type == EItemType::Debris && row->rarity == rarity && (row->StreetId == 0 || row->StreetId <= street))
            candidates.push_back(row->id);
    if (candidates.empty()) {
        Dbg::LogWarning("随机碎片失败，没有该品质碎片，品质：" + std::to_string(rarity));
        return 0;
    }
    // Needs Range to leave out its upper bound: with three candidates the index must be 0, 1 or 2.
    return candidates[engine::Random::Range(0, static_cast<int32_t>(candidates.size()))];
}

ShopItemList ShopDataMgr::GetBagCanSellDebris() {
    HOTFIX_STATIC(ShopDataMgr, GetBagCanSellDebris);
    ShopItemList list;
    EquipsSourceData* equip = EquipDataMgr::Data();
    if (!equip) return list;
    for (const auto& [itemId, count] : equip->BagItemData) {
        const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
        // Debris of rarity above 4 is not offered for sale. A stack yields one entry with NeedCT
        // 1, so a purchase sells a single piece whatever the count. Callers that bypass
        // GetShopItems get these entries without a gold price.
        if (row && row->type == EItemType::Debris && row->rarity <= 4 && count > 0)
            list.push_back(Entry(EShopType::SellDebris, 0, 0, itemId, 1));
    }
    return list;
}

// Gives the live map without checking day ends, so it can still hold offers of a day that is over;
// GetShopRandomItem does the redraw.
const engine::OrderedMap<int32_t, ShopItemList>* ShopDataMgr::GetShopRandomItems() {
    HOTFIX_STATIC(ShopDataMgr, GetShopRandomItems);
    ShopData* d = Data();
    return d ? &d->Items : nullptr;
}

// Reads the stored day end as it is, without moving it on; 0 means none is stored yet.
int32_t ShopDataMgr::GetShopNextRefreshTime(int32_t shopId) {
    HOTFIX_STATIC(ShopDataMgr, GetShopNextRefreshTime, shopId);
    ShopData* d = Data();
    const int32_t* t = d ? d->RTime.Find(shopId) : nullptr;
    return t ? *t : 0;
}

// The steps run in a fixed order: check the item, take the price, grant, then mark, save and
// report. A failure before the grant succeeds leaves through -2 with rewardList empty.
int32_t ShopDataMgr::BuyItem(int32_t shopId, ShopItemData& entry,
                             std::optional<std::vector<ItemIconData>>& rewardList) {
    HOTFIX_STATIC(ShopDataMgr, BuyItem, shopId, entry, rewardList);
    rewardList.reset();
    // An offer of an item that does not exist (a random shop with no debris of its rarity)
    // would take the price and give nothing.
    if (!TableMgr::GetDeploy<ItemDeploy>(entry.GiveId)) {
        Dbg::LogError("BuyItem: shop " + std::to_string(shopId) + " offers unknown item " +
                      std::to_string(entry.GiveId) + ", not bought");
        return -2;
    }
    const bool pays = !entry.CanAd;
    // A negative count takes the price, and a result below 1 refuses the purchase. Selling uses
    // the same path: the debris is the price, taken as -1, and the gold is what is given.
    if (pays && ItemMgr::AddItem(entry.NeedId, -entry.NeedCT, "Shop_Buy_Item_Need").Ret < 1) return -2;

    std::vector<ItemIconData> give{ItemIconData{entry.GiveId, entry.GiveCT, nullptr, false}};
    rewardList = ItemMgr::AddItems(&give, "Shop_Buy_Item_Give");
    if (!rewardList || rewardList->empty()) {
        Dbg::LogError("BuyItem: shop " + std::to_string(shopId) + " could not grant item " +
                      std::to_string(entry.GiveId) + ", the price is given back");
        // An ad entry was not charged, so giving a price back would create items from nothing.
        if (pays) ItemMgr::AddItem(entry.NeedId, entry.NeedCT, "Shop_Buy_Item_Refund");
        rewardList.reset();
        return -2;
    }
    TaskTrigger::Trigger_OnShopGetItem(shopId, entry.GiveId, entry.GiveCT);
    // Set before the save below, so the mark is stored along with the purchase. Fixed goods and
    // selling entries can be bought again.
    if (entry.EType == EShopType::RandomDebris) entry.Soldout = true;
    PlayerDataMgr::SavePlayerData();
    AddLog(shopId, static_cast<int32_t>(entry.EType), entry.GiveId, entry.GiveCT, entry.NeedId, entry.NeedCT);
    SDKUtils::InvokeReflect("TrackShopBuy",
                            {std::to_string(entry.NeedId), entry.NeedCT, std::to_string(entry.GiveId), entry.GiveCT});
    // Sends the address of the caller's entry, so a listener must not hold it longer than the
    // entry lives.
    GameEventCenter::Send("Shop_BuyItem", &entry);
    return 1;
}

int32_t ShopDataMgr::GetDiamoadAdTodayCount(int32_t shopId) {
    HOTFIX_STATIC(ShopDataMgr, GetDiamoadAdTodayCount, shopId);
    ShopData* d = Data();
    if (!d) return 0;
    const int32_t* end = d->RTime.Find(shopId);
    // Reading the count can also change it: with the day end at 900 and the time at 1000, the
    // count goes back to 0 and a new end is stored. A shop without a stored end is handled the
    // same way.
    if (TimeUtility::ServerTimeStamp() >= (end ? *end : 0)) {
        d->DiamondAdCT = 0;
        d->RTime[shopId] = NextDayStart();
    }
    PlayerDataMgr::SavePlayerData();
    return d->DiamondAdCT;
}

int32_t ShopDataMgr::GetAdDiamondReward(int32_t shopId, std::vector<ItemIconData>& rewardList) {
    HOTFIX_STATIC(ShopDataMgr, GetAdDiamondReward, shopId, rewardList);
    rewardList.clear();
    // Must come before the limit check, because this call clears the count of a day that has
    // ended.
    const int32_t count = GetDiamoadAdTodayCount(shopId);
    ShopDiamondAdDeploy* row = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    if (!row) {
        Dbg::LogError("GetAdDiamondReward: no diamonds-for-ads row 1");
        return -2;
    }
    // With DayCount 3, counts 0, 1 and 2 are granted and count 3 is refused.
    if (count >= row->DayCount) return -1;
    if (!PlayerDataMgr::AddMoney(row->GiveCount, "SHOP AD DIAMOND")) return -2;
    // Raised after the money was added, so a failed grant does not use up one of the day's tries.
    Data()->DiamondAdCT += 1;
    rewardList.push_back(ItemIconData{static_cast<int32_t>(EItemId::Money), row->GiveCount, nullptr, false});
    PlayerDataMgr::SavePlayerData();
    return 1;
}

// Fields go out as alternating names and text values. BuyItem passes the type of the entry, which
// is turned back into the enum's name here.
void ShopDataMgr::AddLog(int32_t shopId, int32_t shopType, int32_t giveItemId, int64_t giveItemCount,
                         int32_t needItemId, int64_t needItemCount) {
    HOTFIX_STATIC(ShopDataMgr, AddLog, shopId, shopType, giveItemId, giveItemCount, needItemId, needItemCount);
    LogMgr::AddLog("log_shop",
                   {"shop_id", std::to_string(shopId), "item_type",
                    std::string(engine::EnumName(static_cast<EShopType>(shopType))), "buy_item_id",
                    std::to_string(giveItemId), "buy_item_count", std::to_string(giveItemCount), "use_item_id",
                    std::to_string(needItemId), "use_item_count", std::to_string(needItemCount)});
}
