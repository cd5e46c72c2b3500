// The two box pop-ups: the information pop-up's states and its four actions, and the
// simple pop-up's contents, height and price.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/modes/PVPMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/ShopData.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/modes/UIPVPBoxInfo.h"
#include "game/ui/modes/UIPVPBoxItemBind.h"
#include "game/ui/modes/UIPVPBoxRewardIconBind.h"
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"
#include "game/ui/modes/testing/PVPBoxInfoCalls.h"
#include "game/ui/modes/tests/PVPScreenFixture.h"

namespace {

// Fixture for the information pop-up. The pop-up is opened for a slot of a real box row, so boxes
// have to be added to the save before Open builds that row from them.
class PVPBoxInfo : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        AddBoxRows();
    }
    // The row with the saved boxes, and the pop-up of box i.
    UIPVPBoxInfo* Open(size_t i) {
        // The row is built once and reused by later calls. A test that replaces the saved boxes
        // between calls has to destroy the row and clear the pointer, or it would get slots of the
        // old list.
        if (!row) {
            engine::GameObject* go = Place("ui/prefabsx/maincity/UIPVPBoxRow.prefab");
            row = go ? go->GetComponent<UIPVPBoxBind>() : nullptr;
            Step(2);
        }
        // A prefab that fails to load and an index past the last box both give null, which the
        // tests catch with ASSERT_NE.
        if (!row || i >= row->BoxBinds().size()) return nullptr;
        slot = row->BoxBinds()[i].Get();
        UIPVPBoxInfo::ShowInfo(*slot->BoxData(), slot);
        UIPVPBoxInfo* view = Newest<UIPVPBoxInfo>();
        Step(1);
        return view;
    }
    static bool On(const engine::Ref<XUI_Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }
    static bool On(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); }
    // AddItem takes a change, not a total, so the difference is passed: going from 100 to 39 adds
    // -61.
    static void SetDiamonds(int64_t n) { ItemMgr::AddItem(2, n - ItemMgr::GetItemCount(2), "test"); }

    // Neither pointer owns its object. They are valid while the row exists, and slot also needs
    // the row not to be rebuilt.
    UIPVPBoxBind* row = nullptr;
    UIPVPBoxItemBind* slot = nullptr;
};

