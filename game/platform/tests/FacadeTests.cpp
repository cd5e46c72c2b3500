// The SDK facade: prefix dispatch over the entry table, argument checks, failures
// logged per entry, results in entry order.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/tests/RecordsTestTables.h"
#include "game/platform/AdmixAdSDK.h"
#include "game/platform/SDKCalls.h"
#include "game/platform/tests/PlatformFixture.h"

namespace {

// The "invoke member" lines of a capture, in order.
std::vector<std::string> InvokeLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const engine::LogMessage& m : log.Messages()) {
        if (m.text.find("=> invoke member:") != std::string::npos || m.text.starts_with("invoke ")) {
            lines.push_back(m.text);
        }
    }
    return lines;
}

class ThrowingAttribution final : public engine::IAttribution {
public:
    void Init(const std::string&, const std::string&) override { throw std::runtime_error("attribution down"); }
    void Start() override {}
};

}  // namespace

using Facade = PlatformTest;

TEST_F(Facade, EntriesStandInTheirTableOrder) {
    std::vector<std::string> names;
    for (const SdkEntry& e : SDKUtils::SdkCaller().Entries()) names.push_back(e.name);
    ASSERT_EQ(names.size(), 72u);
    const std::vector<std::pair<size_t, const char*>> marks = {
        {1, "GameInitIInstallo"},
        {3, "UselessFunc"},
        {5, "DoLoginGPGS"},
        {19, "OnQueryPurchaseInAppGPGS"},
        {20, "DoNothing"},
        {21, "StartFinishTA"},
        {34, "TrackCompleteOrderTA"},
        {35, "TrackPlaceOrderTA"},
        {50, "TrackGiftLogTA"},
        {51, "GameInitAdmixAdSDK"},
        {57, "CheckAdVaildAdmixAdSDK"},
        {70, "LoadwNativeAdAdmixAdSDK"},
        {72, "PreLoadAdBatchAdmixAdSDK"},
    };
    for (const auto& [n, name] : marks) EXPECT_EQ(names[n - 1], name) << n;
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
    }
    ASSERT_EQ(SDKUtils::VoiceCaller().Entries().size(), 1u);
    EXPECT_TRUE(SDKUtils::CallVoice("Init", {std::string("42")}).at(0).IsNull());
}

TEST_F(Facade, GameInitStartsTheFiveWrappersInOrderPastAFailingOne) {
    engine::Platform::Set(std::make_unique<ThrowingAttribution>());
    engine::LogCapture log;
    const SdkArgs results = SDKUtils::InvokeReflect("GameInit");
    EXPECT_EQ(InvokeLines(log),
              (std::vector<std::string>{"GameInit=> invoke member:GameInitIInstallo", "invoke GameInitIInstallo",
                                        "GameInit=> invoke member:GameInitFB", "invoke GameInitFB",
                                        "GameInit=> invoke member:GameInitGPGS", "invoke GameInitGPGS",
                                        "GameInit=> invoke member:GameInitTA", "invoke GameInitTA",
                                        "GameInit=> invoke member:GameInitAdmixAdSDK", "invoke GameInitAdmixAdSDK"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "attribution down"));
    EXPECT_EQ(results.size(), 4u);  // the failed entry gives no value
    EXPECT_EQ(StandIns().signIn.Count("Configure"), 1u);
    EXPECT_EQ(StandIns().analytics.Count("EnableAutoTrack"), 1u);
    EXPECT_EQ(StandIns().ads.Count("Init"), 1u);
}

TEST_F(Facade, SetUserIdReachesAnalyticsBeforeAds) {
    engine::LogCapture log;
    SDKUtils::InvokeReflect("SetUserId", {std::string("4711")});
    EXPECT_EQ(InvokeLines(log), (std::vector<std::string>{"SetUserId=> invoke member:SetUserIdTA",
                                                          "SetUserId=> invoke member:SetUserIdAdmixAdSDK"}));
    EXPECT_EQ(StandIns().analytics.Lines(),
              (std::vector<std::string>{R"({"call":"Logout","args":[]})", R"({"call":"Login","args":["4711"]})",
                                        R"({"call":"Track","args":["login",{}]})"}));
    EXPECT_EQ(AdmixAdSDK::Inst().UserId, "4711");
}

TEST_F(Facade, ArgumentsAreCheckedAndWidenedPerEntry) {
    RecordsTestTables tables;  // the preload batch reads the placement table
    tables.Use();
    struct Case {
        const char* action;
        SdkArgs args;
        size_t errors;
        size_t results;
    };
    const Case cases[] = {
        {"SetUserId", {}, 2, 0},                                                  // too few for both entries
        {"SetUserId", {int32_t{5}}, 2, 0},                                        // an int is no text
        {"TrackClick", {int32_t{3}, int32_t{4}}, 1, 0},                           // too many
        {"OnLoginSend", {int32_t{10}, int32_t{20}, int32_t{3}}, 0, 1},            // int to long
        {"RechargeTrack", {int32_t{2}, int32_t{2}}, 0, 1},                        // int to float
        {"PreLoadAdBatch", {int32_t{5}}, 0, 1},                                   // int to ESceneType
        {"OnLoginSend", {int64_t{10}, 1.5f, int32_t{3}}, 1, 0},                   // a float is no long
        {"MissionTrack", {"9", "9", true, "1", "p", int32_t{1}, nullptr}, 0, 1},  // a null text reads ""
        // The session's list is accepted; the interstitial's placement asked of GetAdId is
        // logged as an error (placements come from the placement table).
        {"LoadFullScreenAd", {std::vector<SdkAction>{[] {}}}, 1, 1},
        {"LoadFullScreenAd", {}, 1, 1},
        {"NoSuchAction", {}, 0, 0},
        {"ReportEvent", {"x"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        engine::LogCapture log;
        EXPECT_EQ(SDKUtils::InvokeReflect(c.action, c.args).size(), c.results);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
    }
    const std::vector<std::string> sent = StandIns().analytics.Lines();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const std::string& l) { return l.find(R"("current_coin":10)") != std::string::npos; }));
}

