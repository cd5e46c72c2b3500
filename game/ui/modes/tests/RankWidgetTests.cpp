// The rank widgets: the row fill, the list with its entry animation, the reward rows and
// their pop-up, and the rank-changed pop-up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/boot/UiLoadingView.h"
#include "game/ui/modes/UIRankChangedView.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UIRankRewardItem.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/modes/testing/RankChangedCalls.h"
#include "game/ui/modes/tests/RankFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Checks the rank rows, the rank list, the reward rows and the two pop-ups for their texts,
// sprites, positions and lifetimes. Rows and lists are wired by hand from plain UI objects, while
// the reward rows and pop-ups are made through their own Show calls. Timing is read frame by frame
// on the fixture's 0.05 s clock, and destruction is seen through engine::Ref handles, which turn
// false when their object goes.
class RankWidgets : public RankTest {
protected:
    void SetUp() override { RankTest::SetUp(); }
    // Records each rank-changed pop-up with its onClose, so a test can count them and call a
    // continuation a second time.
    RankChangedCalls rankUps;
    // A row as the templates build it: background, avatar, texts and the medal with its
    // three sprites.
    UIRankItemBind* MakeRow(engine::Transform* parent, const std::string& name) {
        engine::RectTransform* root = engine::RectTransform::Create(name, parent);
        // Inactive until all the parts are wired, so the row goes live complete and not with empty
        // references.
        root->GetGameObject()->SetActive(false);
        auto* row = root->GetGameObject()->AddComponent<UIRankItemBind>();
        auto image = [&](const char* n) {
            return engine::RectTransform::Create(n, root)->GetGameObject()->AddComponent<XUI_Image>();
        };
        auto text = [&](const char* n) {
            return engine::RectTransform::Create(n, root)->GetGameObject()->AddComponent<XUI_Text>();
        };
        row->Bg = image("Bg");
        row->face = image("face");
        row->medal = image("medal");
        row->nick = text("nick");
        row->score = text("score");
        row->rank = text("rank");
        // Index 0 holds medal_1, so a rank from 1 to 3 finds its sprite at rank - 1.
        for (int i = 1; i <= 3; ++i) row->medalSprites.emplace_back(IconSprite("Icon", "medal_" + std::to_string(i)));
        root->GetGameObject()->SetActive(true);
        return row;
    }
    // A rank list as a screen's template holds it: a scroll view whose content is the grid,
    // the hidden row template and the own row below.
    UIRankListBind* MakeList() {
        engine::RectTransform* root = engine::RectTransform::Create("RankList",
                                                                    XUI_Manager::GetCanvas(XUI_Layer::Main));
        root->SetSizeDelta({800, 1200});
        auto* list = root->GetGameObject()->AddComponent<UIRankListBind>();
        engine::RectTransform* view = engine::RectTransform::Create("Scroll", root);
        view->SetSizeDelta({800, 1000});
        auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        // Taller than the view, as the rows make it.
        engine::RectTransform* grid = engine::RectTransform::Create("Grid", view);
        // Anchored and pivoted at the top edge: the width follows the view and the height grows
        // downwards. With 3000 of content in a view of 1000 there are 2000 to scroll, which gives
        // the normalized position a meaning.
        grid->SetAnchorMin({0, 1});
        grid->SetAnchorMax({1, 1});
        grid->SetPivot({0.5f, 1});
        grid->SetSizeDelta({0, 3000});
        grid->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
        scroll->content = grid;
        scroll->horizontal = false;
        list->Scroll = scroll;
        list->Grid = grid;
        UIRankItemBind* item = MakeRow(root, "rankItem");
        // MakeRow leaves its row active, so the template has to be hidden again.
        item->GetGameObject()->SetActive(false);
        list->rankItem = item;
        list->myRankItem = MakeRow(root, "myRankItem");
        return list;
    }
    // Makes n records in rank order with falling scores: Entries(3) gives p1 with 1000, p2 with
    // 999 and p3 with 998, ranked 1 to 3. The scores have to stay above zero, since a row without
    // a score loses its rank.
    static std::vector<RankListItemData> Entries(int n) {
        std::vector<RankListItemData> out;
        for (int i = 0; i < n; ++i) out.push_back({"p" + std::to_string(i + 1), 1, 1000 - i, i + 1, 0});
        return out;
    }
    // The entry slide is measured on the background inside the row, because the row itself is
    // placed by the grid's layout group.
    static float BgY(const UIRankItemBind* row) { return row->Bg->GetTransform()->LocalPosition().y; }
    // Reads the grid itself and not _rankList, so rows the list has let go of but left in the grid
    // are counted too.
    static std::vector<engine::GameObject*> GridChildren(UIRankListBind* list) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : list->Grid->Children()) out.push_back(c->GetGameObject());
        return out;
    }
};

