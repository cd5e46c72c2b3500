// The ad-loading overlay: its request, the 8-second loading text on real time, the tap
// rule and the pause and mute undone once.

#include <memory>

#include "game/platform/tests/AdFixture.h"
#include "game/ui/framework/XUI_Button.h"

namespace {

class AdLoadingTest : public AdFixture {
protected:
    AdCallbackPtr Request() {
        // Each call makes a new object, and the overlay tells requests apart by this pointer. The
        // lambdas hold the fixture itself, so the counters add up over all requests of a test.
        auto cb = std::make_shared<AdCallback>();
        cb->OnSuccess = [this] { ++successes; };
        cb->OnFail = [this] { ++failures; };
        return cb;
    }
    UIAdLoading* ShowFor(const AdCallbackPtr& cb) {
        UIAdLoading::Show(cb);
        UIAdLoading* view = nullptr;
        // The overlay needs its template first, so it is polled for; a null result means it did
        // not come up within 90 frames.
        EXPECT_TRUE(StepUntil([&] { return (view = Open<UIAdLoading>()) != nullptr; }));
        return view;
    }
    int successes = 0;
    int failures = 0;
};

TEST_F(AdLoadingTest, ATapWithinEightSecondsOfRealTimeIsIgnoredLaterItGivesTheRequestUp) {
    engine::Time::SetTimeScale(0.0f);
    const AdCallbackPtr cb = Request();
    UIAdLoading* view = ShowFor(cb);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Muted());
    // 7.5 s is still inside the 8 s, so the tap below must do nothing. The further second makes
    // 8.5 s and the same tap then ends the request.
    StepReal(7.5);
    view->Bind()->BgButton->onClick.Invoke();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(view->Bind()->LoadingText->ActiveSelf());
    StepReal(1.0);
    EXPECT_FALSE(view->Bind()->LoadingText->ActiveSelf()) << "the delay runs at time scale 0";
    view->Bind()->BgButton->onClick.Invoke();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(Open<UIAdLoading>());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Muted());
}

TEST_F(AdLoadingTest, ATapAfterTwentyFiveMinutesReportsSuccess) {
    UIAdLoading* view = ShowFor(Request());
    ASSERT_TRUE(view);
    StepReal(UIAdLoading::SuccessAfter + 1.0);
    // Called directly instead of through the button. The same tap that reports a failure after 8.5
    // s reports a success here, so the result depends on the time waited.
    view->OnClickBg();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(Paused());
}

TEST_F(AdLoadingTest, AnOlderRequestsCloseLeavesTheNewerOneUpAndASecondCloseRestoresNothing) {
    const AdCallbackPtr older = Request();
    const AdCallbackPtr newer = Request();
    ShowFor(older);
    ASSERT_TRUE(ShowFor(newer));
    EXPECT_EQ(UIAdLoading::adcb, newer);
    // Close compares its argument with the current request. The older one no longer matches, so
    // overlay, pause and mute stay as they are.
    UIAdLoading::Close(older);
    EXPECT_TRUE(Open<UIAdLoading>()) << "the newer request's overlay stays";
    EXPECT_TRUE(Paused());
    UIAdLoading::Close(newer);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Muted());
    // Someone else pauses and mutes: a second close must not undo that.
    GamePause::PauseGame(EPauseFrom::Ad);
    Sound::CloseSound();
    UIAdLoading::Close(newer);
    Step(2);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Muted());
}

TEST_F(AdLoadingTest, AClosedRequestBeforeTheTemplateArrivedLeavesNoOverlay) {
    const AdCallbackPtr cb = Request();
    UIAdLoading::Show(cb);
    // No frame has run since Show, so the template has not been delivered. The ten frames below
    // give it time to arrive, and it must then neither open the overlay nor pause the game again.
    UIAdLoading::Close(cb);
    EXPECT_FALSE(Paused());
    Step(10);
    EXPECT_FALSE(Open<UIAdLoading>());
    EXPECT_FALSE(Paused());
}

}  // namespace
