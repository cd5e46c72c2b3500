// The season window: its guards, the rank-list fetch, the tab row and its default, the
// pages opened per tab, the header and the reward tab's red dot.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/config/G.h"
#include "game/config/SeasonDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/modes/UiSeasonHelp.h"
#include "game/ui/modes/UiSeasonRank.h"
#include "game/ui/modes/UiSeasonReward.h"
#include "game/ui/modes/UiSeasonTask.h"
#include "game/ui/modes/UiSeasonView.h"
#include "game/ui/modes/tests/RankFixture.h"

namespace {

constexpr int32_t kDay = 86400;

class SeasonWindow : public RankTest {
protected:
    // One page asked for by the window.
    struct Page {
        std::string kind;
        int32_t seasonId = 0, arg = 0;  // the task group, or the own rank
        size_t rows = 0;                // rank pages: the list handed over
        // Lets whole lists of pages be compared in one check, which also catches a page opened too
        // often or in the wrong order.
        bool operator==(const Page&) const = default;
    };

    void SetUp() override {
        RankTest::SetUp();
        // The season data is static, so it is reset before and after each test to keep one test's
        // season out of the next.
        SeasonDataMgr::ResetForTesting();
        // Keeps the callback without calling it, so the window stays in its loading state until
        // Answer runs.
        fetch = std::make_unique<RankPatch>("SeasonDataMgr.TryGetRankList", [this](hp::Call& call) {
            ++fetches;
            pending = call.Arg<SeasonDataMgr::RankCallback>(1);
        });
        // The pages answer with a bare page of their kind, as the page views do once shown.
        task = std::make_unique<RankPatch>("UiSeasonTask.Show", [this](hp::Call& call) {
            pages.push_back({"Task", call.Arg<int32_t>(0), call.Arg<int32_t>(1), 0});
            // The callback sits at index 4 here and for the rank page, but at index 3 for the
            // reward page. The indices and types must follow the parameters of each Show.
            if (auto done = call.Arg<std::function<void(UiSeasonTask*)>>(4)) done(MakePage<UiSeasonTask>());
        });
        reward = std::make_unique<RankPatch>("UiSeasonReward.Show", [this](hp::Call& call) {
            pages.push_back({"Reward", call.Arg<int32_t>(0), call.Arg<int32_t>(1), 0});
            if (auto done = call.Arg<std::function<void(UiSeasonReward*)>>(3)) done(MakePage<UiSeasonReward>());
        });
        rank = std::make_unique<RankPatch>("UiSeasonRank.Show", [this](hp::Call& call) {
            pages.push_back({"Rank", call.Arg<int32_t>(0), call.Arg<int32_t>(1),
                             call.Arg<std::vector<RankListItemData>>(2).size()});
            if (auto done = call.Arg<std::function<void(UiSeasonRank*)>>(4)) done(MakePage<UiSeasonRank>());
        });
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are removed before the season data and the base
        // fixture are taken down.
        rank.reset();
        reward.reset();
        task.reset();
        fetch.reset();
        SeasonDataMgr::ResetForTesting();
        RankTest::TearDown();
    }
    template <class T>
    T* MakePage() {
        engine::RectTransform* rt = engine::RectTransform::Create("page", XUI_Manager::GetCanvas(XUI_Layer::ViewTop));
        T* page = rt->GetGameObject()->template AddComponent<T>();
        // Keeps the pages in the order they were made, so the last one can be compared with the
        // page the window holds as open.
        madePages.emplace_back(page);
        return page;
    }
    // Season 1 of the bundled rows, started today (kNow's day) with groups of the given
    // first and last days; the server time is then moved by the test.
    SeasonInfo* OpenSeason(const std::vector<std::pair<int32_t, int32_t>>& days) {
        auto info = std::make_shared<SeasonInfo>();
        info->Id = 1;
        info->Start = kNow;
        info->Unique = std::to_string(kNow) + "_1";
        int32_t last = 0;
        for (auto [s, e] : days) {
            SeasonTaskData g;
            g.SDay = s;
            g.EDay = e;
            // A group starts at the beginning of its first day and ends at the close of its last.
            // For {2, 3} that is kNow + 86400 to kNow + 259200, so it begins exactly where {1, 1}
            // ends.
            g.STime = kNow + (s - 1) * kDay;
            g.ETime = kNow + e * kDay;
            info->TaskGroup.push_back(g);
            last = std::max(last, e);
        }
        // The season ends with its latest group, whatever order the groups are given in: with a
        // last day of 7 that is kNow + 604800.
        info->End = kNow + last * kDay;
        info->Reward.PoolId = 1;
        SeasonDataMgr::SeasonList().push_back(info);
        // Without this flag the window refuses to open and shows a tip instead, as the first test
        // relies on.
        SeasonDataMgr::SeasonInited = true;
        // The season list owns the object. Tests change it through this pointer, and the window
        // sees the change because it is the same entry.
        return info.get();
    }
    // Opens the window and answers its rank fetch (none: left waiting).
    UiSeasonView* Open(int32_t seasonId, std::optional<bool> answer = true) {
        // Views from earlier calls may still be there, so they are noted first and the new one is
        // told apart from them.
        const std::vector<UiSeasonView*> before = Views<UiSeasonView>();
        UiSeasonView::Show(seasonId);
        UiSeasonView* view = NewView<UiSeasonView>(before);
        if (view && answer) Answer(*answer);
        return view;
    }
    void Answer(bool ok) {
        // A failed assertion leaves only this helper, not the calling test. It guards against
        // calling an empty callback when no fetch is waiting.
        ASSERT_TRUE(pending);
        std::vector<RankListItemData> list;
        // Twenty entries with scores falling from 100 to 81 and ranks rising from 1 to 20.
        for (int i = 0; i < 20; ++i) list.push_back({"p" + std::to_string(i), 1, 100 - i, i + 1, 0});
        // Moved out and cleared before the call, so a new fetch started from inside the callback
        // would be kept and not wiped afterwards.
        auto callback = std::move(pending);
        pending = nullptr;
        // The list is local to this helper, so the window has to copy what it wants to keep during
        // the call. The 7 is the player's own rank, which the page checks look for.
        if (ok) callback(true, &list, 7);
        else callback(false, nullptr, 0);
    }
    static std::vector<std::string> TabNames(UiSeasonView* view) {
        std::vector<std::string> out;
        for (const engine::Ref<UiSeasonTabBind>& t : view->tabList) out.push_back(TextOf(t->Name));
        return out;
    }
    static std::vector<bool> Selected(UiSeasonView* view) {
        std::vector<bool> out;
        for (const engine::Ref<UiSeasonTabBind>& t : view->tabList) {
            // Exactly one of the two pictures may show, so a tab that is half switched fails here
            // in every test that reads the selection.
            EXPECT_NE(Shown(t->ImgSelect), Shown(t->ImgNotSelect));
            out.push_back(Shown(t->ImgSelect));
        }
        return out;
    }
    // Hands the click straight to the button, so a greyed tab receives it as well and has to turn
    // it down itself.
    static void Tap(const engine::Ref<XUI_Button>& b) {
        engine::PointerEventData e;
        b->OnPointerClick(e);
    }

