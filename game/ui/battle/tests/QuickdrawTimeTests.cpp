// The quick-draw count-down: a 2.5 s phase counts 3S, 2S, 1S on real time whatever the
// time scale, and empties its bar; a first phase under a second leaves the template's
// text; a later show starts from its own length; a length of 0 leaves the bar alone.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/ui/battle/UiQuickdrawTime.h"
#include "game/ui/battle/tests/ReloadBtnFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class QuickdrawTimeTest : public ReloadControlsTest {
protected:
    UiQuickdrawTime* ShowFor(float seconds) {
        UiQuickdrawTime::Show(seconds);
        UiQuickdrawTime* view = nullptr;
        EXPECT_TRUE(StepUntil([&view] {
            view = XUI_Manager::GetInstance<UiQuickdrawTime>();
            return view && view->InOpen();
        }));
        return view;
    }
    // Steps until that much real time has passed since from.
    void RealTo(double from, double seconds) {
        StepUntil([&] { return engine::Time::RealtimeSinceStartup() - from >= seconds - 1e-4; }, 400);
    }
};

TEST_F(QuickdrawTimeTest, APhaseCountsDownWholeSecondsOnRealTime) {
    // A first phase under a second: its whole seconds (0) equal the initial ones.
    UiQuickdrawTime* view = ShowFor(0.6f);
    ASSERT_TRUE(view && view->Bind());
    kit.Step(1);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "");

    engine::Time::SetTimeScale(0.1f);  // the skill's slow motion changes nothing
    UiQuickdrawTime::Show(2.5f);
    const double start = engine::Time::RealtimeSinceStartup();
    kit.Step(1);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "3S");
    RealTo(start, 0.52);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "2S");
    RealTo(start, 1.52);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "1S");
    EXPECT_NEAR(view->Bind()->Bar->FillAmount(), (2.5f - 1.52f) / 2.5f, 0.02f);
    RealTo(start, 2.6);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "1S") << "stays at 1S once the time is up";
    EXPECT_FLOAT_EQ(view->Bind()->Bar->FillAmount(), 0);
    engine::Time::SetTimeScale(1);

    // A show after one that ran out starts from the new length.
    UiQuickdrawTime::Show(3.0f);
    kit.Step(1);
    EXPECT_EQ(view->Bind()->Sec->GetText(), "3S");
    // A length of 0 never changes the bar.
    view->Bind()->Bar->SetFillAmount(0.7f);
    UiQuickdrawTime::Show(0);
    kit.Step(2);
    EXPECT_FLOAT_EQ(view->Bind()->Bar->FillAmount(), 0.7f);

    UiQuickdrawTime::DoClose();
    EXPECT_FALSE(view->InOpen());
}

}  // namespace
