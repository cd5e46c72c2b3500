// The gun tab in the headless main city on the bundled content and the controlled clock:
// opened as the main city opens it, a gun upgraded with a roll that succeeds, then the
// rifle's skin bought from its skin window.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/UiDump.h"
#include "game/config/G.h"
#include "game/config/ItemDeploy.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/UiGunLevelUp.h"
#include "game/ui/herogun/UiGunSkinView.h"
#include "game/ui/herogun/UiGunTexts.h"
#include "game/ui/herogun/tests/GunFixture.h"
#include "game/ui/maincity/UiBottomBtnBind.h"
#include "game/ui/maincity/UiGoldPower.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

class GunTabUpgrade : public GunTest {
protected:
    UiMainCityView* LoadCity() {
        UiGoldPower::ResetForTesting();
        UiMainCityView::_isFirstInit = true;
        ShowView<UiGoldPower>();
        bool done = false;
        engine::Routine show = UiMainCityView::Show([](float) {});
        auto wrap = [](engine::Routine inner, bool* flag) -> engine::Routine {
            co_await inner;
            *flag = true;
        };
        engine::Routines::StartOnWorld(wrap(std::move(show), &done));
        StepUntil([&] { return done; }, 300);
        return done ? XUI_Manager::GetInstance<UiMainCityView>() : nullptr;
    }
    static bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }
};

