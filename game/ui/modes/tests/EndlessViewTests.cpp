// The endless entry screen: the day's look only once the day is set up, the bonus texts,
// the rank list fetched (and dropped when late or failed), the count-down across midnight
// of UTC+8, the fight button and its one-time finger, and the reward preview.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/MissionClicks.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIRankItemBind.h"
#include "game/ui/modes/UIRankListBind.h"
#include "game/ui/modes/UIRankRewardItem.h"
#include "game/ui/modes/UIRankRewardList.h"
#include "game/ui/modes/UiEndlessView.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// 23:59 of a server day (UTC+8).
constexpr int32_t kBeforeMidnight = 1592150400 + 86400 * 3000 - 60;

// Fixture that takes control of what the entry screen asks for. A refresh succeeds at once, a rank
// list request is held in fetches until the test answers it, and entering a fight is written down
// instead of done. Holding the requests lets a test choose the order, the lateness and the failure
// of the answers.
class EndlessView : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        // Starts one minute before the date changes at UTC+8, so a test crosses midnight by moving
        // the clock 61 seconds.
        TimeUtility::SetServerTimeStamp(kBeforeMidnight);
        // This writes into the loaded table row itself. The factors are chosen for their text: 1.2
        // reads as +20% and 1.05 as +05%, which covers the padding to two digits.
        EndlessCfgDeploy* cfg = TableMgr::GetDeploy<EndlessCfgDeploy>(1);
        cfg->luckyGunFactor = 1.2f;
        cfg->luckyHeroFactor = 1.05f;
        SDKUtils::Calls.clear();
        // The callback is run inside the call, so whatever the screen does after a refresh has
        // happened by the time the request returns.
        refresh = std::make_unique<RankPatch>("EndlessMgr.Refresh", [this](hp::Call& call) {
            ++refreshes;
            call.Arg<std::function<void(bool)>>(0)(true);
        });
        fetch = std::make_unique<RankPatch>("EndlessMgr.GetRankList", [this](hp::Call& call) {
            fetches.push_back(call.Arg<EndlessMgr::RankListCallback>(0));
        });
        enter = std::make_unique<RankPatch>("UIBeforeFight.EnterFight", [this](hp::Call& call) {
            entered.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2)});
        });
    }
    void TearDown() override {
        // The patches are released before the base fixture is torn down, in the reverse of the
        // order in which they were made.
        enter.reset();
        fetch.reset();
        refresh.reset();
        PVPScreenTest::TearDown();
    }
    // Fills the day's data directly. A gunId of 0 stands for a day that is not set up yet; the
    // other fields are filled either way, so a test can tell which of them the screen shows
    // regardless.
    static void Day(int32_t gunId) {
        EndlessData* d = EndlessMgr::endlessData();
        d->maxScore = 12345;
        d->gunId = gunId;
        d->heroID = 1;
        d->streetId = 2;
    }
    UiEndlessView* Open() {
        UiEndlessView::Show(nullptr);
        // The instance may not exist yet or may still be inactive, so both are checked on each
        // step. If it never appears the result is null, which the tests assert against.
        StepUntil([] {
            UiEndlessView* v = XUI_Manager::GetInstance<UiEndlessView>();
            return v && v->GetGameObject()->ActiveSelf();
        });
        Step(1);
        return XUI_Manager::GetInstance<UiEndlessView>();
    }
    // Answers the newest pending fetch (or the oldest) with n rows and the own row.
    void AnswerFetch(bool ok, int n, bool newest = true) {
        // A failed ASSERT leaves this helper only, not the calling test, so the checks after the
        // call still run.
        ASSERT_FALSE(fetches.empty());
        // With requests A and B pending, the swap puts B in front and answers it while A stays
        // pending. Without the swap A, the oldest, is answered.
        if (newest) std::swap(fetches.front(), fetches.back());
        std::vector<RankListItemData> rows;
        for (int i = 0; i < n; ++i) rows.push_back({"p" + std::to_string(i), 1, 1000 - i, i + 1, 0});
        // The own row ranks directly after the list: with n = 3 the rows have ranks 1 to 3 and the
        // own row has rank 4.
        RankListItemData own{"me", 1, 5, n + 1, 0};
        EndlessMgr::RankListCallback answer = fetches.front();
        // The callback was copied out and its entry is erased before it runs, because the answer
        // may make the screen ask again and push into the same vector.
        fetches.erase(fetches.begin());
        // A failed answer carries null for both pointers. On success they point to locals of this
        // helper, so they are valid during the call and no longer.
        answer(ok, ok ? &rows : nullptr, ok ? &own : nullptr);
    }
    static size_t Rows(UiEndlessView* v) { return v->Bind()->Rank->_rankList.size(); }

    struct Entry {
        int32_t street, streetMission, mission;
        // The defaulted comparison lets a test compare the whole list of entered fights in one
        // EXPECT_EQ.
        bool operator==(const Entry&) const = default;
    };
    int refreshes = 0;
    std::vector<EndlessMgr::RankListCallback> fetches;
    std::vector<Entry> entered;
    std::unique_ptr<RankPatch> refresh, fetch, enter;
    battlelog::MissionClicks clicks;  // the street missions reported to the telemetry
};

