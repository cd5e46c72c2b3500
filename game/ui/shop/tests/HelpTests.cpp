// The box help page: every opening is one click of its type in the click log; either close
// control closes it with the pop-up's closing tween.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/ui/shop/UiBoxHelp.h"
#include "game/ui/shop/tests/ItemDropFixture.h"

namespace {

using HelpTest = ItemSourceAndBoxTest;

TEST_F(HelpTest, EachOpeningRecordsOneClickAndEitherControlCloses) {
    std::vector<engine::Ref<UiBoxHelp>> pages;
    for (int i = 0; i < 2; ++i) XUI_Manager::Show<UiBoxHelp>([&pages](UiBoxHelp* p) { pages.emplace_back(p); });
    ASSERT_TRUE(StepUntil([&pages] { return pages.size() == 2 && pages[0]->InOpen && pages[1]->InOpen; }));
    EXPECT_NE(pages[0].Get(), pages[1].Get()) << "a new page per opening";
    EXPECT_EQ(clickCalls.clicks, (std::vector<EButtonType>{EButtonType::Shop_Help_Box, EButtonType::Shop_Help_Box}));
    int logged = 0;
    for (const auto& e : LogMgr::Events) logged += e.name == "log_click";
    EXPECT_EQ(logged, 2);

    pages[0]->Bind()->CloseBtn->onClick.Invoke();
    pages[1]->Bind()->CloseBg->onClick.Invoke();
    EXPECT_FALSE(pages[0]->InOpen);
    Step();
    EXPECT_TRUE(pages[0]) << "the closing tween runs first";
    EXPECT_GT(pages[0]->GetTransform()->LocalScale().x, 0.0f);
    ASSERT_TRUE(StepUntil([&pages] { return !pages[0] && !pages[1]; }));
    EXPECT_EQ(clickCalls.clicks.size(), 2u);
}

}  // namespace
