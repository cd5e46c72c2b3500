// The season reward page, its score-box strip and box icons, and the box pop-up, on
// fixture tables: placement by need, the bar, the selection, the contents with a
// missing item, the taken mark on "Season_GetReward", the pop-up's filling bar, and the
// pools whose last box needs nothing or that have no boxes at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/kernel/GameEventCenter.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UISeasonRewardBoxListBind.h"
#include "game/ui/modes/UiSeasonReward.h"
#include "game/ui/modes/UiSeasonRewardGet.h"
#include "game/ui/modes/UiSeasonRewardIcon.h"
#include "game/ui/modes/tests/SeasonTaskFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// The page tests go through ShowPage, which keeps the page and hands back its box strip, and the
// helpers then read the strip's icons. The pop-up tests find the view in the scene, since its
// callback is for closing, and read the same kind of strip through the same helpers.
class SeasonRewardTest : public seasonpages::SeasonPageTest {
protected:
    UISeasonRewardBoxListBind* ShowPage(int32_t seasonId, int32_t myRank = 0) {
        page = Await<UiSeasonReward>(
            [&](std::function<void(UiSeasonReward*)> cb) { UiSeasonReward::Show(seasonId, myRank, parent, cb); });
        // Null when the page, its bind or the strip is missing, so callers can assert on the strip
        // alone.
        return page && page->Bind() ? page->Bind()->BoxList.Get() : nullptr;
    }
    static std::vector<int32_t> Ids(UISeasonRewardBoxListBind* strip) {
        std::vector<int32_t> ids;
        for (const auto& icon : strip->BoxItems()) ids.push_back(icon->Data()->Id);
        return ids;
    }
    static std::vector<float> Xs(UISeasonRewardBoxListBind* strip) {
        std::vector<float> xs;
        for (const auto& icon : strip->BoxItems()) xs.push_back(XOf(icon.Get()));
        return xs;
    }
    static UiSeasonRewardIconBind* Box(UISeasonRewardBoxListBind* strip, int32_t id) {
        for (const auto& icon : strip->BoxItems())
            if (icon->Data()->Id == id) return icon->Bind();
        return nullptr;
    }
    // A list instead of one id, so that no selection and a double selection both show up in the
    // comparison.
    static std::vector<int32_t> SelectedIds(UISeasonRewardBoxListBind* strip) {
        std::vector<int32_t> ids;
        for (const auto& icon : strip->BoxItems())
            if (Shown(icon->Bind()->Selected)) ids.push_back(icon->Data()->Id);
        return ids;
    }
    static std::vector<int32_t> Contents(UISeasonRewardBoxListBind* strip) {
        std::vector<int32_t> ids;
        for (const auto& icon : strip->RewardItems()) ids.push_back(icon->ItemData().ItemId);
        return ids;
    }
    static float Width(UISeasonRewardBoxListBind* strip) { return strip->RewardBarBg->RectTransform()->SizeDelta().x; }
    // The box's name as the table reads it (names may be localised on load).
    static std::string BoxName(int32_t id) {
        return SeasonRewardPoolDeploy::GetPoolTable(75100).GetSection(id)->BoxName;
    }
    static float Fill(UISeasonRewardBoxListBind* strip) { return strip->RewardBar->FillAmount(); }

    UiSeasonReward* page = nullptr;
};