    int fetches = 0;
    SeasonDataMgr::RankCallback pending;
    std::vector<Page> pages;
    std::vector<engine::Ref<XUI_Instance>> madePages;
    std::unique_ptr<RankPatch> fetch, task, reward, rank;
};

TEST_F(SeasonWindow, NoWindowForABadIdOrBeforeTheSeasonsAreKnown) {
    engine::LogCapture log(true);
    UiSeasonView::Show(0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UiSeasonView Error, seasonId:0"));
    // The id is fine this time, but no season has been opened and the data doesn't count as
    // initialised, so the player gets a tip and no error is expected.
    UiSeasonView::Show(1);
    EXPECT_EQ(tips, std::vector<std::string>{G::R("赛季尚未初始化")});
    // Gives a window that opens late a few frames to appear before its absence is checked.
    Step(5);
    EXPECT_TRUE(Views<UiSeasonView>().empty());
    EXPECT_EQ(fetches, 0);
}

TEST_F(SeasonWindow, ThreeGroupsGiveFiveTabsAndTheCurrentGroupOpens) {
    OpenSeason({{1, 1}, {2, 3}, {4, 7}});
    TimeUtility::SetServerTimeStamp(kNow + kDay + 3600);  // day 2: the second group
    // Leaves the fetch unanswered so that the loading sign and the empty tab row can be seen
    // first.
    UiSeasonView* view = Open(1, std::nullopt);
    ASSERT_TRUE(view);
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(view->uiBind->Loading->ActiveSelf()) << "while the list is fetched";
    EXPECT_TRUE(view->tabList.empty());
    Answer(true);
    EXPECT_FALSE(view->uiBind->Loading->ActiveSelf());
    EXPECT_EQ(view->MyRank, 7);
    EXPECT_EQ(view->RankList.size(), 20u);

    // The groups stand between "Main" and "Rank", so three groups make five tabs. A group of one
    // day shows a single number, a longer one its first and last day.
    EXPECT_EQ(TabNames(view), (std::vector<std::string>{"Main", "Day 1", "Day 2-3", "Day 4-7", "Rank"}));
    EXPECT_EQ(Selected(view), (std::vector<bool>{false, false, true, false, false}));
    // "Main" takes index 0, so tab 2 is group 1, and 1 is the group number the task page is asked
    // for below.
    EXPECT_EQ(view->curTabIndex, 2);
    EXPECT_EQ(pages, (std::vector<Page>{{"Task", 1, 1, 0}})) << "the second group's tasks";
    EXPECT_EQ(view->curOpenTab.Get(), madePages.back().Get());
    std::vector<bool> disabled;
    for (size_t i = 0; i < view->tabList.size(); ++i) {
        UiSeasonTabBind* tab = view->tabList[i].Get();
        disabled.push_back(Shown(tab->ImgDisable));
        EXPECT_EQ(tab->Btn->isEnable(), !Shown(tab->ImgDisable));
        EXPECT_EQ(tab->GetTransform()->Parent(), view->uiBind->TabGrid.Get());
        ASSERT_TRUE(GuideMgr::GuideButtons.count("SEASON_TAB_" + std::to_string(i)));
        EXPECT_EQ(GuideMgr::GuideButtons["SEASON_TAB_" + std::to_string(i)].Get(), tab->Btn.Get());
    }
    // On day 2 the group of day 1 is over and that of days 4 to 7 hasn't begun, so both are
    // greyed. "Main" and "Rank" don't depend on the day.
    EXPECT_EQ(disabled, (std::vector<bool>{false, true, false, true, false}));

    // A greyed tab and the selected one change nothing.
    Tap(view->tabList[1]->Btn);
    Tap(view->tabList[2]->Btn);
    EXPECT_EQ(pages.size(), 1u);

    // "Rank": the task page closes, the rank page gets the fetched list and rank.
    engine::Ref<XUI_Instance> taskPage = view->curOpenTab;
    Tap(view->tabList[4]->Btn);
    EXPECT_EQ(pages.back(), (Page{"Rank", 1, 7, 20}));
    EXPECT_FALSE(taskPage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Selected(view), (std::vector<bool>{false, false, false, false, true}));
    Tap(view->tabList[0]->Btn);
    EXPECT_EQ(pages.back(), (Page{"Reward", 1, 7, 0}));

    // Closing takes the tabs and the page with it.
    engine::Ref<XUI_Instance> open = view->curOpenTab;
    // Copied because the view's own list can't be read once the view is gone. The references then
    // show whether the tabs were destroyed with it.
    std::vector<engine::Ref<UiSeasonTabBind>> tabs = view->tabList;
    StepReal(0.3f);
    Press(view->uiBind->BtnClose);
    EXPECT_FALSE(open->GetGameObject()->ActiveSelf());
    engine::Ref<UiSeasonView> gone(view);
    ASSERT_TRUE(StepUntil([&] { return !gone; }));
    for (const auto& t : tabs) EXPECT_FALSE(t);
}

TEST_F(SeasonWindow, WithoutACurrentGroupTheRewardPageOpens) {
    OpenSeason({{4, 4}, {5, 7}});
    // The clock still stands at the season's start, day 1, and the first group begins on day 4.
    // With no group running the window falls back to tab 0.
    UiSeasonView* view = Open(1);
    ASSERT_TRUE(view);
    EXPECT_EQ(TabNames(view), (std::vector<std::string>{"Main", "Day 4", "Day 5-7", "Rank"}));
    EXPECT_EQ(pages, (std::vector<Page>{{"Reward", 1, 7, 0}}));
    EXPECT_EQ(Selected(view), (std::vector<bool>{true, false, false, false}));

    // Every show fetches again and rebuilds.
    UiSeasonView::Show(1);
    ASSERT_TRUE(StepUntil([] { return Views<UiSeasonView>().size() == 2; }));
    // The second window asks for the list itself and doesn't take over the first answer, which
    // stays unused for it.
    EXPECT_EQ(fetches, 2);
}

TEST_F(SeasonWindow, AFailedFetchLeavesTheWindowWithoutTabs) {
    OpenSeason({{1, 7}});
    UiSeasonView* view = Open(1, false);
    ASSERT_TRUE(view);
    EXPECT_EQ(tips, std::vector<std::string>{G::R("获取赛季排名失败！")});
    EXPECT_TRUE(view->tabList.empty());
    EXPECT_TRUE(pages.empty());
    // The loading sign must go on a failure too, or the window would seem to wait forever.
    EXPECT_FALSE(view->uiBind->Loading->ActiveSelf());
    EXPECT_EQ(view->uiBind->TabGrid->ChildCount(), 0);
}

TEST_F(SeasonWindow, TheHeaderShowsTheSeasonAndItsTimeLeft) {
    SeasonInfo* info = OpenSeason({{1, 7}});
    const SeasonDeploy* row = TableMgr::GetDeploy<SeasonDeploy>(1);
    ASSERT_TRUE(row);
    struct Case {
        int32_t end;
        std::string left;
    };
    // The first case has 7500 seconds left, the second ended 50 seconds ago and must read as zero,
    // and an end of 0 stands for a time not known yet, which shows the connecting text instead of
    // a count-down.
    const std::vector<Case> cases = {{kNow + 2 * 3600 + 5 * 60, TimeUtility::GetStr_HourMinute(2 * 3600 + 5 * 60)},
                                     {kNow - 50, TimeUtility::GetStr_HourMinute(0)},
                                     {0, G::R("网络连接中...")}};
    EXPECT_EQ(TimeUtility::GetStr_HourMinute(0), "0M 00S") << "an ended season reads zero";
    for (const Case& c : cases) {
        info->End = c.end;
        UiSeasonView* view = Open(1);
        ASSERT_TRUE(view);
        EXPECT_EQ(TextOf(view->uiBind->SeasonName), row->name);
        EXPECT_EQ(TextOf(view->uiBind->Desc), row->desc);
        EXPECT_EQ(TextOf(view->uiBind->LeftTime), c.left);
        XUI_Manager::Close(view, nullptr);
    }
    UiSeasonView* view = Views<UiSeasonView>().back();
    ASSERT_TRUE(view->uiBind->TitleBg->Sprite());
    EXPECT_EQ(view->uiBind->TitleBg->SpriteName(), row->imageBg);
}

TEST_F(SeasonWindow, TheRewardTabsDotFollowsTheSeasonEventsWhileOpen) {
    SeasonInfo* info = OpenSeason({{1, 7}});
    UiSeasonView* view = Open(1);
    ASSERT_TRUE(view);
    UiSeasonTabBind* main = view->tabList[0].Get();
    EXPECT_FALSE(Shown(main->RedDot));
    // The data changes first and the event follows, because the dot is worked out from the season
    // when the event arrives. With 40 points the box at 30 is reached and not yet taken.
    info->Score = 40;  // past the first box (30)
    GameEventCenter::Send("Season_ScoreChanged", int32_t{40});
    EXPECT_TRUE(Shown(main->RedDot));
    for (size_t i = 1; i < view->tabList.size(); ++i) EXPECT_FALSE(Shown(view->tabList[i]->RedDot)) << i;
    // Marks the reached box as taken. At 40 points nothing else is waiting, so the dot has to go
    // out with the next event.
    info->Reward.GotFlag.Set(1, 1);
    GameEventCenter::Send("Season_GetReward", std::vector<int32_t>{1, 1, 1});
    EXPECT_FALSE(Shown(main->RedDot));
}

TEST_F(SeasonWindow, TheHelpButtonOpensTheHelpPage) {
    OpenSeason({{1, 7}});
    UiSeasonView* view = Open(1);
    ASSERT_TRUE(view);
    Press(view->uiBind->BtnHelp);
    ASSERT_TRUE(NewView<UiSeasonHelp>());
    EXPECT_EQ(Views<UiSeasonHelp>().back()->GetButtonType(), EButtonType::SeasonHelp);
}

}  // namespace
