// The ad manager over the fake ad network: a rewarded request from the button to the
// reward for each way the network answers, the switches, the desktop dialog, the loads.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PlatformInfo.h"
#include "game/devtools/UiDebugAdView.h"
#include "game/platform/AdmixAdSDK.h"
#include "game/platform/LQRewardedVideo.h"
#include "game/platform/tests/AdFixture.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"

namespace {

using engine::AdKind;
using engine::FakeAnswer;

const std::string kShop = "cs_rv_shop_01";  // ShopAdDiamond's bundled placement

class AdMgrTest : public AdFixture {
protected:
    // The default type is the one logged as adtype 15. Both callbacks only count, so a test can
    // tell a second call from a first.
    void Offer(EAdType type = EAdType::ShopAdDiamond) {
        AdMgr::ShowAd(
            type, [this] { ++successes; }, [this] { ++failures; });
    }
    // A loaded ad of the placement, as a preload leaves it.
    void Preload(const std::string& placement = kShop) {
        // The script keeps this answer for later loads too, until a test changes it.
        Ads().script.load = FakeAnswer::Succeed;
        AdmixAdSDK::Inst().LoadRewardedAd(15, {});
        Step(2);
        // An ASSERT in a helper marks the test as failed but returns from the helper alone; the
        // test goes on after it.
        ASSERT_TRUE(Ads().HasReady(AdKind::Rewarded, placement));
    }
    std::vector<std::string> Line(const char* state) {
        // The pairs are in the order in which they are logged, since the vectors are compared
        // whole. A null state leaves its pair out: Line("3") is adtype 15, state 3, mission 0,
        // wave 0, and Line(nullptr) the same without state.
        std::vector<std::string> l{"adtype", "15"};
        if (state) l.insert(l.end(), {"state", state});
        l.insert(l.end(), {"mission", "0", "wave", "0"});
        return l;
    }
    int successes = 0;
    int failures = 0;
};

TEST_F(AdMgrTest, AReadyAdRewardsOnceCountsAtTheCloseAndGivesThePauseAndSoundBack) {
    Preload();
    Offer();
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Muted());
    EXPECT_EQ(Dispatched("OnClickAdShow"), 1u);
    EXPECT_EQ(Dispatched("ShowRewardAd"), 1u) << "ready: shown at once";
    // The reward and the end of the pause are waited for together, because they come from
    // different reports, the reward and the close. The extra frames after it would bring a second
    // reward to light.
    ASSERT_TRUE(StepUntil([&] { return successes > 0 && !Paused(); }));
    Step(5);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(AdCount(), 1);
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(UIAdLoading::isShow);
    // The line with state 1 belongs to the request, the one without a state to the reward.
    EXPECT_EQ(AdLines(), (std::vector<std::vector<std::string>>{Line("1"), Line(nullptr)}));
}

