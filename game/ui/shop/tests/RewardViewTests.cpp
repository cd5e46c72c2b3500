// The reward view over its bundled templates: the split of new guns and skins into their
// own pop-ups, the grid's panel styles, the bonus stack, collecting with and without the
// flying icons, the ad multiplier through the view's own ad path, the close order and the
// reward icon's upgrade button.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/SlotInfo.h"
#include "game/ui/shop/UiRewardIcon.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/tests/ShopFixture.h"

namespace {

// Checks the reward view through its queue. A test calls Show or ShowByAd, which only adds entries
// to AutoRewardMgr, then pumps that queue until a pop-up or a grid comes. A new-gun pop-up holds
// back what follows until its close callback runs, so CloseNewGunPopUps goes before NextRewardView
// wherever a list has owned guns or skins. The fixture's records of pop-ups, flights and sounds
// build up over a whole test, and the assertions count on that.
class RewardViewTest : public ShopTest {
protected:
    static std::vector<int32_t> GridIds(const UiRewardView* view) {
        std::vector<int32_t> ids;
        // Empty slots and icons without data are left out, so the result can be shorter than
        // RewardIcons and its positions need not match icon indices.
        for (const engine::Ref<UiRewardIcon>& icon : view->RewardIcons())
            if (icon && icon->ItemData()) ids.push_back(icon->ItemData()->ItemId);
        return ids;
    }
    // Reads the label as the code set it, such as "X1000"; at() throws on an index past the grid
    // instead of reading beyond it.
    static std::string CountOf(const UiRewardView* view, size_t i) {
        return TextOf(view->RewardIcons().at(i)->Bind()->Count);
    }
    // Visibility is read from the canvas group's alpha, not from the active flag; a null widget
    // counts as hidden.
    static bool Shown(const engine::Ref<XUI_Button>& b) { return b && b->CanvasGroup()->Alpha() > 0.0f; }
    static bool Shown(const engine::Ref<XUI_Text>& t) { return t && t->CanvasGroup()->Alpha() > 0.0f; }
    // Runs the close callbacks the new-gun stand-in kept, one pop-up at a time.
    void CloseNewGunPopUps(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // The recorded list grows over the whole test, so waiting for size i + 1 works only if
            // no gun pop-up was recorded before this call. A failed ASSERT leaves just this
            // helper; callers check the list themselves before they rely on it.
            ASSERT_TRUE(StepUntil([&] {
                AutoRewardMgr::Update();
                return gunPopups.guns.size() == i + 1 && UiGunReward::CloseNewest;
            }));
            // The callback is moved out and the slot cleared before the call, so a callback stored
            // by a following pop-up during close() is not wiped out afterwards.
            auto close = std::move(UiGunReward::CloseNewest);
            UiGunReward::CloseNewest = nullptr;
            close();
        }
    }
};