TEST_F(SeasonRewardTest, PagePlacesTheBoxesByNeedAndSelectsTheFirstNotTaken) {
    SeasonInfo* s = OpenSeason(75100, 450);
    s->Reward.GotFlag[1] = 1;
    s->Reward.GotFlag[2] = 1;
    UISeasonRewardBoxListBind* strip = ShowPage(75100, 3);
    ASSERT_TRUE(strip);
    EXPECT_EQ(page->GetTransform()->Parent(), parent);
    EXPECT_EQ(TextOf(page->Bind()->ScoreText), "450");

    // Needs 100, 300 and 600, the table's rows out of order: 130 a box (the template's), so
    // 390 wide, at -130, 0 and 195.
    EXPECT_EQ(Ids(strip), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(Width(strip), 390.0f);
    // A box stands at width * need / largest need, measured from the middle: 390 * 100 / 600 - 195
    // = -130, and 390 * 300 / 600 - 195 = 0. The bar follows the same scale, 450 / 600 = 0.75.
    EXPECT_EQ(Xs(strip), (std::vector<float>{-130.0f, 0.0f, 195.0f}));
    EXPECT_FLOAT_EQ(Fill(strip), 0.75f);
    // Box 3 is chosen although 450 is short of its 600: the selection goes by the taken marks, not
    // by the score.
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{3});
    EXPECT_EQ(TextOf(strip->BoxName), BoxName(3));
    EXPECT_EQ(Contents(strip), std::vector<int32_t>{2});

    UiSeasonRewardIconBind* taken = Box(strip, 1);
    UiSeasonRewardIconBind* open = Box(strip, 3);
    ASSERT_TRUE(taken && open);
    EXPECT_EQ(TextOf(taken->Score), "100");
    EXPECT_TRUE(Shown(taken->Got));
    EXPECT_FALSE(Shown(taken->NotGot));
    EXPECT_TRUE(Shown(taken->Open));
    EXPECT_FALSE(Shown(taken->Close));
    EXPECT_EQ(SpriteOf(taken->Open), "box_open_a");
    // Both sprites are set from the box's style even though one of the two images is hidden; style
    // 75100 gives the a pair, 75101 the b pair.
    EXPECT_EQ(SpriteOf(taken->Close), "box_close_a");
    EXPECT_TRUE(Shown(open->NotGot));
    EXPECT_TRUE(Shown(open->Close));
    EXPECT_EQ(SpriteOf(open->Close), "box_close_b");
    EXPECT_FALSE(Shown(open->RedPoint));
    EXPECT_EQ(GuideMgr::GuideButtons["SEASON_BOX_2"].Get(), Box(strip, 2)->Btn.Get());

    // The own row.
    UIRankItemBind* mine = page->Bind()->MyRank.Get();
    ASSERT_TRUE(mine);
    EXPECT_EQ(TextOf(mine->rank), "3");
    EXPECT_EQ(TextOf(mine->nick), PlayerDataMgr::Nick());

    // Another box: its contents, the item without a row left out with an error.
    engine::LogCapture log;
    // The capture starts after the page is up, so the error belongs to this press. Box 2 lists
    // items 1, 7519999 and 2; the middle one is dropped and the rest are still drawn.
    Press(Box(strip, 2)->Btn);
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{2});
    EXPECT_EQ(TextOf(strip->BoxName), BoxName(2));
    EXPECT_EQ(Contents(strip), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ItemId 不存在:7519999"));
}

TEST_F(SeasonRewardTest, EveryBoxTakenSelectsTheLastAndAGrantMarksItsBox) {
    SeasonInfo* s = OpenSeason(75100, 700);
    for (int32_t id : {1, 2, 3}) s->Reward.GotFlag[id] = 1;
    UISeasonRewardBoxListBind* strip = ShowPage(75100);
    ASSERT_TRUE(strip);
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{3});
    EXPECT_FLOAT_EQ(Fill(strip), 1.0f) << "past the last box";

    // The flag is changed behind the strip's back, so the strip needs a Refresh to see it, and the
    // icon is looked up only afterwards.
    s->Reward.GotFlag[3] = 0;
    strip->Refresh(75100);
    UiSeasonRewardIconBind* third = Box(strip, 3);
    ASSERT_TRUE(third);
    EXPECT_TRUE(Shown(third->NotGot));
    // Another season's grant, or another box's, changes nothing; this one marks it taken.
    GameEventCenter::Send("Season_GetReward", std::vector<int32_t>{75101, s->Reward.PoolId, 3});
    GameEventCenter::Send("Season_GetReward", std::vector<int32_t>{75100, s->Reward.PoolId, 2});
    EXPECT_TRUE(Shown(third->NotGot));
    // The values are season, pool and box. The test leaves GotFlag[3] at 0, so the change to taken
    // comes from the event.
    GameEventCenter::Send("Season_GetReward", std::vector<int32_t>{75100, s->Reward.PoolId, 3});
    EXPECT_TRUE(Shown(third->Got));
    EXPECT_TRUE(Shown(third->Open));
    EXPECT_FALSE(Shown(third->Close));
}

