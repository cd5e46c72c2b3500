/*
 * Binds the fields of the purchase records to their names and answers two reverse lookups over the
 * loaded tables. A caller can go from a store product name to a recharge id with GetIdBySdkName,
 * then from that id to a gift box with GetBoxIdByRechargeId. Both scan the table afresh at each
 * call and keep no state of their own.
 */
#include "game/config/RechargeDeploy.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableMgr.h"

// The strings are written out apart from the members, so renaming a member leaves its registered
// name unchanged.
ENGINE_REGISTER(RechargeDeploy) {
    r.Field("id", &RechargeDeploy::id);
    r.Field("sdkName", &RechargeDeploy::sdkName);
    r.Field("Title", &RechargeDeploy::Title);
    r.Field("Type", &RechargeDeploy::Type);
    r.Field("Doller", &RechargeDeploy::Doller);
    r.Field("DollerMark", &RechargeDeploy::DollerMark);
    r.Field("Items", &RechargeDeploy::Items);
    r.Field("RegDayLimit", &RechargeDeploy::RegDayLimit);
    r.Field("StreetLimit", &RechargeDeploy::StreetLimit);
    r.Field("PKLoseCon", &RechargeDeploy::PKLoseCon);
    r.Field("PkLose", &RechargeDeploy::PkLose);
    r.Field("MissionId", &RechargeDeploy::MissionId);
    r.Field("FightLose", &RechargeDeploy::FightLose);
    r.Field("HasPay", &RechargeDeploy::HasPay);
    r.Field("PayCount", &RechargeDeploy::PayCount);
    r.Field("RechargeSuccessId", &RechargeDeploy::RechargeSuccessId);
    r.Field("HasItems", &RechargeDeploy::HasItems);
    r.Field("HasGunRairty", &RechargeDeploy::HasGunRairty);
    r.Field("BuyCount", &RechargeDeploy::BuyCount);
}

// CheckTiming starts at 0, which is no ETimingBoxCheck value, so a row that never gets one belongs
// to no checkpoint.
ENGINE_REGISTER(RechargeTimingBoxDeploy) {
    r.Field("id", &RechargeTimingBoxDeploy::id);
    r.Field("Icon", &RechargeTimingBoxDeploy::Icon);
    r.Field("Title", &RechargeTimingBoxDeploy::Title);
    r.Field("Title2", &RechargeTimingBoxDeploy::Title2);
    r.Field("ContSec", &RechargeTimingBoxDeploy::ContSec);
    r.Field("Desc", &RechargeTimingBoxDeploy::Desc);
    r.Field("CheckTiming", &RechargeTimingBoxDeploy::CheckTiming);
    r.Field("RechargeId", &RechargeTimingBoxDeploy::RechargeId);
}

ENGINE_REGISTER(RechargeShopSalesDeploy) {
    r.Field("id", &RechargeShopSalesDeploy::id);
    r.Field("Title1", &RechargeShopSalesDeploy::Title1);
    r.Field("Title2", &RechargeShopSalesDeploy::Title2);
    r.Field("DisPriceMulti", &RechargeShopSalesDeploy::DisPriceMulti);
    r.Field("RechargeId", &RechargeShopSalesDeploy::RechargeId);
}

ENGINE_REGISTER(RechargeSwitchDeploy) {
    r.Field("id", &RechargeSwitchDeploy::id);
    r.Field("Open", &RechargeSwitchDeploy::Open);
    r.Field("OpenAd", &RechargeSwitchDeploy::OpenAd);
    r.Field("OpenSign", &RechargeSwitchDeploy::OpenSign);
    r.Field("OpenRechargeGift", &RechargeSwitchDeploy::OpenRechargeGift);
}

ENGINE_REGISTER(RechargeNoAdsDeploy) { r.Field("id", &RechargeNoAdsDeploy::id); }
ENGINE_REGISTER(VipDeploy) { r.Field("id", &VipDeploy::id); }
ENGINE_REGISTER(SubscribeTextDeploy) { r.Field("id", &SubscribeTextDeploy::id); }

// A box with id 0 would look like a miss, so box ids need to be non-zero. An argument of 0 is not
// rejected: it matches the first box whose RechargeId is still at its default 0, so test the
// result of GetIdBySdkName before passing it on.
int32_t RechargeTimingBoxDeploy::GetBoxIdByRechargeId(int32_t rechargeId) {
    HOTFIX_STATIC(RechargeTimingBoxDeploy, GetBoxIdByRechargeId, rechargeId);
    for (RechargeTimingBoxDeploy* row : TableMgr::GetTable<RechargeTimingBoxDeploy>())
        if (row && row->RechargeId == rechargeId) return row->id;
    return 0;
}

// The whole string must match, including case: "gem_1" does not find a row holding "Gem_1".
int32_t RechargeDeploy::GetIdBySdkName(const std::string& sdkName) {
    HOTFIX_STATIC(RechargeDeploy, GetIdBySdkName, sdkName);
    for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
        if (row && row->sdkName == sdkName) return row->id;
    return 0;
}
