// The shop's box entry: its filling from the box row, paying through the box service
// (short of the price: the shortage pop-up and nothing queued), and the drawn rewards
// behind the opening effect, or straight to the reward view for a box without one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/BoxDeploy.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/tests/ItemDropFixture.h"

namespace {

using BoxEntryTest = ItemSourceAndBoxTest;

TEST_F(BoxEntryTest, RefershFillsTheEntryFromItsRow) {
    UiBoxItemBind* entry = MakeBoxEntry(2);
    EXPECT_EQ(entry->BoxId, 2);
    ASSERT_TRUE(entry->Deploy());
    EXPECT_EQ(entry->Title->GetText(), "高级宝箱");
    EXPECT_EQ(entry->Desc->GetText(), "更多稀有碎片");
    EXPECT_EQ(entry->NeedTxt->GetText(), "150");
    ASSERT_TRUE(entry->OpenBoxEffect()) << "each entry carries its own opening";
    EXPECT_EQ(entry->OpenBoxEffect()->GetGameObject(), entry->GetGameObject());
    // An unknown box is logged and leaves the texts.
    entry->Refersh(70099);
    EXPECT_EQ(entry->BoxId, 70099);
    EXPECT_FALSE(entry->Deploy());
    EXPECT_EQ(entry->Title->GetText(), "高级宝箱");
}

TEST_F(BoxEntryTest, ShortOfThePriceShowsTheShortageAndQueuesNothing) {
    UiBoxItemBind* entry = MakeBoxEntry(1);
    PlayerDataMgr::AddMoney(-PlayerDataMgr::Money(), "Debug");
    PlayerDataMgr::AddMoney(20, "Debug");
    entry->Btn->onClick.Invoke();
    ASSERT_EQ(shortages.shown.size(), 1u);
    EXPECT_EQ(shortages.shown[0].itemId, 2);
    EXPECT_EQ(shortages.shown[0].have, 20);
    EXPECT_EQ(shortages.shown[0].need, 50);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_EQ(PlayerDataMgr::Money(), 20);
}

TEST_F(BoxEntryTest, PaidRewardsFollowTheBoxsEffectOrGoStraightToTheRewardView) {
    PlayerDataMgr::AddMoney(500, "Debug");
    const int64_t before = PlayerDataMgr::Money();
    UiBoxItemBind* entry = MakeBoxEntry(1);
    entry->Btn->onClick.Invoke();
    EXPECT_EQ(PlayerDataMgr::Money(), before - 50);
    ASSERT_FALSE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_EQ(QueueComments().front(), "UiOpenBoxEffect");
    EXPECT_EQ(QueueComments().back(), "UiRewardView.Show");
    AutoRewardMgr::ResetForTesting();
    UiRewardView::ResetForTesting();

    // A box without an effect: the reward sound only, no mask.
    AddRow<BoxDeploy>(70090, [](BoxDeploy& r) {
        r.Name = "plain";
        r.CurrencyId = 2;
        r.CurrencyCount = 10;
        r.ItemIdPool = {{20001, 1}};
        r.BaseItemCount = {1};
    });
    UiBoxItemBind* plain = MakeBoxEntry(70090);
    Step(5);  // past the first grid's sound, which a repeat within 3 frames would hide
    uiSounds.ids.clear();
    plain->Btn->onClick.Invoke();
    EXPECT_EQ(QueueComments(), (std::vector<std::string>{"UiRewardView.Show"}));
    ASSERT_TRUE(StepUntil([] { return UiRewardView::IsOpen(); }));
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemId, 20001);
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{10001}));
    EXPECT_EQ(XUI_Manager::GetInstance<UiFullScreenMask>(), nullptr);
}

}  // namespace
