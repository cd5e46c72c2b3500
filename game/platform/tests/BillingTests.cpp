// The billing bridge: activity requests by name, answers through AndroidCallBack and
// the facade to the handlers kept by name; and the game-services sign-in.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/platform/AndroidCallBack.h"
#include "game/platform/GPGSSDK.h"
#include "game/platform/tests/PlatformFixture.h"

class Billing : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        GPGSSDK::CBActions().clear();
        GPGSSDK::iabActivity = nullptr;
        Engine();
        StandIns().activity.products.push_back(engine::StoreProduct{.productId = "gold_1", .title = "Gold"});
        AndroidCallBack::Instance();
        SDKUtils::InvokeReflect(
            "DoPurchase",
            {"gold_1", SdkCallbacks{{"onPurchaseOk", [this](const std::string& t) { ok.push_back(t); }},
                                    {"onPurchaseFail", [this](const std::string& t) { failed.push_back(t); }}}});
    }
    void Deliver() {
        StandIns().activity.Flush();
        Engine().Step(1);
    }
    std::vector<std::string> ok, failed;
};

TEST_F(Billing, APurchaseAnswerReachesTheHandlerOfItsName) {
    EXPECT_EQ(StandIns().activity.Count("Purchase"), 1u);
    Deliver();
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NE(ok[0].find('|'), std::string::npos);  // signature|purchase record
    // A later registration replaces the earlier handler of the name.
    std::vector<std::string> second;
    GPGSSDK::AppendCallback({{"onPurchaseOk", [&](const std::string& t) { second.push_back(t); }}});
    AndroidCallBack::OnMessage("OnPurchaseSuccCallback", std::nullopt);  // a null text reads ""
    EXPECT_EQ(ok.size(), 1u);
    EXPECT_EQ(second, (std::vector<std::string>{""}));
}

// The store's replies reach the debug log without the purchase token or the signature.
TEST_F(Billing, TheDebugLinesWithholdTokensAndSignatures) {
    engine::LogCapture log;
    AndroidCallBack::OnMessage("OnPurchaseSuccCallback",
                               std::string(R"(sig-123|{"orderId":"o1","purchaseToken":"tok-9","productId":"gold_1"})"));
    AndroidCallBack::OnMessage("OnQueryHistory", std::string(R"([{"productId":"gold_1","purchaseToken" : "tok-8"}])"));
    AndroidCallBack::OnMessage("OnQueryPurchaseInApp", std::string(R"({"token":"tok-7","signature":"sig-6"})"));
    std::string all;
    for (const engine::LogMessage& m : log.Messages()) all += m.text + "\n";
    EXPECT_NE(all.find("purchase ret:<withheld>|"), std::string::npos) << all;
    EXPECT_NE(all.find(R"("orderId":"o1")"), std::string::npos) << "the rest of the reply stays";
    for (const char* secret : {"sig-123", "tok-9", "tok-8", "tok-7", "sig-6"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_NE(ok[0].find("sig-123"), std::string::npos) << "the handler still gets the whole reply";
}

TEST_F(Billing, FailureTagsAndErrors) {
    struct Case {
        const char* method;
        std::optional<std::string> text;
        std::vector<std::string> failed;
        size_t errors;
    };
    const Case cases[] = {
        {"OnPayServiceFail", R"({"tag":"PURCHASE","responseCode":7})", {"7"}, 0},
        {"OnPayServiceFail", R"({"tag":"consume","responseCode":7})", {}, 0},
        {"OnPayServiceFail", R"({"tag":"query","responseCode":7})", {}, 0},
        {"OnPayServiceFail", R"({"responseCode":7})", {}, 0},
        {"OnPayServiceFail", "{not json", {}, 1},
        {"OnPayServiceFail", std::nullopt, {}, 1},
        {"OnPayServiceError", "purchase", {"-1"}, 0},
        {"OnPayServiceError", "setup", {}, 0},
        {"OnPayServiceError", std::nullopt, {}, 0},
        {"OnConsumeSuccess", "token", {}, 0},
        {"NoSuchMessage", "x", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text.value_or("null"));
        failed.clear();
        engine::LogCapture log;
        AndroidCallBack::OnMessage(c.method, c.text);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
    }
}

TEST_F(Billing, RequestsCallTheActivityByName) {
    std::vector<std::string> details;
    SDKUtils::InvokeReflect("InitPay",
                            {SdkCallbacks{{"onGetSkuDetail", [&](const std::string& t) { details.push_back(t); }}}});
    SDKUtils::InvokeReflect("SetSkusList", {"inapp", std::vector<std::string>{"gold_1"}});
    engine::LogCapture log;
    SDKUtils::InvokeReflect("SetSkusList", {"other", std::vector<std::string>{"gold_1"}});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "unknown skuType must be 'inapp' or 'subs'!"));
    SDKUtils::InvokeReflect("GetSkuProducts", {"inapp"});
    SDKUtils::InvokeReflect("QueryPurchasesInApp");
    SDKUtils::InvokeReflect("QueryPurchasesHistoryInApp");
    engine::CallRecorder& activity = StandIns().activity;
    EXPECT_EQ(activity.Count("InitGooglePay"), 1u);
    EXPECT_EQ(activity.Count("SetSkusInApp"), 1u);
    EXPECT_EQ(activity.Count("SetSkusSubs"), 0u);
    EXPECT_EQ(activity.Count("GetAllSkusDetails"), 1u);
    EXPECT_EQ(activity.Count("QueryPurchasesInApp"), 1u);
    EXPECT_EQ(activity.Count("QueryPurchasesHistoryInApp"), 1u);
    Deliver();
    EXPECT_EQ(details.size(), 1u);
    engine::LogCapture missing;
    GPGSSDK::InvokeCallBack("never", "x");
    EXPECT_TRUE(missing.Contains(engine::LogType::Warning, "not found callback function: never"));
}

