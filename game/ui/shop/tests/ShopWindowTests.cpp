// The shop window: the pane of its shop without the pane's title, a body height per shop,
// and the pane closed with the window.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/ui/shop/UiShopContainer.h"
#include "game/ui/shop/UiShopIcon.h"
#include "game/ui/shop/UiShopRecharge.h"
#include "game/ui/shop/UiShopWindow.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

using ShopWindow = ShopTabTest;

// BodyHeight answers from the shop id alone, so no window is opened here. Shop 6 is the one
// EShopId::Diamond opens; shop 1 has no height of its own and gets 0.
TEST_F(ShopWindow, EachShopHasItsBodyHeight) {
    EXPECT_FLOAT_EQ(UiShopWindow::BodyHeight(6), 810);
    EXPECT_FLOAT_EQ(UiShopWindow::BodyHeight(7), 480);
    EXPECT_FLOAT_EQ(UiShopWindow::BodyHeight(8), 480);
    EXPECT_FLOAT_EQ(UiShopWindow::BodyHeight(1), 0);
}

TEST_F(ShopWindow, TwoWindowsShowTheirPanesUntitledAndClosingReturnsTheIcons) {
    UiShopWindow::Show(UiShopWindow::EShopId::Diamond);
    UiShopWindow::Show(UiShopWindow::EShopId::Gold);
    std::vector<UiShopWindow*> windows;
    // A pane may arrive some frames after its window, so the wait covers both windows and both
    // ShopInfo pointers, which the next lines dereference.
    ASSERT_TRUE(StepUntil([&] {
        windows = Views<UiShopWindow>();
        return windows.size() == 2 && windows[0]->ShopInfo() && windows[1]->ShopInfo();
    }));
    // Picked by shop id, so the test does not rest on the order in which the two windows are
    // found.
    UiShopWindow* diamond = windows[0]->ShopInfo()->ShopId == 6 ? windows[0] : windows[1];
    UiShopWindow* gold = diamond == windows[0] ? windows[1] : windows[0];
    EXPECT_FLOAT_EQ(diamond->Bind()->View->SizeDelta().y, 810);
    EXPECT_FLOAT_EQ(gold->Bind()->View->SizeDelta().y, 480);
    EXPECT_EQ(TextOf(diamond->Bind()->Title), TableMgr::GetDeploy<ShopListDeploy>(6)->Title);
    auto* store = dynamic_cast<UiShopRecharge*>(diamond->ShopInfo());
    auto* goods = dynamic_cast<UiShopContainer*>(gold->ShopInfo());
    ASSERT_TRUE(store && goods);
    EXPECT_FALSE(Active(store->Bind()->TitleContainer));
    EXPECT_FALSE(Active(goods->Bind()->TitleContainer));
    ASSERT_EQ(goods->Icons().size(), 2u);
    // Refs rather than raw pointers: a Ref tests false once its object is destroyed, so the pane
    // and the icon can still be asked after the close, when goods may dangle.
    engine::Ref<UiShopIcon> icon = goods->Icons()[0];
    engine::Ref<UiShopContainer> pane(goods);

    Press(gold->Bind()->BtnClose);
    ASSERT_TRUE(StepUntil([&] { return !pane; }));
    ASSERT_TRUE(icon) << "the icon is pooled, not destroyed";
    EXPECT_TRUE(icon->InCache);
    EXPECT_EQ(Views<UiShopWindow>().size(), 1u) << "the other window stays";
    EXPECT_EQ(shopWindows.shown,
              (std::vector<UiShopWindow::EShopId>{UiShopWindow::EShopId::Diamond, UiShopWindow::EShopId::Gold}));
}

TEST_F(ShopWindow, AStoreShopWhilePurchasesAreOffShowsOnlyTheTitle) {
    rechargetest::SetOpenRecharge(false);
    UiShopWindow::Show(UiShopWindow::EShopId::Diamond);
    // A wait for ShopInfo would time out here, so the wait is for the window; the two further
    // steps leave a pane time to appear if one were built after all.
    ASSERT_TRUE(StepUntil([&] { return !Views<UiShopWindow>().empty(); }));
    Step(2);
    UiShopWindow* window = Views<UiShopWindow>()[0];
    EXPECT_EQ(window->ShopInfo(), nullptr);
    EXPECT_EQ(TextOf(window->Bind()->Title), TableMgr::GetDeploy<ShopListDeploy>(6)->Title);
    // The height follows the shop id, not the pane: 810 for shop 6 even with no pane inside.
    EXPECT_FLOAT_EQ(window->Bind()->View->SizeDelta().y, 810);
}

}  // namespace