TEST_F(PVPBoxInfo, TheStatesOfThePopUp) {
    // One line per state of the pop-up. The button flags and countDown are compared only where no
    // notice is expected, which is why countDown may be null in the notice case.
    struct Case {
        const char* name;
        int32_t start;  // of the box shown (box 1); box 0 is started or not
        bool otherUnlocking;
        bool notice, start_, speedUp, immediate, open;
        const char* countDown;
    };
    // Box 900 takes 10800 s. Started 3600 s ago it has 7200 s left, or 2H 00M; started 10800 s ago
    // it has none left. A start of -1 means not started and shows the full three hours, whereas 0
    // is a real start time long past, so that box is ready.
    const Case cases[] = {
        {"not started", -1, false, false, true, false, false, false, "3H 00M"},
        {"another box unlocks", -1, true, true, false, false, false, false, nullptr},
        {"started, 2 h left", kNow - 3600, false, false, false, true, true, false, "2H 00M"},
        {"cost fell to 0", kNow - 10800, false, false, false, false, false, true, "0M 00S"},
        {"sped up to the epoch", 0, false, false, false, false, false, true, "0M 00S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPMgr::PVPData().rewardBoxesList.clear();
        // Box 0 is there to be the other box: started 60 s ago it is still unlocking and blocks
        // the start of box 1, and with -1 it blocks nothing.
        AddBox(65100, 900, c.otherUnlocking ? kNow - 60 : -1);
        AddBox(65100, 900, c.start);
        // Clearing row makes Open build a new one from the two boxes just added. It also keeps the
        // destroyed row from being used again.
        if (row) engine::Object::DestroyNow(row->GetGameObject());
        row = nullptr;
        UIPVPBoxInfo* view = Open(1);
        ASSERT_NE(view, nullptr);
        UIPVPBoxInfoBind* bind = view->Bind();
        EXPECT_EQ(On(bind->cantStartNotice), c.notice);
        EXPECT_EQ(On(bind->countDownRoot), !c.notice);
        // The guard is needed for the text as well: comparing a string with the null countDown of
        // the notice case would be undefined behaviour.
        if (!c.notice) {
            EXPECT_EQ(On(bind->startButton), c.start_);
            EXPECT_EQ(On(bind->speedUpButton), c.speedUp);
            EXPECT_EQ(On(bind->immediateUnlockButton), c.immediate);
            EXPECT_EQ(On(bind->openButton), c.open);
            EXPECT_EQ(TextOf(bind->countDownText), c.countDown);
        }
        // The cost follows the time left: 7200 / 1080 * 6 = 40.
        if (c.immediate) EXPECT_EQ(TextOf(bind->costText), "40");
        EXPECT_EQ(TextOf(bind->cashNumText), "100-200");
        EXPECT_EQ(TextOf(bind->weaponDebrisNum), "X10");
        ASSERT_EQ(view->RewardIcons().size(), 1u);
        EXPECT_EQ(TextOf(view->RewardIcons()[0]->iconNumText), "X100");
        XUI_Manager::Close(view, nullptr);
        // Lets the close finish before the next case opens its pop-up, so that Newest finds a
        // single candidate.
        StepReal(0.3f);
    }
}

TEST_F(PVPBoxInfo, StartingTheTimerSavesTheServerTimeAndCloses) {
    AddBox(65100, 900, -1);
    UIPVPBoxInfo* view = Open(0);
    ASSERT_NE(view, nullptr);
    // With the sync failing, the press must change nothing: the start stays at -1 and the button
    // still works for the second press. The time saved then is the server's, not one taken before
    // the sync.
    syncOk = false;
    Press(view->Bind()->startButton);
    EXPECT_EQ(tips.back(), "网络不通，请重试");
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].unlockStartTime, -1);
    syncOk = true;
    Press(view->Bind()->startButton);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].unlockStartTime, kNow);
    StepReal(0.3f);
    EXPECT_TRUE(Views<UIPVPBoxInfo>().empty());
}

TEST_F(PVPBoxInfo, SpeedUpsThroughTheAdGreyOutWhenNoneIsLeft) {
    AddBox(65100, 900, kNow - 3600);
    // One speed-up is left, and the last use is dated today. A date before today would reset the
    // count for the new day, and the button would not run out after one press.
    BoxDataMgr::Data()->SpdUpCt = 1;
    BoxDataMgr::Data()->LstSpdUpTime = kNow;  // today: not reset
    UIPVPBoxInfo* view = Open(0);
    ASSERT_NE(view, nullptr);
    UIPVPBoxInfoBind* bind = view->Bind();
    EXPECT_EQ(TextOf(bind->speedUpCountText), "加速 (1/1)");
    EXPECT_EQ(TextOf(bind->speedUpTimeText), "-30M 00S");
    // The image's game object is wrapped in a Ref to match the overload of On that takes a game
    // object.
    EXPECT_FALSE(On(engine::Ref<engine::GameObject>(bind->speedUpGray->GetGameObject())));
    AdAnswers::AnswerAtOnce(true);
    Press(bind->speedUpButton);
    EXPECT_EQ(AdAnswers::ShownAds(), (std::vector<EAdType>{EAdType::SpeedUpDelayedBox}));
    StepReal(0.5f);
    // A speed-up moves the start back by 1800 s instead of shortening the delay, so the time left
    // falls from 7200 s to 5400 s.
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].unlockStartTime, kNow - 3600 - 1800);
    EXPECT_EQ(TextOf(bind->speedUpCountText), "加速 (0/1)");
    EXPECT_TRUE(bind->speedUpGray->GetGameObject()->ActiveSelf()) << "the last one greys it at once";
    EXPECT_FALSE(bind->speedUpButton->Interactable());
    EXPECT_FALSE(Views<UIPVPBoxInfo>().empty()) << "the pop-up stays";
}

