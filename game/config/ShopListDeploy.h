#pragma once
// Shop records: the shops, their per-shop item tables and the diamond-ad offer.

#include <cstdint>
#include <string>

#include "engine/core/Enum.h"
#include "game/config/TableT.h"
#include "game/kernel/Conditionable.h"

enum class EShopType : int32_t {
    Normal = 0,
    RandomDebris = 1,
    SellDebris = 2,
    DiamondAd = 3,
    Recharge = 4,
    Sales = 5,
    Subscribe = 6,
    NoAds = 7,
};
ENGINE_ENUM(EShopType, Normal, RandomDebris, SellDebris, DiamondAd, Recharge, Sales, Subscribe, NoAds)

// One good of a shop's item table "ui/shop/" + TabUrl.
class ShopPoolCommonDeploy : public Conditionable {
    ENGINE_TYPE(ShopPoolCommonDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t GiveItemId = 0;
    int32_t GiveItemCount = 0;
    int32_t NeedItemId = 0;
    int32_t NeedItemCount = 0;
};

// One offer of a random-debris shop's table "ui/shop/" + TabUrl.
class ShopRandomDebrisDeploy : public Conditionable {
    ENGINE_TYPE(ShopRandomDebrisDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Rarity = 0;
    int32_t GiveCount = 0;
    int32_t NeedItemId = 0;
    int32_t NeedItemCount = 0;
    bool AdBuy = false;
};

// A shop. Table "ui/shop/shoplist".
class ShopListDeploy : public Conditionable {
    ENGINE_TYPE(ShopListDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Sort = 0;
    std::string Title;
    std::string HelpClass;
    std::string TabUrl;
    EShopType ShopType = EShopType::Normal;

    // The shop's item table, loaded on first use and kept on the row (a failed load is
    // tried again); null when TabUrl is empty.
    TableT<ShopPoolCommonDeploy> GetPoolTable();
    // The same table read as random-debris offers.
    TableT<ShopRandomDebrisDeploy> GetRandomDebrisTable();

private:
    TableT<ShopPoolCommonDeploy> _poolTable;
    TableT<ShopRandomDebrisDeploy> _randomDebrisTable;
};

// Table "ui/shop/shopDiamondAd" (the shop reads row 1).
class ShopDiamondAdDeploy : public Conditionable {
    ENGINE_TYPE(ShopDiamondAdDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t DayCount = 0;
    int32_t GiveCount = 0;
};
