// The ad-mediation wrapper: rewarded loads and shows by ad type, the preload batches,
// the native layout, the report ids and the splash's limits.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "game/config/tests/RecordsTestTables.h"
#include "game/platform/AdmixAdSDK.h"
#include "game/platform/tests/PlatformFixture.h"

namespace {

using engine::FakeAnswer;

class AdWrapperTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base has to set up first; the table overrides are put in place on top of it.
        PlatformTest::SetUp();
        tables.Use();
    }
    // The network's recorded calls of one method, each as its JSON line.
    std::vector<nlohmann::json> Calls(const std::string& method) {
        // Keeps just the arguments, in call order. For Load and Show, index 1 is the placement and
        // index 2 the settings as a JSON text, which a test compares as a string or parses again.
        std::vector<nlohmann::json> out;
        for (const std::string& line : StandIns().ads.Lines()) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["call"] == method) out.push_back(j["args"]);
        }
        return out;
    }
    RecordsTestTables tables;
};

TEST_F(AdWrapperTest, TheMainCityBatchLoadsEachPlacementOnceWithTheUserId) {
    AdmixAdSDK& ads = AdmixAdSDK::Inst();
    // Set before the batch, because the id travels in the settings of each load.
    ads.UserId = "42";
    EXPECT_TRUE(ads.PreLoadAdBatch(ESceneType::MainCity));
    const auto loads = Calls("Load");
    ASSERT_EQ(loads.size(), 2u) << "ShopAdBuy and ShopAdDiamond share one placement";
    EXPECT_EQ(loads[0][1], "cs_rv_shop_01");
    EXPECT_EQ(loads[0][2], R"({"UserId":"42"})");
    EXPECT_EQ(loads[1][1], "cs_rv_pvpbox_01");
    // True means the scene has a batch, even an empty one; None has no batch and gives false.
    EXPECT_TRUE(ads.PreLoadAdBatch(ESceneType::Endless)) << "an empty batch loads nothing";
    EXPECT_EQ(Calls("Load").size(), 2u);
    EXPECT_FALSE(ads.PreLoadAdBatch(ESceneType::None));
}

TEST_F(AdWrapperTest, AShowReportsTheStartTakesTheSoundAndPassesTheScenario) {
    std::vector<std::string> sound;
    AdmixAdSDK& ads = AdmixAdSDK::Inst();
    ads.SetSoundCall({{"OnSoundClose", [&](const std::string&) { sound.push_back("close"); }},
                      {"OnSoundOpen", [&](const std::string&) { sound.push_back("open"); }}});
    ads.LoadRewardedAd(15, {});
    // Delivers the load's answer without running a frame; until then the ad would not be reported
    // as loaded.
    StandIns().ads.Flush();
    EXPECT_TRUE(ads.IsAdLoaded(15));
    EXPECT_TRUE(ads.IsAdLoaded(14)) << "one placement";
    // Drops the calls of the load, so that front() below is the first action of the show.
    SDKUtils::Calls.clear();
    ads.ShowRewardedAd(15, {});
    ASSERT_FALSE(SDKUtils::Calls.empty());
    EXPECT_EQ(SDKUtils::Calls.front().prefix, "OnAdReport");
    // any_cast throws if the argument is held as another type, so this checks the type along with
    // the text.
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls.front().args[0]), "ad_start");
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls.front().args[1]), "cs_rv_shop_01");
    // The ad has not ended yet, so the sound has been closed but not opened again.
    EXPECT_EQ(sound, std::vector<std::string>{"close"});
    EXPECT_EQ(Calls("Show").back()[2], R"({"Scenario":"sc_shop_diamond"})");
    // Type 10 has no table row. The call still reaches the network, with placement and scenario
    // both empty.
    ads.ShowRewardedAd(10, {});
    EXPECT_EQ(Calls("Show").back()[1], "") << "no row: the network is asked with no placement";
    EXPECT_EQ(Calls("Show").back()[2], R"({"Scenario":""})");
}

