#pragma once
// The shop behind the main city's shop tab: a fixed list of goods, random debris offers
// drawn again every day (kept in the profile, so they survive restarts), and selling the
// bag's debris for gold. It buys entries, grants diamonds for watched ads with a daily
// limit and writes the shop's play events.
//
//   if (auto items = ShopDataMgr::GetShopItems(shopId))
//       ShopDataMgr::BuyItem(shopId, *(*items)[0], rewards);  // 1 done, -2 refused
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/progress/ItemIconData.h"
#include "game/progress/ShopData.h"

class ShopDataMgr {
public:
    // The profile's record, created when missing; null without a profile.
    static ::ShopData* Data();

    // The entries of a shop by its type (selling entries priced in gold); null for a shop
    // type served elsewhere or an unknown shop.
    static std::optional<ShopItemList> GetShopItems(int32_t shopId);
    static ShopItemList GetShopCommonItemList(int32_t shopId);
    // The saved offers until the shop's day ends, then a fresh draw.
    static ShopItemList GetShopRandomItem(int32_t shopId);
    // One debris of that rarity on the streets reached; 0 (warned) when none.
    static int32_t RandomDebrisId(int32_t rarity);
    static ShopItemList GetBagCanSellDebris();
    static const engine::OrderedMap<int32_t, ShopItemList>* GetShopRandomItems();
    static int32_t GetShopNextRefreshTime(int32_t shopId);

    // 1 bought; -2 refused with nothing changed (the price short, or an entry that gives
    // nothing).
    static int32_t BuyItem(int32_t shopId, ShopItemData& entry, std::optional<std::vector<ItemIconData>>& rewardList);

    // Today's diamonds-for-ads count, reset when the shop's day has ended.
    static int32_t GetDiamoadAdTodayCount(int32_t shopId);
    // 1 granted; -1 today's limit reached; -2 the grant failed.
    static int32_t GetAdDiamondReward(int32_t shopId, std::vector<ItemIconData>& rewardList);

    static void AddLog(int32_t shopId, int32_t shopType, int32_t giveItemId, int64_t giveItemCount, int32_t needItemId,
                       int64_t needItemCount);
};