TEST_F(SeasonRewardTest, PopUpFillsFromThePreviousBoxToItsOwnInOneSecondWithoutClicks) {
    OpenSeason(75100, 300);
    int closed = 0;
    UiSeasonRewardGet::Show(75100, 2, [&] { ++closed; });
    UiSeasonRewardGet* view = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto all = engine::GameObject::FindObjectsOfType<UiSeasonRewardGet>(false);
        view = all.empty() ? nullptr : all[0];
        return view != nullptr;
    }));
    UISeasonRewardBoxListBind* strip = view->Bind()->BoxList.Get();
    ASSERT_TRUE(strip);
    EXPECT_EQ(TextOf(view->Bind()->Title), "测试赛季");
    // The bar goes from 100 / 600 to 300 / 600, a third of its length in one second, so at an even
    // pace the 0.05 allowed here is 0.15 s of filling.
    EXPECT_NEAR(Fill(strip), 100.0f / 600.0f, 0.05f) << "a frame or two in";
    StepGame(0.5f);
    EXPECT_GT(Fill(strip), 100.0f / 600.0f + 0.08f);
    EXPECT_LT(Fill(strip), 0.5f - 0.05f);
    StepGame(0.55f);
    EXPECT_FLOAT_EQ(Fill(strip), 0.5f);
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{2});
    EXPECT_EQ(Contents(strip), (std::vector<int32_t>{1, 2}));

    // Press invokes onClick directly, so being covered by something else would not protect the
    // selection; the click itself must do nothing.
    Press(Box(strip, 1)->Btn);
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{2}) << "the pop-up's boxes take no presses";

    Press(view->Bind()->Btn);
    // The callback has run by the time the press returns, and the second check shows that the end
    // of the closing does not run it again.
    EXPECT_EQ(closed, 1);
    engine::Ref<UiSeasonRewardGet> ref(view);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    EXPECT_EQ(closed, 1);
}

TEST_F(SeasonRewardTest, PopUpForABoxNotInThePoolSelectsNothing) {
    OpenSeason(75100, 300);
    UiSeasonRewardGet::Show(75100, 9, nullptr);
    UiSeasonRewardGet* view = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto all = engine::GameObject::FindObjectsOfType<UiSeasonRewardGet>(false);
        view = all.empty() ? nullptr : all[0];
        return view != nullptr;
    }));
    UISeasonRewardBoxListBind* strip = view->Bind()->BoxList.Get();
    StepGame(1.05f);
    // The score of 300 would fill half the bar, but with no box 9 in the pool there is no target
    // to fill to, so it stays empty.
    EXPECT_FLOAT_EQ(Fill(strip), 0.0f);
    EXPECT_TRUE(SelectedIds(strip).empty());
    EXPECT_TRUE(Contents(strip).empty());
}

TEST_F(SeasonRewardTest, ALastBoxNeedingNothingPutsEveryBoxAtTheEndAndFillsTheBar) {
    OpenSeason(75101, 0);
    UISeasonRewardBoxListBind* strip = ShowPage(75101);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->MaxScore(), 0);
    EXPECT_FLOAT_EQ(Width(strip), 260.0f);
    // The largest need is 0, so need / largest need has no value and each box is put at the full
    // width: 2 * 130 = 260, and half of that to the right of the middle is 130.
    EXPECT_EQ(Xs(strip), (std::vector<float>{130.0f, 130.0f}));
    EXPECT_FLOAT_EQ(Fill(strip), 1.0f);

    strip->RefreshInReward(75101, 2);
    StepGame(1.05f);
    EXPECT_FLOAT_EQ(Fill(strip), 1.0f);
    EXPECT_EQ(SelectedIds(strip), std::vector<int32_t>{2});
}

TEST_F(SeasonRewardTest, ASeasonWithoutBoxesShowsAnEmptyStrip) {
    OpenSeason(75102, 50);
    UISeasonRewardBoxListBind* strip = ShowPage(75102);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->BoxItems().empty());
    EXPECT_FLOAT_EQ(Width(strip), 0.0f);
    // There is no largest need here at all, so the bar is empty, unlike the pool whose boxes need
    // nothing.
    EXPECT_FLOAT_EQ(Fill(strip), 0.0f);
    EXPECT_TRUE(Contents(strip).empty());
    EXPECT_EQ(TextOf(strip->BoxName), "");
}

}  // namespace
