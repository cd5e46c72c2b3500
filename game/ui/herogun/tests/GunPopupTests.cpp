// The pop-ups around a gun: the upgrade result and dialog, the skin window and the
// new-gun and new-skin greetings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/herogun/UiEquipWord.h"
#include "game/ui/herogun/UiGunIconBind.h"
#include "game/ui/herogun/UiGunLevelUp.h"
#include "game/ui/herogun/UiGunLevelUpDialog.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinIconBind.h"
#include "game/ui/herogun/UiGunSkinReward.h"
#include "game/ui/herogun/UiGunSkinView.h"
#include "game/ui/herogun/UiSlotPicture.h"
#include "game/ui/herogun/tests/GunFixture.h"

namespace {

class GunPopup : public GunTest {
protected:
    // Asks for the window and steps until it appears; null when it does not come within the frame
    // limit.
    UiGunSkinView* OpenSkins(const std::shared_ptr<SlotInfo>& slot) {
        UiGunSkinView::Show(slot);
        return WaitFor<UiGunSkinView>();
    }
    // Skin ids in the order the window browses them; 0 stands for the gun's default look.
    static std::vector<int32_t> SkinIds(UiGunSkinView* view) {
        std::vector<int32_t> ids;
        for (const auto& e : view->SkinList()) ids.push_back(e.SkinId());
        return ids;
    }
    // Which controls of the skin window are on screen, compared as one value: choose for a skin
    // owned but not worn, gray for the look in use, buy for one on sale, arrows when there is
    // something to browse.
    struct Buttons {
        bool choose, gray, buy, arrows;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons ButtonsOf(UiGunSkinView* v) {
        UiGunSkinViewBind* b = v->Bind();
        // The arrows count as shown when both are, so a single visible arrow reads as false.
        return {Shown(b->BtnChoose), Shown(b->ChooseGray), Shown(b->BtnVipBuy),
                Shown(b->BtnLeft) && Shown(b->BtnRight)};
    }
};

TEST_F(GunPopup, TheResultCountsPulsesAndClosesItself) {
    int closed = 0;
    UiGunLevelUp::Show("gun/a.prefab", 1200, 1250, [&closed] { ++closed; });
    UiGunLevelUp* view = WaitFor<UiGunLevelUp>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->Bind()->Add), "+50");
    // The waits add up: at 1.05 s the count has ended, at 1.95 s the window is still open, and at
    // 2.35 s it is past its own close at about 2.1 s.
    StepReal(1.05f);
    EXPECT_EQ(TextOf(view->Bind()->Cur), "1,250") << "counted with thousands separators";
    StepReal(0.9f);
    EXPECT_EQ(closed, 0);
    StepReal(0.4f);
    EXPECT_EQ(closed, 1) << "closed about 2.1 s after it opened";

    // An upgrade that adds nothing: 40 - 40 still reads "+0".
    UiGunLevelUp::Show("gun/a.prefab", 40, 40, [&closed] { ++closed; });
    view = WaitFor<UiGunLevelUp>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->Bind()->Add), "+0");
    // A few frames in, the count is still running, so the next press finishes it instead of
    // closing the window. The second press closes, and a third must not run the action again.
    Step(5);
    Press(view->Bind()->CloseBg);  // during the count: the end at once
    EXPECT_EQ(TextOf(view->Bind()->Cur), "40");
    EXPECT_EQ(TextOf(view->Bind()->Add), "");
    // Longer than the 2.1 s self-close, so a timer left running would show up as a second closing.
    StepReal(3.0f);
    EXPECT_EQ(closed, 1) << "the jump cancels the self-close";
    Press(view->Bind()->CloseBg);
    EXPECT_EQ(closed, 2);
    Press(view->Bind()->CloseBg);
    EXPECT_EQ(closed, 2) << "the close action runs once";
}

