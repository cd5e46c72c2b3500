// The seven-day sign-in window and its main-city icon.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/config/Day7RewardsDeploy.h"
#include "game/progress/SignData.h"
#include "game/ui/shop/UI7DayIconBind.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiItemInfo.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

// Puts the sign-in record into a chosen state, opens the window on it and reads back cells, button
// and banners. Signed writes the days and the number of finished cycles straight into the data, so
// it has to run before Open, which waits for the window. Signing goes from the button through a
// server-time check to Sign7DayMgr, then to the reward and a redraw. The icon test follows the
// same record through an event instead of the window.
class SevenDay : public ShopTabTest {
protected:
    static constexpr int64_t Day = 86400;
    // The record after `signedDays` days of a cycle, the last one `lastAgo` days ago.
    static void Signed(int32_t signedDays, int32_t cycles, int32_t lastAgo = 1) {
        SignData* d = Sign7DayMgr::Data();
        // Cleared first, so days from an earlier case do not remain beyond signedDays.
        d->Info = {};
        for (int32_t i = 1; i <= signedDays; ++i) d->Info[i] = kNow - (signedDays - i + lastAgo) * Day;
        d->SignWeekCount = cycles;
    }
    UI7DayView* Open() {
        UI7DayView::Show(nullptr);
        UI7DayView* view = nullptr;
        StepUntil([&] {
            // Takes the last window found, so an earlier one must be gone before Open is called;
            // null comes back when none appears in time.
            for (UI7DayView* v : Views<UI7DayView>()) view = v;
            return view != nullptr;
        });
        return view;
    }
    static std::vector<DayItemState> States(UI7DayView* v) {
        std::vector<DayItemState> out;
        // Days count from 1. A missing cell reads as normal, so it does not show up here as a
        // separate failure.
        for (int d = 1; d <= 7; ++d) out.push_back(v->Day(d) ? v->Day(d)->State() : DayItemState::normal);
        return out;
    }
    static bool SignEnabled(UI7DayView* v) { return v->Bind()->SignBtn->Enabled() && v->Bind()->SignBtn->isEnable(); }
};

using S = DayItemState;

TEST_F(SevenDay, StatesButtonAndBannersFollowTheCycleAndTheDaysSigned) {
    // The rows pass through the first cycle, then one later cycle and a full week. The special
    // background shows in the first cycle while fewer than 3 days are signed; its banner is day
    // 2's until that day is signed, then day 3's.
    const struct Case {
        int32_t signedDays, cycles, lastAgo;
        std::vector<S> states;
        bool canSign;
        bool special, day2, day3;
    } cases[] = {
        {0,
         0,
         1,
         {S::today, S::normal, S::normal, S::normal, S::normal, S::normal, S::normal},
         true,
         true,
         true,
         false},
        {1,
         0,
         0,
         {S::signed_, S::normal, S::normal, S::normal, S::normal, S::normal, S::normal},
         false,
         true,
         true,
         false},
        {2,
         0,
         1,
         {S::signed_, S::signed_, S::today, S::normal, S::normal, S::normal, S::normal},
         true,
         true,
         false,
         true},
        {3,
         0,
         1,
         {S::signed_, S::signed_, S::signed_, S::today, S::normal, S::normal, S::normal},
         true,
         false,
         false,
         true},
        {1,
         1,
         1,
         {S::signed_, S::today, S::normal, S::normal, S::normal, S::normal, S::normal},
         true,
         false,
         true,
         false},
        {7,
         0,
         1,
         {S::signed_, S::signed_, S::signed_, S::signed_, S::signed_, S::signed_, S::signed_},
         false,
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        Signed(c.signedDays, c.cycles, c.lastAgo);
        UI7DayView* v = Open();
        ASSERT_TRUE(v);
        const std::string what = std::to_string(c.signedDays) + " signed, cycle " + std::to_string(c.cycles);
        EXPECT_EQ(States(v), c.states) << what;
        for (int d = 1; d <= 7; ++d) EXPECT_EQ(Active(v->Day(d)->SignMask), c.states[d - 1] == S::signed_) << what;
        EXPECT_EQ(SignEnabled(v), c.canSign && c.signedDays < 7) << what;
        EXPECT_EQ(Active(v->Bind()->specialBG), c.special) << what;
        // The banners are compared only when their background shows, so their values in the other
        // rows have no effect.
        if (c.special) {
            EXPECT_EQ(Active(v->Bind()->day2Banner), c.day2) << what;
            EXPECT_EQ(Active(v->Bind()->day3Banner), c.day3) << what;
        }
        v->OnCloseView();
        // The old window has to disappear first, or the next Open could return it with the
        // previous case's state.
        ASSERT_TRUE(StepUntil([] { return Views<UI7DayView>().empty(); }));
    }
}

TEST_F(SevenDay, SigningNeedsTheServerTimeAndThenMarksTheDayAndShowsTheReward) {
    Signed(0, 0);
    UI7DayView* v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(TextOf(v->Day(1)->DayTip), "第一天");
    // Six icons for the first six days; the seventh cell draws its reward by itself.
    EXPECT_EQ(v->RewardIcons().size(), 6u);
    EXPECT_EQ(TextOf(v->Day(7)->Count), "步枪") << "the seventh day shows the reward's name";
    const int64_t gold = ItemMgr::GetItemCount(1);

    // The answer has three forms: false for a failed check, empty for no answer at all, and true
    // for success. The first two must leave record and gold alone.
    syncAnswer = false;
    Press(v->Bind()->SignBtn);
    EXPECT_EQ(syncs, 1);
    EXPECT_FALSE(SignEnabled(v)) << "disabled at once, and stays so";
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 0);
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold);

    syncAnswer.reset();
    // A press disables the button, and Refresh works it out again from the record, so each new
    // attempt starts with one.
    v->Refresh();
    Press(v->Bind()->SignBtn);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 0) << "no answer: nothing";

    syncAnswer = true;
    v->Refresh();
    ASSERT_TRUE(SignEnabled(v));
    Press(v->Bind()->SignBtn);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1);
    // The first day's reward is 100 of item 1, granted together with the mark for the day.
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 100);
    EXPECT_TRUE(Active(v->Day(1)->SignMask));
    EXPECT_FALSE(SignEnabled(v));
    EXPECT_TRUE(Active(v->Bind()->day2Banner));
    EXPECT_GT(RewardsAsked(), 0u);
    // Press invokes the handler even on a disabled button, so this reaches the check for today and
    // not just the button's state.
    Press(v->Bind()->SignBtn);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1) << "today is signed";
}

