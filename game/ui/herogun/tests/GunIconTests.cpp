// The gun cell: its lock text, red dots, the new mark, the bobbing selection and the
// events it follows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/config/ItemDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UiGunIcon.h"
#include "game/ui/herogun/tests/GunFixture.h"

namespace {

class GunIcon : public GunTest {
protected:
    // Makes a cell on the main canvas and records its taps in clicked. The slot is looked up by
    // item id, so whether the cell shows an owned gun depends on what the test put in the bag
    // beforehand.
    UiGunIcon* Cell(int32_t itemId, bool redDot) {
        UiGunIcon* icon = UiGunIcon::Create(XUI_Manager::GetCanvas(XUI_Layer::Main));
        EXPECT_TRUE(icon);
        if (!icon) return nullptr;
        std::shared_ptr<SlotInfo> slot = EquipDataMgr::GetEquipByItemId(itemId);
        icon->Refresh(EquipIconData(itemId, 0, slot), redDot, true,
                      [this](const EquipIconData& e) { clicked.push_back(e.ItemId); });
        return icon;
    }
    std::vector<int32_t> clicked;
};

TEST_F(GunIcon, TheLockTextNamesTheMissionOnlyWhenItIsWhatFails) {
    // The sniper rifle opens on street 1 after mission 2.
    const std::string street = TableMgr::GetDeploy<StreetListDeploy>(1)->streetName;
    const std::string mission = TableMgr::GetDeploy<MissionDeploy>(2)->name;
    UiGunIcon* icon = Cell(10003, true);
    UiGunIconBind* b = icon->Bind();
    EXPECT_TRUE(b->LockImage->ActiveSelf());
    EXPECT_FALSE(b->Level->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->UnlockStreetText->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->UnlockDebris->ActiveSelf());
    EXPECT_EQ(TextOf(b->UnlockStreetText), street + "\n" + mission);
    EXPECT_TRUE(b->Btn->Interactable()) << "a gun not owned may be tapped in the gun tab";

    // With two battles counted the mission no longer blocks the gun, so the fragment bar takes the
    // place of the lock text.
    PlayerDataMgr::AddBattleCount(2);
    // The gun needs 30 of item 20003; having 12 gives the text "12/30" and a fill of 12 / 30 =
    // 0.4.
    ItemMgr::AddItem(20003, 12, "test");
    icon->RefreshData();
    EXPECT_FALSE(b->UnlockStreetText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->UnlockDebris->ActiveSelf());
    EXPECT_EQ(TextOf(b->UnlockDebrisText), "12/30");
    EXPECT_FLOAT_EQ(b->UnlockDebrisBar->FillAmount(), 0.4f);

    // The street now fails as well, and the mission is left out of the text although the battle
    // count is unchanged.
    StreetDataMgr::CurrentStreetId = 0;  // the street not reached: its name alone
    icon->RefreshData();
    EXPECT_EQ(TextOf(b->UnlockStreetText), street);
}

// No debris composes into this gun (10005): once it is open, the cell shows its lock but
// no composition bar, neither full nor empty, and no count.
TEST_F(GunIcon, AGunThatNothingComposesIntoShowsNoBar) {
    int32_t need = 0;
    // Guards the premise: if the bundled tables gave this gun fragments, the checks below would
    // test nothing.
    ASSERT_EQ(ItemDeploy::GetNeedDebrisId(10005, need), 0);
    PlayerDataMgr::AddBattleCount(2);
    UiGunIcon* icon = Cell(10005, true);
    UiGunIconBind* b = icon->Bind();
    EXPECT_TRUE(b->LockImage->ActiveSelf());
    EXPECT_FALSE(b->UnlockDebris->ActiveSelf());
    EXPECT_FALSE(b->UnlockStreetText->GetGameObject()->ActiveSelf());

    // A cell reused for a gun that has debris shows the bar again.
    icon->Refresh(EquipIconData(10003, 0, nullptr), true, true, nullptr);
    EXPECT_TRUE(b->UnlockDebris->ActiveSelf());
    EXPECT_EQ(TextOf(b->UnlockDebrisText), "0/30");
}

TEST_F(GunIcon, RedDotsTheNewMarkAndTheBobbingSelection) {
    // Gold and item 20001 cover the pistol's next level, while the rifle 10002 gets no fragments
    // of its own. So the pistol earns the upgrade dot, and the rifle just the new mark.
    PlayerDataMgr::SetGold(100000);
    ItemMgr::AddItem(20001, 100, "test");
    Own(10002, 1);
    UiGunIcon* quiet = Cell(10002, false);
    EXPECT_FALSE(quiet->Bind()->NewIcon->ActiveSelf());
    EXPECT_FALSE(quiet->Bind()->CanLevelUp->ActiveSelf()) << "no red dots when not asked for";
    UiGunIcon* pistol = Cell(10001, true);
    EXPECT_TRUE(pistol->Bind()->CanLevelUp->ActiveSelf());
    EXPECT_FALSE(pistol->Bind()->NewIcon->ActiveSelf()) << "the starting gun is seen";

    UiGunIcon* icon = Cell(10002, true);
    UiGunIconBind* b = icon->Bind();
    ASSERT_TRUE(EquipDataMgr::CheckItemIsNew(10002));
    EXPECT_TRUE(b->NewIcon->ActiveSelf());
    EXPECT_FALSE(b->CanLevelUp->ActiveSelf()) << "no rifle fragments";
    EXPECT_EQ(TextOf(b->Level), "1");

    int seen = 0;
    // Counts the calls but still runs the body, so the gun really is marked as seen.
    GunPatch save("EquipDataMgr.RemoveItemIsNew", [&seen](hp::Call& call) {
        ++seen;
        call.Body();
    });
    // Both taps must reach the click callback, but the first alone may clear the new mark.
    Press(b->Btn);
    Press(b->Btn);
    EXPECT_EQ(seen, 1) << "a new gun is marked seen once";
    EXPECT_FALSE(b->NewIcon->ActiveSelf());
    EXPECT_EQ(clicked, (std::vector<int32_t>{10002, 10002}));

    // Selecting also registers the button as the tutorial's anchor, and deselecting must take that
    // back.
    icon->BSelect(true);
    EXPECT_EQ(GuideMgr::GuideButtons[UiGunIcon::SelectedAnchor].Get(), b->Btn.Get());
    EXPECT_TRUE(b->UiSelectImg->GetGameObject()->ActiveSelf());
    float highest = 0, lowest = 0;
    // Samples 40 frames: the cell must move more than 3 units both up and down, yet stay within 7,
    // with a small allowance for float error.
    for (int i = 0; i < 40; ++i) {
        Step();
        const float y = b->AniRoot->AnchoredPosition().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_GT(highest, 3.0f);
    EXPECT_LT(lowest, -3.0f);
    EXPECT_LE(highest, 7.0f + 1e-3f);
    EXPECT_GE(lowest, -7.0f - 1e-3f);
    icon->BSelect(false);
    // The extra frames would reveal a tween still running after the deselect, since it would move
    // the root off zero again.
    Step(3);
    EXPECT_EQ(b->AniRoot->AnchoredPosition(), engine::Vector2(0, 0)) << "deselected mid-bob";
    // A missing entry and an entry holding null both pass. count() comes first because operator[]
    // would insert an entry.
    EXPECT_FALSE(GuideMgr::GuideButtons.count(UiGunIcon::SelectedAnchor) &&
                 GuideMgr::GuideButtons[UiGunIcon::SelectedAnchor].Get());
}

TEST_F(GunIcon, EventsRedrawTheSameGunAndAPooledCellIgnoresThem) {
    UiGunIcon* icon = Cell(10001, true);
    UiGunIconBind* b = icon->Bind();
    b->ShowDmg();
    const int64_t atk = EquipDataMgr::GetEquipByItemId(10001)->ItemData->GetTotalAtk();
    EXPECT_EQ(TextOf(b->DMG), "DMG " + std::to_string(atk));

    std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
    // The level is changed directly on the shared slot, with no event sent, so the cell goes on
    // showing 1 until an event for this very gun arrives.
    pistol->ItemData->Level = 4;
    GameEventCenter::Send("Equip_LevelUp", Own(10002, 3));  // another gun
    EXPECT_EQ(TextOf(b->Level), "1");
    GameEventCenter::Send("Equip_LevelUp", pistol);
    EXPECT_EQ(TextOf(b->Level), "4");

    icon->DoRecycle();
    EXPECT_FALSE(b->Data());
    // A level different from the one shown makes a wrongly handled event visible: the text would
    // turn to 6.
    pistol->ItemData->Level = 6;
    GameEventCenter::Send("Equip_Changed", pistol);  // must not reach the pooled cell
    EXPECT_EQ(TextOf(b->Level), "4");
    EXPECT_EQ(UiGunIcon::Create(nullptr)->GetMaxCacheCount(), 20);
}

}  // namespace