TEST_F(RankWidgets, TheRowFillWritesRankScoreAndMedal) {
    struct Case {
        const char* what;
        RankListItemData data;
        std::string rank, score;
        int medal;  // 0: hidden
        // The rank left in the caller's record after the fill; 0 means unranked.
        int recordRank;
        bool face;
    };
    const std::vector<Case> cases = {
        {"no score: dash, no medal, unranked", {"a", 1, 0, 5, 0}, "一", "0", 0, 0, true},
        {"a score without a rank", {"b", 2, 120, 0, 0}, "一", "120", 0, 0, true},
        {"second place", {"c", 1, 1500, 2, 0}, "2", "1.50K", 2, 2, true},
        {"fourth place", {"d", 1, 2000000, 4, 0}, "4", "2.00M", 0, 4, true},
        {"an unknown avatar", {"e", 999, 50, 1, 0}, "1", "50", 1, 1, false},
    };
    // One row takes all the cases in turn, so each fill also has to undo the one before: fourth
    // place must hide the medal that second place showed.
    UIRankItemBind* row = MakeRow(XUI_Manager::GetCanvas(XUI_Layer::Main), "row");
    for (const Case& c : cases) {
        // SetData writes the rank back into the record it is given, so it gets a copy and the case
        // stays as written. In the first case rank 5 with score 0 comes back as 0.
        RankListItemData data = c.data;
        row->SetData(data);
        EXPECT_EQ(TextOf(row->nick), c.data.nick) << c.what;
        EXPECT_EQ(TextOf(row->rank), c.rank) << c.what;
        EXPECT_EQ(TextOf(row->score), c.score) << c.what;
        EXPECT_EQ(data.rank, c.recordRank) << c.what;
        EXPECT_EQ(Shown(row->medal), c.medal != 0) << c.what;
        if (c.medal) EXPECT_EQ(row->medal->Sprite(), IconSprite("Icon", "medal_" + std::to_string(c.medal))) << c.what;
        EXPECT_EQ(Shown(row->face), c.face) << c.what;
        // The unknown avatar comes last, after fills that set a face, so this also shows that the
        // old sprite is dropped and not merely hidden.
        EXPECT_EQ(row->face->Sprite() != nullptr, c.face) << c.what;
    }
}

