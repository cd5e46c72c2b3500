#pragma once
// Store purchases for real money. A product is a row of the purchase table; the shop
// panes, sales packs and gift boxes start a purchase and show prices here:
//
//   RechargeMgr::InitSdk();                      // once, entering the main city
//   std::string price = RechargeMgr::GetPriceStr(rechargeId);
//   RechargeMgr::DoRecharge(rechargeId);         // grants through RechargeDataMgr
//
// On the phone the purchase goes to the store through the SDK facade; the store's
// signed receipt is verified by the game server ("purchase") before anything is granted.
// A receipt grants the row that sells its product, whichever purchase was started last;
// it is kept in storage until the server gives a definite answer and verified again at
// the next InitSdk, and a store order is granted at most once. In developer builds on
// the desktop a dialog stands in for the store. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RechargeDeploy;

class RechargeMgr {
public:
    // The store's details of one product (the product-list JSON's keys).
    class RechargeJsonData {
    public:
        std::string productId;
        std::string type;
        std::string price;  // formatted by the store, currency included
        int64_t price_amount_micros = 0;
        std::string price_currency_code;
        std::string title;
        std::string description;
        std::string skuDetailsToken;
    };

    // The store's record of one purchase (the JSON half of its reply).
    class SubJsonData {
    public:
        std::string orderId;
        std::string packageName;
        std::string productId;
        int64_t purchaseTime = 0;
        std::string token;
        std::string purchaseToken;
        int32_t purchaseState = 0;
        std::string developerPayload;
        bool acknowledged = false;
        bool autoRenewing = false;
        std::string obfuscatedAccountId;
        std::string obfuscatedProfileId;
    };

    // The stored record of receipts waiting for the server, and the store orders granted.
    static constexpr const char* ReceiptsKey = "DATA_RECHARGE_RECEIPTS_01";

    static void InitSdk();
    static void SetSDKSkus();
    static void FillSkuList(const std::string& skuType);
    // The store's answers.
    static void onGetSkuDetail(const std::string& jsonResult);
    static void onQueryPurchaseInApp(const std::string& jsonResult);
    static void onQueryHistory(const std::string& jsonResult);

    // The store's price text when it reported the product, else the table's.
    static std::string GetPriceStr(int32_t rechargeId);
    // The currency part of the price text (before its first digit).
    static std::string GetPriceMark(int32_t rechargeId);
    static float GetRealPrice(int32_t rechargeId);

    static void DoRecharge(int32_t id);
    static void OnRechargeSuccess(int32_t id);
    static void OnRechargeFail(int32_t id);
    // "pay_" + local yyyyMMddHHmmss + 1000..9998: names an attempt in analytics only.
    static std::string NewOrderId();
    static void TrackOrderStart(const std::string& orderId, const RechargeDeploy& row);
    static void TrackOrderEnd(const std::string& orderId, const RechargeDeploy& row);

    // The store's "signature|record" reply of a completed purchase, to the handler of
    // attempt attemptId (which fails when the reply does not read).
    static void OnPurchaseOk(const std::string& reply, int32_t attemptId);
    // Asks the server about a kept receipt.
    static void VerifyReceipt(const std::string& signature, const std::string& purchaseData);
    // The kept receipts as (signature, record) pairs, oldest first.
    static std::vector<std::pair<std::string, std::string>> KeptReceipts();

    // Purchase id -> the store's details, from the product lists.
    static inline std::map<int32_t, RechargeJsonData> rechargeSdkData;

    // Forgets what the process learnt (a restart, for tests); stored receipts stay.
    static void ResetForTesting();

private:
    static std::optional<SubJsonData> ReadSubJson(const std::string& json);
    static void OnVerifyAnswer(const SubJsonData& sub, int32_t id, bool ok, const std::string& answer);
    static void KeepReceipt(const std::string& signature, const std::string& purchaseData, const std::string& orderId);
    static void DropReceipt(const std::string& orderId, bool granted);
    static bool WasGranted(const std::string& orderId);

    static inline bool _inited = false;
    // The game order id of the latest attempt per store product.
    static inline std::map<std::string, std::string> _orderIds;
    // Store orders sent to the server and not answered yet.
    static inline std::vector<std::string> _verifying;
};