// The window draws no 3D model: the result shows the upgraded gun's picture, found by the
// menu model it is handed (a gun's or a gun skin's); a model of no gun shows none.
TEST_F(GunPopup, TheResultShowsThePictureOfTheGunWhoseModelItIsHanded) {
    const struct {
        const char* model;
        const char* icon;  // "" when no picture shows
    } cases[] = {
        {"gun/pistol/pistol_ui.prefab", "icon_gun_1"},
        {"ui_gun_rifle_desert", "icon_skin_1"},
        {"gun/nothing/nothing_ui.prefab", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        UiGunLevelUp::Show(c.model, 10, 12, nullptr);
        UiGunLevelUp* view = WaitFor<UiGunLevelUp>();
        ASSERT_TRUE(view);
        XUI_Image* picture = UiSlotPicture::FindImage(view->Bind()->ModelSlot.Get(), "GunPicture");
        ASSERT_TRUE(picture) << "the template has the picture beside the model slot";
        const bool shown = picture->GetGameObject()->ActiveSelf();
        // The literal's first character is zero when it is empty, which marks a case that shows no
        // picture.
        EXPECT_EQ(shown, *c.icon != 0);
        if (shown) EXPECT_EQ(picture->Sprite() ? picture->Sprite()->Name() : "", c.icon);
        // The first click ends the count and the second closes the window.
        view->OnClickClose();
        view->OnClickClose();
        // Gives the closing window time to go before the next case opens another.
        Step(30);
    }
}

// Guns that shared one menu model showed the first one's picture for the others: on the
// bundled tables every gun's menu model leads back to that gun's own icon.
TEST_F(GunPopup, EveryGunsMenuModelFindsItsOwnPicture) {
    // Counted so that an empty or unread table cannot pass by skipping the whole loop.
    int guns = 0;
    for (const ItemDeploy* item : TableMgr::GetTable<ItemDeploy>()) {
        if (!item || item->type != EItemType::Gun) continue;
        const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
        ASSERT_TRUE(gun) << "item " << item->id;
        if (gun->UiModel.empty()) continue;  // an enemy's gun, never shown in a menu
        ++guns;
        // GunIcon returns the first gun with a matching model, so two guns sharing one would fail
        // here at the later gun, unless their icons were the same.
        EXPECT_EQ(UiSlotPicture::GunIcon(gun->UiModel), item->icon) << "item " << item->id << ", " << gun->UiModel;
    }
    EXPECT_GT(guns, 10) << "the bundled item table lists the guns";
}

TEST_F(GunPopup, TheDialogUpgradesUntilShortAndHandsBackTheMaterialUsed) {
    std::shared_ptr<SlotInfo> pistol = EquipDataMgr::GetEquipByItemId(10001);
    // Gold and fragments for exactly two upgrades, to levels 2 and 3, so the dialog has to run
    // short after the second.
    PlayerDataMgr::SetGold(ItemMgr::GetCurrLevelUpGold(10001, 2) + ItemMgr::GetCurrLevelUpGold(10001, 3));
    ItemMgr::AddItem(20001, ItemMgr::GetLevelUpItemCount(10001, 2) + ItemMgr::GetLevelUpItemCount(10001, 3), "t");
    // A success rate of 1 takes chance out of the upgrades.
    GunPatch roll("ItemDeploy.GetLevelUpSuccessRate", [](hp::Call& call) { call.SetResult(1.0f); });
    // Holds one entry per run of the dialog's callback, so it also shows how often the dialog
    // reported.
    std::vector<int64_t> handed;
    UiGunLevelUpDialog::Show(pistol, [&handed](int64_t used) { handed.push_back(used); });
    UiGunLevelUpDialog* dialog = WaitFor<UiGunLevelUpDialog>();
    ASSERT_TRUE(dialog);
    UiGunLevelUpDialogBind* b = dialog->Bind();
    const int64_t atk = pistol->ItemData->GetTotalAtk();
    EXPECT_EQ(TextOf(b->Damage),
              engine::Format("{0}  <color=#3FDA3F>+{1}</color>", atk, EquipDataMgr::GetAtkLevelAdd(10001, 2)));
    EXPECT_EQ(TextOf(b->Name), "LV1 " + TableMgr::GetDeploy<ItemDeploy>(10001)->name);
    EXPECT_EQ(dialog->RewardIcons().size(), 2u);
    EXPECT_FALSE(b->GunIcon->CanLevelUp->ActiveSelf()) << "the dialog's cell shows no red dots";

    Press(b->BtnUpgrade);
    UiGunLevelUp* result = WaitFor<UiGunLevelUp>();
    ASSERT_TRUE(result);
    EXPECT_EQ(SoundsOf(18), 1u);
    // One press to end the count, one to close the result and return to the dialog.
    Press(result->Bind()->CloseBg);
    Press(result->Bind()->CloseBg);
    EXPECT_TRUE(dialog->GetGameObject()->ActiveSelf()) << "another level is affordable";
    EXPECT_EQ(TextOf(b->Name), "LV2 " + TableMgr::GetDeploy<ItemDeploy>(10001)->name);

    Press(b->BtnUpgrade);
    result = nullptr;
    // WaitFor skips objects it has already returned, and the second result may reuse the first
    // one's. So this looks for an active result that has not been clicked yet.
    StepUntil([&] {
        for (UiGunLevelUp* v : engine::GameObject::FindObjectsOfType<UiGunLevelUp>(false))
            if (v->GetGameObject()->ActiveSelf() && v->ClickStep() == 0) result = v;
        return result != nullptr;
    });
    ASSERT_TRUE(result);
    EXPECT_TRUE(handed.empty()) << "open while the last result shows";
    Press(result->Bind()->CloseBg);
    Press(result->Bind()->CloseBg);
    EXPECT_EQ(pistol->ItemData->Level, 3);
    // A single entry holding the sum: the material is reported once on closing, not per level.
    EXPECT_EQ(handed,
              std::vector<int64_t>{ItemMgr::GetLevelUpItemCount(10001, 2) + ItemMgr::GetLevelUpItemCount(10001, 3)})
        << "closed after the last result, with the material of both levels";
}

TEST_F(GunPopup, AGunWithoutSkinsShowsItsDefaultLookInUse) {
    UiGunSkinView* view = OpenSkins(EquipDataMgr::GetEquipByItemId(10001));
    ASSERT_TRUE(view);
    EXPECT_EQ(SkinIds(view), std::vector<int32_t>{0});
    // The default look is already in use, so the gray button shows, and with nothing else to
    // browse the arrows are hidden.
    EXPECT_EQ(ButtonsOf(view), (Buttons{false, true, false, false}));
    // With one entry, stepping right wraps back to position 0.
    view->OnClickRight();
    EXPECT_EQ(view->CurSelectIdx(), 0);
}

TEST_F(GunPopup, BrowsingWrapsAndBuyingRedrawsOnce) {
    std::shared_ptr<SlotInfo> rifle = Own(10002, 1);
    // Less than the skin's price, so the first attempt to buy must end in the not-enough pop-up.
    PlayerDataMgr::SetMoney(100);
    UiGunSkinView* view = OpenSkins(rifle);
    ASSERT_TRUE(view);
    EXPECT_EQ(SkinIds(view), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(view->CurSelectIdx(), 0);
    // Left from position 0 of three entries wraps to position 2.
    view->OnClickLeft();
    EXPECT_EQ(view->CurSelectIdx(), 2);
    EXPECT_EQ(ButtonsOf(view), (Buttons{false, false, false, true})) << "a free skin not owned is not sold here";
    view->OnClickRight();
    EXPECT_EQ(view->CurSelectIdx(), 0) << "from the last back to the default look";
    view->OnClickRight();
    const int32_t price = ItemSkinDeploy::GetDeploy(10002, 1)->unlockMoney;
    EXPECT_EQ(ButtonsOf(view), (Buttons{false, false, true, true}));
    EXPECT_EQ(TextOf(view->Bind()->BuyCount), std::to_string(price));

    Press(view->Bind()->BtnVipBuy);
    ASSERT_EQ(shortages.shown.size(), 1u);
    // Item 2 is the currency that SetMoney sets, as the later item counts confirm.
    EXPECT_EQ(shortages.shown[0].itemId, 2);
    EXPECT_EQ(shortages.shown[0].have, 100);
    EXPECT_EQ(shortages.shown[0].need, price);

    // Twice the price leaves exactly one price after the purchase, so a second charge would be
    // affordable and would show as 0.
    PlayerDataMgr::SetMoney(price * 2);
    Press(view->Bind()->BtnVipBuy);
    EXPECT_EQ(ItemMgr::GetItemCount(2), price);
    EXPECT_TRUE(EquipDataMgr::CheckHaveSkin(10002, 1));
    EXPECT_EQ(ButtonsOf(view), (Buttons{true, false, false, true})) << "redrawn: owned, not worn";
    // Press calls the handler of a hidden button too, so the handler itself has to notice that the
    // skin is already owned.
    Press(view->Bind()->BtnVipBuy);  // gone from the screen; a stale tap spends nothing
    EXPECT_EQ(ItemMgr::GetItemCount(2), price);
    EXPECT_TRUE(view->GetGameObject()->ActiveSelf()) << "the window stays open";

    Press(view->Bind()->BtnChoose);
    EXPECT_EQ(rifle->ItemData->SkinId, 1);
}

TEST_F(GunPopup, SkinRowsNotNumberedFromOneAreTheirOwn) {
    // Skins 2 and 3 exist but 1 does not, so a position in the list and a skin id differ and code
    // that mixes them up fails.
    SetTable("battle/item/item_skin",
             "id\tItemId\tSkinId\tName\tDesc\tIcon\tModel\tUiModel\tWords\tunlockType\tunlockMoney\r\n"
             "70001\t10002\t2\tdesert\t\ticon_skin_1\tm\tum\t\tERechargeBuy\t300\r\n"
             "72001\t10002\t3\tnight\t\ticon_skin_1\tm\tum\t\tERechargeBuy\t500\r\n");
    std::shared_ptr<SlotInfo> rifle = Own(10002, 1);
    rifle->ItemData->SkinId = 3;
    UiGunSkinView* view = OpenSkins(rifle);
    ASSERT_TRUE(view);
    EXPECT_EQ(SkinIds(view), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(view->CurSelectIdx(), 2) << "the worn skin 3, at position 2";
    // From position 2 to position 1, which is skin 2 at 300. Taking the position for the id would
    // look for skin 1, which has no row.
    view->OnClickLeft();
    EXPECT_EQ(TextOf(view->Bind()->BuyCount), "300") << "skin 2's own price";
}

TEST_F(GunPopup, TheNewGunGreetingTitlesColoursAndLeadsToTheGunTab) {
    struct Case {
        int32_t rarity;
        const char* tag;
    };
    // Rarities 1 to 5 have a colour; 0 and 6, just outside, give an empty string and not the plain
    // name.
    for (const Case& c :
         {Case{1, "<color=gray>x</color>"}, Case{2, "<color=#97f104>x</color>"}, Case{3, "<color=#9becf9>x</color>"},
          Case{4, "<color=#f457dd>x</color>"}, Case{5, "<color=#fffe00>x</color>"}, Case{0, ""}, Case{6, ""}}) {
        EXPECT_EQ(UiGunReward::ColorName("x", c.rarity), c.tag) << c.rarity;
    }

    // Step 803 is done and 804 is not, the state in which the greeting shows guide 804 and closing
    // it jumps to the gun tab.
    GuideMgr::FinishedGuides = {803};
    std::shared_ptr<SlotInfo> rifle = Own(10002, 1);
    int closed = 0;
    UiGunReward::Show(EquipIconData(10002, 1, rifle), [&closed] { ++closed; });
    // Checked before waiting for the view, which proves that the sound does not depend on the view
    // being delivered.
    EXPECT_EQ(SoundsOf(UiGunReward::RewardSound), 1u) << "at the request";
    UiGunReward* view = WaitFor<UiGunReward>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->Bind()->Title), G::R("新皮肤"));
    EXPECT_EQ(guides.shown, std::vector<int32_t>{804});
    Press(view->Bind()->CloseBg);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(jumps, (std::vector<std::pair<EGoto, int32_t>>{{EGoto::Equip, 0}}));
    // The closer is called after the window was closed by hand, and must not run the continuation
    // a second time.
    UiGunReward::CloseNewest();
    EXPECT_EQ(closed, 1) << "the continuation runs once";

    // With 804 done as well, closing must not jump; skin id 0 switches the title from new skin to
    // new weapon.
    GuideMgr::FinishedGuides = {803, 804};
    UiGunReward::Show(EquipIconData(10002, 0, rifle), [&closed] { ++closed; });
    view = WaitFor<UiGunReward>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->Bind()->Title), G::R("新武器"));
    EXPECT_EQ(TextOf(view->Bind()->SkinName), UiGunReward::ColorName(EquipIconData(10002, 0, rifle).Name, 2));
    Press(view->Bind()->BtnClose);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(jumps.size(), 1u) << "no tutorial link once the step is done";
}

TEST_F(GunPopup, TheNewSkinGreetingDrawsTheCellOnlyForAnOwnedGun) {
    std::shared_ptr<SlotInfo> rifle = Own(10002, 4);
    EquipIconData skin(10002, 1, rifle);
    // Set by hand, so the number of affix lines expected below is 2 whatever the table gives this
    // skin.
    skin.WordList = {1, 2};
    int closed = 0;
    UiGunSkinReward::Show(skin, [&closed] { ++closed; });
    UiGunSkinReward* view = WaitFor<UiGunSkinReward>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view->Bind()->SkinName), skin.Name);
    EXPECT_EQ(TextOf(view->Bind()->SkinIcon->Level), "4");
    EXPECT_EQ(view->WordIcons().size(), 2u);
    UiGunSkinReward::CloseNewest();
    EXPECT_EQ(closed, 1);

    UiGunSkinIconBind* cell = view->Bind()->SkinIcon.Get();
    // The null slot marks a gun not owned; the cell keeps the level 4 drawn earlier.
    cell->Refresh(EquipIconData(10003, 0, nullptr), nullptr);  // not owned: unchanged
    EXPECT_EQ(TextOf(cell->Level), "4");
}

}  // namespace
