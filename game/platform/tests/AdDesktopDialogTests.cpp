// The developer desktop's ad dialog: 24 s of real time, key C or its button, one callback.

#include "engine/platform/PlatformInfo.h"
#include "game/devtools/UiDebugAdView.h"
#include "game/platform/tests/AdFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class AdDesktopDialogTest : public AdFixture {
protected:
    // AdFixture::Open has to be named with its class, because this Open hides the base template.
    // The result is null if the view is not up within 90 frames, so callers assert it before use.
    UiDebugAdView* Open(int32_t type = 15) {
        UiDebugAdView::Show(type, [this] { ++calls; });
        UiDebugAdView* view = nullptr;
        EXPECT_TRUE(StepUntil([&] { return (view = AdFixture::Open<UiDebugAdView>()) != nullptr; }));
        return view;
    }
    int calls = 0;
};

TEST_F(AdDesktopDialogTest, LeftAloneItCountsDownInRealTimeAndClosesAfterTwentyFourSeconds) {
    engine::Time::SetTimeScale(0.0f);
    UiDebugAdView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Bind()->AdType->GetText(), "ShopAdDiamond");
    EXPECT_EQ(view->Bind()->AdTime->GetText(), "24");
    StepReal(1.5);
    EXPECT_EQ(view->Bind()->AdTime->GetText(), "22");
    // 23.5 s have passed after this step, half a second short of the end; the next second takes
    // the sum to 24.5 and past it.
    StepReal(22.0);
    EXPECT_EQ(calls, 0);
    StepReal(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(AdFixture::Open<UiDebugAdView>());
    StepReal(30.0);
    EXPECT_EQ(calls, 1) << "once";
}

TEST_F(AdDesktopDialogTest, TheCloseButtonEndsItAtOnce) {
    UiDebugAdView* view = Open();
    ASSERT_TRUE(view);
    view->Bind()->AdCloseBtn->onClick.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view->InAd());
    // Longer than the full 24 s, so a countdown still running after the button would show up as a
    // second call.
    StepReal(25.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