TEST_F(RankWidgets, AListOfTwentySlidesItsFirstNineRowsInOneAfterAnother) {
    UIRankListBind* list = MakeList();
    Step();
    std::vector<RankListItemData> rows = Entries(20);
    RankListItemData mine{"me", 1, 300, 25, 0};
    // Starts from the bottom, so that the 1.0 checked below can only come from the refresh.
    list->Scroll->SetVerticalNormalizedPosition(0);
    ASSERT_FLOAT_EQ(list->Scroll->VerticalNormalizedPosition(), 0.0f);
    list->RefreshItems(rows, mine);
    ASSERT_EQ(list->_rankList.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(TextOf(list->_rankList[i]->nick), "p" + std::to_string(i + 1));
        EXPECT_EQ(list->_rankList[i]->GetTransform()->Parent(), list->Grid.Get());
    }
    EXPECT_TRUE(list->myRankItem->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(list->myRankItem->rank), "25");
    EXPECT_FLOAT_EQ(list->Scroll->VerticalNormalizedPosition(), 1.0f) << "scrolled to the top";

    const float rest = list->_rankList[0]->_initPos.y;
    const float mineY = BgY(list->myRankItem.Get());
    for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(list->_rankList[i]->_initPos.y, rest);
    // Begins at row 1; nothing is claimed about where the first row stands right after the
    // refresh. The others wait 1500 below their resting place.
    for (size_t i = 1; i < 9; ++i) EXPECT_FLOAT_EQ(BgY(list->_rankList[i].Get()), rest - 1500) << i;
    for (size_t i = 9; i < 20; ++i) EXPECT_FLOAT_EQ(BgY(list->_rankList[i].Get()), rest) << "row " << i << " still";

    // Each frame: when a row was first seen rising and when it was back; the 0.15 s move is
    // seen from its first frame (a third of the way) to its third.
    std::vector<float> started(20, -1), back(20, -1);
    bool stillMoved = false;
    const float t0 = engine::Time::GameTime();
    // Forty frames are 2 s. The ninth row starts about 0.8 s after the first and moves for 0.15 s,
    // so the whole entry fits with room to spare.
    for (int f = 0; f < 40; ++f) {
        Step();
        const float t = engine::Time::GameTime() - t0;
        // Collected over all the frames, so a row that moved and came back would still be caught.
        for (size_t i = 9; i < 20; ++i) stillMoved |= std::fabs(BgY(list->_rankList[i].Get()) - rest) > 0.01f;
        for (size_t i = 0; i < 9; ++i) {
            const float y = BgY(list->_rankList[i].Get());
            // The -1 marks a moment not seen yet, so only the first frame that qualifies is kept.
            if (started[i] < 0 && y > rest - 1500 + 0.01f) started[i] = t;
            if (back[i] < 0 && std::fabs(y - rest) < 0.01f) back[i] = t;
        }
    }
    EXPECT_GT(started[1], started[0]);
    // Only an upper limit for the first gap, which may be shorter than the regular 0.1 s between
    // the later rows.
    EXPECT_LE(started[1] - started[0], 0.1f + 1e-3f);
    for (size_t i = 2; i < 9; ++i) EXPECT_NEAR(started[i] - started[i - 1], 0.1f, 1e-3f) << "row " << i;
    // The move takes three frames of 0.05 s: it is first seen after one and complete after three,
    // so the two times lie 0.1 s apart. A row that never came back keeps -1 and fails here.
    for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(back[i] - started[i], 0.1f, 1e-3f) << "row " << i;
    EXPECT_FALSE(stillMoved) << "rows from the tenth on stand still";
    EXPECT_FLOAT_EQ(BgY(list->myRankItem.Get()), mineY) << "the own row never moves";
}

TEST_F(RankWidgets, ARebuildDuringTheAnimationLeavesOnlyItsOwnRows) {
    UIRankListBind* list = MakeList();
    Step();
    std::vector<RankListItemData> first = Entries(12);
    RankListItemData mine{"me", 1, 0, 3, 0};
    list->RefreshItems(first, mine);
    EXPECT_EQ(mine.rank, 0) << "no score: unranked in the caller's record";
    // At 0.1 s a row only the first few of the twelve have started by now, so the rebuild meets
    // rows in motion and rows still waiting.
    StepGame(0.25f);
    // Copied before the rebuild replaces _rankList, so the old rows can still be asked whether
    // they exist.
    std::vector<engine::Ref<UIRankItemBind>> old(list->_rankList.begin(), list->_rankList.end());
    std::vector<RankListItemData> second = Entries(3);
    list->RefreshItems(second, mine);
    EXPECT_EQ(GridChildren(list).size(), 3u) << "the first build's rows left the grid at once";
    // Enough for three rows: the last starts about 0.2 s in and needs 0.15 s.
    StepGame(0.5f);
    for (const engine::Ref<UIRankItemBind>& r : old) EXPECT_FALSE(r) << "destroyed";
    ASSERT_EQ(list->_rankList.size(), 3u);
    for (const engine::Ref<UIRankItemBind>& r : list->_rankList)
        EXPECT_NEAR(BgY(r.Get()), r->_initPos.y, 0.01f) << "the new rows are all back in place";

    list->Clear();
    EXPECT_TRUE(list->_rankList.empty());
    EXPECT_FALSE(list->myRankItem->GetGameObject()->ActiveSelf());
    // After Clear the grid is looked at one frame later; only the refresh above is held to
    // emptying it at once.
    Step();
    EXPECT_TRUE(GridChildren(list).empty());
}