TEST_F(RewardViewTest, NewGunsAndOwnedSkinsComeFirstThenTheGridOfTheRest) {
    // The rifle must be owned before Show: skin 70001 belongs to gun 10002 and gets its own pop-up
    // on that account.
    std::shared_ptr<SlotInfo> rifle = EquipDataMgr::AutoGenEquipInBag(10002, 1);
    ASSERT_TRUE(rifle);
    std::vector<ItemIconData> grant{Stack(10003, 1)};
    // AddItems hands the stacks back with the gun record filled in; that record is what the pop-up
    // is later compared with.
    std::optional<std::vector<ItemIconData>> sniper = ItemMgr::AddItems(&grant, "test");
    ASSERT_TRUE(sniper && (*sniper)[0].SlotInfo);
    // A skin item of a gun nobody owns: the bundled skin row re-pointed at gun 10004.
    ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(70001);
    ASSERT_TRUE(skin);
    int closed = 0;
    // Three stacks give three entries: the gun, the skin of the owned rifle, then the grid with
    // what is left, the 500 of item 1.
    UiRewardView::Show({(*sniper)[0], Stack(70001, 1), Stack(1, 500)}, true, [&](bool) { ++closed; });
    EXPECT_EQ(QueueComments(),
              (std::vector<std::string>{"RewardView_NewGun", "RewardView_NewGunSkin", "UiRewardView.Show"}));
    EXPECT_EQ(SoundsOf(UiRewardView::RewardSound), 1u) << "at the request";
    CloseNewGunPopUps(2);
    ASSERT_EQ(gunPopups.guns.size(), 2u);
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10003);
    EXPECT_EQ(gunPopups.guns[0].Slot, (*sniper)[0].SlotInfo);
    // The skin pop-up carries the gun's id and record plus the skin number, not the skin item's id
    // 70001.
    EXPECT_EQ(gunPopups.guns[1].ItemId, 10002);
    EXPECT_EQ(gunPopups.guns[1].SkinId(), 1);
    EXPECT_EQ(gunPopups.guns[1].Slot, rifle);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    EXPECT_EQ(GridIds(view), std::vector<int32_t>{1});

    // The skin of an unowned gun stays in the grid.
    skin->ItemId = 10004;
    // The row was changed in place, so the same skin item now points at a gun without an owner;
    // TearDown unloads the tables again.
    UiRewardView::Show({Stack(70001, 1), Stack(1, 500)}, true, nullptr);
    EXPECT_EQ(QueueComments().back(), "UiRewardView.Show");
    // The first grid is still open and holds the queue, so it has to close before the second one
    // can come.
    ASSERT_TRUE(UiRewardView::Close());
    view = NextRewardView();
    ASSERT_TRUE(view);
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{70001, 1}));
    // The second request passes no callback, so the count of 1 is the first grid's close, reported
    // once.
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardViewTest, ListsThatLeaveNoGridShowNothingAndPlayNothing) {
    std::vector<ItemIconData> grant{Stack(10003, 1)};
    std::optional<std::vector<ItemIconData>> sniper = ItemMgr::AddItems(&grant, "test");
    ASSERT_TRUE(sniper);
    engine::LogCapture log;
    // The gun leaves for its pop-up and 99999 is dropped, so nothing remains for a grid: no grid
    // entry is queued and the sound stays silent.
    UiRewardView::Show({(*sniper)[0], Stack(99999, 3)}, true, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no item row 99999")) << "a stack without row is skipped";
    EXPECT_EQ(QueueComments(), std::vector<std::string>{"RewardView_NewGun"});
    EXPECT_EQ(SoundsOf(UiRewardView::RewardSound), 0u);
    UiRewardView::Show({}, true, nullptr);
    // The queue was not pumped, so the gun entry still waits; a size of 1 shows the empty list
    // added nothing.
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
}

// A gun handed without its record: the owned one stands in; a gun not owned stays a reward.
TEST_F(RewardViewTest, AGunStackWithoutItsRecordUsesTheOwnedOneOrStaysInTheGrid) {
    std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
    ASSERT_TRUE(pistol) << "the starting gun";
    UiRewardView::Show({Stack(10001, 1), Stack(10002, 1)}, false, nullptr);
    EXPECT_EQ(QueueComments(), (std::vector<std::string>{"RewardView_NewGun", "UiRewardView.Show"}));
    CloseNewGunPopUps(1);
    // Shared pointers compare by address, so this is the owned record itself and not an equal
    // copy.
    EXPECT_EQ(gunPopups.guns[0].Slot, pistol);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    EXPECT_EQ(GridIds(view), std::vector<int32_t>{10002});
}

TEST_F(RewardViewTest, ThePanelGrowsWithTheNumberOfStacks) {
    struct Case {
        size_t stacks;
        float height;
        engine::TextAnchor alignment;
    };
    // The cases sit on both sides of each change: 3 stacks are centred at 760, 4 to 6 align left
    // at 1128, and 7 reaches 1200.
    for (Case c : {Case{3, 760, engine::TextAnchor::UpperCenter}, Case{4, 1128, engine::TextAnchor::UpperLeft},
                   Case{6, 1128, engine::TextAnchor::UpperLeft}, Case{7, 1200, engine::TextAnchor::UpperLeft}}) {
        SCOPED_TRACE(c.stacks);
        // The stacks are identical on purpose; the icon count below shows that equal items are not
        // merged into one.
        UiRewardView::Show(std::vector<ItemIconData>(c.stacks, Stack(1, 10)), false, nullptr);
        // NextRewardView skips views it has returned before, so each round needs a new view
        // object.
        UiRewardView* view = NextRewardView();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->RewardIcons().size(), c.stacks);
        EXPECT_FLOAT_EQ(view->Bind()->ViewRect->SizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(view->Bind()->ViewRect->SizeDelta().x, 640) << "the width is kept";
        EXPECT_EQ(view->Bind()->Grid->childAlignment, c.alignment);
        ASSERT_TRUE(UiRewardView::Close());
        Step(2);
    }
}

// Collected while its view is still on the way (as a scripted close does): the view that
// comes closes by itself, leaves the screen, and the next grid opens and collects normally.
TEST_F(RewardViewTest, AGridCollectedBeforeItsViewCameLeavesNoViewOnScreen) {
    int closed = 0;
    UiRewardView::Show({Stack(1, 10)}, false, [&](bool) { ++closed; });
    // One update opens the request: IsOpen is already true although the view object has not been
    // delivered.
    AutoRewardMgr::Update();
    ASSERT_TRUE(UiRewardView::IsOpen());
    ASSERT_TRUE(UiRewardView::Close());
    // Closing without a view still reports at once, without waiting for an animation.
    EXPECT_EQ(closed, 1);
    auto onScreen = [] {
        UiRewardView* v = XUI_Manager::GetInstance<UiRewardView>();
        return v && v->GetGameObject()->ActiveSelf();
    };
    // Unscaled time runs on so that the late view can arrive and close itself.
    StepReal(2.0f);
    EXPECT_FALSE(onScreen()) << "the late view closed behind its opening";
    EXPECT_FALSE(UiRewardView::IsOpen());

    UiRewardView::Show({Stack(1, 20)}, false, [&](bool) { ++closed; });
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    StepReal(1.0f);
    ASSERT_TRUE(view->Bind());
    view->OnClickOk();
    StepReal(2.0f);
    // One close per request: the late view's own closing did not report the first request a second
    // time.
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(onScreen());
}

TEST_F(RewardViewTest, CollectFliesTheGridButNeverTheBonusStack) {
    ItemIconData bonus = Stack(2, 5);
    bonus.IsExtraItem = true;
    UiRewardView::Show({Stack(1, 100), bonus, Stack(20001, 3)}, true, nullptr);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    // The extra flag moves the bonus to the view's separate slot, so the grid skips it and keeps
    // the order of the others.
    EXPECT_EQ(GridIds(view), (std::vector<int32_t>{1, 20001}));
    UiRewardIconBind* extra = view->Bind()->extraRewardVIP.Get();
    ASSERT_TRUE(extra && extra->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(extra->Count), "X5");
    EXPECT_TRUE(UiGoldPower::PauseChangeGold() && UiGoldPower::PauseChangeMoney()) << "the bar holds its numbers";
    StepReal(0.3f);
    Press(view->Bind()->Btn);
    EXPECT_EQ(flown, (std::vector<Flight>{{1, 100}, {20001, 3}}));
    StepReal(0.3f);
    // The pool holds the two grid icons; the bonus widget belongs to the view's bind and adds
    // none.
    EXPECT_EQ(XUI_CacheInstance::GetCachePool(UiRewardIcon::StaticType()).size(), 2u) << "the icons went back";

    // Flights pile up over the test, so the record is emptied before the run that must add
    // nothing.
    flown.clear();
    UiRewardView::Show({Stack(1, 100)}, false, nullptr);
    view = NextRewardView();
    ASSERT_TRUE(view);
    StepReal(0.3f);
    Press(view->Bind()->Btn);
    EXPECT_TRUE(flown.empty()) << "playAnimation off";
}

TEST_F(RewardViewTest, TheAdDoublesTheGridAndTheCloseReportsIt) {
    std::vector<std::string> reasons;
    // The patch notes the third argument and then runs the real body, so the items are still
    // granted.
    ShopPatch multiple("ItemMgr.MultipleItem", [&](hp::Call& call) {
        reasons.push_back(call.Arg<std::string>(2));
        call.Body();
    });
    // Taken before the request. The listed stacks count as already granted, so the ad adds just
    // its extra share: 500 more, while the label shows 500 + 500 = 1000.
    const int64_t gold = ItemMgr::GetItemCount(1);
    int adOver = 0;
    std::vector<std::string> order;
    UiRewardView::ShowByAd(
        {Stack(1, 500), Stack(2, 20)}, EAdType::MissionRewardDouble, 1.0f, 3, true, [&] { ++adOver; },
        [&](bool earned) {
            order.push_back(std::string("close ") + (earned ? "true" : "false"));
            // Notes whether the queue is still held at the moment the callback runs, which fixes
            // the order: callback first, then release.
            if (AutoRewardMgr::IsGettingReward) order.push_back("queue still waiting");
        });
    EXPECT_EQ(QueueComments(), std::vector<std::string>{"ShowByAd"});
    EXPECT_EQ(SoundsOf(UiRewardView::RewardSound), 0u);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    UiRewardViewBind* b = view->Bind();
    EXPECT_TRUE(Shown(b->AdBtn));
    EXPECT_EQ(TextOf(b->AdBtnText), engine::Format(G::R("{0}倍领取"), 2)) << "factor 1 reads 2";
    EXPECT_EQ(TextOf(b->AdTodayCount), engine::Format(G::R("今日剩余{0}次"), 3));
    EXPECT_EQ(TextOf(b->BtnText), G::R("领取"));

    // Keeps the ad pending, so the state between the press and the answer can be checked.
    AdAnswers::AnswerLater();
    Press(b->AdBtn);
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>{EAdType::MissionRewardDouble});
    EXPECT_EQ(adOver, 0);
    ASSERT_TRUE(AnswerAd(true));
    // One call for each of the two stacks, both with the ad type in the reason.
    EXPECT_EQ(reasons, (std::vector<std::string>{"AD_MissionRewardDouble", "AD_MissionRewardDouble"}));
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 500);
    EXPECT_EQ(CountOf(view, 0), "X1000");
    EXPECT_EQ(CountOf(view, 1), "X40");
    EXPECT_EQ(adOver, 1);
    EXPECT_TRUE(view->IsAdOver());
    EXPECT_FALSE(Shown(b->AdBtn));
    EXPECT_FALSE(Shown(b->AdTodayCount));
    EXPECT_EQ(TextOf(b->BtnText), G::R("确定"));

    Press(b->Btn);
    EXPECT_EQ(flown, (std::vector<Flight>{{1, 1000}, {2, 40}})) << "the doubled counts fly";
    EXPECT_TRUE(order.empty()) << "after the closing animation";
    StepReal(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"close true", "queue still waiting"}));
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_FALSE(AutoRewardMgr::IsGettingReward);
    // Closing does not run the ad callback again.
    EXPECT_EQ(adOver, 1);
}

