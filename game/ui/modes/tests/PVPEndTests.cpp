// The versus result: the cards, the tier display before the match, the trophy bar across
// a tier boundary or within one, the rewards and the close button last, the single
// precision count, and a tier table whose span is empty.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/modes/UIPVPEnd.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Fixture for the versus result. The match is described by static fields of PVPMgr and by the
// player's saved cups, so SetUp writes a complete win and a test changes what it needs before it
// calls ShowEnd.
class PVPEnd : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        // Tiers at 0, 100 and 200, before the sorted tiers are first built.
        TierCups({0, 100, 200});
        UIPVPEnd::Shown.clear();
        PVPMgr::IsWin = true;
        PVPMgr::Score = 1234;
        PVPMgr::EnemyScore = 567;
        PVPMgr::PlayerKilled = 9;
        PVPMgr::PlayerHeadKilled = 4;
        PVPMgr::EnemyKilled = 7;
        PVPMgr::EnemyHeadKilled = 2;
        PVPMgr::MatchResult.nick = "对手";
        PVPMgr::MatchResult.cup = 88;
    }
    // Tier ids start at 1, so cups[0] goes to tier 1. The table rows themselves are changed, so
    // this has to run before the screen reads the tiers.
    static void TierCups(const std::vector<int32_t>& cups) {
        for (size_t i = 0; i < cups.size(); ++i)
            TableMgr::GetDeploy<PVPTierDeploy>(static_cast<int32_t>(i) + 1)->cup = cups[i];
    }
    // cupsNow is the total after the match, with addCup already in it. The screen works out the
    // cups before as cupsNow - addCup: 105 and +10 give 95, and 95 and -10 give 105.
    UIPVPEnd* ShowEnd(int32_t cupsNow, int32_t addCup, std::vector<ItemIconData> rewards) {
        PlayerDataMgr::SetCup(cupsNow);
        UIPVPEnd::Show(addCup, std::move(rewards));
        // Waits until the screen is open, not merely created, since the tests read its content and
        // time its routine from here.
        StepUntil([] {
            UIPVPEnd* v = XUI_Manager::GetInstance<UIPVPEnd>();
            return v && v->InOpen();
        });
        return XUI_Manager::GetInstance<UIPVPEnd>();
    }
    static float Bar(UIPVPEnd* v) { return v->Bind()->cupBar->FillAmount(); }
    static std::string Prev(UIPVPEnd* v) { return TextOf(v->Bind()->prevTierCup); }
    static std::string Next(UIPVPEnd* v) { return TextOf(v->Bind()->nextTierCup); }
    // The routine's steps 1 to 4 take 2.8 s of game time; the bar runs in step 5.
    void ToTheBar() { StepGame(2.85f); }

    GuideCalls guides;
};

TEST_F(PVPEnd, AWinAcrossATierFillsToTheEndAndRefillsTheNewSpan) {
    // The bar starts at 95 of the span 0 to 100, which is 0.95. It fills to the end, the icons
    // move on one tier, and it stops at 105 in the span 100 to 200, which is 0.05.
    UIPVPEnd* view = ShowEnd(105, 10, {{1, 100, nullptr, false}, {23, 5, nullptr, false}});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(guides.missionsOver.size(), 1u) << "reported at once";
    EXPECT_TRUE(guides.missionsOver[0].second);
    UIPVPEndBind* bind = view->Bind();
    EXPECT_TRUE(bind->VictorRoot->ActiveSelf());
    EXPECT_FALSE(bind->FailRoot->ActiveSelf());
    EXPECT_EQ(TextOf(bind->player->Cup), "105");
    // Head shots come first and all kills second, on both cards.
    EXPECT_EQ(TextOf(bind->player->desc), "4\n9");
    EXPECT_EQ(TextOf(bind->enemy->nick), "对手");
    EXPECT_EQ(TextOf(bind->enemy->Cup), "88");
    EXPECT_EQ(TextOf(bind->enemy->desc), "2\n7");
    const std::string tier1 = Prev(view);
    // Checks that the text starts with the tier. The blank after the number keeps Lv.1 from
    // matching Lv.10.
    EXPECT_EQ(tier1.rfind("Lv.1 ", 0), 0u) << tier1;
    EXPECT_EQ(Next(view).rfind("Lv.2 ", 0), 0u);
    EXPECT_NEAR(Bar(view), 0.95f, 1e-5f);
    EXPECT_FALSE(bind->CloseButton->GetGameObject()->ActiveSelf());
    for (const auto& icon : view->RewardIcons()) EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    ToTheBar();
    EXPECT_EQ(TextOf(bind->player->score), "1234");
    EXPECT_EQ(TextOf(bind->enemy->score), "567");
    // The bar moves in real time while the steps around it run in game time, hence the change from
    // StepGame to StepReal. Crossing a tier takes two fills, and each is given 0.65 s.
    StepReal(0.65f);
    EXPECT_EQ(Prev(view).rfind("Lv.2 ", 0), 0u) << "the icons switch at the end of the first fill";
    EXPECT_EQ(Next(view).rfind("Lv.3 ", 0), 0u);
    StepReal(0.65f);
    EXPECT_NEAR(Bar(view), 0.05f, 1e-5f);
    StepGame(1.5f);
    EXPECT_TRUE(view->AnimDone());
    EXPECT_TRUE(bind->CloseButton->GetGameObject()->ActiveSelf());
    for (const auto& icon : view->RewardIcons()) EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
}