TEST_F(RankWidgets, RewardRowsNameTheirRangeAndMedal) {
    struct Case {
        int32_t start, end;
        std::string text, medal;  // "" hidden
    };
    // The start of the range picks the medal: 1-3 shows medal_1 and 3-5 shows medal_3, while 4-10
    // has none. A range of a single rank is written as one number.
    const std::vector<Case> cases = {
        {1, 1, "1", "medal_1"}, {1, 3, "1-3", "medal_1"}, {3, 5, "3-5", "medal_3"}, {4, 10, "4-10", ""}};
    engine::Transform* parent = XUI_Manager::GetCanvas(XUI_Layer::Main);
    for (const Case& c : cases) {
        UIRankRewardItem* row = UIRankRewardItem::Show({c.start, c.end, {{1, 300}, {2, 10}}}, parent);
        ASSERT_TRUE(row);
        Step();
        EXPECT_EQ(row->GetTransform()->Parent(), parent);
        UIRankRewardItemBind* bind = row->Bind();
        ASSERT_TRUE(bind);
        EXPECT_EQ(TextOf(bind->RankNum), c.text);
        EXPECT_EQ(Shown(bind->RankNumIcon), !c.medal.empty()) << c.text;
        if (!c.medal.empty()) EXPECT_EQ(bind->RankNumIcon->Sprite(), IconSprite("Icon", c.medal)) << c.text;
        ASSERT_EQ(bind->_items.size(), 2u);
        EXPECT_EQ(bind->_items[0]->ItemData().ItemId, 1);
        EXPECT_EQ(bind->_items[1]->ItemData().ItemCount, 10);
        EXPECT_EQ(bind->_items[0]->GetTransform()->Parent(), bind->Grid.Get());
    }
    // A refill hands the old icons back to the pool first.
    UIRankRewardItem* row = UIRankRewardItem::Show({2, 2, {{1, 1}, {2, 2}, {1, 3}}}, parent);
    // Taken while the row holds three icons. The refill gives back three and takes one, so the
    // pool ends up two larger.
    const size_t idle = UiItemIcon::PoolCount();
    row->Refresh({2, 2, {{2, 5}}});
    EXPECT_EQ(row->Bind()->_items.size(), 1u);
    EXPECT_EQ(UiItemIcon::PoolCount(), idle + 2);
}

TEST_F(RankWidgets, TheRewardListPopUpBuildsItsRowsAndClosesThemWithIt) {
    // The last row has no rewards and a very high end: it must still be built, with its range
    // written out in full.
    UIRankRewardList::Show({{1, 1, {{2, 200}}}, {2, 10, {{2, 50}}}, {11, 999999, {}}});
    UIRankRewardList* view = NewView<UIRankRewardList>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Items().size(), 3u);
    EXPECT_EQ(TextOf(view->Items()[2]->Bind()->RankNum), "11-999999");
    for (const engine::Ref<UIRankRewardItem>& row : view->Items())
        EXPECT_EQ(row->GetTransform()->Parent(), view->Bind()->Grid.Get());
    // Checked before the lookup below, because operator[] would add an empty entry for a missing
    // key. The key has to match letter for letter, odd capitals included.
    ASSERT_TRUE(GuideMgr::GuideButtons.count("REWARDlIST_CLOSE"));
    EXPECT_EQ(GuideMgr::GuideButtons["REWARDlIST_CLOSE"].Get(), view->Bind()->BtnClose.Get());

    // A second show is another pop-up.
    UIRankRewardList::Show({{1, 1, {}}});
    StepUntil([] { return Views<UIRankRewardList>().size() == 2; });
    EXPECT_EQ(Views<UIRankRewardList>().size(), 2u);

    // Handles taken before the close, as the view's own list cannot be read once the view is
    // destroyed.
    std::vector<engine::Ref<UIRankRewardItem>> rows(view->Items().begin(), view->Items().end());
    StepReal(0.3f);
    Press(view->Bind()->BtnClose);
    engine::Ref<UIRankRewardList> gone(view);
    ASSERT_TRUE(StepUntil([&] { return !gone; }));
    for (const engine::Ref<UIRankRewardItem>& r : rows) EXPECT_FALSE(r);
}