TEST_F(AdMgrTest, NotReadyLoadsThenRetriesWithinFiveSecondsOfRealTimeWhileTheGameIsStopped) {
    // Pending keeps the load unanswered until the test calls SucceedLoad.
    Ads().script.load = FakeAnswer::Pending;
    Offer();
    EXPECT_TRUE(Ads().LoadPending(AdKind::Rewarded, kShop));
    EXPECT_EQ(Dispatched("ShowRewardAd"), 0u);
    // With game time stopped, a retry that waited on scaled time would never come.
    engine::Time::SetTimeScale(0.0f);
    Step(10);
    ASSERT_TRUE(Ads().SucceedLoad(AdKind::Rewarded, kShop));
    // 30 frames are 1 s, far less than the 5 s limit, so it is the ad becoming ready that brings
    // the show and not the end of the wait.
    ASSERT_TRUE(StepUntil([&] { return successes > 0; }, 30));
    EXPECT_EQ(Dispatched("ShowRewardAd"), 1u);
    ASSERT_TRUE(StepUntil([&] { return !Paused(); }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(AdCount(), 1);
}

TEST_F(AdMgrTest, TheRetryShowsAfterFiveSecondsOfRealTimeEvenWhenTheAdNeverBecameReady) {
    Ads().script.load = FakeAnswer::Pending;
    Offer();
    engine::Time::SetTimeScale(0.0f);
    // A load report while the network still has nothing ready.
    LQRewardedVideo::Instance().callbackListener().onVideoAdLoaded(kShop);
    // 4.5 s lies before the limit and the further second reaches 5.5 s. The show is then tried
    // although nothing is ready.
    StepReal(4.5);
    EXPECT_EQ(Dispatched("ShowRewardAd"), 0u) << "still waiting";
    StepReal(1.0);
    EXPECT_EQ(Dispatched("ShowRewardAd"), 1u);
    EXPECT_TRUE(SDKUtils::enableLog) << "the invoke log is on again";
}

// The first failure asks for a load that continues the request (not the dead end it
// was); the second shows the dialog, whose button ends the request with its failure.
TEST_F(AdMgrTest, TwoShowFailuresEndTheRequestThroughTheDialogWithStateThree) {
    Preload();
    // The answer stays in force, so the second show fails as well.
    Ads().script.show = FakeAnswer::Fail;
    Offer();
    // 400 frames are a little over 13 s. The usual 90 would be short here, as a second load and a
    // second show come before the dialog.
    ASSERT_TRUE(StepUntil([] { return Open<UIDialog>() != nullptr; }, 400));
    EXPECT_EQ(Dispatched("ShowRewardAd"), 2u);
    EXPECT_EQ(failures, 0) << "not before the button";
    EXPECT_FALSE(Paused()) << "the overlay closed";
    Open<UIDialog>()->Bind()->Sure->onClick.Invoke();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(AdLines().back(), Line("3"));
    EXPECT_EQ(AdCount(), 0);
}

TEST_F(AdMgrTest, AnAdClosedWithoutRewardCountsButGrantsNothing) {
    Preload();
    // The ad is shown and closed normally but reports no reward. Neither callback runs then, while
    // the close still counts the ad.
    Ads().script.rewarded = false;
    Offer();
    ASSERT_TRUE(StepUntil([&] { return !Paused(); }));
    Step(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(AdCount(), 1);
    EXPECT_EQ(AdLines().size(), 1u) << "only the request's line";
}

TEST_F(AdMgrTest, ARewardReportOfAnotherPlacementIsIgnored) {
    Preload();
    // Holds the show open, so that the foreign report arrives while this request is waiting for
    // its own.
    Ads().script.show = FakeAnswer::Pending;
    Offer();
    ASSERT_TRUE(Ads().ShowPending(AdKind::Rewarded, kShop));
    // Another placement's client reports a reward through the shared table.
    AdmixAdSDK::Inst().LoadRewardedAd(1, {});
    LQRewardedVideo::Instance().callbackListener().onVideoAdReward("cs_rv_revive_01");
    Step(4);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Paused());
    // The last argument says the ad was rewarded; only this report, of the right placement, ends
    // the wait.
    ASSERT_TRUE(Ads().SucceedShow(AdKind::Rewarded, kShop, true));
    ASSERT_TRUE(StepUntil([&] { return successes > 0; }));
    EXPECT_EQ(successes, 1);
}

TEST_F(AdMgrTest, AdsSwitchedOffFailAtOnceWithTheTipAndTheDefaultFailure) {
    // The row replaces the bundled one, with b_OpenAd false and the other switches true.
    tables.Set("ui/recharge/recharge_switch",
               {"id\tb_Open\tb_OpenAd\tb_OpenSign\tb_OpenRechargeGift", "1\ttrue\tfalse\ttrue\ttrue"});
    tables.Use();
    // Rows that are already loaded have to go, so that the next read sees the changed table.
    TableDatabase::UnLoadAll();
    Offer();
    EXPECT_EQ(failures, 1);
    engine::LogCapture log;
    // No failure callback is given, so the default one runs and leaves its line in the log.
    AdMgr::ShowAd(EAdType::ShopAdBuy, [this] { ++successes; });
    EXPECT_TRUE(log.Contains("default ad onfail"));
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Dispatched("OnClickAdShow"), 0u);
}

TEST_F(AdMgrTest, TheSkipAdsSwitchRewardsAndCountsAtOnceWithoutTheNetwork) {
    Platform::SkipAd = true;
    Offer();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(AdCount(), 1);
    // Both counts are unsigned, so a sum of 0 proves that each of them is 0.
    EXPECT_EQ(Dispatched("ShowRewardAd") + Dispatched("LoadAd"), 0u);
    EXPECT_FALSE(Paused());
}

TEST_F(AdMgrTest, OnADeveloperDesktopTheDialogTakesTheNetworksPlaceAndOnlyTheRewardedAdCounts) {
    if (!engine::kDeveloperBuild) GTEST_SKIP() << "a release build has no desktop path";
    StandIns().info.facts.kind = engine::PlatformKind::Desktop;
    Offer();
    EXPECT_TRUE(Paused());
    UiDebugAdView* view = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (view = Open<UiDebugAdView>()) != nullptr; }));
    view->AdCloseClick();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(AdCount(), 1);
    EXPECT_FALSE(Paused());
    int finished = 0;
    AdMgr::ShowFullAd([&] { ++finished; });
    // The first dialog is closed by now and Open gives null for it, so the wait ends with the
    // second dialog and view is not left on the old one.
    ASSERT_TRUE(StepUntil([&] { return (view = Open<UiDebugAdView>()) != nullptr; }));
    view->AdCloseClick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AdCount(), 1) << "the interstitial is not counted";
    EXPECT_EQ(Dispatched("ShowRewardAd") + Dispatched("LoadAd") + Dispatched("ShowFullScreenVideoAd"), 0u);
}