TEST_F(PVPEnd, ALossUnderABoundaryMovesWithinTheTierBefore) {
    PVPMgr::IsWin = false;
    // The match began at 95 + 10 = 105, in tier 2 with a bar of 0.05. The new total of 95 lies in
    // tier 1 at 0.95, so the bar moves to a place in a different span than the icons show.
    UIPVPEnd* view = ShowEnd(95, -10, {});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Bind()->FailRoot->ActiveSelf());
    EXPECT_EQ(Prev(view).rfind("Lv.2 ", 0), 0u) << "the tier before the match";
    EXPECT_NEAR(Bar(view), 0.05f, 1e-5f);
    ToTheBar();
    // Unlike a win across a tier this is a single move, so there is no refill to wait for.
    StepReal(1.05f);
    EXPECT_NEAR(Bar(view), 0.95f, 1e-5f);
    EXPECT_EQ(Prev(view).rfind("Lv.2 ", 0), 0u) << "the icons keep the tier before";
    // An empty reward list: the close button right after the bar (and the rewards' slide).
    StepGame(0.35f);
    EXPECT_TRUE(view->AnimDone());
    EXPECT_TRUE(view->Bind()->CloseButton->GetGameObject()->ActiveSelf());
}

TEST_F(PVPEnd, TheHighestTierShowsItselfTwiceWithAFullBar) {
    // Both 230 before the match and 250 after it are above 200, where the last tier starts. There
    // is no next tier to measure against, so the bar is full instead of being a share of a span.
    UIPVPEnd* view = ShowEnd(250, 20, {});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Prev(view).rfind("Lv.3 ", 0), 0u);
    EXPECT_EQ(Prev(view), Next(view));
    EXPECT_EQ(Bar(view), 1.0f);
}

TEST_F(PVPEnd, ScoresCountUpInSinglePrecision) {
    // This is 2^24 + 1, the first whole number that a float cannot hold. The count ends on the
    // neighbouring 16777216, and the test keeps that as the expected result.
    PVPMgr::Score = 16777217;
    UIPVPEnd* view = ShowEnd(50, 10, {});
    ASSERT_NE(view, nullptr);
    ToTheBar();
    EXPECT_EQ(TextOf(view->Bind()->player->score), "16777216") << "the float nearest to the score";
}

TEST_F(PVPEnd, TiersStartingAtTheSameCupsGiveAFullBar) {
    TierCups({0, 0, 100});
    // Below the lowest tier: tier 1 and its next start at 0, a span of nothing.
    for (int32_t cup : {-10, 0}) {
        // Dividing by the span of 0 cups would give infinity or, at cup 0, not a number; either
        // would end up as the bar's fill.
        const float p = UIPVPEnd::GetPercent(cup);
        EXPECT_TRUE(std::isfinite(p)) << cup;
    }
    EXPECT_EQ(UIPVPEnd::GetPercent(-10), 1.0f);
    // Tiers 1 and 2 both start at 0, and 50 cups belong to the later one: 50 of the span 0 to 100
    // is one half.
    EXPECT_NEAR(UIPVPEnd::GetPercent(50), 0.5f, 1e-6f) << "tier 2 to tier 3";
}

TEST_F(PVPEnd, CloseReturnsTheIconsAndLeavesForTheCity) {
    UIPVPEnd* view = ShowEnd(105, 10, {{1, 100, nullptr, false}});
    ASSERT_NE(view, nullptr);
    // Long enough for the whole routine, so the close button is shown and the one reward icon is
    // in use.
    StepGame(6.0f);
    // Taken before the close, because the check is on the difference: the one icon must go back to
    // the pool, not be destroyed with the screen.
    const size_t pooled = UiItemIcon::PoolCount();
    Press(view->Bind()->CloseButton);
    Step(1);
    EXPECT_FALSE(view->InOpen());
    EXPECT_EQ(UiItemIcon::PoolCount(), pooled + 1);
    EXPECT_TRUE(view->RewardIcons().empty());
}

}  // namespace
