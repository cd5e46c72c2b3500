#pragma once
// The phone's app layer: named methods called on its activity, and the messages it
// sends back (billing answers and notices) to one persistent receiver.
//
//   activity.SetMessageSink([](const std::string& method, const std::string& text) { ... });
//   int32_t code = activity.Call("Purchase", {"gold_pack_1"});
//
// Billing methods: "InitGooglePay", "Purchase"(product) -> int, "GetAllSkusDetails"
// (kind), "SetSkusInApp"/"SetSkusSubs"(JSON array), "QueryPurchasesInApp",
// "QueryPurchasesSubs", "QueryPurchasesHistoryInApp", "QueryPurchasesHistorySubs".
// Others: "ShowSplashAd"(placement, 1), "CopyTextToClipboard"(text), "ExitGame".
// Messages: "OnPurchaseSuccCallback" ("signature|json"), "OnGetSkusCallback" (JSON
// array), "OnPayServiceFail" ({"tag","responseCode"}), "OnPayServiceError" (tag),
// "OnQueryHistory", "OnQueryPurchaseInApp", "OnQueryPurchaseSubs", and the notices
// "OnPayServiceReady", "OnPayServiceLost", "OnConsumeSuccess", "OnAcknowledgeSuccess".

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class IAndroidActivity {
public:
    using Arg = std::variant<int64_t, std::string>;
    // Runs on the main thread: messages made on any thread are posted to the
    // MainThreadQueue first.
    using MessageSink = std::function<void(const std::string& method, const std::string& text)>;

    virtual ~IAndroidActivity() = default;
    // 0 for methods without a result; an unknown method logs a warning and answers -1.
    virtual int32_t Call(const std::string& method, const std::vector<Arg>& args = {}) = 0;
    virtual void SetMessageSink(MessageSink sink) = 0;
};

}  // namespace engine
