#pragma once
// The store billing and game-services sign-in, through the phone's app layer. Billing
// requests are named methods of the activity; the answers come back as messages
// (AndroidCallBack) and run the handlers registered here by name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/platform/SdkValue.h"

namespace engine {
class IAndroidActivity;
}

class GPGSSDK {
public:
    using Handler = std::function<void(const std::string&)>;

    static void Init();
    static void Login(SdkResultAction handler);
    static bool HasLogin();
    static void Logout();

    static void InitPay(const SdkCallbacks& handlers);
    static int32_t Purchase(const std::string& skuProduct, const SdkCallbacks& handlers);
    static void GetSkuProducts(const std::string& skuType);
    static void SetSkusList(const std::string& skuType, const std::vector<std::string>& skus);
    static void QueryPurchasesInApp();
    static void QueryPurchasesSubs();
    static void QueryPurchasesHistoryInApp();
    static void QueryPurchasesHistorySubs();
    static void AppendCallback(const SdkCallbacks& handlers);
    static void InvokeCallBack(const std::string& name, const std::string& text);

    // Answers of the app layer.
    static void OnPurchaseSucc(const std::string& jsonParams);
    static void OnGetSkuDetails(const std::string& jsonParams);
    static void OnPayServiceFail(const std::string& jsonParams);
    static void OnPayServiceError(const std::string& tag);
    static void OnQueryHistory(const std::string& jsonParams);
    static void OnQueryPurchaseInApp(const std::string& jsonParams);
    static void OnQueryPurchaseSubs(const std::string& jsonParams);

    // The handlers by name; one per name.
    static std::map<std::string, Handler>& CBActions();

    // The activity taken at Init; requests before it go to the current activity.
    static inline engine::IAndroidActivity* iabActivity = nullptr;

private:
    static engine::IAndroidActivity& Activity();
};
