// The diamonds-for-an-ad pane and the store pane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/RechargeDeploy.h"
#include "game/config/ShopListDeploy.h"
#include "game/progress/ShopDataMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/shop/UiShopDiamoadAd.h"
#include "game/ui/shop/UiShopIcon.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

using GoodsAdAndStore = ShopTabTest;

// Opens the pane for shop id 3 on the Main canvas; the checks on ShopDataMgr pass the same 3,
// while the settings sit in row 1 of ShopDiamondAdDeploy. A test that changes that row does so
// before this call or calls Refresh(3) afterwards, so that the pane shows the new values.
UiShopDiamoadAd* AdPane() { return UiShopDiamoadAd::Show(3, XUI_Manager::GetCanvas(XUI_Layer::Main)); }

TEST_F(GoodsAdAndStore, AWatchedAdGrantsItsDiamondsOnceAndTheCounterDropsAtOnce) {
    ShopDiamondAdDeploy* ad = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    ad->DayCount = 3;
    UiShopDiamoadAd* pane = AdPane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(3/3)");
    EXPECT_EQ(TextOf(pane->Bind()->GiveCount), std::to_string(ad->GiveCount));
    // The bar is the views left divided by the daily limit: 3/3 is full here, and one watched ad
    // later 2/3.
    EXPECT_FLOAT_EQ(pane->Bind()->Bar->FillAmount(), 1.0f);

    // Holds the answer back until AnswerAd, so that the press and the grant can be checked as
    // separate steps.
    AdAnswers::AnswerLater();
    const int64_t diamonds = ItemMgr::GetItemCount(2);
    Press(pane->Bind()->BtnAd);
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>{EAdType::ShopAdDiamond});
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(ItemMgr::GetItemCount(2), diamonds + ad->GiveCount);
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(2/3)");
    EXPECT_NEAR(pane->Bind()->Bar->FillAmount(), 2.0f / 3, 1e-6);
    EXPECT_EQ(RewardsAsked(), 1u);

    // Given up: nothing.
    Press(pane->Bind()->BtnAd);
    ASSERT_TRUE(AnswerAd(false));
    EXPECT_EQ(ItemMgr::GetItemCount(2), diamonds + ad->GiveCount);
    // An ad that was given up uses no view either, so the counter stays where the first ad left
    // it.
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(2/3)");
}

TEST_F(GoodsAdAndStore, AnAdThatPaysOutAfterThePaneHasGoneStillGrantsItsDiamonds) {
    ShopDiamondAdDeploy* ad = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    ad->DayCount = 3;
    UiShopDiamoadAd* pane = AdPane();
    ASSERT_TRUE(pane);
    AdAnswers::AnswerLater();
    const int64_t diamonds = ItemMgr::GetItemCount(2);
    Press(pane->Bind()->BtnAd);
    // From here on the pane pointer dangles. The grant has to work without the pane, and the
    // checks below read ItemMgr and ShopDataMgr only.
    engine::Object::DestroyNow(pane->GetGameObject());  // the shop closed while the ad played
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(ItemMgr::GetItemCount(2), diamonds + ad->GiveCount);
    // This counts the views used today, whereas the pane's text shows the views left.
    EXPECT_EQ(ShopDataMgr::GetDiamoadAdTodayCount(3), 1);
    EXPECT_EQ(RewardsAsked(), 1u);
}

TEST_F(GoodsAdAndStore, UsedUpViewsShowAnEmptyBarAndTheTipAndADayWithoutViewsFillsNothing) {
    ShopDiamondAdDeploy* ad = TableMgr::GetDeploy<ShopDiamondAdDeploy>(1);
    ad->DayCount = 3;
    std::vector<ItemIconData> rewards;
    // Uses up the three views directly in the shop data, with no ad or pane involved, so the pane
    // opens with 0 of 3 left.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ShopDataMgr::GetAdDiamondReward(3, rewards), 1);
    UiShopDiamoadAd* pane = AdPane();
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(0/3)");
    EXPECT_FLOAT_EQ(pane->Bind()->Bar->FillAmount(), 0.0f);
    EXPECT_TRUE(pane->NoCount());
    Press(pane->Bind()->BtnAd);
    EXPECT_EQ(tips, std::vector<std::string>{"今日次数已用完，请明天再来。"});
    EXPECT_TRUE(AdAnswers::ShownAds().empty());

    // The reset count-down reaches zero and stays there; the counter waits for a refresh.
    const int32_t reset = ShopDataMgr::GetShopNextRefreshTime(3);
    // The reset has to lie ahead of the clock, or the first count-down text would already be the
    // zero one.
    ASSERT_GT(reset, kNow);
    StepReal(0.6f);
    EXPECT_EQ(TextOf(pane->Bind()->NextRefreshTime), "重置: " + TimeUtility::GetLeftStr(reset - kNow));
    // Five seconds past the reset the plain difference is -5; the text must stop at 0 instead.
    TimeUtility::SetServerTimeStamp(reset + 5);
    StepReal(0.6f);
    EXPECT_EQ(TextOf(pane->Bind()->NextRefreshTime), "重置: " + TimeUtility::GetLeftStr(0));
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(0/3)");
    pane->Refresh(3);
    EXPECT_EQ(TextOf(pane->Bind()->TodayBuyCount), "(3/3)");

    // With a limit of 0 the bar's fraction has a zero divisor, so this case needs its own answer:
    // an empty bar and no views left.
    ad->DayCount = 0;
    engine::LogCapture log;
    pane->Refresh(3);
    EXPECT_FLOAT_EQ(pane->Bind()->Bar->FillAmount(), 0.0f) << "no division by zero";
    EXPECT_TRUE(pane->NoCount());
}

TEST_F(GoodsAdAndStore, TheStoreListsSinglePairProductsAndATapStartsThePurchase) {
    RechargeDeploy* pair = TableMgr::GetDeploy<RechargeDeploy>(2);
    // A second item makes product 2 unfit for the shelf. The row has to change before Show, which
    // fills the icons and logs the refusal.
    pair->Items = {{2, 330}, {1, 100}};
    engine::LogCapture log;
    UiShopRecharge* pane = UiShopRecharge::Show(4, XUI_Manager::GetCanvas(XUI_Layer::Main));
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->Icons().size(), 1u) << "the two-item product is left out";
    EXPECT_TRUE(log.Contains("充值货架里给得物品只能是1个，id:2"));
    UiShopIconBind* icon = pane->Icons()[0]->Bind();
    EXPECT_EQ(icon->Data()->RechargeId, 1);
    EXPECT_EQ(TextOf(icon->Count), "X60");
    EXPECT_TRUE(Active(icon->RechargeTxt));
    EXPECT_EQ(TextOf(icon->RechargeTxt), RechargeMgr::GetPriceStr(1));
    EXPECT_FALSE(Active(icon->PriceRoot));
    // A product for real money shows its price string alone; the item price and the ad marker stay
    // hidden.
    EXPECT_FALSE(Active(icon->AdRoot));
    Press(icon->Btn);
    EXPECT_EQ(recharges, std::vector<int32_t>{1});

    // No frame runs between this call and the check, so the icons have to be handed back during
    // Close itself.
    XUI_Manager::Close(pane, nullptr);
    EXPECT_EQ(pane->Icons().size(), 0u) << "the icons go back to their pool with the pane";
}

}  // namespace
