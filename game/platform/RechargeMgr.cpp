/*
 * Sells products through the platform's store SDK and grants a store purchase only once the game
 * server has confirmed its receipt. DoRecharge starts an attempt, OnPurchaseOk splits and stores
 * the receipt, VerifyReceipt asks the server, and OnVerifyAnswer grants it, drops it or leaves it
 * for the next InitSdk. Receipts and granted orders sit in LocalStorage and outlast a restart,
 * while store prices, attempt ids and running questions are held in memory. The store's order id
 * ties these steps together and keeps one purchase from being granted twice. A developer build on
 * the desktop bypasses store and server and takes the result from a dialog.
 */
#include "game/platform/RechargeMgr.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <regex>
#include <utility>

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/UiDebugRecharge.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/JsonFields.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UIDialog.h"

using jsonfields::Json;

namespace {

// A purchase record for the debug log: its tokens are credentials of the purchase.
std::string WithoutTokens(const std::string& json) {
    // The first group keeps the key while the text up to the next quote is replaced, so the log
    // still shows that a token was present. The pattern is static because building a regex is
    // costly.
    static const std::regex secret(R"re("(purchaseToken|token)"\s*:\s*"[^"]*")re");
    return std::regex_replace(json, secret, "\"$1\":\"<withheld>\"");
}

// The answer code: a whole number, or a text holding exactly one.
std::optional<int32_t> AnswerCode(const Json& item) {
    if (item.is_number_integer()) {
        const int64_t v = item.get<int64_t>();
        // Tested on the wide value before the cast, which would otherwise turn 4294967297 into 1,
        // a code that grants.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (!item.is_string()) return std::nullopt;
    const std::string& text = item.get_ref<const std::string&>();
    int32_t code = 0;
    // Parsing stops at the first foreign character, so the end position must be compared as well:
    // "-3" gives -3, while "1x" and " 1" give no code. A number too large for 32 bits sets ec.
    auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (text.empty() || ec != std::errc() || at != text.data() + text.size()) return std::nullopt;
    return code;
}

// The store order of a kept receipt ("" when it has none).
std::string OrderOf(const Json& receipt) {
    if (!receipt.is_object()) return {};
    auto it = receipt.find("orderId");
    return it != receipt.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The kept receipts and the granted store orders, as stored.
Json ReadReceipts() {
    std::optional<std::string> text = LocalStorage::ReadText(RechargeMgr::ReceiptsKey);
    // With exceptions turned off, text that does not parse yields a discarded value, which then
    // fails the object test below.
    Json j = text ? Json::parse(*text, nullptr, false) : Json::object();
    if (!j.is_object()) {
        Dbg::LogError("RechargeMgr: the kept receipts do not read; starting a new record");
        j = Json::object();
    }
    // Both members are arrays on return, so callers can index them without checks. KeptReceipts
    // reads through a const value, where indexing a missing key is not allowed.
    if (!j.contains("receipts") || !j["receipts"].is_array()) j["receipts"] = Json::array();
    if (!j.contains("granted") || !j["granted"].is_array()) j["granted"] = Json::array();
    return j;
}

// A failed write is logged but not reported to the caller, so the purchase flow goes on.
void WriteReceipts(const Json& j) {
    if (!LocalStorage::Write(RechargeMgr::ReceiptsKey, j.dump()))
        Dbg::LogError("RechargeMgr: the kept receipts could not be written");
}

// In other builds the answer is fixed to false at compile time, whatever the platform.
bool IsDesktopDialogBuild() {
    if constexpr (!engine::kDeveloperBuild) return false;
    return engine::Platform::Info().Kind() == engine::PlatformKind::Desktop;
}

}  // namespace

void RechargeMgr::InitSdk() {
    HOTFIX_STATIC(RechargeMgr, InitSdk);
    if (_inited) {
        Dbg::LogWarning("RechargeMgr.InitSdk: already started");
        return;
    }
    // Set before the work below, so a nested or repeated call does not register the callbacks or
    // ask for the products twice.
    _inited = true;
    // The product names and callbacks go to the SDK before the details are requested, because the
    // answer arrives through onGetSkuDetail.
    SetSDKSkus();
    FillSkuList("inapp");
    // Receipts the server has not settled yet (the answer was lost, the game closed).
    for (const auto& [signature, data] : KeptReceipts()) VerifyReceipt(signature, data);
}

void RechargeMgr::SetSDKSkus() {
    HOTFIX_STATIC(RechargeMgr, SetSDKSkus);
    std::vector<std::string> inapp;
    for (RechargeDeploy* row : TableMgr::GetTable<RechargeDeploy>())
        if (row) inapp.push_back(row->sdkName);
    // All purchase rows go into the one "inapp" list, the type that InitSdk then asks for.
    SDKUtils::InvokeReflect("SetSkusList", {"inapp", inapp});
    SDKUtils::InvokeReflect("InitPay", {SdkCallbacks{{"onGetSkuDetail", &RechargeMgr::onGetSkuDetail},
                                                     {"onQueryPurchaseInApp", &RechargeMgr::onQueryPurchaseInApp},
                                                     {"onQueryHistory", &RechargeMgr::onQueryHistory}}});
}

void RechargeMgr::FillSkuList(const std::string& skuType) {
    HOTFIX_STATIC(RechargeMgr, FillSkuList, skuType);
    SDKUtils::InvokeReflect("GetSkuProducts", {skuType});
}

// Fills the price cache from the store's answer. Until it has run, or for a product it did not
// bring, the price getters fall back to the purchase table.
void RechargeMgr::onGetSkuDetail(const std::string& jsonResult) {
    HOTFIX_STATIC(RechargeMgr, onGetSkuDetail, jsonResult);
    const Json list = Json::parse(jsonResult, nullptr, false);
    if (!list.is_array()) {
        Dbg::LogError("GetSkuProducts Error, skuDetail is null");
        return;
    }
    Dbg::Log("GetSkuProducts Finished");
    for (const Json& element : list) {
        const std::string text = element.dump();
        Dbg::Log(text);
        // Caught per element, so one bad product does not cost the others their prices. The entry
        // is stored last, so a failed read leaves no half-filled one.
        try {
            if (!element.is_object()) throw std::runtime_error("not an object");
            RechargeJsonData d;
            jsonfields::Get(element, "productId", d.productId);
            jsonfields::Get(element, "type", d.type);
            jsonfields::Get(element, "price", d.price);
            jsonfields::Get(element, "price_amount_micros", d.price_amount_micros);
            jsonfields::Get(element, "price_currency_code", d.price_currency_code);
            jsonfields::Get(element, "title", d.title);
            jsonfields::Get(element, "description", d.description);
            jsonfields::Get(element, "skuDetailsToken", d.skuDetailsToken);
            const int32_t id = RechargeDeploy::GetIdBySdkName(d.productId);
            Dbg::Log("RechargeID:" + std::to_string(id) + " price:" + d.price);
            rechargeSdkData[id] = std::move(d);
        } catch (const std::exception& e) {
            Dbg::LogError("try parse recharge json error,jsonStr: " + text + " " + e.what());
        }
    }
}

void RechargeMgr::onQueryPurchaseInApp(const std::string& jsonResult) {
    HOTFIX_STATIC(RechargeMgr, onQueryPurchaseInApp, jsonResult);
    Dbg::Log("onQueryPurchaseInApp: " + WithoutTokens(jsonResult));
}

void RechargeMgr::onQueryHistory(const std::string& jsonResult) {
    HOTFIX_STATIC(RechargeMgr, onQueryHistory, jsonResult);
    Dbg::Log("onQueryHistory: " + WithoutTokens(jsonResult));
}

// Prefers the store's own text, which is already in the player's currency. Without it, a row with
// the mark "$" and the amount 0.99 gives "$0.99".
std::string RechargeMgr::GetPriceStr(int32_t rechargeId) {
    HOTFIX_STATIC(RechargeMgr, GetPriceStr, rechargeId);
    if (auto it = rechargeSdkData.find(rechargeId); it != rechargeSdkData.end()) return it->second.price;
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(rechargeId);
    if (!row) return {};
    return row->DollerMark + fmt::format("{}", row->Doller);
}

std::string RechargeMgr::GetPriceMark(int32_t rechargeId) {
    HOTFIX_STATIC(RechargeMgr, GetPriceMark, rechargeId);
    const std::string price = GetPriceStr(rechargeId);
    // Everything before the first digit is the mark: "US$4.99" gives "US$". A price that begins
    // with a digit gives an empty mark, and one without digits comes back whole. The character is
    // taken as unsigned because isdigit must not be given the negative values that the bytes of
    // signs such as the euro can have.
    auto digit = std::find_if(price.begin(), price.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    return std::string(price.begin(), digit);
}

float RechargeMgr::GetRealPrice(int32_t rechargeId) {
    HOTFIX_STATIC(RechargeMgr, GetRealPrice, rechargeId);
    // The store counts in millionths of the currency unit: 4990000 becomes 4.99. Dividing as
    // double keeps the precision until the last cast.
    if (auto it = rechargeSdkData.find(rechargeId); it != rechargeSdkData.end())
        return static_cast<float>(static_cast<double>(it->second.price_amount_micros) / 1000000.0);
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(rechargeId);
    return row ? row->Doller : 0.0f;
}

// Starts one attempt and returns without waiting for the store's result. In log_recharge an
// attempt is written with success "0", a grant with "1" and a failure with "-1".
void RechargeMgr::DoRecharge(int32_t id) {
    HOTFIX_STATIC(RechargeMgr, DoRecharge, id);
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(id);
    if (!row) {
        Dbg::LogError("Recharge Error, cant find deployId:" + std::to_string(id));
        return;
    }
    LogMgr::AddLog("log_recharge", {"recharge_id", std::to_string(id), "success", "0"});
    // Only a developer build on the desktop answers purchases itself.
    if (IsDesktopDialogBuild()) {
        // Both outcomes of the dialog end in a call that lifts this pause: OnRechargeSuccess or
        // OnRechargeFail.
        GamePause::PauseGame(EPauseFrom::Recharge);
        UiDebugRecharge::Show(
            id, [id] { OnRechargeSuccess(id); }, [id] { OnRechargeFail(id); });
        return;
    }
    const std::string orderId = NewOrderId();
    const std::string sdkName = row->sdkName;
    // Holds one id per product, so a new attempt replaces the former one. OnVerifyAnswer reads it
    // to name the attempt in tracking.
    _orderIds[sdkName] = orderId;
    SdkCallbacks handlers{
        // The receipt names its own product: a late reply of an earlier purchase is
        // granted as what it bought, not as this one.
        {"onPurchaseOk", [id](const std::string& reply) { OnPurchaseOk(reply, id); }},
        {"onPurchaseFail",
         [id, orderId, sdkName](const std::string& code) {
             // Uses the id captured with this attempt rather than the map, which a newer attempt
             // at the same product may have overwritten. The row is looked up again by id when the
             // reply arrives.
             if (const RechargeDeploy* r = TableMgr::GetDeploy<RechargeDeploy>(id)) TrackOrderStart(orderId, *r);
             Dbg::Log("onPurchaseFail " + sdkName + ":" + code);
             OnRechargeFail(id);
         }},
    };
    SDKUtils::InvokeReflect("DoPurchase", {sdkName, handlers});
}

// Takes the store's reply in the form signature, bar, purchase record. The attempt id serves only
// to report failure; what gets granted follows from the product named in the record.
void RechargeMgr::OnPurchaseOk(const std::string& reply, int32_t attemptId) {
    HOTFIX_STATIC(RechargeMgr, OnPurchaseOk, reply, attemptId);
    const size_t bar = reply.find('|');
    if (bar == std::string::npos) {
        Dbg::LogError("RechargeMgr: a purchase reply without '|', length " + std::to_string(reply.size()));
        OnRechargeFail(attemptId);
        return;
    }
    // The signature holds no '|'; the record may, so only the first one splits.
    const std::string signature = reply.substr(0, bar);
    // For "S|a|b" the signature is "S" and the record "a|b". The record is later sent to the
    // server as received, not rebuilt from parsed fields.
    const std::string data = reply.substr(bar + 1);
    std::optional<SubJsonData> sub = ReadSubJson(data);
    if (!sub) {
        OnRechargeFail(attemptId);
        return;
    }
    if (RechargeDeploy::GetIdBySdkName(sub->productId) == 0) {
        Dbg::LogError("RechargeMgr: a receipt for \"" + sub->productId + "\", which no purchase row sells; refused");
        return;
    }
    // The store may deliver an order again, and a settled one must neither be stored nor verified
    // a second time.
    if (WasGranted(sub->orderId)) {
        Dbg::LogWarning("RechargeMgr: store order " + sub->orderId + " was granted before; ignored");
        return;
    }
    // Stored before the server is asked: if the game closes or the answer is lost, InitSdk finds
    // the receipt and asks again.
    KeepReceipt(signature, data, sub->orderId);
    VerifyReceipt(signature, data);
}

// Reached with a fresh receipt from OnPurchaseOk and with stored ones from InitSdk, so it repeats
// the product and grant checks instead of relying on the caller.
void RechargeMgr::VerifyReceipt(const std::string& signature, const std::string& purchaseData) {
    HOTFIX_STATIC(RechargeMgr, VerifyReceipt, signature, purchaseData);
    std::optional<SubJsonData> sub = ReadSubJson(purchaseData);
    if (!sub) return;
    const int32_t id = RechargeDeploy::GetIdBySdkName(sub->productId);
    if (id == 0) {
        Dbg::LogError("RechargeMgr: a kept receipt for \"" + sub->productId + "\", which no purchase row sells");
        // No row can ever be granted for it, so the receipt is removed without listing its order
        // as granted.
        DropReceipt(sub->orderId, false);
        return;
    }
    if (WasGranted(sub->orderId)) {
        DropReceipt(sub->orderId, false);
        return;
    }
    // One question per store order at a time.
    if (std::find(_verifying.begin(), _verifying.end(), sub->orderId) != _verifying.end()) return;
    PlayerData* player = PlayerDataMgr::Data();
    if (!player) {
        Dbg::LogWarning("RechargeMgr: no player to verify a purchase for; the receipt is kept");
        return;
    }
    _verifying.push_back(sub->orderId);
    const Net::FormParams fields{{"pid", std::to_string(player->Pid)},
                                 {"name", player->Name},
                                 {"PurchaseData", purchaseData},
                                 {"PurchaseSignature", signature}};
    Dbg::Log("DoRecharge onPurchaseOk:" + sub->productId + " json:" + WithoutTokens(purchaseData));
    // The parsed record is captured by value because the local one is gone when the answer
    // arrives.
    Net::Rpc("purchase", fields, [sub = *sub, id](bool ok, const std::string& answer) {
        // Cleared before the answer is handled, whatever it says, so an order left unsettled can
        // be asked about again.
        std::erase(_verifying, sub.orderId);
        OnVerifyAnswer(sub, id, ok, answer);
    });
}

// Settles one order. The receipt is removed only on a clear verdict; a lost connection, an
// unreadable answer or an unknown code leaves it stored for another try.
void RechargeMgr::OnVerifyAnswer(const SubJsonData& sub, int32_t id, bool ok, const std::string& answer) {
    HOTFIX_STATIC(RechargeMgr, OnVerifyAnswer, sub, id, ok, answer);
    const RechargeDeploy* row = TableMgr::GetDeploy<RechargeDeploy>(id);
    if (!row) return;
    auto attempt = _orderIds.find(row->sdkName);
    // After a restart the map is empty, so a receipt taken up again is tracked under the store's
    // order id.
    const std::string gameOrderId = attempt != _orderIds.end() ? attempt->second : sub.orderId;
    if (!ok || answer.empty()) {
        // The store has charged: the receipt stays for the next InitSdk.
        TrackOrderStart(gameOrderId, *row);
        Dbg::LogError(G::R("网络连接失败"));
        return;
    }
    const Json reply = Json::parse(answer, nullptr, false);
    std::optional<int32_t> code;
    // The code is the first element of an array: [1] and ["1"] both give 1, while an empty array
    // or a bare number gives none.
    if (reply.is_array() && !reply.empty()) code = AnswerCode(reply[0]);
    if (!code) {
        Dbg::LogError("RechargeMgr: the purchase answer holds no code: " + answer);
        return;
    }
    switch (*code) {
        // Code 2 grants just like 1 and only adds a warning to the log.
        case 2: Dbg::LogWarning("需要检查数据服务器状态"); [[fallthrough]];
        case 1:
            if (WasGranted(sub.orderId)) {
                Dbg::LogWarning("RechargeMgr: store order " + sub.orderId + " was granted before; ignored");
                return;
            }
            // The order is listed as granted before the items are handed out, so a repeated answer
            // stops at the test above.
            DropReceipt(sub.orderId, true);
            TrackOrderStart(sub.orderId, *row);
            // Must come before OnRechargeSuccess, which raises the total paid: TrackOrderEnd reads
            // that total to tell whether this is the first payment.
            TrackOrderEnd(sub.orderId, *row);
            OnRechargeSuccess(id);
            return;
        case -1:
        case -2:
        case -3:
        case -4:
            // The server has refused the receipt, so it is removed and not asked about again. Only
            // the start of the order is tracked, with no completion.
            DropReceipt(sub.orderId, false);
            TrackOrderStart(gameOrderId, *row);
            return;
        default: return;  // no verdict: the receipt stays
    }
}

// Shared by the desktop dialog and the server's verdict. It lifts the pause and logs, then leaves
// items and counts to RechargeDataMgr.
void RechargeMgr::OnRechargeSuccess(int32_t id) {
    HOTFIX_STATIC(RechargeMgr, OnRechargeSuccess, id);
    Dbg::Log("[OnRechargeSuccess] 1 id:" + std::to_string(id));
    GamePause::DoContionueGame(EPauseFrom::Recharge);
    LogMgr::AddLog("log_recharge", {"recharge_id", std::to_string(id), "success", "1"});
    RechargeDataMgr::OnRechargeSuccess(id);
}

void RechargeMgr::OnRechargeFail(int32_t id) {
    HOTFIX_STATIC(RechargeMgr, OnRechargeFail, id);
    // Resumes the game before the message is shown, so the failure dialog does not open under the
    // purchase pause.
    GamePause::DoContionueGame(EPauseFrom::Recharge);
    LogMgr::AddLog("log_recharge", {"recharge_id", std::to_string(id), "success", "-1"});
    UIDialog::ShowSingle(G::R("充值失败"), "", "", nullptr);
}

std::string RechargeMgr::NewOrderId() {
    HOTFIX_STATIC(RechargeMgr, NewOrderId);
    // The time to the second takes 14 digits and the random number 4, so an id has 22 characters
    // with the prefix. Two ids made in the same second differ only by the random part.
    return "pay_" + engine::DateTime::Now().ToString("yyyyMMddHHmmss") +
           std::to_string(engine::Random::Range(1000, 9999));
}

void RechargeMgr::TrackOrderStart(const std::string& orderId, const RechargeDeploy& row) {
    HOTFIX_STATIC(RechargeMgr, TrackOrderStart, orderId, row);
    SDKUtils::InvokeReflect("TrackPlaceOrder", {orderId, row.sdkName, row.Title, row.Doller, row.Doller, int32_t{1}});
}

void RechargeMgr::TrackOrderEnd(const std::string& orderId, const RechargeDeploy& row) {
    HOTFIX_STATIC(RechargeMgr, TrackOrderEnd, orderId, row);
    const RechargeData* d = RechargeDataMgr::Data();
    // True while nothing has been paid yet, and also when there is no player record.
    const bool firstPay = !d || !(d->TotalPay > 0);
    SDKUtils::InvokeReflect("TrackCompleteOrder", {orderId, row.sdkName, row.Title, row.Doller, row.Doller, int32_t{1},
                                                   std::string(), firstPay});
}

// Returns copies, signature first. InitSdk depends on this, because VerifyReceipt may rewrite the
// stored list while the loop is still running.
std::vector<std::pair<std::string, std::string>> RechargeMgr::KeptReceipts() {
    HOTFIX_STATIC(RechargeMgr, KeptReceipts);
    std::vector<std::pair<std::string, std::string>> kept;
    const Json stored = ReadReceipts();
    for (const Json& r : stored["receipts"]) {
        // Entries lacking either text cannot be verified; they are passed over here but stay in
        // storage.
        if (!r.is_object() || !r.contains("PurchaseData") || !r["PurchaseData"].is_string() ||
            !r.contains("PurchaseSignature") || !r["PurchaseSignature"].is_string())
            continue;
        kept.emplace_back(r["PurchaseSignature"].get<std::string>(), r["PurchaseData"].get<std::string>());
    }
    return kept;
}

std::optional<RechargeMgr::SubJsonData> RechargeMgr::ReadSubJson(const std::string& json) {
    HOTFIX_STATIC(RechargeMgr, ReadSubJson, json);
    try {
        // Parsed with exceptions on, unlike the other reads here, so bad syntax and the checks
        // below end in the same handler and give no record.
        const Json j = Json::parse(json);
        if (!j.is_object()) throw std::runtime_error("not an object");
        SubJsonData d;
        jsonfields::Get(j, "orderId", d.orderId);
        jsonfields::Get(j, "packageName", d.packageName);
        jsonfields::Get(j, "productId", d.productId);
        jsonfields::Get(j, "purchaseTime", d.purchaseTime);
        jsonfields::Get(j, "token", d.token);
        jsonfields::Get(j, "purchaseToken", d.purchaseToken);
        jsonfields::Get(j, "purchaseState", d.purchaseState);
        jsonfields::Get(j, "developerPayload", d.developerPayload);
        jsonfields::Get(j, "acknowledged", d.acknowledged);
        jsonfields::Get(j, "autoRenewing", d.autoRenewing);
        jsonfields::Get(j, "obfuscatedAccountId", d.obfuscatedAccountId);
        jsonfields::Get(j, "obfuscatedProfileId", d.obfuscatedProfileId);
        // The order id is the key for storing, dropping and granting, so a record without one
        // cannot be tracked and is refused.
        if (d.orderId.empty()) throw std::runtime_error("no orderId");
        return d;
    } catch (const std::exception& e) {
        Dbg::LogError(std::string("RechargeMgr: a purchase record that does not read: ") + e.what());
        return std::nullopt;
    }
}

void RechargeMgr::KeepReceipt(const std::string& signature, const std::string& purchaseData,
                              const std::string& orderId) {
    HOTFIX_STATIC(RechargeMgr, KeepReceipt, signature, purchaseData, orderId);
    Json j = ReadReceipts();
    for (const Json& r : j["receipts"])
        if (OrderOf(r) == orderId) return;
    j["receipts"].push_back(
        Json{{"orderId", orderId}, {"PurchaseData", purchaseData}, {"PurchaseSignature", signature}});
    WriteReceipts(j);
}

void RechargeMgr::DropReceipt(const std::string& orderId, bool granted) {
    HOTFIX_STATIC(RechargeMgr, DropReceipt, orderId, granted);
    Json j = ReadReceipts();
    Json kept = Json::array();
    for (const Json& r : j["receipts"])
        if (OrderOf(r) != orderId) kept.push_back(r);
    j["receipts"] = kept;
    // The removal and the granted mark go out in one write, so storage does not pass through a
    // state where the receipt is gone but the grant is not recorded.
    if (granted) j["granted"].push_back(orderId);
    WriteReceipts(j);
}

// Reads storage on each call, so grants from earlier sessions count as well. The granted list is
// only added to here, never trimmed.
bool RechargeMgr::WasGranted(const std::string& orderId) {
    HOTFIX_STATIC(RechargeMgr, WasGranted, orderId);
    const Json j = ReadReceipts();
    return std::any_of(j["granted"].begin(), j["granted"].end(),
                       [&](const Json& g) { return g.is_string() && g.get<std::string>() == orderId; });
}

// Clears the state in memory only; stored receipts and granted orders remain in LocalStorage and
// are found again by the next InitSdk.
void RechargeMgr::ResetForTesting() {
    HOTFIX_STATIC(RechargeMgr, ResetForTesting);
    rechargeSdkData.clear();
    _inited = false;
    _orderIds.clear();
    _verifying.clear();
}
