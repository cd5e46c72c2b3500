// The goods pane: its entries and prices, the tutorial anchor, what a tap leads to, the
// purchase's tips and rewards, the sell dialog and the help pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "game/config/ShopListDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/progress/ShopDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/modes/UIPVPBoxSimpleInfo.h"
#include "game/ui/shop/UiShopBuy.h"
#include "game/ui/shop/UiShopContainer.h"
#include "game/ui/shop/UiShopHelp_1.h"
#include "game/ui/shop/UiShopHelp_2.h"
#include "game/ui/shop/UiShopHelp_3.h"
#include "game/ui/shop/UiShopIcon.h"
#include "game/ui/shop/UiShopSell.h"
#include "game/ui/shop/UiShopView.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

// Runs the real pane on the loaded shop rows. Entries made by hand go straight to the pane's click
// handler, which takes an entry that is on no shelf.
class GoodsPane : public ShopTabTest {
protected:
    static UiShopContainer* Pane(int32_t shopId) {
        return UiShopContainer::Show(shopId, XUI_Manager::GetCanvas(XUI_Layer::Main));
    }
    // Builds an offer in memory for kinds and prices that the shop's rows need not contain. For
    // example, (Normal, 1, 50, 2, 0, true) gives 50 of item 1 for 0 of item 2 after an ad.
    static std::shared_ptr<ShopItemData> Entry(EShopType type, int32_t give, int64_t giveCt, int32_t need,
                                               int64_t needCt, bool ad = false) {
        auto e = std::make_shared<ShopItemData>();
        e->EType = type;
        e->GiveId = give;
        e->GiveCT = giveCt;
        e->NeedId = need;
        e->NeedCT = needCt;
        e->CanAd = ad;
        return e;
    }
    // Returns the text as set, colour tag included, so a red price and a normal one compare as
    // different strings.
    static std::string Price(UiShopIcon* icon) { return TextOf(icon->Bind()->PriceText); }
};

TEST_F(GoodsPane, APriceIsRedWhileShortAndTurnsNormalWhenTheHoldingChanges) {
    UiShopContainer* pane = Pane(1);
    ASSERT_TRUE(pane);
    std::vector<int32_t> rowGoods;  // one icon per row of the shop's goods table, in order
    for (const ShopPoolCommonDeploy* row : TableMgr::GetDeploy<ShopListDeploy>(1)->GetPoolTable())
        rowGoods.push_back(row->GiveItemId);
    std::vector<int32_t> iconGoods;
    for (const auto& icon : pane->Icons()) iconGoods.push_back(icon->Bind()->Data()->GiveId);
    // Compares number and order at once, and stops the test on a mismatch because the lines below
    // rely on icon 0 being the first row.
    ASSERT_EQ(iconGoods, rowGoods);
    EXPECT_EQ(TextOf(pane->Bind()->Title), "商店");
    UiShopIcon* diamonds = pane->Icons()[0].Get();  // 1000 gold for 10 diamonds
    EXPECT_EQ(TextOf(diamonds->Bind()->Count), "X1000");
    // The red price needs a holding below 10; with more the next check would mean nothing.
    ASSERT_LT(ItemMgr::GetItemCount(2), 10);
    EXPECT_EQ(Price(diamonds), "<color=red>10</color>");
    EXPECT_FALSE(Active(pane->Bind()->NextRefresh)) << "no count-down for fixed goods";
    EXPECT_FALSE(Shown(pane->Bind()->BtnHelp)) << "no help page named";

    ItemMgr::AddItem(2, 10, "test");
    // The pane isn't refreshed in between: the icon itself reacts to the changed holding. Holding
    // exactly 10 for a price of 10 is enough.
    EXPECT_EQ(Price(diamonds), "10");
    // A short entry opens the shortage pop-up, also when it is paid by an ad.
    ItemMgr::AddItem(2, -ItemMgr::GetItemCount(2), "test");
    // The holding is 0 now, so both taps fall short: this one of 10 and the next of 5. The
    // shortage is found before the ad is asked for, which is why no ad is shown.
    pane->OnClickShopItem(diamonds->Bind()->Data());
    pane->OnClickShopItem(Entry(EShopType::Normal, 1, 10, 2, 5, true));
    ASSERT_EQ(shortages.shown.size(), 2u);
    EXPECT_EQ(shortages.shown[1].need, 5);
    EXPECT_TRUE(AdAnswers::ShownAds().empty());

    // An icon that is recycled stops listening.
    diamonds->DoRecycle();
    // An icon still listening would write a price into its text here while it lies in the pool.
    ItemMgr::AddItem(2, 10, "test");
    EXPECT_EQ(Price(diamonds), "");
}