TEST_F(RewardViewTest, AnAdRequestWithoutTypeOrFactorIsRefused) {
    UiRewardView::ShowByAd({Stack(1, 5)}, EAdType::None, 1.0f, -1, true, nullptr, nullptr);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view->Bind()->AdTodayCount)) << "no count below 0";
    engine::LogCapture log;
    // The handler is called directly, past the button, to reach its own checks.
    view->OnClickAd();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RewardView show ad， adType is null："));
    // A valid type with factor 0 gets past the first check and meets the second; neither attempt
    // may show an ad.
    view->SetAdInfo(EAdType::BuffDouble, 0, -1, nullptr);
    view->OnClickAd();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "RewardView show ad， _rewardFactor <= 1：0"));
    EXPECT_TRUE(AdAnswers::ShownAds().empty());
}

TEST_F(RewardViewTest, TheUpgradeButtonFollowsTheGunAndTheDialogsUsedCount) {
    // Gold and material together make the pistol upgradable; without either one the first button
    // check would not hold.
    PlayerDataMgr::SetGold(100000);
    ItemMgr::AddItem(20001, 10, "test");
    UiRewardView::Show({Stack(20001, 5), Stack(20002, 5)}, true, nullptr);
    UiRewardView* view = NextRewardView();
    ASSERT_TRUE(view);
    UiRewardIconBind* pistol = view->RewardIcons()[0]->Bind();
    UiRewardIconBind* rifle = view->RewardIcons()[1]->Bind();
    EXPECT_TRUE(Shown(pistol->GetItBtn)) << "the pistol is owned and can be upgraded";
    EXPECT_FALSE(Shown(rifle->GetItBtn)) << "the rifle is not owned";

    // The dialog is answered at once: it consumed 3 of the material.
    std::vector<std::shared_ptr<SlotInfo>> dialogs;
    // The body is not run, so no dialog opens; the patch reports 3 used units through the close
    // callback within the click itself.
    ShopPatch dialog("UiGunLevelUpDialog.Show", [&](hp::Call& call) {
        dialogs.push_back(call.Arg<std::shared_ptr<SlotInfo>>(0));
        if (auto onClose = call.Arg<std::function<void(int64_t)>>(1)) onClose(3);
    });
    pistol->OnClickLevelUp();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], EquipDataMgr::GetEquipByItemId(10001));
    // 5 granted minus 3 used leaves 2 in the icon's data, and the flight at the end takes this
    // number, not the label's 5.
    EXPECT_EQ(pistol->ItemIconData->ItemCount, 2);
    EXPECT_EQ(TextOf(pistol->Count), "X5") << "the label is not redrawn";

    PlayerDataMgr::SetGold(0);
    // The button is judged anew on this event, so the gold has to be gone before it is sent.
    GameEventCenter::Send("Equip_LevelUp", EquipDataMgr::GetEquipByItemId(10001));
    EXPECT_FALSE(Shown(pistol->GetItBtn));
    StepReal(0.3f);
    Press(view->Bind()->Btn);
    EXPECT_EQ(flown, (std::vector<Flight>{{20001, 2}, {20002, 5}}));
}

}  // namespace