TEST_F(EndlessView, BeforeTheDayIsSetUpTheTemplateLookStays) {
    Day(0);
    UiEndlessView* view = Open();
    ASSERT_NE(view, nullptr);
    UiEndlessViewBind* bind = view->Bind();
    // The best score does not depend on the day being set up, so it is shown even with gunId 0,
    // while the bonus text stays empty and no gun icon is made.
    EXPECT_EQ(TextOf(bind->BestScore), XUI_Utility::TransNumTo_K_M(int64_t{12345}));
    EXPECT_EQ(TextOf(bind->LuckyGunFactorText), "");
    EXPECT_EQ(view->LuckyGunIcon(), nullptr);
    ASSERT_FALSE(fetches.empty()) << "the rank list is still fetched";
    AnswerFetch(true, 3);
    EXPECT_EQ(Rows(view), 3u);
    EXPECT_TRUE(bind->Rank->myRankItem->GetGameObject()->ActiveSelf());
}

TEST_F(EndlessView, TheDaysBonusesAndARankFetchThatFailsOrComesLate) {
    Day(10001);
    UiEndlessView* view = Open();
    ASSERT_NE(view, nullptr);
    UiEndlessViewBind* bind = view->Bind();
    EXPECT_EQ(TextOf(bind->LuckyGunFactorText), "SCORE+20%");
    EXPECT_EQ(TextOf(bind->luckyHeroFactorText), "SCORE+05%");
    ASSERT_NE(view->LuckyGunIcon(), nullptr);
    EXPECT_EQ(view->LuckyGunIcon()->GetTransform()->Parent(), bind->luckyGunIconRoot.Get());
    // The load's refresh asked for a list and RefreshAll again: only the newest answer counts.
    ASSERT_GE(fetches.size(), 1u);
    while (fetches.size() > 1) AnswerFetch(true, 2, false);
    // The loop answers the oldest request first, with two rows each time, until one is left. Had
    // any of those answers been accepted, the list would hold two rows here.
    EXPECT_EQ(Rows(view), 0u) << "an older fetch's answer is dropped";
    AnswerFetch(false, 0);
    EXPECT_EQ(tips, (std::vector<std::string>{"联网失败"}));
    EXPECT_EQ(Rows(view), 0u);
    // Answers after the screen is gone are ignored.
    view->RefreshAll();
    // The refresh comes first so that a request is pending when the screen is destroyed. Its
    // answer then reaches a callback whose view is gone, and it must neither touch the view nor
    // add a second tip.
    engine::Object::DestroyNow(view->GetGameObject());
    AnswerFetch(true, 5);
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(EndlessView, MidnightOfUtc8WrapsTheCountDownAndRefetches) {
    Day(10001);
    UiEndlessView* view = Open();
    ASSERT_NE(view, nullptr);
    AnswerFetch(true, 4);
    // Leftover requests are dropped so that the count of exactly one after midnight can come from
    // the date change alone.
    fetches.clear();
    EXPECT_EQ(Rows(view), 4u);
    StepGame(0.6f);
    EXPECT_EQ(TextOf(view->Bind()->TimeLeft), "1M 00S");
    const int before = refreshes;
    // One second past midnight leaves 86399 s to the next one, which reads 23H 59M; seconds are
    // shown only when no hours are left.
    TimeUtility::SetServerTimeStamp(kBeforeMidnight + 61);
    StepGame(0.6f);
    EXPECT_EQ(TextOf(view->Bind()->TimeLeft), "23H 59M");
    EXPECT_EQ(refreshes, before + 1) << "the new day is refreshed";
    EXPECT_EQ(Rows(view), 0u) << "cleared while fetched again";
    ASSERT_EQ(fetches.size(), 1u);
    AnswerFetch(true, 2);
    EXPECT_EQ(Rows(view), 2u);
    // The clock stays on the new date while the count-down updates again. A screen that did not
    // remember the date it had refreshed for would refresh a second time here.
    StepGame(1.1f);
    EXPECT_EQ(refreshes, before + 1) << "once per new date";
}

TEST_F(EndlessView, FightEntersTheLoadoutAndHidesTheFingerForGood) {
    Day(10001);
    UiEndlessView* view = Open();
    ASSERT_NE(view, nullptr);
    UiEndlessViewBind* bind = view->Bind();
    EXPECT_TRUE(bind->Finger->GetGameObject()->ActiveSelf());
    Press(bind->FightBtn);
    EXPECT_FALSE(bind->Finger->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::EndlessStartButtonClick));
    // The street is the streetId that Day wrote, so the fight entered is the day's own.
    EXPECT_EQ(entered, (std::vector<Entry>{{2, 101, 1000}}));
    ASSERT_EQ(clicks.list.size(), 1u);
    EXPECT_EQ(clicks.list[0].missionId, 1000);
    EXPECT_EQ(clicks.list[0].streetId, 2);
    ASSERT_FALSE(SDKUtils::Calls.empty());
    EXPECT_EQ(SDKUtils::Calls.back().prefix, "TrackOtherGame");
    // A task link asks for the finger again, and its hint does not look at the flag.
    XUI_Manager::Close(view, nullptr);
    // The close animation must finish first; otherwise the wait for an active screen below could
    // be met by the one that is still closing.
    StepReal(0.3f);
    UiEndlessView::TaskShow();
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiEndlessView>()->GetGameObject()->ActiveSelf(); }));
    Step(1);
    // The once-in-a-lifetime flag was set by the press above, and the finger is shown all the same
    // because the task link asked for it.
    EXPECT_TRUE(XUI_Manager::GetInstance<UiEndlessView>()->Bind()->Finger->GetGameObject()->ActiveSelf());
}

TEST_F(EndlessView, TheRewardPreviewHasOneRowPerRankRow) {
    // Adds ranks 4 to 10. The list is expected to have ten items, so ranks 1 to 3 are rows that
    // the table holds already.
    for (int32_t id = 4; id <= 10; ++id)
        AddRow<EndlessRankRewardDeploy>(id, [](EndlessRankRewardDeploy& r) { r.reward = {{2, 10}}; });
    UiEndlessView* view = Open();
    ASSERT_NE(view, nullptr);
    Press(view->Bind()->RewardPreview);
    UIRankRewardList* list = Newest<UIRankRewardList>();
    ASSERT_NE(list, nullptr);
    Step(2);
    ASSERT_EQ(list->Items().size(), 10u);
    EXPECT_EQ(TextOf(list->Items()[0]->Bind()->RankNum), "1");
    EXPECT_EQ(TextOf(list->Items()[9]->Bind()->RankNum), "10");
}

}  // namespace
