/*
 * Connects the game to the sign-in service and to the store code in the Android activity. Sign-in
 * answers go straight to the handler passed to Login. Store calls work by name: handlers are
 * registered in one shared map, the request goes to the activity, and the On... methods pass its
 * JSON on to the handler of a fixed name through InvokeCallBack. A handler must therefore be
 * registered before its answer arrives.
 */
#include "game/platform/GPGSSDK.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

namespace {

// The sign-in answer; the token is a credential and goes to the handler only.
std::string SignInJson(const engine::SignInAccount& account, bool withToken) {
    // The ordered variant writes the keys in the order they are added: id, userName, idToken.
    nlohmann::ordered_json j;
    j["id"] = account.id;
    j["userName"] = account.name;
    // The key is always present; without the token its value is an empty string, so readers find
    // the same shape in both cases.
    j["idToken"] = withToken ? account.idToken : std::string();
    return j.dump();
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

std::map<std::string, GPGSSDK::Handler>& GPGSSDK::CBActions() {
    HOTFIX_STATIC(GPGSSDK, CBActions);
    // A static inside the function is created on first use, so handlers can be registered at any
    // time, and every caller shares this one map.
    static std::map<std::string, Handler> _backActions;
    return _backActions;
}

engine::IAndroidActivity& GPGSSDK::Activity() {
    HOTFIX_STATIC(GPGSSDK, Activity);
    // Before Init has stored an activity, the platform's current one is used.
    return iabActivity ? *iabActivity : engine::Platform::Activity();
}

void GPGSSDK::Init() {
    HOTFIX_STATIC(GPGSSDK, Init);
    iabActivity = &engine::Platform::Activity();
    engine::ISignIn& signIn = engine::Platform::SignIn();
    signIn.CheckDependencies([](const std::string& status) { Dbg::Log("cloud services dependencies: " + status); });
    signIn.Configure();
}

void GPGSSDK::Login(SdkResultAction handler) {
    HOTFIX_STATIC(GPGSSDK, Login, handler);
    engine::ISignIn& signIn = engine::Platform::SignIn();
    if (signIn.IsSignedIn()) {
        // Already signed in: the handler runs inside this call, before Login returns, and gets the
        // same JSON as after a new sign-in.
        if (handler) handler(0, SignInJson(signIn.Account(), true));
        return;
    }
    try {
        // The handler is captured by value because the answer may come after Login has returned.
        signIn.Authenticate(true, [handler](engine::SignInStatus status, const engine::SignInAccount& account) {
            const int32_t s = static_cast<int32_t>(status);
            if (s == 0) {
                Dbg::Log("id:" + account.id);
                Dbg::Log("userName:" + account.name);
                if (handler) handler(0, SignInJson(account, true));
            } else if (s >= 1 && s <= 8) {
                Dbg::LogWarning("game services sign-in failed, status " + std::to_string(s));
                // Statuses 1 to 8 are passed on as the result code, with the token left empty.
                if (handler) handler(s, SignInJson(account, false));
            }
        });
    } catch (const std::exception& e) {
        Dbg::Log(std::string("game services sign-in could not start: ") + e.what());
    }
}

bool GPGSSDK::HasLogin() {
    HOTFIX_STATIC(GPGSSDK, HasLogin);
    return engine::Platform::SignIn().IsSignedIn();
}

void GPGSSDK::Logout() {
    HOTFIX_STATIC(GPGSSDK, Logout);
    engine::ISignIn& signIn = engine::Platform::SignIn();
    if (signIn.IsSignedIn()) signIn.SignOut();
}

void GPGSSDK::InitPay(const SdkCallbacks& handlers) {
    HOTFIX_STATIC(GPGSSDK, InitPay, handlers);
    // Registered before the activity is called, so that an answer finds its handler even if it
    // comes at once.
    AppendCallback(handlers);
    Activity().Call("InitGooglePay");
}

int32_t GPGSSDK::Purchase(const std::string& skuProduct, const SdkCallbacks& handlers) {
    HOTFIX_STATIC(GPGSSDK, Purchase, skuProduct, handlers);
    AppendCallback(handlers);
    // The returned code is only the activity's answer to the request. The outcome of the purchase
    // goes to "onPurchaseOk" or "onPurchaseFail".
    const int32_t code = Activity().Call("Purchase", {skuProduct});
    Dbg::Log("Purchase ret:" + std::to_string(code));
    return code;
}

void GPGSSDK::GetSkuProducts(const std::string& skuType) {
    HOTFIX_STATIC(GPGSSDK, GetSkuProducts, skuType);
    Activity().Call("GetAllSkusDetails", {skuType});
}

void GPGSSDK::SetSkusList(const std::string& skuType, const std::vector<std::string>& skus) {
    HOTFIX_STATIC(GPGSSDK, SetSkusList, skuType, skus);
    // The activity takes the list as one string holding a JSON array: two ids a and b become
    // ["a","b"].
    const std::string list = nlohmann::json(skus).dump();
    if (skuType == "inapp") {
        Activity().Call("SetSkusInApp", {list});
    } else if (skuType == "subs") {
        Activity().Call("SetSkusSubs", {list});
    } else {
        Dbg::LogWarning("unknown skuType must be 'inapp' or 'subs'!");
    }
}

void GPGSSDK::QueryPurchasesInApp() {
    HOTFIX_STATIC(GPGSSDK, QueryPurchasesInApp);
    Activity().Call("QueryPurchasesInApp");
}

void GPGSSDK::QueryPurchasesSubs() {
    HOTFIX_STATIC(GPGSSDK, QueryPurchasesSubs);
    Activity().Call("QueryPurchasesSubs");
}

void GPGSSDK::QueryPurchasesHistoryInApp() {
    HOTFIX_STATIC(GPGSSDK, QueryPurchasesHistoryInApp);
    Activity().Call("QueryPurchasesHistoryInApp");
}

void GPGSSDK::QueryPurchasesHistorySubs() {
    HOTFIX_STATIC(GPGSSDK, QueryPurchasesHistorySubs);
    Activity().Call("QueryPurchasesHistorySubs");
}

void GPGSSDK::AppendCallback(const SdkCallbacks& handlers) {
    HOTFIX_STATIC(GPGSSDK, AppendCallback, handlers);
    // A name registered again replaces the earlier handler; names not in the new set keep theirs.
    for (const auto& [name, handler] : handlers) CBActions()[name] = handler;
}

void GPGSSDK::InvokeCallBack(const std::string& name, const std::string& text) {
    HOTFIX_STATIC(GPGSSDK, InvokeCallBack, name, text);
    auto it = CBActions().find(name);
    // A name registered with an empty function is treated like an unknown one, since calling an
    // empty std::function throws.
    if (it == CBActions().end() || !it->second) {
        Dbg::LogWarning("not found callback function: " + name);
        return;
    }
    // The copy keeps the running handler alive if it registers a new one under its own name, which
    // would overwrite the stored function.
    Handler handler = it->second;  // a handler may register others
    handler(text);
}

void GPGSSDK::OnPurchaseSucc(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnPurchaseSucc, jsonParams);
    InvokeCallBack("onPurchaseOk", jsonParams);
}

void GPGSSDK::OnGetSkuDetails(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnGetSkuDetails, jsonParams);
    InvokeCallBack("onGetSkuDetail", jsonParams);
}