TEST_F(Billing, SignInStatusesAndTheTokenStaysOutOfTheLog) {
    engine::FakeSignIn& signIn = StandIns().signIn;
    signIn.answer = engine::FakeAnswer::Pending;
    engine::LogCapture log;
    for (int32_t s = 1; s <= 9; ++s) {
        SCOPED_TRACE(s);
        std::vector<std::pair<int32_t, std::string>> got;
        SDKUtils::InvokeReflect("DoLoginGPGS",
                                {std::vector<SdkResultAction>{
                                    [&](int32_t code, const std::string& json) { got.emplace_back(code, json); }}});
        ASSERT_TRUE(signIn.Complete(static_cast<engine::SignInStatus>(s)));
        signIn.Flush();
        Engine().Step(1);
        if (s == 9) {
            EXPECT_TRUE(got.empty());  // an unknown status answers nothing
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, s);
        EXPECT_EQ(nlohmann::json::parse(got[0].second)["idToken"], "");
    }
    std::vector<std::pair<int32_t, std::string>> got;
    SdkResultAction handler = [&](int32_t code, const std::string& json) { got.emplace_back(code, json); };
    GPGSSDK::Login(handler);
    signIn.Complete(engine::SignInStatus::Success);
    signIn.Flush();
    Engine().Step(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 0);
    EXPECT_EQ(nlohmann::json::parse(got[0].second)["idToken"], signIn.account.idToken);
    EXPECT_TRUE(log.Contains("id:" + signIn.account.id));
    // Signed in: answered at once, no sign-in screen.
    const int screens = signIn.ScreensShown();
    GPGSSDK::Login(handler);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].first, 0);
    EXPECT_EQ(signIn.ScreensShown(), screens);
    EXPECT_TRUE(SDKUtils::AnyTrue(SDKUtils::InvokeReflect("HasLogin")));
    SDKUtils::InvokeReflect("Logout");
    EXPECT_FALSE(GPGSSDK::HasLogin());
    for (const engine::LogMessage& m : log.Messages()) {
        EXPECT_EQ(m.text.find(signIn.account.idToken), std::string::npos) << m.text;
    }
}
