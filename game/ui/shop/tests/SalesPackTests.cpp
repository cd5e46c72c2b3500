// The sales-pack carousel: its prices, its steps by hand and by time, and its rebuild
// after a pack purchase only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/config/RechargeDeploy.h"
#include "game/ui/shop/UiShopSales.h"
#include "game/ui/shop/UiShopSalesPanel.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

// Builds two sales packs on top of the bundled ones and drives the carousel that shows them. A
// sales row gives titles and the price factor and points through RechargeId to the purchase row,
// which gives price and items; a row whose purchase id is not on offer gets no panel. The pane
// owns one title, one price pair and one buy button, refilled at each step, while each pack has
// its own panel. Tests change table rows before the pane is shown or refreshed, because that is
// when panels are built.
class SalesPack : public ShopTabTest {
protected:
    void SetUp() override {
        ShopTabTest::SetUp();
        // Two packs on offer: plain purchase rows without conditions.
        AddRow<RechargeDeploy>(74010, [](RechargeDeploy& r) {
            r.Type = ERechargeType::Shop;
            r.Doller = 9.99f;
            r.DollerMark = "$";
            // Three items, so the panel has two plus signs between lines and a last line without
            // one; their order is the order of the lines.
            r.Items = {{2, 100}, {1, 500}, {6, 5}};
        });
        AddRow<RechargeDeploy>(74011, [](RechargeDeploy& r) {
            r.Type = ERechargeType::Shop;
            r.Doller = 4.99f;
            r.DollerMark = "$";
            r.Items = {{2, 50}};
        });
        packs = {AddRow<RechargeShopSalesDeploy>(74010,
                                                 [](RechargeShopSalesDeploy& r) {
                                                     r.Title1 = "A";
                                                     r.Title2 = "a";
                                                     r.DisPriceMulti = 2;
                                                     r.RechargeId = 74010;
                                                 }),
                 AddRow<RechargeShopSalesDeploy>(74011, [](RechargeShopSalesDeploy& r) {
                     r.Title1 = "B";
                     r.DisPriceMulti = 1.5f;
                     r.RechargeId = 74011;
                 })};
        Step(3);  // game time moves past 0
    }
    UiShopSales* Pane() { return UiShopSales::Show(74000, XUI_Manager::GetCanvas(XUI_Layer::Main)); }
    // A panel without a row gives "?" instead of being skipped, so an index into the titles is
    // also an index into Panels.
    static std::vector<std::string> PackTitles(UiShopSales* pane) {
        std::vector<std::string> out;
        for (const auto& p : pane->Panels()) out.push_back(p->Deploy ? p->Deploy->Title1 : "?");
        return out;
    }
    std::vector<RechargeShopSalesDeploy*> packs;
};

TEST_F(SalesPack, TheOldPriceIsTheFactoredPriceRoundedToCentsInItsShortestForm) {
    // 9.99 x 2 gives 19.98. Trailing zeros are dropped, so 2.5 x 2 reads 5 and not 5.00.
    EXPECT_EQ(UiShopSales::OldPriceText("$", 9.99f, 2), "$19.98");
    EXPECT_EQ(UiShopSales::OldPriceText("US$", 4.99f, 1.5f), "US$7.48") << "7.485 in single precision is below";
    EXPECT_EQ(UiShopSales::OldPriceText("$", 2.5f, 2), "$5");
}

TEST_F(SalesPack, ThePanelsShowTheirItemsAndTheArrowsWrap) {
    UiShopSales* pane = Pane();
    ASSERT_TRUE(pane);
    // Bundled packs may be on offer too, so the test asks for at least two and finds its own by
    // title.
    ASSERT_GE(pane->Panels().size(), 2u);
    const std::vector<std::string> titles = PackTitles(pane);
    const size_t a = std::find(titles.begin(), titles.end(), "A") - titles.begin();
    // When "A" is missing, find returns the end and the index equals the size; this stops the test
    // before it is used.
    ASSERT_LT(a, titles.size());
    UiShopSalesPanel* panelA = pane->Panels()[a].Get();
    ASSERT_EQ(panelA->Lines().size(), 3u);
    EXPECT_EQ(TextOf(panelA->Lines()[0]->Count), "X100");
    EXPECT_TRUE(Active(panelA->Lines()[0]->Add));
    EXPECT_TRUE(Active(panelA->Lines()[1]->Add));
    EXPECT_FALSE(Active(panelA->Lines()[2]->Add)) << "no plus after the last item";

    EXPECT_EQ(pane->CurIndex(), 0);
    const int n = static_cast<int>(pane->Panels().size());
    Press(pane->Bind()->BtnLeft);
    // Left from index 0 wraps to the last pack, and right from there comes back to 0.
    EXPECT_EQ(pane->CurIndex(), n - 1);
    Press(pane->Bind()->BtnRight);
    EXPECT_EQ(pane->CurIndex(), 0);
    // As many right presses as there are packs make one full round.
    for (int i = 0; i < n; ++i) Press(pane->Bind()->BtnRight);
    EXPECT_EQ(pane->CurIndex(), 0);
    while (pane->Panels()[pane->CurIndex()].Get() != panelA) Press(pane->Bind()->BtnRight);
    // Title, prices and buy button are the pane's own, so they must now follow the pack the loop
    // stopped at: 9.99 with factor 2 reads $19.98.
    EXPECT_EQ(TextOf(pane->Bind()->Title), "A");
    EXPECT_EQ(TextOf(pane->Bind()->PriceOld), "$19.98");
    EXPECT_EQ(TextOf(pane->Bind()->PriceNew), RechargeMgr::GetPriceStr(74010));
    EXPECT_TRUE(panelA->CanvasGroupIsActive);
    Press(pane->Bind()->BtnBuy);
    EXPECT_EQ(recharges, std::vector<int32_t>{74010});
}