void GPGSSDK::OnPayServiceFail(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnPayServiceFail, jsonParams);
    Dbg::Log("OnPayServiceFail " + jsonParams + " length " + std::to_string(jsonParams.size()));
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so ends in the branch below.
    const nlohmann::json j = nlohmann::json::parse(jsonParams, nullptr, false);
    if (!j.is_object()) {
        Dbg::LogError("OnPayServiceFail: not a JSON object, dropped");
        return;
    }
    auto tag = j.find("tag");
    if (tag == j.end() || !tag->is_string()) return;
    if (Lower(tag->get<std::string>()) != "purchase") return;  // setup, query, consume, ...: logged only
    auto code = j.find("responseCode");
    std::string text;
    // A string code is used as it is and other types are written as JSON, so "7" and 7 both become
    // the text 7. Without a code the handler gets an empty text.
    if (code != j.end()) text = code->is_string() ? code->get<std::string>() : code->dump();
    InvokeCallBack("onPurchaseFail", text);
}

void GPGSSDK::OnPayServiceError(const std::string& tag) {
    HOTFIX_STATIC(GPGSSDK, OnPayServiceError, tag);
    Dbg::LogWarning("OnPayServiceError:" + tag);
    // An error carries no response code, so the purchase handler gets "-1" instead. Other tags are
    // only logged.
    if (tag == "purchase") InvokeCallBack("onPurchaseFail", "-1");
}

void GPGSSDK::OnQueryHistory(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnQueryHistory, jsonParams);
    // Like the two query methods below, passes the JSON on unread; parsing is left to the handler.
    InvokeCallBack("onQueryHistory", jsonParams);
}

void GPGSSDK::OnQueryPurchaseInApp(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnQueryPurchaseInApp, jsonParams);
    InvokeCallBack("onQueryPurchaseInApp", jsonParams);
}

void GPGSSDK::OnQueryPurchaseSubs(const std::string& jsonParams) {
    HOTFIX_STATIC(GPGSSDK, OnQueryPurchaseSubs, jsonParams);
    InvokeCallBack("onQueryPurchaseSubs", jsonParams);
}
