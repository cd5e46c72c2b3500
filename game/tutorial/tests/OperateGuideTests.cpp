// The operation guide with its bundled template of three pictures.

#include <gtest/gtest.h>

#include <vector>

#include "game/tutorial/UIOperateGuide.h"
#include "game/tutorial/tests/TeachingFixture.h"
#include "game/ui/framework/XUI_Button.h"

using namespace teachingtest;

namespace {

// Taps through the operation guide and compares, after each tap, which pictures are active. The
// guide opens on the first picture, the first tap shows that one again, and the fourth hides them
// all and runs the close callback once.
class OperateGuideTest : public TeachingFixture {};

std::vector<bool> Shown(UIOperateGuide* view) {
    std::vector<bool> shown;
    for (const auto& step : view->Bind()->StepObj) shown.push_back(step->ActiveSelf());
    return shown;
}

TEST_F(OperateGuideTest, ThreePicturesCloseOnTheFourthTap) {
    int closed = 0;
    UIOperateGuide::Show([&] { ++closed; });
    UIOperateGuide* view = WaitOpen<UIOperateGuide>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Bind()->StepObj.size(), 3u);
    EXPECT_EQ(Shown(view), (std::vector<bool>{true, false, false}));
    const std::vector<std::vector<bool>> afterTap = {
        {true, false, false}, {false, true, false}, {false, false, true}};  // a tap shows the previous tap's index
    for (size_t tap = 0; tap < afterTap.size(); ++tap) {
        SCOPED_TRACE(tap + 1);
        view->Bind()->ClickBtn->onClick.Invoke();
        Step();
        EXPECT_EQ(Shown(view), afterTap[tap]);
        EXPECT_EQ(closed, 0);
        EXPECT_NE(Open<UIOperateGuide>(), nullptr);
    }
    // No frame is stepped before the next two checks: the callback runs inside the tap itself. The
    // view may take a few frames more to go, hence the later Step(3).
    view->Bind()->ClickBtn->onClick.Invoke();
    EXPECT_EQ(Shown(view), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(closed, 1);
    Step(3);
    EXPECT_EQ(Open<UIOperateGuide>(), nullptr);
    EXPECT_EQ(closed, 1);
}

}  // namespace
