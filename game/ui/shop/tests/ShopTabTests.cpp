// The shop tab: one pane per shop list row in sort order behind the box strip, the store
// and sales panes only while purchases are on (and then last), the timed boxes of the
// shop checkpoint on a switch, and the scroll to a shop's pane.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/shop/UiBoxItemBind.h"
#include "game/ui/shop/UiShopGridBase.h"
#include "game/ui/shop/UiShopView.h"
#include "game/ui/shop/tests/ShopTabFixture.h"

namespace {

class ShopTab : public ShopTabTest {
protected:
    UiShopView* OpenTab() {
        XUI_Manager::Show<UiShopView>(nullptr);
        UiShopView* view = OpenView<UiShopView>();
        Step(2);
        return view;
    }
    // The shop ids of the panes under the grid, in order (inactive ones too).
    static std::vector<int32_t> PaneIds(UiShopView* view) {
        std::vector<int32_t> ids;
        engine::Transform* grid = view->Bind()->Grid.Get();
        for (int i = 0; i < grid->ChildCount(); ++i)
            if (auto* pane = grid->GetChild(i)->GetGameObject()->GetComponent<UiShopGridBase>())
                ids.push_back(pane->ShopId);
        return ids;
    }
};

TEST_F(ShopTab, PanesFollowTheSortOrderAndStorePanesBuiltLaterStandLast) {
    std::vector<int> checks;
    ShopPatch checkpoint("RechargeDataMgr.CheckNewTimingBox",
                         [&](hp::Call& call) { checks.push_back(static_cast<int>(call.Arg<ETimingBoxCheck>(0))); });
    rechargetest::SetOpenRecharge(false);
    UiShopView* view = OpenTab();
    ASSERT_TRUE(view);
    engine::Transform* grid = view->Bind()->Grid.Get();
    EXPECT_EQ(grid->GetChild(0)->GetGameObject()->Name(), "Box") << "the box strip heads the list";
    UiShopBoxBind* box = view->Bind()->Box.Get();
    EXPECT_EQ(box->BoxBlue->BoxId, 1);
    EXPECT_EQ(box->BoxPurple->BoxId, 2);
    EXPECT_EQ(box->BoxGolden->BoxId, 3);
    // Sorts: 1..5, Sales 74000 at 9, 6..8 at 10..12; the store rows 4 and 6 and the sales row wait.
    EXPECT_EQ(PaneIds(view), (std::vector<int32_t>{1, 2, 3, 5, 7, 8}));
    EXPECT_TRUE(checks.empty()) << "showing the tab opens no timed box";

    rechargetest::SetOpenRecharge(true);
    view->OnSwitch(true);
    EXPECT_EQ(PaneIds(view), (std::vector<int32_t>{1, 2, 3, 5, 7, 8, 4, 74000, 6}));
    EXPECT_EQ(checks, std::vector<int>{4});
    view->OnSwitch(false);
    rechargetest::SetOpenRecharge(false);
    view->OnSwitch(true);
    EXPECT_EQ(PaneIds(view), (std::vector<int32_t>{1, 2, 3, 5, 7, 8, 4, 74000, 6})) << "built panes stay";
    EXPECT_EQ(checks, (std::vector<int>{4, 4}));

    Press(box->BtnBoxHelp);
    EXPECT_TRUE(StepUntil([] { return !Views<UiBoxHelp>().empty(); }));
}

// As at quit: the tab destroyed at once with its panes and their icons.
TEST_F(ShopTab, DestroyingTheOpenTabRecyclesNoDyingIcon) {
    UiShopView* view = OpenTab();
    ASSERT_TRUE(view);
    engine::LogCapture log;
    engine::Object::DestroyNow(view->GetGameObject());
    Step(2);
    EXPECT_FALSE(log.Contains("on a destroyed object"));
    EXPECT_FALSE(log.Contains("the object is null"));
}

TEST_F(ShopTab, TheScrollTargetClampsAndStaysAtTheTopWhenEverythingFits) {
    struct Case {
        const char* what;
        float top, total, viewport, target;
    };
    const Case cases[] = {
        {"the first pane", 10, 3000, 1000, 1 - 10.0f / 2000}, {"a pane half way", 1010, 3000, 1000, 1 - 1010.0f / 2000},
        {"a pane near the end", 2900, 3000, 1000, 0},         {"shorter than the viewport", 10, 600, 1000, 1},
        {"exactly the viewport", 510, 1000, 1000, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UiShopView::ScrollTarget(c.top, c.total, c.viewport), c.target) << c.what;
}

TEST_F(ShopTab, ScrollingTweensToTheComputedTargetOfAnActivePaneOnly) {
    UiShopView* view = OpenTab();
    ASSERT_TRUE(view);
    view->Pane(5)->GetGameObject()->SetActive(false);
    Step();
    // The expected target from the laid-out active panes.
    float total = 0, top = -1;
    engine::Transform* grid = view->Bind()->Grid.Get();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        engine::GameObject* go = grid->GetChild(i)->GetGameObject();
        auto* pane = go->GetComponent<UiShopGridBase>();
        if (!pane || !go->ActiveSelf()) continue;
        if (pane->ShopId == 3) top = total + 10;
        total += pane->RectTransform()->GetRect().height;
    }
    ASSERT_GT(top, 0);
    const float viewport = view->Bind()->ScrollRect->ViewRect()->GetRect().height;
    ASSERT_GT(total, viewport);
    view->Bind()->ScrollRect->SetVerticalNormalizedPosition(0);

    view->ScrollToShopId(99);
    view->ScrollToShopId(5);
    Step(2);
    EXPECT_FALSE(view->ScrollTween().IsActive()) << "no pane, or an inactive one: nothing";
    EXPECT_FLOAT_EQ(view->Bind()->ScrollRect->VerticalNormalizedPosition(), 0);

    view->ScrollToShopId(3);
    EXPECT_FALSE(view->ScrollTween().IsActive()) << "waits for the end of the frame";
    Step();
    EXPECT_TRUE(view->ScrollTween().IsActive());
    StepReal(0.3f);
    EXPECT_NEAR(view->Bind()->ScrollRect->VerticalNormalizedPosition(), 1 - top / (total - viewport), 1e-4);
}

}  // namespace
