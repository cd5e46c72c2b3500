// The season rank page and the rank reward pop-up on fixture tables: the fetched list
// with the own row, the next-box bar, the reward ranges from the season's rank pool (and
// a missing pool), and the reward row chosen for a rank.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/G.h"
#include "game/progress/RankRewardData.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UiSeasonRank.h"
#include "game/ui/modes/UiSeasonRankGet.h"
#include "game/ui/modes/tests/SeasonTaskFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

using seasonpages::SeasonPatch;

// The page hands itself to a callback, so Await can fetch it, while the pop-up's callback is its
// close handler, so ShowPopUp finds the view by comparing the scene before and after. The pop-up
// tests open no season; rank, score and pool go in as arguments.
class SeasonRankTest : public seasonpages::SeasonPageTest {
protected:
    void SetUp() override { SeasonPageTest::SetUp(); }
    // Scores fall by one as the rank number rises, so the rows are already in rank order:
    // Players(20) runs from p1 with 1000 to p20 with 981.
    static std::vector<RankListItemData> Players(int n) {
        std::vector<RankListItemData> list;
        for (int i = 0; i < n; ++i) {
            RankListItemData row;
            row.nick = "p" + std::to_string(i + 1);
            row.score = 1000 - i;
            row.rank = i + 1;
            list.push_back(row);
        }
        return list;
    }
    UiSeasonRank* ShowPage(int32_t seasonId, int32_t myRank, const std::vector<RankListItemData>& list) {
        return Await<UiSeasonRank>(
            [&](std::function<void(UiSeasonRank*)> cb) { UiSeasonRank::Show(seasonId, myRank, list, parent, cb); });
    }
    UiSeasonRankGet* ShowPopUp(int32_t rank, int32_t score, int32_t pool, std::function<void()> close = nullptr) {
        // An earlier pop-up may still be open, as in the last test, so the new view is the one
        // absent from this snapshot. The result is null if none turns up within StepUntil's
        // frames.
        const std::vector<UiSeasonRankGet*> before = engine::GameObject::FindObjectsOfType<UiSeasonRankGet>(false);
        UiSeasonRankGet::Show(75100, rank, score, pool, std::move(close));
        UiSeasonRankGet* view = nullptr;
        StepUntil([&] {
            for (auto* v : engine::GameObject::FindObjectsOfType<UiSeasonRankGet>(false))
                if (std::find(before.begin(), before.end(), v) == before.end()) view = v;
            return view != nullptr;
        });
        return view;
    }
    static std::vector<std::pair<int32_t, int64_t>> Items(UiSeasonRankGet* view) {
        std::vector<std::pair<int32_t, int64_t>> out;
        for (const auto& icon : view->Rewards()) out.push_back({icon->ItemData().ItemId, icon->ItemData().ItemCount});
        return out;
    }
};

TEST_F(SeasonRankTest, PageDrawsTheFetchedListWithTheOwnRowAndTheNextBox) {
    OpenSeason(75100, 450);
    UiSeasonRank* page = ShowPage(75100, 25, Players(20));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetTransform()->Parent(), parent);
    UiSeasonRankBind* bind = page->Bind();
    EXPECT_EQ(TextOf(bind->TotalScore), "450");
    // 450 is past the box at 300 and on the way to the one at 600: 450 - 300 = 150 of 600 - 300 =
    // 300, half the bar.
    EXPECT_EQ(TextOf(bind->BarText), "150/300");
    EXPECT_FLOAT_EQ(bind->NextScoreBar->FillAmount(), 0.5f);
    UIRankListBind* list = bind->RankList.Get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->_rankList.size(), 20u);
    EXPECT_EQ(TextOf(list->_rankList[0]->nick), "p1");
    EXPECT_EQ(TextOf(list->_rankList[19]->rank), "20");
    ASSERT_TRUE(list->myRankItem);
    EXPECT_TRUE(list->myRankItem->GetGameObject()->ActiveSelf());
    // Rank 25 is outside the 20 fetched rows, so the own row must be filled from the rank passed
    // in and the season's score.
    EXPECT_EQ(TextOf(list->myRankItem->rank), "25");
    EXPECT_EQ(TextOf(list->myRankItem->score), "450");
    EXPECT_FALSE(list->rankItem->GetGameObject()->ActiveSelf()) << "the row template stays hidden";

    // The first nine rows slide back to where they stand; the tenth never moves.
    const float tenth = list->_rankList[9]->Bg->RectTransform()->AnchoredPosition().y;
    StepGame(1.2f);
    EXPECT_FLOAT_EQ(list->_rankList[9]->Bg->RectTransform()->AnchoredPosition().y, tenth);
    // What is compared is the background's own position, not the row's place in the list, so nine
    // different rows can share the tenth's value.
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(list->_rankList[i]->Bg->RectTransform()->AnchoredPosition().y, tenth) << i;
}