TEST_F(GunTabUpgrade, OpenUpgradeAndBuyASkin) {
    // The profile: the pistol at level 1 and the rifle, gold and fragments for one level.
    std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
    ASSERT_TRUE(pistol);
    ASSERT_EQ(pistol->ItemData->Level, 1);
    std::shared_ptr<SlotInfo> rifle = Own(10002, 1);
    const int64_t gold = ItemMgr::GetCurrLevelUpGold(10001, 2);
    const int64_t fragments = ItemMgr::GetLevelUpItemCount(10001, 2);
    PlayerDataMgr::SetGold(gold);
    ItemMgr::AddItem(20001, fragments, "fixture");
    GunPatch roll("ItemDeploy.GetLevelUpSuccessRate", [](hp::Call& call) { call.SetResult(1.0f); });

    // 1. The main city switches to the gun tab.
    UiMainCityView* city = LoadCity();
    ASSERT_TRUE(city);
    ASSERT_TRUE(city->BtnEquip);
    city->BtnEquip->OnBtnClick();
    UiGunView* view = XUI_Manager::GetInstance<UiGunView>();
    StepUntil([&] { return (view = XUI_Manager::GetInstance<UiGunView>()) && view->InSwitchOn; });
    ASSERT_TRUE(view && view->InSwitchOn);
    ASSERT_FALSE(view->GunItems().empty());
    // Street order: owned first, then by street, then by rarity. Both bundled guns lie on
    // street 1, so the rifle (rarity 2) leads; the pistol, first owned in table order, is
    // the one selected.
    std::vector<int32_t> order;
    for (const auto& icon : view->GunItems()) order.push_back(icon->Data()->ItemId);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 2), (std::vector<int32_t>{10002, 10001}));
    for (size_t i = 1; i < view->GunItems().size(); ++i)
        EXPECT_LE(UiGunView::SortByStreet(*view->GunItems()[i - 1]->Data(), *view->GunItems()[i]->Data()), 0);
    UiGunIcon* pistolIcon = view->GunItems()[1].Get();
    UiGunIcon* rifleIcon = view->GunItems()[0].Get();
    EXPECT_TRUE(pistolIcon->BSelect());
    EXPECT_FALSE(rifleIcon->BSelect());
    ASSERT_EQ(view->CurSelect()->ItemId, 10001);
    UiGunViewBind* b = view->Bind();
    const std::string name = view->CurSelect()->Name;
    const int64_t atk1 = pistol->ItemData->GetTotalAtk();
    const int64_t atk2 = pistol->ItemData->GetNextLevelAtk();
    std::string dump = engine::UiDump::Dump(view->GetTransform());
    EXPECT_TRUE(Has(dump, "\"" + G::R("按品质排序") + "\"")) << dump;
    EXPECT_TRUE(Has(dump, "\"LV1 " + name + "\""));
    EXPECT_TRUE(Has(dump, "\"" + std::to_string(atk1) + "\""));
    EXPECT_TRUE(Has(dump, "\"+" + std::to_string(atk2 - atk1) + "\""));
    ASSERT_EQ(view->RewardIcons().size(), 2u);
    EXPECT_TRUE(b->BtnUpgrade->isEnable());
    EXPECT_TRUE(Has(dump, "BtnUpgrade")) << "shown for an owned gun";
    EXPECT_EQ(std::count(checkpoints.begin(), checkpoints.end(), ETimingBoxCheck::EnterEquip), 1);
    const std::string costBefore = view->RewardIcons()[0]->CountText();

    // 2. The upgrade: sound, the result behind the queue's current entry, the redraw.
    Press(b->BtnUpgrade);
    EXPECT_EQ(SoundsOf(18), 1u);
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    size_t tracked = 0;
    for (const auto& call : SDKUtils::Calls)
        if (call.prefix == "TrackOtherGame" && std::any_cast<std::string>(call.args.at(0)) == "枪械升级") ++tracked;
    EXPECT_EQ(tracked, 1u);
    EXPECT_EQ(TextOf(b->Name), "LV2 " + name) << "redrawn by Equip_LevelUp";
    EXPECT_NE(view->RewardIcons()[0]->CountText(), costBefore) << "the next level's costs";

    UiGunLevelUp* result = nullptr;
    StepUntil([&] {
        AutoRewardMgr::Update();
        return (result = Newest<UiGunLevelUp>()) != nullptr;
    });
    ASSERT_TRUE(result);
    const float opened = engine::Time::UnscaledTime();
    StepReal(1.05f);
    EXPECT_EQ(TextOf(result->Bind()->Cur), UiGunTexts::Thousands(pistol->ItemData->GetTotalAtk()));
    engine::Ref<UiGunLevelUp> held(result);
    StepUntil([&] { return !held || !held->InOpen; }, 600);  // the close begins
    const float lasted = engine::Time::UnscaledTime() - opened;
    EXPECT_NEAR(lasted, 2.1f, 0.25f);
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());

    // 3. The rifle's skins: the default look and two skins, the first for diamonds.
    Press(rifleIcon->Bind()->Btn);
    ASSERT_EQ(view->CurSelect()->ItemId, 10002);
    const int32_t price = ItemSkinDeploy::GetDeploy(10002, 1)->unlockMoney;
    PlayerDataMgr::SetMoney(price + 10);
    Press(b->BtnSkin);
    UiGunSkinView* skins = WaitFor<UiGunSkinView>();
    ASSERT_TRUE(skins);
    EXPECT_EQ(skins->SkinList().size(), 3u);
    skins->OnClickRight();
    dump = engine::UiDump::Dump(skins->GetTransform());
    EXPECT_TRUE(Has(dump, "\"" + std::to_string(price) + "\"")) << dump;
    Press(skins->Bind()->BtnVipBuy);
    EXPECT_EQ(ItemMgr::GetItemCount(2), 10);
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(10002, 1));
    dump = engine::UiDump::Dump(skins->GetTransform());
    EXPECT_FALSE(Has(dump, "BtnVipBuy")) << dump;
    UiGunReward* greeting = nullptr;
    StepUntil([&] {
        AutoRewardMgr::Update();
        return (greeting = Newest<UiGunReward>()) != nullptr;
    });
    ASSERT_TRUE(greeting) << "the reward view greets the skin";
    EXPECT_EQ(gunPopups.guns.back().ItemId, 10002);
    EXPECT_EQ(gunPopups.guns.back().SkinId(), 1);
}

}  // namespace
