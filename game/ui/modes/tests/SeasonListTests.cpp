// The Fight tab's season list: its rebuilds, the time label, the red count with its
// finish animation, the guide finger and the button's click.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/config/G.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/ui/modes/UiSeasonList.h"
#include "game/ui/modes/UiSeasonListItem.h"
#include "game/ui/modes/tests/RankFixture.h"

namespace {

// Each test puts seasons straight into SeasonDataMgr, raises SeasonInited itself, shows the panel
// under its own anchor and then drives the items by events, presses and clock changes. The season
// manager and the finger's last click are shared by the tests, so SetUp resets both.
class SeasonList : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        SeasonDataMgr::ResetForTesting();
        // One whole pause before time zero, so the finger counts as never dismissed even when the
        // game clock has only just started.
        UiSeasonListItem::lastClickSeason = -UiSeasonListItem::FingerPause;
        windows.clear();
        window = std::make_unique<RankPatch>("UiSeasonView.Show",
                                             [this](hp::Call& call) { windows.push_back(call.Arg<int32_t>(0)); });
        anchor = engine::RectTransform::Create("SeasonAnchor", XUI_Manager::GetCanvas(XUI_Layer::Main));
    }
    void TearDown() override {
        window.reset();
        SeasonDataMgr::ResetForTesting();
        RankTest::TearDown();
    }
    // The list owns the season; the raw pointer returned lasts only while the list keeps its
    // entry. The end is a time stamp, not a duration.
    static SeasonInfo* AddSeason(int32_t id, int32_t end, int32_t finished = 0) {
        auto info = std::make_shared<SeasonInfo>();
        info->Id = id;
        info->Start = kNow;
        info->End = end;
        info->FinTaskCT = finished;
        SeasonDataMgr::SeasonList().push_back(info);
        return info.get();
    }
    UiSeasonList* ShowPanel() {
        UiSeasonList::Show(anchor);
        StepUntil([] {
            UiSeasonList* p = XUI_Manager::GetInstance<UiSeasonList>();
            return p && p->GetGameObject()->ActiveSelf();
        });
        return XUI_Manager::GetInstance<UiSeasonList>();
    }
    // The panel's items once n have arrived (and a few frames more for strays).
    std::vector<UiSeasonListItem*> Items(UiSeasonList* panel, size_t n) {
        // Waiting for at least n, then five frames more, lets a surplus item turn up, so the
        // callers' check for exactly n can fail on a duplicate.
        StepUntil([&] { return panel->Buttons().size() >= n; });
        Step(5);
        std::vector<UiSeasonListItem*> out;
        for (const auto& b : panel->Buttons())
            if (b) out.push_back(b.Get());
        return out;
    }

    std::vector<int32_t> windows;  // season windows asked for
    std::unique_ptr<RankPatch> window;
    engine::RectTransform* anchor = nullptr;
};

TEST_F(SeasonList, ItIsRebuiltOnEachRefreshAndNeverDuplicated) {
    UiSeasonList* panel = ShowPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetTransform()->Parent(), anchor);
    Step(5);
    EXPECT_TRUE(Views<UiSeasonListItem>().empty()) << "seasons not known yet";

    AddSeason(1, kNow + 3600);
    AddSeason(66001, kNow + 7200);
    SeasonDataMgr::SeasonInited = true;
    // Two refreshes with no frame stepped between them, so the second starts before the first has
    // had a frame to bring its items in.
    GameEventCenter::Send("SeasonRefreshed");
    GameEventCenter::Send("SeasonRefreshed");
    std::vector<UiSeasonListItem*> items = Items(panel, 2);
    ASSERT_EQ(items.size(), 2u);
    // The items may arrive in either order, so the ids are summed: 66002 means one of each, where
    // a repeated season would give 2 or 132002.
    EXPECT_EQ(items[0]->CurSeasonId + items[1]->CurSeasonId, 1 + 66001);
    StepUntil([] { return Views<UiSeasonListItem>().size() == 2; });
    EXPECT_EQ(Views<UiSeasonListItem>().size(), 2u) << "one item per season, twice refreshed";
    for (UiSeasonListItem* item : items) EXPECT_EQ(item->GetTransform()->Parent(), panel->GetTransform()->Find("Grid"));
    ASSERT_TRUE(GuideMgr::GuideButtons.count("SEASON_ICON_1"));

    // A refresh once the items are there replaces them.
    SeasonDataMgr::SeasonList().pop_back();
    GameEventCenter::Send("SeasonRefreshed");
    items = Items(panel, 1);
    StepUntil([] { return Views<UiSeasonListItem>().size() == 1; });
    ASSERT_EQ(Views<UiSeasonListItem>().size(), 1u);
    EXPECT_EQ(Views<UiSeasonListItem>()[0]->CurSeasonId, 1);

    // An item refreshed while the seasons are unknown reads offline.
    SeasonDataMgr::SeasonInited = false;
    // Season 1 is still in the list; only the flag is down, so the flag alone must bring the
    // offline text.
    items[0]->Refresh(1);
    EXPECT_EQ(TextOf(items[0]->Bind()->LeftTime), G::R("未联网..."));
}