TEST_F(PVPBoxInfo, ASpeedUpPaidAfterThePopUpHasGoneStillMovesTheBox) {
    // The two boxes have the same id and delay and differ in their start times, so the last check
    // can tell which of them was moved. Had the reward gone to the wrong one, a start of kNow - 60
    // - 1800 would show it.
    AddBox(65100, 900, kNow - 60);
    AddBox(65100, 900, kNow - 3600);
    BoxDataMgr::Data()->SpdUpCt = 2;
    BoxDataMgr::Data()->LstSpdUpTime = kNow;
    UIPVPBoxInfo* view = Open(1);
    ASSERT_NE(view, nullptr);
    // The ad is left unanswered, so its reward arrives when the pop-up is closed and the list has
    // changed.
    AdAnswers::AnswerLater();
    Press(view->Bind()->speedUpButton);
    XUI_Manager::Close(view, nullptr);
    StepReal(0.5f);
    ASSERT_TRUE(Views<UIPVPBoxInfo>().empty());
    // The list changed meanwhile: the first box was opened, the sped-up one moved up.
    PVPMgr::PVPData().rewardBoxesList.erase(PVPMgr::PVPData().rewardBoxesList.begin());
    // The box was at index 1 when the ad began and is at index 0 now. A reward applied by the
    // remembered index would miss it, and one that needed the pop-up would be lost.
    ASSERT_TRUE(AdAnswers::FinishAd(true));
    StepReal(0.5f);
    EXPECT_EQ(BoxDataMgr::Data()->SpdUpCt, 1);
    ASSERT_EQ(PVPMgr::PVPData().rewardBoxesList.size(), 1u);
    EXPECT_EQ(PVPMgr::PVPData().rewardBoxesList[0].unlockStartTime, kNow - 3600 - 1800);
}

TEST_F(PVPBoxInfo, ImmediateUnlockSpendsExactlyTheCostOrShowsTheShortage) {
    AddBox(65100, 900, kNow - 3600);
    UIPVPBoxInfo* view = Open(0);
    ASSERT_NE(view, nullptr);
    // One diamond short of the cost of 40: the shortage is reported with both numbers, nothing is
    // spent, and the button must come back so the player can retry.
    SetDiamonds(39);
    Press(view->Bind()->immediateUnlockButton);
    ASSERT_EQ(shortages.shown.size(), 1u);
    EXPECT_EQ(shortages.shown[0].itemId, 2);
    EXPECT_EQ(shortages.shown[0].have, 39);
    EXPECT_EQ(shortages.shown[0].need, 40);
    EXPECT_TRUE(view->Bind()->immediateUnlockButton->Interactable()) << "usable again";
    EXPECT_EQ(ItemMgr::GetItemCount(2), 39);
    // Exactly the cost is enough, and it leaves 0. The diamonds are gone right after the press,
    // while the reward and the removal of the box are checked once the opening has played.
    SetDiamonds(40);
    Press(view->Bind()->immediateUnlockButton);
    EXPECT_EQ(ItemMgr::GetItemCount(2), 0);
    StepReal(3.0f);
    EXPECT_TRUE(Views<UIPVPBoxInfo>().empty());
    EXPECT_EQ(rewardShown.size(), 1u);
    EXPECT_TRUE(PVPMgr::PVPData().rewardBoxesList.empty());
}