TEST_F(SeasonRankTest, RewardButtonListsTheRankPoolsRangesInTableOrder) {
    std::vector<std::vector<RankRewardData>> shown;
    // The handler keeps the list and never calls Body, so no reward list opens. shown is declared
    // before the patch and so outlives the handler that refers to it.
    SeasonPatch rewards("UIRankRewardList.Show", [&](hp::Call& c) {
        shown.push_back(c.Arg<std::vector<RankRewardData>>(0));
        c.SetVoidResult();
    });
    OpenSeason(75100, 10);
    UiSeasonRank* page = ShowPage(75100, 0, Players(3));
    ASSERT_TRUE(page);
    Press(page->Bind()->BtnReward);
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<RankRewardData>& list = shown[0];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(std::make_pair(list[0].Start, list[0].End), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(list[1].Start, list[1].End), std::make_pair(2, 10));
    EXPECT_EQ(std::make_pair(list[2].Start, list[2].End), std::make_pair(11, 999999));
    ASSERT_EQ(list[1].RewardList.size(), 2u);
    EXPECT_EQ(list[1].RewardList[1].ItemId, 1);
    EXPECT_EQ(list[1].RewardList[1].ItemCount, 500);

    // A season whose rank pool has no table: logged, nothing opens.
    OpenSeason(75102, 10);
    // 75102 names rank pool 75199, for which the fixture has no table. The count of 1 below comes
    // from the first season's press; another call would make it 2.
    UiSeasonRank* other = ShowPage(75102, 0, Players(3));
    ASSERT_TRUE(other);
    engine::LogCapture log;
    Press(other->Bind()->BtnReward);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no rank reward table"));
}

TEST_F(SeasonRankTest, PopUpPaysTheFirstRowContainingTheRank) {
    struct Case {
        int32_t rank, pool;
        std::vector<std::pair<int32_t, int64_t>> items;
    };
    for (const Case& c : {Case{0, 75100, {{1, 100}}},                               // no rank counts as 999999
                          Case{10, 75100, {{2, 50}, {1, 500}}},                     // 2-10
                          Case{1, 75100, {{2, 100}}}, Case{4, 75101, {{2, 5}}}}) {  // 1-5 and 3-10 overlap: the first
        // Pools are below 100000, so the trace number reads as rank then pool: rank 4 in pool
        // 75101 gives 475101.
        SCOPED_TRACE(c.rank * 100000 + c.pool);
        UiSeasonRankGet* view = ShowPopUp(c.rank, 300, c.pool);
        ASSERT_TRUE(view);
        EXPECT_EQ(TextOf(view->Bind()->Title), "测试赛季");
        EXPECT_EQ(Items(view), c.items);
        // Rank 0 is paid as 999999 but not drawn as that number; the row shows a text instead.
        EXPECT_EQ(TextOf(view->Bind()->MyRank->rank), c.rank == 0 ? G::R("一") : std::to_string(c.rank));
        engine::Object::Destroy(view->GetGameObject());
        Step();
    }
}

TEST_F(SeasonRankTest, PopUpWithoutARowLogsAndShowsNoItemsAndClosingContinuesOnce) {
    engine::LogCapture log;
    int closed = 0;
    // Pool 75101 covers 1-5 and 3-10, so 20 falls in neither. The capture is set up before the
    // pop-up because the error is logged while it is being shown.
    UiSeasonRankGet* view = ShowPopUp(20, 300, 75101, [&] { ++closed; });
    ASSERT_TRUE(view);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "找不到对应排名配置的奖励：pool：75101rankId 20"));
    EXPECT_TRUE(Items(view).empty());
    EXPECT_EQ(TextOf(view->Bind()->MyRank->rank), "20");

    UiSeasonRankGet* paid = ShowPopUp(10, 300, 75100, [&] { ++closed; });
    ASSERT_TRUE(paid);
    std::vector<engine::Ref<UiItemIcon>> icons = paid->Rewards();
    ASSERT_EQ(icons.size(), 2u);
    Press(paid->Bind()->Btn);
    EXPECT_EQ(closed, 0) << "not before the close animation";
    // The reference turns false once the view is destroyed; after the wait, paid must not be used.
    engine::Ref<UiSeasonRankGet> ref(paid);
    ASSERT_TRUE(StepUntil([&] { return !ref; }));
    // Both pop-ups share the counter, but the first is never closed here, so 1 means a single call
    // from the second.
    EXPECT_EQ(closed, 1);
    for (const auto& icon : icons) {
        ASSERT_TRUE(icon) << "back in the pool, not destroyed with the pop-up";
        EXPECT_TRUE(icon->InCache);
    }
}

}  // namespace
