// The timed gift box window and its main-city button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RechargeDeploy.h"
#include "game/platform/RechargeData.h"
#include "game/ui/shop/UiTimingBox.h"
#include "game/ui/shop/UiTimingBoxBtn.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

// Puts two recharge rows and three box rows into the loaded tables, so that a test need only Open
// a list of boxes with their end times and then drive the window or the button.
class TimingBox : public ShopTabTest {
protected:
    void SetUp() override {
        ShopTabTest::SetUp();
        // Three offers: one item, three items, two items.
        AddRow<RechargeDeploy>(74020, [](RechargeDeploy& r) {
            r.Type = ERechargeType::Timing;
            r.Doller = 1.99f;
            r.DollerMark = "$";
            r.Items = {{2, 100}};
        });
        AddRow<RechargeDeploy>(74021, [](RechargeDeploy& r) {
            r.Type = ERechargeType::Timing;
            r.Doller = 2.99f;
            r.DollerMark = "$";
            // Each pair is an item id and a count, and their order matters: the window lists the
            // items from the second on as extra lines, so this offer gives two, the first reading
            // 5000.
            r.Items = {{2, 100}, {1, 5000}, {6, 20}};
        });
        for (int32_t i = 0; i < 3; ++i)
            AddRow<RechargeTimingBoxDeploy>(74020 + i, [i](RechargeTimingBoxDeploy& r) {
                r.Title = "box" + std::to_string(i);
                // Box 74020 sells recharge 74020 and box 74021 sells 74021, but box 74022 sells
                // recharge 3, a row not added here: a box id is not always its recharge id.
                r.RechargeId = i == 1 ? 74021 : (i == 0 ? 74020 : 3);
            });
    }
    // Replaces the whole list. Each box is an id and the server time, in seconds, at which it
    // ends.
    static void Open(std::vector<TimingBoxData> boxes) { RechargeDataMgr::Data()->TimingBox = std::move(boxes); }
    UiTimingBox* Window() {
        UiTimingBox* found = nullptr;
        StepUntil([&] {
            // CurrentIdx is checked besides InOpen so that the caller gets a window that has
            // already settled on a box. If several match, the last one found wins; on a timeout
            // the result is null, hence the ASSERT_TRUE in the callers.
            for (UiTimingBox* w : Views<UiTimingBox>())
                if (w->CurrentIdx() >= 0 && w->InOpen) found = w;
            return found != nullptr;
        });
        return found;
    }
    // The button as the fight tab holds it.
    static UiTimingBoxBtn* MakeButton() {
        engine::RectTransform* root = engine::RectTransform::Create("TimingBoxBtn",
                                                                    XUI_Manager::GetCanvas(XUI_Layer::Main));
        // Inactive until its three child references are set, so that the component does not come
        // alive with null fields.
        root->GetGameObject()->SetActive(false);
        auto* btn = root->GetGameObject()->AddComponent<UiTimingBoxBtn>();
        btn->Btn = engine::RectTransform::Create("Btn", root)->GetGameObject()->AddComponent<XUI_Button>();
        btn->RedText = engine::RectTransform::Create("RedText", root)->GetGameObject()->AddComponent<XUI_Text>();
        btn->LeftSec = engine::RectTransform::Create("LeftSec", root)->GetGameObject()->AddComponent<XUI_Text>();
        root->GetGameObject()->SetActive(true);
        return btn;
    }
};

