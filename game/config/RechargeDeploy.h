#pragma once
// Purchase records: store products with their offer conditions, timed gift boxes, sales
// packs, the purchase-system switches, and the no-ads, subscription and VIP rows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/kernel/Conditionable.h"

enum class ERechargeType : int32_t {
    Normal = 0,  // a plain product
    Shop = 1,
    Timing = 2,  // a timed gift box
};
ENGINE_ENUM(ERechargeType, Normal, Shop, Timing)

// The checkpoints at which timed gift boxes open.
enum class ETimingBoxCheck : int32_t {
    EnterMainView = 1,
    EnterHero = 2,
    EnterEquip = 3,
    EnterShop = 4,
    PvpFailed = 5,
    MissionFailed = 6,
    RechargeSuccess = 7,
};
ENGINE_ENUM(ETimingBoxCheck, EnterMainView, EnterHero, EnterEquip, EnterShop, PvpFailed, MissionFailed, RechargeSuccess)

// A store product. Table "ui/recharge/recharge".
class RechargeDeploy : public Conditionable {
    ENGINE_TYPE(RechargeDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string sdkName;  // the store's product id
    std::string Title;
    ERechargeType Type = ERechargeType::Normal;
    float Doller = 0;
    std::string DollerMark;
    std::vector<std::vector<int32_t>> Items;  // [[item id, count], ...]
    // Offer conditions.
    int32_t RegDayLimit = 0;
    int32_t StreetLimit = 0;
    int32_t PKLoseCon = 0;
    int32_t PkLose = 0;
    int32_t MissionId = 0;
    int32_t FightLose = 0;
    int32_t HasPay = 0;
    float PayCount = 0;
    int32_t RechargeSuccessId = 0;
    std::vector<int32_t> HasItems;
    int32_t HasGunRairty = 0;
    int32_t BuyCount = 0;

    // The first row in table order selling that store product; 0 when none.
    static int32_t GetIdBySdkName(const std::string& sdkName);
};

// A timed gift box. Table "ui/recharge/recharge_timing_box".
class RechargeTimingBoxDeploy : public Conditionable {
    ENGINE_TYPE(RechargeTimingBoxDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Icon;
    std::string Title;
    std::string Title2;
    int32_t ContSec = 0;  // seconds the box stays open
    std::string Desc;
    ETimingBoxCheck CheckTiming = static_cast<ETimingBoxCheck>(0);
    int32_t RechargeId = 0;

    // The first box row selling that product; 0 when none.
    static int32_t GetBoxIdByRechargeId(int32_t rechargeId);
};

// A sales pack. Table "ui/recharge/shop_sales_box".
class RechargeShopSalesDeploy : public Conditionable {
    ENGINE_TYPE(RechargeShopSalesDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Title1;
    std::string Title2;
    float DisPriceMulti = 0;
    int32_t RechargeId = 0;
};

// The purchase-system switches. Table "ui/recharge/recharge_switch" (row 1).
class RechargeSwitchDeploy : public Conditionable {
    ENGINE_TYPE(RechargeSwitchDeploy, Conditionable)
public:
    int32_t id = 0;
    bool Open = false;
    bool OpenAd = false;
    bool OpenSign = false;
    bool OpenRechargeGift = false;
};

// Table "ui/recharge/recharge_noads". Only the key column is known.
class RechargeNoAdsDeploy : public Conditionable {
    ENGINE_TYPE(RechargeNoAdsDeploy, Conditionable)
public:
    int32_t id = 0;
};

// Table "ui/recharge/vip". Only the key column is known.
class VipDeploy : public Conditionable {
    ENGINE_TYPE(VipDeploy, Conditionable)
public:
    int32_t id = 0;
};

// Table "ui/recharge/subscribe_text". Only the key column is known.
class SubscribeTextDeploy : public Conditionable {
    ENGINE_TYPE(SubscribeTextDeploy, Conditionable)
public:
    int32_t id = 0;
};
