// Rewards from a shop box, on the bundled tables through the UI root on the controlled
// clock: the box entry of box 1 pays, hands its drawn rewards on, and they come after the
// box's opening (mask, the two sounds at their unscaled times, the effect gone after
// 2.5 s) in the box's reward view. A diamond shortage leads to the diamond shop window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UiDump.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/shop/UiBoxItemBind.h"
#include "game/ui/shop/UiItemDrop.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/UiOpenBoxEffect.h"
#include "game/ui/shop/tests/ItemDropFixture.h"

namespace {

using RewardFlowBox = ItemSourceAndBoxTest;

// The layer's dump, or "" without it.
std::string LayerDump(XUI_Layer layer) {
    engine::RectTransform* canvas = XUI_Manager::GetCanvas(layer);
    return canvas ? engine::UiDump::Dump(canvas) : std::string();
}

TEST_F(RewardFlowBox, Step5TheBoxEntryOpensBox1AndItsRewardsFollowTheOpening) {
    PlayerDataMgr::AddMoney(100, "Debug");
    const int64_t diamonds = PlayerDataMgr::Money();
    std::vector<ItemIconData> handed;
    ShopPatch opened("UiBoxItemBind.OnOpenedBox", [&handed](hp::Call& call) {
        handed = call.Arg<std::vector<ItemIconData>>(0);
        call.Body();
    });
    UiBoxItemBind* entry = MakeBoxEntry(1);
    ASSERT_EQ(entry->Title->GetText(), "普通宝箱");
    entry->Btn->onClick.Invoke();
    EXPECT_EQ(PlayerDataMgr::Money(), diamonds - 50) << "the price paid";
    ASSERT_FALSE(handed.empty()) << "the drawn rewards handed to the entry";
    EXPECT_EQ(QueueComments().front(), "UiOpenBoxEffect");
    EXPECT_EQ(QueueComments().back(), "UiRewardView.Show");

    // The mask comes up first, over the Tips layer, at 0.8.
    ASSERT_TRUE(StepUntil([] {
        auto* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
        return mask && mask->GetGameObject()->ActiveSelf();
    }));
    const float up = engine::Time::UnscaledTime();
    auto* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
    EXPECT_FLOAT_EQ(mask->_bg->Alpha(), 0.8f);
    EXPECT_NE(LayerDump(XUI_Layer::Tips).find("UiFullScreenMask"), std::string::npos) << LayerDump(XUI_Layer::Tips);

    // The shaking sound when the effect is up, the opening sound 1.3 s later.
    float shake = -1, open = -1;
    UiOpenBoxEffect* effect = entry->OpenBoxEffect();
    ASSERT_TRUE(effect);
    while (engine::Time::UnscaledTime() - up < 2.4f) {
        if (shake < 0 && Played(21009)) shake = engine::Time::UnscaledTime();
        if (open < 0 && Played(21010)) open = engine::Time::UnscaledTime();
        Step();
    }
    ASSERT_GE(shake, 0.0f);
    ASSERT_GE(open, 0.0f);
    EXPECT_LT(shake - up, 0.2f);
    EXPECT_NEAR(open - shake, 1.3f, 0.05f);
    ASSERT_TRUE(effect->OpenEffect());
    EXPECT_EQ(effect->OpenEffect()->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::Tips));
    EXPECT_FALSE(UiRewardView::IsOpen()) << "the rewards wait for the opening";

    // 2.5 s after the mask is up: the effect and the mask go, then the box's rewards show.
    StepReal(0.15f);
    EXPECT_FALSE(effect->OpenEffect());
    ASSERT_TRUE(StepUntil([] { return UiRewardView::IsOpen(); }));
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    ASSERT_EQ(rewardGrids.shown[0].size(), handed.size());
    for (size_t i = 0; i < handed.size(); ++i) {
        EXPECT_EQ(rewardGrids.shown[0][i].ItemId, handed[i].ItemId);
        EXPECT_EQ(rewardGrids.shown[0][i].ItemCount, handed[i].ItemCount);
    }
    EXPECT_EQ(Played(21009), 1);
    EXPECT_EQ(Played(21010), 1);
    EXPECT_EQ(Played(10001), 1) << "the reward sound";
    ASSERT_TRUE(UiRewardView::Close());
    Step(3);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
}

// The shortage pop-up's Ok opens the item source view of its item, which for diamonds is
// the diamond shop window.
TEST_F(RewardFlowBox, Step6ADiamondShortageReachesTheDiamondShopWindow) {
    UiItemNotEnough::Show(2, 120, 500);
    Step(5);
    UiItemNotEnough* shortage = XUI_Manager::GetInstance<UiItemNotEnough>();
    ASSERT_NE(shortage, nullptr);
    shortage->ClickOk();
    Step(5);
    ASSERT_EQ(shopWindows.shown.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(shopWindows.shown[0]), 6);
    EXPECT_EQ(XUI_Manager::GetInstance<UiItemDrop>(), nullptr);
}

}  // namespace