TEST_F(SeasonList, TheTimeLabelIsRedrawnOnceAMinute) {
    AddSeason(1, kNow + 59 * 60);
    AddSeason(66001, kNow + 2 * 3600);
    SeasonDataMgr::SeasonInited = true;
    UiSeasonList* panel = ShowPanel();
    std::vector<UiSeasonListItem*> items = Items(panel, 2);
    ASSERT_EQ(items.size(), 2u);
    UiSeasonListItem* soon = items[0]->CurSeasonId == 1 ? items[0] : items[1];
    UiSeasonListItem* later = soon == items[0] ? items[1] : items[0];
    EXPECT_EQ(TextOf(soon->Bind()->LeftTime), "59M 00S");
    EXPECT_EQ(TextOf(later->Bind()->LeftTime), "2H 00M");
    EXPECT_EQ(soon->Bind()->Icon->SpriteName(), "icon_season_1");

    // The first redraw comes a minute after the item started counting.
    StepGame(61);
    const std::string first = TextOf(soon->Bind()->LeftTime);
    TimeUtility::SetServerTimeStamp(kNow + 30 * 60);
    // The first redraw fell at about 60 s and the next is due at about 120: 61 + 30 = 91 is too
    // early, and the further 31 make 122.
    StepGame(30);
    EXPECT_EQ(TextOf(soon->Bind()->LeftTime), first) << "not yet a minute";
    StepGame(31);
    EXPECT_EQ(TextOf(soon->Bind()->LeftTime), "29M 00S");
    EXPECT_EQ(TextOf(later->Bind()->LeftTime), "1H 30M");
    // The clock now stands past both ends, 7260 s past the first, so the remainder is negative and
    // has to be drawn as zero.
    TimeUtility::SetServerTimeStamp(kNow + 3 * 3600);
    StepGame(61);
    EXPECT_EQ(TextOf(soon->Bind()->LeftTime), "0M 00S") << "never below zero";
}

TEST_F(SeasonList, NewlyFinishedTasksShowOnEachFightTabSwitchUntilPressed) {
    SeasonInfo* info = AddSeason(1, kNow + 3600, 3);
    SeasonDataMgr::SeasonInited = true;
    UiSeasonList* panel = ShowPanel();
    std::vector<UiSeasonListItem*> items = Items(panel, 1);
    ASSERT_EQ(items.size(), 1u);
    UiSeasonListItemBind* bind = items[0]->Bind();
    EXPECT_FALSE(Shown(bind->RedPoint)) << "until the Fight tab is shown";
    EXPECT_FALSE(Shown(bind->Finished));

    // Two passes over the same item: the first leaves the icon at full scale and the mark hidden,
    // so the second shows that the animation starts over and that playing it does not use up the
    // count.
    for (const char* event : {"OnSwitchToFightView", "CloseLoadingView"}) {
        GameEventCenter::Send(event);
        EXPECT_TRUE(Shown(bind->RedPoint)) << event;
        EXPECT_EQ(TextOf(bind->RedCount), "3");
        EXPECT_TRUE(Shown(bind->Finished));
        // No frame has been stepped since the event, so these are the start values the event
        // itself must set.
        EXPECT_FLOAT_EQ(bind->Finished->CanvasGroup()->Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(bind->FinishedIcon->GetTransform()->LocalScale().x, 0.0f);
        StepReal(0.75f);
        EXPECT_FLOAT_EQ(bind->FinishedIcon->GetTransform()->LocalScale().x, 1.0f);
        EXPECT_TRUE(Shown(bind->Finished));
        StepGame(0.8f);
        EXPECT_FALSE(Shown(bind->Finished)) << "faded out and hidden";
    }

    Press(bind->Btn);
    EXPECT_EQ(windows, std::vector<int32_t>{1});
    EXPECT_EQ(clickCalls.clicks.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(clickCalls.clicks.back()), 21);
    // info points at the list's own season, so this reads the count that the press cleared; with
    // it at 0, the same event that lit the red point before now shows nothing.
    EXPECT_EQ(info->FinTaskCT, 0);
    EXPECT_FALSE(Shown(bind->RedPoint));
    GameEventCenter::Send("OnSwitchToFightView");
    EXPECT_FALSE(Shown(bind->RedPoint));
    EXPECT_FALSE(Shown(bind->Finished)) << "nothing new: no animation";

    engine::LogCapture log(true);
    items[0]->CurSeasonId = 0;
    Press(bind->Btn);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Click Season Error, Season = 0"));
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(SeasonList, ADismissedFingerStaysAwayFor120Seconds) {
    AddSeason(1, kNow + 3600, 1);
    SeasonDataMgr::SeasonInited = true;
    UiSeasonList* panel = ShowPanel();
    std::vector<UiSeasonListItem*> items = Items(panel, 1);
    ASSERT_EQ(items.size(), 1u);
    UiSeasonListItemBind* bind = items[0]->Bind();
    GameEventCenter::Send("OnSwitchToFightView");
    EXPECT_FALSE(bind->Finger->ActiveSelf()) << "the guide hook answers no";

    int asked = 0;
    // With the guide hook answering yes from here on, only the pause can keep the finger hidden;
    // the counter shows that the hook was really asked.
    RankPatch finger("GuideMgr.IsShowSeasonListItemFinger", [&](hp::Call& call) {
        ++asked;
        call.SetResult(true);
    });
    GameEventCenter::Send("OnSwitchToFightView");
    EXPECT_TRUE(bind->Finger->ActiveSelf()) << "never dismissed: shown";
    Press(bind->Btn);
    EXPECT_FALSE(bind->Finger->ActiveSelf());
    // The pause runs from the game time of the press: 100 s is inside 120, and 100 + 21 = 121 is
    // outside.
    EXPECT_FLOAT_EQ(UiSeasonListItem::lastClickSeason, engine::Time::GameTime());
    StepGame(100);
    GameEventCenter::Send("OnSwitchToFightView");
    EXPECT_FALSE(bind->Finger->ActiveSelf()) << "100 s after the dismissal";
    StepGame(21);
    GameEventCenter::Send("OnSwitchToFightView");
    EXPECT_TRUE(bind->Finger->ActiveSelf()) << "121 s after";
    EXPECT_GT(asked, 0);
}

}  // namespace
