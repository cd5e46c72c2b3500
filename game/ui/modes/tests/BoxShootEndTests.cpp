// The box-shoot end screen: the score turning into fragments over 2 s, the points per
// fragment, the guide hook after the last pop and the close action once.

#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "engine/script/testing/ScopedPatch.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIBoxShootEnd.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Opens the end screen with a chosen score and counts how often its close action runs. GoogleTest
// builds a new fixture object for each test, so closed starts at 0 every time.
class BoxShootEnd : public PVPScreenTest {
protected:
    // The guide's step after the last pop, counted.
    std::unique_ptr<hp::ScopedPatch> guideHook;
    void SetUp() override {
        PVPScreenTest::SetUp();
        // Shown is static and outlives a single test, so it is emptied to keep one test's screens
        // out of the next.
        UIBoxShootEnd::Shown.clear();
        guideHook = std::make_unique<hp::ScopedPatch>("GuideMgr.OnBoxShootEnd");
    }
    UIBoxShootEnd* ShowEnd(int32_t score) {
        // Show is not handed the score itself, so the static has to be set before the call.
        BoxShootModeMgr::Score = score;
        // The integer division makes the reward count 3 for a score of 250 and 1 for 99 or 10.
        UIBoxShootEnd::Show(false, {{32, score / 100 + 1, nullptr, false}}, [this] { ++closed; });
        StepUntil([] {
            UIBoxShootEnd* v = XUI_Manager::GetInstance<UIBoxShootEnd>();
            return v && v->InOpen();
        });
        // This can be null if the screen never opened, which is why tests assert on the result
        // before using it.
        return XUI_Manager::GetInstance<UIBoxShootEnd>();
    }
    int closed = 0;
};

TEST_F(BoxShootEnd, Score250CountsDownWhileTheFragmentsClimbToX3) {
    UIBoxShootEnd* view = ShowEnd(250);
    ASSERT_NE(view, nullptr);
    UIBoxShootEndBind* bind = view->Bind();
    EXPECT_EQ(TextOf(bind->scoreForOneDebrisText), "100");
    EXPECT_EQ(TextOf(bind->ScoreText), "250");
    EXPECT_EQ(TextOf(bind->debrisNumText), "X0");
    EXPECT_FALSE(bind->NewRecordImg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(GuideMgr::GuideButtons.count("BOXSHOOTEND_RATIO"), 0u)
        << "an anchor without a guide step holds no button";
    StepGame(1.55f);  // steps 1 to 4; the count starts
    StepReal(1.0f);
    const std::string mid = TextOf(bind->debrisNumText);
    // Half of three fragments lies between one and two, so either number is accepted midway.
    EXPECT_TRUE(mid == "X1" || mid == "X2") << mid;
    const int64_t shownScore = std::stoll(TextOf(bind->ScoreText));
    EXPECT_GT(shownScore, 0);
    EXPECT_LT(shownScore, 250);
    // This stops just short of the 2 s count: all three fragments already show, yet the guide hook
    // has not run.
    StepReal(0.85f);  // the last frames of the count
    EXPECT_EQ(TextOf(bind->debrisNumText), "X3");
    EXPECT_LE(std::stoll(TextOf(bind->ScoreText)), 15) << "the score all but counted away";
    EXPECT_EQ(guideHook->calls, 0);
    // The remaining steps finish here, and the back button and the reward icon are expected to be
    // visible only after them.
    StepGame(1.0f);
    EXPECT_EQ(TextOf(bind->ScoreText), "250") << "the score is set back once the fragments are in";
    EXPECT_TRUE(view->AnimDone());
    EXPECT_EQ(guideHook->calls, 1) << "after the last pop";
    EXPECT_TRUE(bind->BtnBack->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(view->RewardIcons()[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bind->NewRecordImg->GetGameObject()->ActiveSelf()) << "never a record";
    Press(bind->BtnBack);
    EXPECT_EQ(closed, 1);
    // A second close reports false and leaves closed at 1, which shows that the action was used up
    // by the press.
    EXPECT_FALSE(UIBoxShootEnd::Close()) << "nothing left to close";
    EXPECT_EQ(closed, 1);
}

TEST_F(BoxShootEnd, TheStaticCloseLeavesThroughTheScreen) {
    UIBoxShootEnd* view = ShowEnd(99);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(UIBoxShootEnd::Close());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(view->RewardIcons().empty()) << "the icons went back to the pool";
    // A second showing replaces the kept action.
    view = ShowEnd(10);
    Press(view->Bind()->BtnBack);
    // The total is 2 and not 3: each showing ran its action once, and the first was not repeated.
    EXPECT_EQ(closed, 2);
}

}  // namespace