TEST_F(GoodsPane, ABoughtRandomOfferShowsSoldOutAndItsButtonStopsReacting) {
    // Plenty of both currencies, so that the purchase cannot fail for want of money.
    ItemMgr::AddItem(1, 100000, "test");
    ItemMgr::AddItem(2, 1000, "test");
    UiShopContainer* pane = Pane(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->Icons().size(), 3u);
    EXPECT_TRUE(Active(pane->Bind()->NextRefresh));
    UiShopIcon* offer = pane->Icons()[0].Get();
    EXPECT_FALSE(Active(offer->Bind()->Soldout));
    EXPECT_TRUE(offer->Bind()->Btn->Enabled());
    EXPECT_TRUE(Active(pane->Icons()[2]->Bind()->AdRoot)) << "the ad offer";
    EXPECT_FALSE(Active(pane->Icons()[2]->Bind()->PriceRoot));

    const int64_t gold = ItemMgr::GetItemCount(1);
    // Goes straight to the purchase, without the confirmation that a tap would open first.
    pane->DoBuyItem(offer->Bind()->Data());
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold - 300);
    EXPECT_TRUE(Active(offer->Bind()->Soldout));
    // The sold-out sign alone would not stop a tap; the button has to be disabled as well.
    EXPECT_FALSE(offer->Bind()->Btn->Enabled());
    EXPECT_FALSE(Active(pane->Icons()[1]->Bind()->Soldout)) << "only that entry";
    ASSERT_EQ(RewardsAsked(), 1u);

    // The count-down: the time to the next draw, zero once it has passed.
    const int32_t next = ShopDataMgr::GetShopNextRefreshTime(2);
    ASSERT_GT(next, kNow);
    StepReal(0.6f);
    EXPECT_EQ(TextOf(pane->Bind()->NextRefresh), "刷新: " + TimeUtility::GetLeftStr(next - kNow));
    // The time left would be -100 here, and the text must show 0.
    TimeUtility::SetServerTimeStamp(next + 100);
    StepReal(0.6f);
    EXPECT_EQ(TextOf(pane->Bind()->NextRefresh), "刷新: " + TimeUtility::GetLeftStr(0));
    EXPECT_TRUE(Active(offer->Bind()->Soldout)) << "the offers stay until the pane is refreshed";
}

TEST_F(GoodsPane, TheBoxAnchorIsTheSecondToLastIconOfShop2WhileItsGuideIsOpen) {
    UiShopContainer* pane = Pane(2);
    ASSERT_EQ(pane->Icons().size(), 3u);
    // With three icons the second to last is index 1. The guide finds the button by this key, so
    // the entry must be the icon's own button.
    EXPECT_EQ(GuideMgr::GuideButtons["SHOP_ICON_BOX"].Get(), pane->Icons()[1]->Bind()->Btn.Get());
    // Removes the entry made by shop 2, which would otherwise still be found after the other shop
    // is shown.
    GuideMgr::GuideButtons.clear();
    UiShopContainer* common = Pane(1);
    EXPECT_EQ(GuideMgr::GuideButtons.count("SHOP_ICON_BOX"), 0u) << "another shop";
    // The map is still empty at this point, so an entry after the refresh could only come from the
    // refresh itself.
    GuideMgr::SetFinished(802);
    pane->Refresh(2);
    EXPECT_EQ(GuideMgr::GuideButtons.count("SHOP_ICON_BOX"), 0u) << "the guide is done";
    (void)common;
}

TEST_F(GoodsPane, ATapLeadsByKindAndAnAdOfferIsBoughtOnlyOnceTheAdIsWatched) {
    // Covers the prices of 10 used below; a holding that is too small would lead to the shortage
    // pop-up instead.
    ItemMgr::AddItem(2, 100, "test");
    UiShopContainer* pane = Pane(1);
    pane->OnClickShopItem(Entry(EShopType::Normal, 65202, 1, 2, 10));
    ASSERT_EQ(boxInfos.shown.size(), 1u) << "a PVP box shows its information first";
    // The information view gets the purchase as a callback, so the way from the box's contents to
    // buying it stays open.
    EXPECT_TRUE(boxInfos.shown[0].hasBuyCallBack);

    AdAnswers::AnswerLater();
    const int64_t gold = ItemMgr::GetItemCount(1);
    // The price is 0, so the shortage check passes with any holding and the ad is the only
    // condition left.
    pane->OnClickShopItem(Entry(EShopType::Normal, 1, 50, 2, 0, true));
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>{EAdType::ShopAdBuy});
    // While the ad is unanswered nothing may be granted; the 50 gold arrive with the answer.
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold);
    ASSERT_TRUE(AnswerAd(true));
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 50);
    EXPECT_EQ(RewardsAsked(), 1u);

    // The confirmation: its Ok buys, then closes.
    pane->OnClickShopItem(pane->Icons()[0]->Bind()->Data());
    UiShopBuy* buy = OpenView<UiShopBuy>();
    ASSERT_TRUE(buy);
    EXPECT_EQ(TextOf(buy->Bind()->NeedText), "10");
    const int64_t diamonds = ItemMgr::GetItemCount(2);
    Press(buy->Bind()->Ok);
    EXPECT_EQ(ItemMgr::GetItemCount(2), diamonds - 10);
    EXPECT_EQ(Dispatched("TrackOtherGame").size(), 1u);
    // The cast throws unless the argument was stored as a std::string; a plain character pointer
    // would not match.
    EXPECT_EQ(std::any_cast<std::string>(Dispatched("TrackOtherGame")[0].args[0]), "商店购买");
}