TEST_F(Facade, AnEmptyNameCallsEveryEntryInOrder) {
    for (const char* name : {"", static_cast<const char*>(nullptr)}) {
        engine::LogCapture log;
        SDKUtils::InvokeReflect(name ? name : std::string_view());
        size_t members = 0;
        for (const std::string& line : InvokeLines(log)) members += line.starts_with("=> invoke member:");
        EXPECT_EQ(members, 72u);
        EXPECT_TRUE(log.Contains("=> invoke member:UselessFunc"));
        EXPECT_TRUE(log.Contains("test 3"));
    }
}

TEST_F(Facade, BooleanQueriesReadAnyTrueResult) {
    EXPECT_FALSE(SDKUtils::AnyTrue(SDKUtils::InvokeReflect("HasLogin")));
    EXPECT_FALSE(SDKUtils::AnyTrue(SDKUtils::InvokeReflect("CheckAdVaild", {int32_t{1}})));
    EXPECT_FALSE(SDKUtils::AnyTrue(SDKUtils::InvokeReflect("NoSuchQuery")));
    StandIns().signIn.Authenticate(true, nullptr);
    StandIns().signIn.Flush();
    EXPECT_TRUE(SDKUtils::AnyTrue(SDKUtils::InvokeReflect("HasLogin")));
    EXPECT_TRUE(SDKUtils::AnyTrue({SdkValue(int32_t{1}), SdkValue(false), SdkValue(true)}));
}

TEST_F(Facade, AdClickWithoutPlacementReportsAnEmptyId) {
    SDKUtils::InvokeReflect("OnClickAdShow", {int32_t{9}});
    EXPECT_EQ(StandIns().analytics.Last(), R"({"call":"Track","args":["ad_click",{"ad_id":"","ad_entrance":"9"}]})");
}

TEST_F(Facade, LogSwitchAndTestObserver) {
    SDKUtils::enableLog = false;
    {
        engine::LogCapture log;
        SDKUtils::InvokeReflect("CheckAdVaild", {int32_t{1}});
        EXPECT_TRUE(InvokeLines(log).empty());
    }
    SDKUtils::enableLog = true;
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(SDKUtils::Calls[0].args.at(0)), 1);
    // A failing platform, as tests simulate it, stops the call before any entry.
    SDKUtils::OnInvoke = [](const SDKUtils::Call&) { throw std::runtime_error("sdk down"); };
    EXPECT_THROW(SDKUtils::InvokeReflect("SetUserId", {"1"}), std::runtime_error);
    SDKUtils::OnInvoke = nullptr;
    EXPECT_EQ(StandIns().analytics.Count("Login"), 0u);
}