TEST_F(SalesPack, OnePackIsReplayedByTheArrowsAndTheTimerWhichWaitsForGameTime) {
    for (RechargeShopSalesDeploy* row : TableMgr::GetTable<RechargeShopSalesDeploy>())
        if (row->id != 74010) row->RechargeId = 99999;  // the others are not offered
    engine::LogCapture log;
    UiShopSales* pane = Pane();
    ASSERT_EQ(pane->Panels().size(), 1u);
    UiShopSalesPanel* panel = pane->Panels()[0].Get();
    // The price pulse shows as a scale above 1; the small margin keeps rounding from counting as a
    // pulse.
    auto pulsing = [&] { return pane->Bind()->PriceNew->GetTransform()->LocalScale().x > 1.001f; };
    // The opening fade and pulse must be over, or they could pass for the effect of the press
    // below.
    ASSERT_TRUE(StepUntil([&] { return !pulsing() && panel->CanvasGroup()->Alpha() > 0.99f; }));

    Press(pane->Bind()->BtnRight);
    // With one pack the step wraps onto itself, so the replayed animation is the visible sign that
    // it happened.
    EXPECT_EQ(pane->CurIndex(), 0);
    EXPECT_FLOAT_EQ(panel->CanvasGroup()->Alpha(), 0.0f) << "the fade starts again";
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, -400.0f) << "from the right button";
    Step(2);
    EXPECT_TRUE(pulsing());
    ASSERT_TRUE(StepUntil([&] { return !pulsing() && panel->CanvasGroup()->Alpha() > 0.99f; }));

    // Stopped game time holds the automatic step.
    engine::Time::SetTimeScale(0);
    const float last = pane->LastLoopTime();
    // StepReal counts unscaled time, so frames go on while game time stands still.
    StepReal(6.0f);
    EXPECT_FLOAT_EQ(pane->LastLoopTime(), last);
    engine::Time::SetTimeScale(1);
    // The automatic step needs far more frames than a normal wait, hence the limit of 2000 instead
    // of 120.
    ASSERT_TRUE(StepUntil([&] { return pane->LastLoopTime() != last; }, 2000));
    EXPECT_GT(engine::Time::GameTime() - last, UiShopSales::LoopSeconds);
    // The right button starts at -400; the automatic step comes from the positive side. The bound
    // is 300 because the panel may already have moved a little when it is read.
    EXPECT_GT(panel->GetTransform()->LocalPosition().x, 300.0f) << "a step to the previous pack, from the right side";
}

TEST_F(SalesPack, APackPurchaseRebuildsTheCarouselAndOtherPurchasesDoNot) {
    UiShopSales* pane = Pane();
    // Moving to index 1 first makes a rebuild visible, since it returns the carousel to 0.
    Press(pane->Bind()->BtnRight);
    ASSERT_EQ(pane->CurIndex(), 1);
    // Kept to compare identity: an unchanged first panel means no rebuild, a different one means
    // the panels were made again.
    engine::Ref<UiShopSalesPanel> first = pane->Panels()[0];
    GameEventCenter::Send("OnRechargeSuccess", int32_t{1});  // a plain product
    GameEventCenter::Send("OnRechargeSuccess", int32_t{3});  // a timed gift box
    EXPECT_EQ(pane->Panels()[0], first);
    EXPECT_EQ(pane->CurIndex(), 1);
    GameEventCenter::Send("OnRechargeSuccess", int32_t{74011});
    EXPECT_NE(pane->Panels()[0], first);
    EXPECT_EQ(pane->CurIndex(), 0);

    // No pack left: the pane hides.
    for (RechargeShopSalesDeploy* row : TableMgr::GetTable<RechargeShopSalesDeploy>()) row->RechargeId = 99999;
    engine::LogCapture log;
    // Refresh is called directly, as changed table rows do not reach the pane by themselves.
    pane->Refresh(74000);
    EXPECT_TRUE(pane->Panels().empty());
    EXPECT_FALSE(pane->GetGameObject()->ActiveSelf());
}

}  // namespace