TEST_F(GoodsPane, AFailedPurchaseShowsTheTipOfItsCode) {
    int32_t code = 0;
    // Stands in for the purchase without calling its body, so nothing is paid or granted. The
    // lambda holds code by reference, and each case sets its result by assigning that variable.
    ShopPatch buy("ShopDataMgr.BuyItem", [&](hp::Call& call) { call.SetResult(code); });
    UiShopContainer* pane = Pane(1);
    // The first two codes have a text of their own; others get the general text with the number
    // added. A result of 0 counts as a failure too.
    const struct {
        int32_t code;
        const char* tip;
    } cases[] = {{-2, "钻石不足"},
                 {-1, "物品信息错误，货架上无此物品"},
                 {-7, "兑换失败，未知错误，错误码: -7"},
                 {0, "兑换失败，未知错误，错误码: 0"}};
    for (const auto& c : cases) {
        code = c.code;
        // Emptied for each case, so the comparison proves that a failure shows exactly one tip.
        tips.clear();
        pane->DoBuyItem(pane->Icons()[0]->Bind()->Data());
        EXPECT_EQ(tips, std::vector<std::string>{c.tip}) << c.code;
    }
    EXPECT_EQ(RewardsAsked(), 0u);
}

TEST_F(GoodsPane, TheSellDialogKeepsTheCountWithinOneAndTheHolding) {
    ItemMgr::AddItem(20001, 5, "test");
    UiShopSell::Show(5, 20001);
    UiShopSell* sell = OpenView<UiShopSell>();
    ASSERT_TRUE(sell);
    UiShopSellBind* b = sell->Bind();
    EXPECT_EQ(TextOf(b->BagCount), "库存：5");
    // The steps run in this order on one dialog, each starting from the count the one before it
    // left. Input outside 1 to 5 moves to the nearer end: 0 and -3 become 1, 99 becomes 5. Text
    // that is no number becomes 1.
    const struct {
        const char* what;
        std::function<void()> act;
        int64_t count;
    } steps[] = {
        {"the whole holding at first", [] {}, 5},
        {"plus stops at the holding", [&] { Press(b->BtnAdd); }, 5},
        {"minus", [&] { Press(b->BtnMinus); }, 4},
        {"typed 0", [&] { sell->OnEndEdit("0"); }, 1},
        {"minus stops at 1", [&] { Press(b->BtnMinus); }, 1},
        {"typed 3", [&] { sell->OnEndEdit("3"); }, 3},
        {"typed -3", [&] { sell->OnEndEdit("-3"); }, 1},
        {"typed text", [&] { sell->OnEndEdit("abc"); }, 1},
        {"typed more than held", [&] { sell->OnEndEdit("99"); }, 5},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(sell->CurNumber(), s.count) << s.what;
        // The field is rewritten with the corrected number, so the player sees the count that will
        // be sold and not what was typed.
        EXPECT_EQ(b->InputNumber->GetText(), std::to_string(s.count)) << s.what;
        // Each piece brings 10 gold, so the amount runs from 10 for one to 50 for the whole
        // holding.
        EXPECT_EQ(TextOf(b->MoneyCount), std::to_string(10 * s.count)) << s.what;
    }
}