TEST_F(TimingBox, FromTheButtonTheArrowsWalkTheOpenBoxesWithWrapAround) {
    Open({{74020, kNow + 600}, {74021, kNow + 300}, {74022, kNow + 900}});
    UiTimingBoxBtn* button = MakeButton();
    button->Refresh();
    EXPECT_EQ(TextOf(button->RedText), "3");
    ASSERT_TRUE(button->CurrentData());
    EXPECT_EQ(button->CurrentData()->Id, 74021) << "the one ending first";
    Press(button->Btn);
    ASSERT_FALSE(Events("log_gift").empty());
    // The pairs are one flat list of key, value, key, value, so the odd indexes hold values: [1]
    // is the first value and [5] the third.
    EXPECT_EQ(Events("log_gift").back()[1], "74021");
    EXPECT_EQ(Events("log_gift").back()[5], "2") << "a main-city click";
    UiTimingBox* window = Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Shown(window->Bind()->BtnLeft));
    EXPECT_TRUE(Shown(window->Bind()->BtnRight));
    EXPECT_EQ(TextOf(window->Bind()->Title1), "box1");
    EXPECT_EQ(window->ExtraLines().size(), 2u) << "items from the second on";
    EXPECT_EQ(TextOf(window->ExtraLines()[0]->Count), "5000");
    EXPECT_EQ(TextOf(window->Bind()->NeedDoller), RechargeMgr::GetPriceStr(74021));
    EXPECT_EQ(TextOf(window->Bind()->LeftSec), TimeUtility::GetLeftStr(300));

    std::vector<int32_t> walked;
    // The window starts on 74021, index 1 of 0 to 2. Right goes to 2, wraps to 0, then reaches 1;
    // the Left after the loop goes back to 0. That gives 74022, 74020, 74021, 74020.
    for (int i = 0; i < 3; ++i) {
        Press(window->Bind()->BtnRight);
        walked.push_back(window->CurrentData().Id);
    }
    Press(window->Bind()->BtnLeft);
    walked.push_back(window->CurrentData().Id);
    EXPECT_EQ(walked, (std::vector<int32_t>{74022, 74020, 74021, 74020}));
    EXPECT_TRUE(window->ExtraLines().empty()) << "one item: no extra line";

    Press(window->Bind()->BtnBuy);
    EXPECT_EQ(recharges, std::vector<int32_t>{74020});
    EXPECT_EQ(Events("log_gift").back()[1], "74020");
    EXPECT_EQ(Events("log_gift").back()[5], "3") << "buy pressed";
    EXPECT_TRUE(window->InOpen) << "the window waits for the purchase";
    GameEventCenter::Send("OnRechargeSuccess", int32_t{1});  // any purchase closes it
    EXPECT_FALSE(window->InOpen);
    // The close has started but the object still exists, so a Ref taken now can watch it go.
    engine::Ref<UiTimingBox> gone(window);
    EXPECT_TRUE(StepUntil([&] { return !gone; }));
}

TEST_F(TimingBox, AnAutomaticWindowHasNoArrowsAndItsOpenerGoesOnAsTheCloseStarts) {
    Open({{74020, kNow + 600}, {74021, kNow + 300}});
    int closed = 0;
    // Two boxes are open, so it is the automatic flag, not a short list, that hides the arrows.
    UiTimingBox::Show({74020, kNow + 600}, true, [&] { ++closed; });
    UiTimingBox* window = Window();
    ASSERT_TRUE(window);
    EXPECT_FALSE(Shown(window->Bind()->BtnLeft));
    EXPECT_FALSE(Shown(window->Bind()->BtnRight));
    EXPECT_TRUE(window->ExtraLines().empty());
    StepReal(0.2f);
    Press(window->Bind()->BtnClose);
    EXPECT_EQ(closed, 1) << "at the start of the close";
    EXPECT_TRUE(window->GetGameObject()->ActiveSelf());
    // The window is still active while it closes; a purchase reported now must not run the
    // callback a second time.
    GameEventCenter::Send("OnRechargeSuccess", int32_t{1});
    EXPECT_EQ(closed, 1);

    // When the time runs out the window stays and its time reads zero, never a negative time.
    UiTimingBox::Show({74021, kNow + 300}, false, [] {});
    // Searched by id as well, since the first window may still be around.
    UiTimingBox* other = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        for (UiTimingBox* w : Views<UiTimingBox>())
            if (w->CurrentData().Id == 74021 && w->InOpen) other = w;
        return other != nullptr;
    }));
    // Ten seconds past the end of 74021, where a plain subtraction would give -10.
    TimeUtility::SetServerTimeStamp(kNow + 310);
    StepReal(0.6f);
    EXPECT_EQ(TextOf(other->Bind()->LeftSec), "0M 00S");
    EXPECT_TRUE(other->InOpen);
}

