#pragma once
// The shop's saved record, a member of the player profile: the random offers of each
// random shop with their sold-out marks, each shop's end of day, and the diamonds-for-ads
// grants used today. Also the shop entry that the screens show and buy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/config/ShopListDeploy.h"
#include "game/storage/JsonFields.h"

class ShopItemData {
public:
    EShopType EType = EShopType::Normal;
    int32_t GiveId = 0;
    int64_t GiveCT = 0;
    int32_t NeedId = 0;
    int64_t NeedCT = 0;
    bool Soldout = false;  // bought (random offers only)
    bool CanAd = false;    // obtained by watching an ad instead of paying
    int32_t RechargeId = 0;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    static ShopItemData FromJson(const jsonfields::Json& j);
};

// The entries of a shop; the saved offers are shared, so a purchase marks the saved one.
using ShopItemList = std::vector<std::shared_ptr<ShopItemData>>;

class ShopData {
public:
    engine::OrderedMap<int32_t, ShopItemList> Items;  // shop id -> its current offers
    engine::OrderedMap<int32_t, int32_t> RTime;       // shop id -> server time stamp its day ends
    int32_t DiamondAdCT = 0;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static ShopData FromJson(const jsonfields::Json& j);
};