TEST_F(AdMgrTest, ASecondRequestWhileLoadingIsDroppedAndEndsOnlyThroughTheOverlay) {
    Ads().script.load = FakeAnswer::Pending;
    Offer(EAdType::ShopAdDiamond);
    engine::LogCapture log;
    int second = 0;
    AdMgr::ShowAd(
        EAdType::SpeedUpDelayedBox, [] {}, [&] { ++second; });
    EXPECT_TRUE(log.Contains("依然加载中，尚未返回，忽略!"));
    // The second request's placement was never asked for. Its callbacks still took over the
    // overlay, which is why the tap below fails that request.
    EXPECT_FALSE(Ads().LoadPending(AdKind::Rewarded, "cs_rv_pvpbox_01"));
    // Half a second past the time in which taps are ignored.
    StepReal(UIAdLoading::LoadingTextTime + 0.5);
    Open<UIAdLoading>()->OnClickBg();
    EXPECT_EQ(second, 1) << "the overlay belongs to the newer request";
    EXPECT_FALSE(Paused());
}

// A load the network never answers blocked every later load of the session.
TEST_F(AdMgrTest, ALoadNeverAnsweredIsGivenUpAfterThirtySecondsOfRealTime) {
    Ads().script.load = FakeAnswer::Pending;
    AdMgr::LoadAd(15, nullptr);
    StepReal(29.0);
    engine::LogCapture dropped;
    // Dropped at 29 s, and the drop does not start the 30 s again: 1.5 s later, at 30.5 s, the
    // same call goes through.
    AdMgr::LoadAd(37, nullptr);
    EXPECT_TRUE(dropped.Contains("依然加载中"));
    StepReal(1.5);
    // A new capture, since the first one already holds the line that must not appear here.
    engine::LogCapture late;
    AdMgr::LoadAd(37, nullptr);
    EXPECT_FALSE(late.Contains("依然加载中"));
    EXPECT_TRUE(Ads().LoadPending(AdKind::Rewarded, "cs_rv_pvpbox_01"));
}

TEST_F(AdMgrTest, FightAdsNeedAPassedWaveOfMissionOneAndTypesParseFromReports) {
    // SetUp left canShowFightAd true, so the false below comes from this refresh, for a new player
    // without a passed wave.
    AdMgr::RefreshFightAd();
    EXPECT_FALSE(AdMgr::CanShowFightAd());
    EXPECT_EQ(AdMgr::ParseAdType(R"({"adType":15})"), 15);
    // A value that is no number gives 0, as does text that is not JSON.
    EXPECT_EQ(AdMgr::ParseAdType(R"({"adType":"x"})"), 0);
    EXPECT_EQ(AdMgr::ParseAdType("not json"), 0);
    AdMgr::RecordAdBtnShow(EAdType::RollBuff);
    EXPECT_EQ(Dispatched("OnAdBtnShow"), 1u);
}

TEST_F(AdMgrTest, AThrowingRewardIsLoggedAndTheRequestEndsAllTheSame) {
    Platform::SkipAd = true;
    engine::LogCapture log;
    int fails = 0;
    AdMgr::ShowAd(
        EAdType::ShopAdBuy, [] { throw std::runtime_error("boom"); }, [&] { ++fails; });
    // The exception is caught and logged inside ShowAd, and it does not count as a failed ad: the
    // failure callback stays unused.
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(fails, 0);
}

}  // namespace