// Fixture for the simple pop-up, with its own table rows: item 990 as random gun fragments, item
// 56 as the box's item, and box 56 with the contents. The pop-up is opened for 67, which has to
// lead to these rows.
class PVPBoxSimple : public PVPScreenTest {
protected:
    void SetUp() override {
        PVPScreenTest::SetUp();
        AddRow<ItemDeploy>(990, [](ItemDeploy& r) {
            r.type = EItemType::RandomDebrisGun;
            r.icon = "icon_gun_1";
        });
        AddRow<ItemDeploy>(56, [](ItemDeploy& r) {
            r.type = EItemType::PVPBox;
            r.name = "金宝箱";
            r.icon = "icon_box_copper";
            r.tableId = 56;
        });
        AddRow<PVPBoxDeploy>(56, [](PVPBoxDeploy& r) {
            r.itemNum1 = 10;
            // The four lists are made equal, so the contents shown do not depend on which of them
            // is read.
            r.ItemCFG1 = r.ItemCFG2 = r.ItemCFG3 = r.ItemCFG4 = {{990, 5}, {1, 300}};
            r.cashRange = {50, 80};
        });
    }
    UIPVPBoxSimpleInfo* OpenSimple(std::shared_ptr<ShopItemData> offer) {
        // Without an offer the callback is empty as well. The explicit std::function gives the
        // conditional a type that nullptr can convert to; a bare lambda would not compile there.
        UIPVPBoxSimpleInfo::ShowInfo(67, 67, offer, offer ? std::function<void()>([this] { ++bought; }) : nullptr);
        UIPVPBoxSimpleInfo* view = Newest<UIPVPBoxSimpleInfo>();
        Step(1);
        return view;
    }
    int bought = 0;
    PVPBoxInfoCalls boxInfos;
};

TEST_F(PVPBoxSimple, Item67ShowsBox56WithoutAnOffer) {
    UIPVPBoxSimpleInfo* view = OpenSimple(nullptr);
    ASSERT_NE(view, nullptr);
    UIPVPBoxInfoSimpleBind* bind = view->Bind();
    // The lookup turned the 67 it was given into 56 for both the item and the box, and everything
    // shown below comes from the rows of 56.
    EXPECT_EQ(view->BoxData().itemID, 56);
    EXPECT_EQ(view->BoxData().boxID, 56);
    EXPECT_EQ(TextOf(bind->Title), "金宝箱");
    EXPECT_EQ(bind->ViewRect->SizeDelta().y, 760.0f);
    EXPECT_FALSE(bind->BtnBuy->GetActive());
    EXPECT_EQ(TextOf(bind->cashNumText), "50-80");
    EXPECT_EQ(TextOf(bind->weaponDebrisNum), "X15") << "10 + the random gun fragments' 5";
    // One icon is for the fragments and one for item 1 with its count of 300. The fragments also
    // count in the weapon total above.
    ASSERT_EQ(view->RewardIcons().size(), 2u);
    EXPECT_TRUE(view->RewardIcons()[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(view->RewardIcons()[1]->iconNumText), "X300");
    ASSERT_EQ(boxInfos.shown.size(), 1u);
    EXPECT_EQ(boxInfos.shown[0].itemId, 67) << "the record keeps what was asked";
}

TEST_F(PVPBoxSimple, AnOfferShowsTheBuyButtonWithItsPriceRedWhenShort) {
    auto offer = std::make_shared<ShopItemData>();
    offer->NeedId = 2;
    // One more than the player owns, whatever that is, so the price is always out of reach and
    // must be red.
    offer->NeedCT = ItemMgr::GetItemCount(2) + 1;
    UIPVPBoxSimpleInfo* view = OpenSimple(offer);
    ASSERT_NE(view, nullptr);
    UIPVPBoxInfoSimpleBind* bind = view->Bind();
    // The pop-up is 100 taller than without an offer, which makes room for the buy button.
    EXPECT_EQ(bind->ViewRect->SizeDelta().y, 860.0f);
    EXPECT_TRUE(bind->BtnBuy->GetActive());
    EXPECT_EQ(TextOf(bind->NeedCount), "<color=red>" + XUI_Utility::TransNumTo_K_M(offer->NeedCT) + "</color>");
    EXPECT_EQ(GuideMgr::GuideButtons["BOX_BUY_BUTTON"].Get(), bind->BtnBuy.Get());
    // The press reaches the caller's callback even though the price is out of reach, and the
    // pop-up closes afterwards.
    Press(bind->BtnBuy);
    EXPECT_EQ(bought, 1);
    StepReal(0.3f);
    EXPECT_TRUE(Views<UIPVPBoxSimpleInfo>().empty());
}

}  // namespace