TEST_F(GoodsPane, ASaleClosesTheDialogAndLogsOnlyAfterTheGoldPopUpCloses) {
    ItemMgr::AddItem(20001, 5, "test");
    UiShopContainer* pane = Pane(5);
    ASSERT_EQ(pane->Icons().size(), 1u);
    UiShopIcon* icon = pane->Icons()[0].Get();
    EXPECT_EQ(TextOf(icon->Bind()->Count), "X50") << "the gold for the whole holding";
    // In this shop the price text shows the holding instead of a cost.
    EXPECT_EQ(Price(icon), "5/5");
    pane->OnClickShopItem(icon->Bind()->Data());
    UiShopSell* sell = OpenView<UiShopSell>();
    ASSERT_TRUE(sell);
    // The dialog is used only once it reports itself open; the end of the test shows that Ok does
    // nothing after it has closed.
    ASSERT_TRUE(StepUntil([&] { return sell->InOpen; }));
    // Sells 2 of the 5, which leaves 3 and brings 20 gold. A partial sale keeps the icon on the
    // shelf to show its new text.
    sell->OnEndEdit("2");
    const int64_t gold = ItemMgr::GetItemCount(1);
    Press(sell->Bind()->Ok);
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 3);
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 20);
    EXPECT_EQ(Price(icon), "3/3") << "the price follows the holding";
    UiRewardView* reward = NextRewardView();
    ASSERT_TRUE(reward);
    // Goods and gold have changed hands by now, but closing the dialog, the sale flag and the log
    // entry all hang on the pop-up's closing.
    EXPECT_TRUE(sell->InOpen) << "the dialog waits for the gold pop-up";
    EXPECT_TRUE(Events("log_shop").empty());
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::SelledDebris));

    // Starts the rest of the sale; the dialog takes some frames to close, hence the wait.
    ASSERT_TRUE(UiRewardView::Close());
    ASSERT_TRUE(StepUntil([&] { return !sell->InOpen; }));
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::SelledDebris));
    ASSERT_EQ(Events("log_shop").size(), 1u);
    // The dialog object can still be pressed after closing. A second sale would lower the
    // remaining 3.
    Press(sell->Bind()->Ok);
    EXPECT_EQ(ItemMgr::GetItemCount(20001), 3) << "a late Ok sells nothing";
}

TEST_F(GoodsPane, HelpOpensOnlyRegisteredHelpPagesEachWithItsClickType) {
    ShopListDeploy* row = TableMgr::GetDeploy<ShopListDeploy>(1);
    // An empty click list marks a name that must be refused. UiShopView is an existing view and is
    // refused as well, so a name in the table cannot open just any view.
    const struct {
        const char* help;
        std::vector<EButtonType> clicks;
    } cases[] = {{"UiShopHelp_1", {EButtonType::Shop_Help_1}},
                 {"UiShopHelp_2", {EButtonType::Shop_Help_2}},
                 {"UiShopHelp_3", {EButtonType::Shop_Help_3}},
                 {"UiMainCityDebug", {}},
                 {"UiShopView", {}},
                 {"NoSuchView", {}}};
    for (const auto& c : cases) {
        clickCalls.clicks.clear();
        // The pane is shown again after this change so that it takes up the new name.
        row->HelpClass = c.help;
        UiShopContainer* pane = Pane(1);
        // The button appears for refused names too; the name is checked only on the press, which
        // then logs the refusal.
        EXPECT_TRUE(Shown(pane->Bind()->BtnHelp));
        engine::LogCapture log;
        Press(pane->Bind()->BtnHelp);
        // Gives a view that was asked for the frames to arrive, so the check for no UiShopView
        // below is not made too early.
        Step(3);
        EXPECT_EQ(clickCalls.clicks, c.clicks) << c.help;
        if (c.clicks.empty()) EXPECT_TRUE(log.Contains("is no help page")) << c.help;
        EXPECT_EQ(XUI_Manager::GetInstance<UiShopView>(), nullptr);
    }
}

}  // namespace

// GoodsPane belongs to the unnamed namespace closed above, yet it can be used here because this is
// the same source file.
TEST_F(GoodsPane, EveryPriceButtonTakesTouchesAlsoOnARefilledPane) {
    // A refill recycles the icons and takes them from the pool again: they are shown while
    // still under the pool's hidden root, and their buttons must take touches once moved out.
    UiShopContainer* pane = Pane(1);
    ASSERT_TRUE(pane);
    // Pass 0 looks at the icons of the first filling, pass 1 at those the refresh at the end of
    // pass 0 took back from the pool.
    for (int pass = 0; pass < 2; ++pass) {
        // Without this an empty pane would skip the inner loop and pass unchecked.
        ASSERT_FALSE(pane->Icons().empty());
        for (const auto& icon : pane->Icons()) {
            XUI_Image* image = icon->Bind()->Btn->GetComponent<XUI_Image>();
            ASSERT_TRUE(image);
            // Both conditions are needed: the flag says the image wants touches, the set says it
            // is registered to receive them. An image enabled under a hidden parent could have the
            // first without the second.
            EXPECT_TRUE(image->raycastTarget && image->InRaycastSet())
                << "pass " << pass << ", goods " << icon->Bind()->Data()->GiveId;
        }
        pane->Refresh(1);
    }
}