TEST_F(SevenDay, ShortRewardRowsChangeNothingAndTheSeventhCellExplainsItsItem) {
    // No day signed but one finished cycle: this selects the second reward set.
    Signed(0, 1);
    UI7DayView* v = Open();
    ASSERT_TRUE(v);
    EXPECT_EQ(TextOf(v->Day(7)->Count), "狙击枪") << "rewards2 in later cycles";
    std::vector<engine::Ref<UiItemIcon>> icons = v->RewardIcons();
    // Two rewards are too few for the row; the same icon objects must still be there afterwards.
    v->SetRewards({{1, 5}, {1, 6}});
    EXPECT_EQ(v->RewardIcons(), icons);

    Press(v->Day(7)->btnItem);
    ASSERT_EQ(Dispatched("TrackSign7Day").size(), 1u);
    // The event carries the number of the pressed day, here 7.
    EXPECT_EQ(std::any_cast<int32_t>(Dispatched("TrackSign7Day")[0].args[0]), 7);
    EXPECT_TRUE(StepUntil(
        [] { return XUI_Manager::GetInstance<UiItemInfo>() && XUI_Manager::GetInstance<UiItemInfo>()->InOpen; }));

    int closes = 0;
    UI7DayView::Show([&] { ++closes; });
    std::vector<UI7DayView*> views;
    // The first window is still open, so the second request adds another one beside it.
    ASSERT_TRUE(StepUntil([&] { return (views = Views<UI7DayView>()).size() == 2; }));
    for (UI7DayView* view : views) view->OnCloseView();
    // Both windows close, but the first was opened without a callback, so one call is counted.
    EXPECT_EQ(closes, 1);
}

TEST_F(SevenDay, TheIconShowsWhileUnlockedWithARedPointWhileTodayCanBeSigned) {
    // The last signing was yesterday, so today is still free and the red point must show.
    Signed(1, 0, 1);
    auto make = [] {
        engine::RectTransform* root = engine::RectTransform::Create("UI7DayIcon",
                                                                    XUI_Manager::GetCanvas(XUI_Layer::Main));
        // Kept inactive until button and red point are assigned, so the icon does not start with
        // empty fields.
        root->GetGameObject()->SetActive(false);
        auto* icon = root->GetGameObject()->AddComponent<UI7DayIconBind>();
        icon->Btn = engine::RectTransform::Create("Btn", root)->GetGameObject()->AddComponent<XUI_Button>();
        icon->ImgRedPoint = engine::RectTransform::Create("Red", root)->GetGameObject()->AddComponent<XUI_Image>();
        root->GetGameObject()->SetActive(true);
        return icon;
    };
    UI7DayIconBind* icon = make();
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    // Coming up also registers the button for the guide under this key.
    EXPECT_EQ(GuideMgr::GuideButtons["SIGN_7_DAY_BTN"].Get(), icon->Btn.Get());
    EXPECT_TRUE(icon->ImgRedPoint->CanvasGroupIsActive);
    Sign7DayMgr::MarkToday();
    // Marking the day changes the record; this event makes the icon read it again.
    GameEventCenter::Send("SignUpDataChange");
    EXPECT_FALSE(icon->ImgRedPoint->CanvasGroupIsActive);
    Press(icon->Btn);
    EXPECT_TRUE(StepUntil([] { return !Views<UI7DayView>().empty(); }));

    rechargetest::SetOpenSign(false);
    // A fresh icon is made because the lock is tested as the icon comes up; it then hides itself.
    EXPECT_FALSE(make()->GetGameObject()->ActiveSelf()) << "locked";
}

}  // namespace
