/*
 * Passes the billing messages of the Android activity on to the game. Instance creates the
 * receiver and registers the message sink; each message then goes through OnMessage, which finds
 * the handler by name, and the handler forwards the text as an SDKUtils action. The receiver is
 * held in one file-wide reference, and while that is empty messages are logged and dropped.
 * Replies that can carry purchase credentials are logged only through Withheld, while the action
 * gets the full text.
 */
#include "game/platform/AndroidCallBack.h"

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/platform/SDKUtils.h"

ENGINE_REGISTER_COMPONENT(AndroidCallBack) {}

namespace {

engine::Ref<AndroidCallBack> current;

// The message text as the facade takes it: a missing text as null, or as "" where
// the handler wants a text.
SdkValue TextOf(const AndroidCallBack::Text& text, bool emptyForNull) {
    // Tests for presence, not content: a text that is present but empty is passed as "" whatever
    // the flag says.
    if (text) return *text;
    return emptyForNull ? SdkValue(std::string()) : SdkValue();
}

// A store reply for the debug log: purchase tokens and signatures are credentials of the
// player's purchases, so the log keeps the reply's shape without them.
std::string Withheld(const AndroidCallBack::Text& text) {
    std::string reply = text.value_or("");
    // "signature|record": the signature goes.
    if (const size_t bar = reply.find('|'); bar != std::string::npos) reply = "<withheld>" + reply.substr(bar);
    // The quotes around the key are part of the match, so only these exact names are caught, and
    // $1 puts the key back. For example, abc|{"token":"xyz","id":"7"} is logged as
    // <withheld>|{"token":"<withheld>","id":"7"}. Being static, the pattern is compiled only once.
    static const std::regex secret(R"re("(purchaseToken|token|signature)"\s*:\s*"[^"]*")re");
    return std::regex_replace(reply, secret, "\"$1\":\"<withheld>\"");
}

}  // namespace

// Returns the living receiver if there is one. After it has been destroyed, the next call builds a
// new one and registers the sink again.
AndroidCallBack* AndroidCallBack::Instance() {
    HOTFIX_STATIC(AndroidCallBack, Instance);
    if (AndroidCallBack* cb = current.Get()) return cb;
    engine::GameObject* go = engine::GameObject::Create("AndroidCallBack");
    engine::Scenes::KeepAcrossScenes(go);
    AndroidCallBack* cb = go->AddComponent<AndroidCallBack>();
    // Set before the sink is registered, so that a message delivered at once already finds its
    // receiver.
    current = cb;
    // The lambda holds no pointer to the component; OnMessage looks up the receiver each time, so
    // the sink may outlive it. The sink delivers a plain string, so a missing text can only come
    // from a direct call of OnMessage.
    engine::Platform::Activity().SetMessageSink(
        [](const std::string& method, const std::string& text) { OnMessage(method, text); });
    return cb;
}

void AndroidCallBack::OnMessage(const std::string& method, const std::optional<std::string>& text) {
    HOTFIX_STATIC(AndroidCallBack, OnMessage, method, text);
    AndroidCallBack* cb = current.Get();
    if (!cb) {
        Dbg::LogWarning("AndroidCallBack: no receiver for " + method + ", dropped");
        return;
    }
    using Method = void (AndroidCallBack::*)(const Text&);
    // Names are compared exactly, case included. A new message needs both a handler and a row
    // here, or it ends in the warning below.
    static const std::pair<const char*, Method> Methods[] = {
        {"OnPurchaseSuccCallback", &AndroidCallBack::OnPurchaseSuccCallback},
        {"OnGetSkusCallback", &AndroidCallBack::OnGetSkusCallback},
        {"OnPayServiceFail", &AndroidCallBack::OnPayServiceFail},
        {"OnPayServiceError", &AndroidCallBack::OnPayServiceError},
        {"OnQueryHistory", &AndroidCallBack::OnQueryHistory},
        {"OnQueryPurchaseSubs", &AndroidCallBack::OnQueryPurchaseSubs},
        {"OnQueryPurchaseInApp", &AndroidCallBack::OnQueryPurchaseInApp},
        {"OnPayServiceReady", &AndroidCallBack::OnPayServiceReady},
        {"OnPayServiceLost", &AndroidCallBack::OnPayServiceLost},
        {"OnConsumeSuccess", &AndroidCallBack::OnConsumeSuccess},
        {"OnAcknowledgeSuccess", &AndroidCallBack::OnAcknowledgeSuccess},
    };
    for (const auto& [name, fn] : Methods) {
        if (method == name) return (cb->*fn)(text);
    }
    Dbg::LogWarning("AndroidCallBack: unknown message " + method + ", dropped");
}

// The action name differs from the message name: the table matches "OnPurchaseSuccCallback", while
// the facade is asked for "OnPurchaseSucc". OnGetSkusCallback differs in the same way, so renaming
// one side must not touch the other.
void AndroidCallBack::OnPurchaseSuccCallback(const Text& text) {
    HOTFIX(AndroidCallBack, OnPurchaseSuccCallback, text);
    Dbg::Log("purchase ret:" + Withheld(text));
    SDKUtils::InvokeReflect("OnPurchaseSucc", {TextOf(text, true)});
}

void AndroidCallBack::OnGetSkusCallback(const Text& text) {
    HOTFIX(AndroidCallBack, OnGetSkusCallback, text);
    Dbg::Log("GetSkus ret:" + text.value_or(""));
    SDKUtils::InvokeReflect("OnGetSkuDetails", {TextOf(text, true)});
}

void AndroidCallBack::OnPayServiceFail(const Text& text) {
    HOTFIX(AndroidCallBack, OnPayServiceFail, text);
    Dbg::Log("OnPayServiceFail :" + text.value_or(""));
    SDKUtils::InvokeReflect("OnPayServiceFail", {TextOf(text, true)});
}

// A missing text is forwarded as null, not as "", so the receiving action can tell the two apart.
// The two purchase queries below do the same.
void AndroidCallBack::OnPayServiceError(const Text& text) {
    HOTFIX(AndroidCallBack, OnPayServiceError, text);
    SDKUtils::InvokeReflect("OnPayServiceError", {TextOf(text, false)});
}

void AndroidCallBack::OnQueryHistory(const Text& text) {
    HOTFIX(AndroidCallBack, OnQueryHistory, text);
    Dbg::Log("QueryHistory ret:" + Withheld(text));
    SDKUtils::InvokeReflect("OnQueryHistory", {TextOf(text, true)});
}

void AndroidCallBack::OnQueryPurchaseSubs(const Text& text) {
    HOTFIX(AndroidCallBack, OnQueryPurchaseSubs, text);
    Dbg::Log("QueryPurchaseSubs ret:" + Withheld(text));
    SDKUtils::InvokeReflect("OnQueryPurchaseSubs", {TextOf(text, false)});
}

void AndroidCallBack::OnQueryPurchaseInApp(const Text& text) {
    HOTFIX(AndroidCallBack, OnQueryPurchaseInApp, text);
    Dbg::Log("QueryPurchaseInApp ret:" + Withheld(text));
    SDKUtils::InvokeReflect("OnQueryPurchaseInApp", {TextOf(text, false)});
}

// This message and the next three are known but forward nothing. Their rows in the table keep them
// from being logged as unknown.
void AndroidCallBack::OnPayServiceReady(const Text& text) { HOTFIX(AndroidCallBack, OnPayServiceReady, text); }
void AndroidCallBack::OnPayServiceLost(const Text& text) { HOTFIX(AndroidCallBack, OnPayServiceLost, text); }
void AndroidCallBack::OnConsumeSuccess(const Text& text) { HOTFIX(AndroidCallBack, OnConsumeSuccess, text); }
void AndroidCallBack::OnAcknowledgeSuccess(const Text& text) { HOTFIX(AndroidCallBack, OnAcknowledgeSuccess, text); }

void AndroidCallBack::OnDestroyed() {
    HOTFIX(AndroidCallBack, OnDestroyed);
    // Only the current receiver clears the reference, so the end of another instance does not cut
    // off the one in use.
    if (current.Get() == this) current = nullptr;
}