TEST_F(AdWrapperTest, TheNativeAdIsLaidOutOnTheDesignScaledToItsFrame) {
    AdmixAdSDK::Inst().DoShowNative();
    const nlohmann::json layout = nlohmann::json::parse(Calls("Show").back()[2].get<std::string>());
    // The frame leaves 20 on each side and at the bottom: 20 + 1880 = 1900 of 1920, and 650 + 410
    // = 1060 of 1080.
    EXPECT_EQ(layout["frame"], nlohmann::json({20, 650, 1880, 410}));  // 1920 x 1080
    const auto& e = layout["elements"];
    ASSERT_EQ(e.size(), 6u);
    // Element positions count from the frame's corner, not the screen's. The icon ends at 5 + 372
    // = 377, where the title starts, and at 28 + 115 = 143, where the main image starts. Title and
    // image share the right edge: 377 + 1489 = 5 + 1861 = 1866.
    EXPECT_EQ(e[0]["rect"], nlohmann::json({5, 28, 372, 115}));         // app icon
    EXPECT_EQ(e[1]["rect"], nlohmann::json({5, 143, 1861, 288}));       // main image
    EXPECT_EQ(e[2]["rect"], nlohmann::json({377, 28, 1489, 34}));       // title
    EXPECT_EQ(e[3]["textColor"], "#777777");                            // description
    // Set against the right edge, so x is the frame's width less its own: 1601.
    EXPECT_EQ(e[4]["rect"], nlohmann::json({1880 - 279, 5, 279, 23}));  // ad logo
    EXPECT_EQ(e[5]["rect"], nlohmann::json({377, 96, 558, 34}));        // call to action
    EXPECT_EQ(e[5]["background"], "#ff21bcab");
    EXPECT_EQ(e[5]["textSize"], 17);
}

TEST_F(AdWrapperTest, ReportIdsNativeIntervalAndNoSplashForANewPlayer) {
    // The flag says whether the ad was finished and changes the size of the number: six digits
    // when true, three when false. An unknown name gives 0 in spite of the flag.
    EXPECT_EQ(AdmixAdSDK::GetSeqNoId("banner", true), 103000);
    EXPECT_EQ(AdmixAdSDK::GetSeqNoId("stream", false), 101);
    EXPECT_EQ(AdmixAdSDK::GetSeqNoId("open", true), 102000);
    EXPECT_EQ(AdmixAdSDK::GetSeqNoId("video", true), 0);
    AdmixAdSDK::Inst().ReportAd("banner", "", true);
    EXPECT_EQ(SDKUtils::Calls.size(), 0u) << "posted first";
    // ReportAd only queues its call for the main thread, so nothing is recorded until the queue is
    // drained.
    engine::MainThreadQueue::Drain();
    ASSERT_EQ(SDKUtils::Calls.size(), 1u);
    EXPECT_EQ(SDKUtils::Calls[0].prefix, "ReportEvent");
    const nlohmann::json report = nlohmann::json::parse(std::any_cast<std::string>(SDKUtils::Calls[0].args[1]));
    // The number is sent as text.
    EXPECT_EQ(report["id"], "103000");
    EXPECT_EQ(report["finish"], true);

    AdmixAdSDK::Inst().LoadNative();
    // No time passes between the two calls, so the second falls inside the interval.
    AdmixAdSDK::Inst().LoadNative();
    EXPECT_EQ(Calls("Load").size(), 1u) << "a second load within 30 s is dropped";

    engine::LogCapture log;
    AdmixAdSDK::Inst().ShowSplashAd();
    EXPECT_TRUE(log.Contains("new player online less 300 seconds, no splash ad..."));
    // Besides the log line, the absence of a platform call shows that the splash was held back.
    EXPECT_EQ(StandIns().activity.Count("ShowSplashAd"), 0u);
}

}  // namespace