TEST_F(TimingBox, TheQueuedWindowOfAnExpiredBoxShowsTheFirstOpenBoxOrCloses) {
    Open({{74020, kNow + 600}, {74021, kNow + 300}});
    // This queues an entry; the window is asked for when AutoRewardMgr::Update runs it. The test
    // moves the clock in between.
    UiTimingBox::TryAutoShow();
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue[0].Type, EAutoRewardType::AnonymousRank);
    // The box ending first closes before the queue gets to it.
    TimeUtility::SetServerTimeStamp(kNow + 301);
    AutoRewardMgr::Update();
    ASSERT_EQ(timingBoxes.shown.size(), 1u);
    // The entry keeps the box chosen when it was queued, although that box has ended; the window
    // then falls back to the open one, 74020.
    EXPECT_EQ(timingBoxes.shown[0].Id, 74021);
    EXPECT_EQ(timingBoxes.isAuto, std::vector<bool>{false});
    UiTimingBox* window = Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentIdx(), 0);
    EXPECT_EQ(window->CurrentData().Id, 74020);
    Press(window->Bind()->BtnLeft);
    EXPECT_EQ(window->CurrentData().Id, 74020) << "one box left: the arrows stay in the list";
    Press(window->Bind()->BtnClose);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty()) << "the queue went on";

    // None left at all: the window closes by itself and the queue goes on.
    UiTimingBox::TryAutoShow();
    // Box 74020 ends at kNow + 600, so at 601 neither box is open. Nothing is pressed from here
    // on: the window has to close itself to let the queue go on.
    TimeUtility::SetServerTimeStamp(kNow + 601);
    AutoRewardMgr::Update();
    ASSERT_TRUE(StepUntil([] { return AutoRewardMgr::RewardGetQueue.empty(); }));
    ASSERT_TRUE(StepUntil([] { return Views<UiTimingBox>().empty(); }));
    UiTimingBox::TryAutoShow();
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty()) << "no open box: nothing queued";
}

TEST_F(TimingBox, TheButtonMovesToTheNextBoxAtExpiryHidesAtTheEndAndFollowsTimedPurchases) {
    Open({{74020, kNow + 600}, {74021, kNow + 300}});
    UiTimingBoxBtn* button = MakeButton();
    button->Refresh();
    // Refresh is not called again in this test: the button updates its time, moves to the next box
    // and hides on its own, and 0.6 s is enough for it to do so.
    StepReal(0.6f);
    EXPECT_EQ(TextOf(button->LeftSec), TimeUtility::GetStr_HourMinute(300));
    TimeUtility::SetServerTimeStamp(kNow + 301);
    StepReal(0.6f);
    ASSERT_TRUE(button->CurrentData());
    EXPECT_EQ(button->CurrentData()->Id, 74020);
    EXPECT_EQ(TextOf(button->RedText), "1");
    TimeUtility::SetServerTimeStamp(kNow + 601);
    StepReal(0.6f);
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());

    // A new box in the list does not show the hidden button by itself; the purchase event has to
    // reach it while it is inactive.
    RechargeDataMgr::Data()->TimingBox = {{74021, kNow + 900}};
    GameEventCenter::Send("OnRechargeSuccess", int32_t{1});
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf()) << "a plain purchase";
    // What counts is that 74020 is a recharge of type Timing; it need not belong to the box now
    // open, 74021.
    GameEventCenter::Send("OnRechargeSuccess", int32_t{74020});
    EXPECT_TRUE(button->GetGameObject()->ActiveSelf()) << "a timed box purchase";
    engine::Object::Destroy(button->GetGameObject());
    Step();
}

}  // namespace
