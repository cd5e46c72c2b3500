// The rewarded-video layer: one client per placement, one listener, the reports of each
// network event in member order, deferred to the main thread.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "game/platform/LQRewardedVideo.h"
#include "game/platform/tests/PlatformFixture.h"

namespace {

using engine::AdKind;
using engine::FakeAnswer;

// Records the reports in the order they arrive, as the callback name, a space and the JSON text.
// The checks compare whole strings, so a changed member order in the JSON fails them.
class RewardVideoTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Each name is registered by a call of its own, so AppendCb has to add to the table and
        // not replace it. The lambda copies the name pointer, which stays valid because it points
        // to a string literal. LQRewardedVideo is a shared instance, so registering in every SetUp
        // makes the callbacks write to the current fixture.
        for (const char* name :
             {"OnAdLoaded", "OnAdLoadFailed", "OnAdOpening", "OnAdFailedToShow", "OnAdClose", "OnUserEarnedReward"})
            LQRewardedVideo::Instance().AppendCb(
                {{name, [this, name](const std::string& json) { got.push_back(std::string(name) + " " + json); }}});
    }
    // The order matters: Flush lets the fake network fire its events, which puts the reports into
    // the main-thread queue, and Drain then runs them. Draining first would leave the new reports
    // waiting.
    void Deliver() {
        StandIns().ads.Flush();
        engine::MainThreadQueue::Drain();
    }
    std::vector<std::string> got;
};

TEST_F(RewardVideoTest, EachNetworkEventBecomesItsReportOnTheMainThread) {
    LQRewardedVideo& video = LQRewardedVideo::Instance();
    video.loadVideoAd("p1", {{"UserId", "42"}});
    // The two halves of Deliver are run separately here, to look at the moment between the event
    // and its report.
    StandIns().ads.Flush();
    EXPECT_TRUE(got.empty()) << "deferred to the main thread";
    engine::MainThreadQueue::Drain();
    video.showAd("p1", {{"Scenario", "s1"}});
    Deliver();
    StandIns().ads.script.load = FakeAnswer::Fail;
    video.loadVideoAd("p2", {});
    Deliver();
    // p2 has no loaded ad, so the show fails with code -1 and "ad not ready" and no OnAdOpening is
    // reported. The load failure before it carries the network's own code 3.
    video.showAd("p2");
    Deliver();
    const std::string a = R"("adClass":"RewardAd",)";
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "OnAdLoaded {" + a + R"("placeId":"p1","action":"load","result":"success"})",
                  "OnAdOpening {" + a + R"("placeId":"p1","action":"show"})",
                  "OnUserEarnedReward {" + a + R"("placeId":"p1","action":"reward"})",
                  "OnAdClose {" + a + R"("placeId":"p1","action":"close","isReward":true})",
                  "OnAdLoadFailed {" + a +
                      R"("placeId":"p2","action":"load","result":"failed","errcode":"3","errmsg":"no fill"})",
                  "OnAdFailedToShow {" + a +
                      R"("placeId":"p2","action":"show","result":"failed","errcode":"-1","errmsg":"ad not ready"})",
              }));
    const auto lines = StandIns().ads.Lines();
    // p1 was loaded and shown and p2 as well, four calls in all, yet the listener was set twice.
    EXPECT_EQ(StandIns().ads.Count("SetListener"), 2u) << "one client per placement";
    // The options reach the network as JSON text inside a JSON line, hence the escaped quotes.
    EXPECT_NE(lines[1].find(R"({\"UserId\":\"42\"})"), std::string::npos) << lines[1];
}

TEST_F(RewardVideoTest, ACloseWithoutRewardSaysSoAndAnUnregisteredNameOnlyWarns) {
    StandIns().ads.script.rewarded = false;
    LQRewardedVideo::Instance().loadVideoAd("p1", {});
    LQRewardedVideo::Instance().showAd("p1");
    Deliver();
    EXPECT_EQ(got.back(), R"(OnAdClose {"adClass":"RewardAd","placeId":"p1","action":"close","isReward":false})");

    engine::LogCapture log;
    // A listener with no callbacks registered. The missing name is noticed at once, so a warning
    // is logged and nothing enters the queue.
    LQCallbackListener lonely;
    lonely.onVideoAdLoaded("p1");
    EXPECT_TRUE(log.Contains("not found callback function: OnAdLoaded"));
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 0u);
}

// A replacement network (which may take the old one's address) has no client yet: the
// placement's listener is given to it again, and its events are reported.
TEST_F(RewardVideoTest, AReplacedNetworkGetsThePlacementsListenerAgain) {
    LQRewardedVideo& video = LQRewardedVideo::Instance();
    video.loadVideoAd("p1", {});
    Deliver();
    ASSERT_EQ(StandIns().ads.Count("SetListener"), 1u);
    // Whether a new network lands on the old one's address is up to the allocator, so several
    // rounds are run.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        engine::Platform::Reset();
        got.clear();
        video.loadVideoAd("p1", {});
        Deliver();
        // The count starts again with the new network, so it is 1 in each round. The callbacks are
        // not registered again, which shows that they outlive the replacement.
        EXPECT_EQ(StandIns().ads.Count("SetListener"), 1u);
        EXPECT_EQ(got, (std::vector<std::string>{
                           R"(OnAdLoaded {"adClass":"RewardAd","placeId":"p1","action":"load","result":"success"})"}));
    }
}

// One table for every placement: the latest registration answers any placement's load.
TEST_F(RewardVideoTest, TwoPlacementsLoadingAtOnceAnswerTheLatestCallback) {
    std::vector<std::string> order;
    LQRewardedVideo& video = LQRewardedVideo::Instance();
    video.AppendCb({{"OnAdLoaded", [&](const std::string&) { order.push_back("first"); }}});
    video.AppendCb({{"OnAdLoaded", [&](const std::string&) { order.push_back("second"); }}});
    // An empty table must leave the earlier registrations in place.
    video.AppendCb({});
    video.loadVideoAd("a", {});
    video.loadVideoAd("b", {});
    Deliver();
    // Both loads were started before either was answered, and both reach the second callback. The
    // first one, and the fixture's own for this name, have been replaced.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "second"}));
}

}  // namespace
