// The endless end screen and the day-rank reward pop-up: the record stamp, the gold for the
// main city, the upload, the timeline's end and the continuation on close.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/modes/EndlessMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIEndlessEnd.h"
#include "game/ui/modes/UIEndlessRewardView.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Fixture for both pop-ups. The end screen reads its score and gold from static fields of
// EndlessMgr, so SetUp writes them afresh and no test inherits the gold total or animation flag of
// the one before. The upload is replaced with a counter.
class EndlessEnd : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        UIEndlessEnd::Opened.clear();
        EndlessMgr::Score = 777;
        EndlessMgr::TotalGold = 0;
        EndlessMgr::ShowGoldAnim = false;
        submits = 0;
        submit = std::make_unique<RankPatch>("EndlessMgr.SubmitRankScore", [this](hp::Call&) { ++submits; });
    }
    void TearDown() override {
        // The patch goes before the base fixture is torn down; its lambda captures this fixture
        // and must not outlive it.
        submit.reset();
        PVPScreenTest::TearDown();
    }
    // Shows the screen and steps one frame, so the static content is in place but the timeline has
    // barely begun. What the close callback receives is collected in closedWith, across several
    // showings if a test makes them.
    UIEndlessEnd* ShowEnd(bool record, std::vector<ItemIconData> rewards) {
        UIEndlessEnd::Show(6, record, "1:23\n4\n5\n6", rewards, [this](int64_t v) { closedWith.push_back(v); });
        UIEndlessEnd* view = Newest<UIEndlessEnd>();
        Step(1);
        return view;
    }
    static ItemIconData Stack(int32_t id, int64_t n) { return {id, n, nullptr, false}; }

    int submits = 0;
    std::vector<int64_t> closedWith;
    std::unique_ptr<RankPatch> submit;
};

TEST_F(EndlessEnd, TheStampOnlyForARecordWhenTheScoreCountEnds) {
    // Both showings run in one test, so submits and closedWith add up to two entries by the end.
    for (bool record : {false, true}) {
        SCOPED_TRACE(record);
        UIEndlessEnd* view = ShowEnd(record, {Stack(2, 5)});
        ASSERT_NE(view, nullptr);
        UIEndlessEndBind* bind = view->Bind();
        EXPECT_EQ(TextOf(bind->InfoText), "1:23\n4\n5\n6");
        EXPECT_FALSE(bind->NewRecordImg->GetGameObject()->ActiveSelf());
        // The two steps bracket the end of the count: at 0.95 s the stamp must still be hidden, at
        // 1.4 s the score stands at 777 and the stamp depends on the record flag alone.
        StepGame(0.95f);
        EXPECT_FALSE(bind->NewRecordImg->GetGameObject()->ActiveSelf()) << "not before the count ends";
        StepGame(0.45f);
        EXPECT_EQ(TextOf(bind->ScoreText), "777");
        EXPECT_EQ(bind->NewRecordImg->GetGameObject()->ActiveSelf(), record);
        Press(bind->BtnBack);
        StepReal(0.3f);
    }
    EXPECT_EQ(closedWith, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(submits, 2) << "the day's best uploaded by every showing";
    // The reward was item 2, which does not count as gold, so the flag keeps the false written in
    // SetUp.
    EXPECT_FALSE(EndlessMgr::ShowGoldAnim) << "no gold: untouched";
}

TEST_F(EndlessEnd, GoldStacksAddUpForTheMainCity) {
    // Item 1 is the gold here: the two stacks give 100 + 50 = 150, and the 3 of item 2 are left
    // out of the sum though they still get an icon.
    UIEndlessEnd* view = ShowEnd(false, {Stack(1, 100), Stack(2, 3), Stack(1, 50)});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CalculateTotalGold(), 150);
    EXPECT_EQ(EndlessMgr::TotalGold, 150);
    EXPECT_TRUE(EndlessMgr::ShowGoldAnim);
    ASSERT_EQ(view->RewardIcons().size(), 3u);
    for (const auto& icon : view->RewardIcons()) EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    // An empty list is done by 2.45 s, so the extra 0.9 s is the time for three icons to appear,
    // with 0.05 s of margin.
    StepGame(2.4f + 0.9f + 0.05f);
    EXPECT_TRUE(view->AnimDone());
    for (const auto& icon : view->RewardIcons()) EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
}

TEST_F(EndlessEnd, AnEmptyListPopsTheBackButtonRightAfterTheRewardGroup) {
    UIEndlessEnd* view = ShowEnd(false, {});
    ASSERT_NE(view, nullptr);
    // Checking at 2.3 s and again at 2.45 s pins the end between them, which shows that an empty
    // list adds no waiting time.
    StepGame(2.3f);
    EXPECT_FALSE(view->AnimDone());
    StepGame(0.15f);
    EXPECT_TRUE(view->AnimDone());
    EXPECT_TRUE(view->Bind()->BtnBack->GetGameObject()->ActiveSelf());
}

TEST_F(EndlessEnd, TheDayRewardShowsTheRankedRowAndClosesIntoTheQueue) {
    RankListItemData row;
    row.nick = "我";
    row.face = 1;
    row.score = 4200;
    row.rank = 2;
    int continued = 0;
    UIEndlessRewardView::Show(row, {Stack(2, 50), Stack(1, 300)}, [&] { ++continued; });
    UIEndlessRewardView* view = Newest<UIEndlessRewardView>();
    ASSERT_NE(view, nullptr);
    Step(1);
    UIRankItemBind* mine = view->Bind()->myRankItem.Get();
    EXPECT_EQ(TextOf(mine->rank), "2");
    EXPECT_EQ(TextOf(mine->nick), "我");
    EXPECT_TRUE(mine->medal->CanvasGroupIsActive) << "the second medal";
    EXPECT_EQ(view->RewardIconCount(), 2u);
    Press(view->Bind()->claimButton);
    // The continuation is checked twice: it must not run on the press itself, but once the close
    // has played in real time. Running it early would start the next pop-up over this one.
    EXPECT_EQ(continued, 0) << "after the close animation";
    StepReal(0.3f);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Views<UIEndlessRewardView>().empty());
}

}  // namespace