TEST_F(RankWidgets, TheRankChangedPopUpLightsOneCupAndClosesIntoItsContinuation) {
    struct Case {
        int32_t rank;
        int cup;  // -1: none
    };
    // The cup index is rank - 1 up to the last cup, which also serves lower places: rank 7 lights
    // cup 2.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{7, 2}}) {
        int closed = 0;
        // The continuation refers to a local of this pass, so a recorded one must not be called
        // after the pass ends.
        UIRankChangedView::Show("锦标赛", c.rank, [&] { ++closed; });
        UIRankChangedView* view = NewView<UIRankChangedView>();
        ASSERT_TRUE(view);
        UIRankChangedViewBind* bind = view->Bind();
        EXPECT_EQ(TextOf(bind->Title), "锦标赛");
        EXPECT_EQ(TextOf(bind->Rank), std::to_string(c.rank));
        ASSERT_EQ(bind->CupBg.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bind->CupBg[i]->ActiveSelf(), i == c.cup) << c.rank << " cup " << i;
        Press(bind->Button);
        // Checked without stepping a frame: the press itself runs the continuation, before the
        // view is gone.
        EXPECT_EQ(closed, 1);
        engine::Ref<UIRankChangedView> gone(view);
        // The next pass calls NewView without a list of earlier views, so a pop-up still standing
        // would be mistaken for the new one.
        ASSERT_TRUE(StepUntil([&] { return !gone; }));
        // Calls the recorded continuation again after the close; the count must stay at 1.
        rankUps.shown.back().onClose();
        EXPECT_EQ(closed, 1) << "the continuation runs once";
    }
    EXPECT_EQ(rankUps.shown.size(), 3u);
}

TEST_F(RankWidgets, TheRankChangedPopUpWaitsForTheLoadingViewToClose) {
    UiMissionLoadingView* loading = nullptr;
    XUI_Manager::Show<UiMissionLoadingView>([&](UiMissionLoadingView* v) { loading = v; });
    ASSERT_TRUE(StepUntil([&] { return loading != nullptr; }));
    ASSERT_TRUE(UiLoadingView::IsShowing());
    int closed = 0;
    UIRankChangedView::Show("锦标赛", 4, [&] { ++closed; });
    // A full second with the loading view still open: the pop-up must be neither built nor
    // recorded as shown.
    StepReal(1.0f);
    EXPECT_TRUE(Views<UIRankChangedView>().empty());
    EXPECT_TRUE(rankUps.shown.empty());
    engine::Ref<UiMissionLoadingView> load(loading);
    // Full progress is what lets the loading view close; the wait below allows it up to 200
    // frames, which is 10 s.
    load->Process(1.0f);
    ASSERT_TRUE(StepUntil([&] { return !UiLoadingView::IsShowing(); }, 200));
    StepReal(0.5f);
    EXPECT_EQ(Views<UIRankChangedView>().size(), 1u) << "shown once, after the loading view";
    EXPECT_EQ(rankUps.shown.size(), 1u);
    // Showing the pop-up does not run the continuation; nobody has pressed its button here.
    EXPECT_EQ(closed, 0);
}

}  // namespace
