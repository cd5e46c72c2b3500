// The skin window on the bundled streets: paging and the new marks, the effect lines,
// the buttons by ownership, putting a skin on and buying one, and the debug grant.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/G.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UIHeroReward.h"
#include "game/ui/herogun/UiAttrListItemBind.h"
#include "game/ui/herogun/UiHeroSkinView.h"
#include "game/ui/herogun/tests/HeroFixture.h"
#include "game/ui/shop/UiItemNotEnough.h"

namespace {

// Drives a real skin window: Open shows it for one street and waits for the instance, the tests
// page and buy by pressing its buttons, and the results are read back from the view and from the
// player, hero and street data. Owned heroes, config rows and the developer flag are set up before
// Open, so the first drawing already sees them.
class HeroSkin : public HeroScreenTest {
protected:
    UiHeroSkinView* Open(int32_t street, std::function<void()> onClose = nullptr) {
        UiHeroSkinView::Show(street, std::move(onClose));
        return Await<UiHeroSkinView>();
    }
    // A null button counts as not shown, so the check never dereferences a missing binding.
    static bool Shown(const engine::Ref<XUI_Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }
    static std::vector<std::string> Lines(UiHeroSkinView* view) {
        std::vector<std::string> out;
        // The template has a fixed set of lines; the inactive spares are skipped, so the result
        // holds what the player sees, in display order.
        for (const engine::Ref<UiAttrListItemBind>& line : view->Bind()->AttrList)
            if (line && line->GetGameObject()->ActiveSelf()) out.push_back(TextOf(line->text));
        return out;
    }
    // The hero's passive rows in table order, as many as the template has lines for.
    static std::vector<std::string> RowLines(UiHeroSkinView* view, int32_t heroId) {
        std::vector<std::string> out;
        // The size test caps the result at the number of template lines. With two lines and three
        // matching rows, the third is left out, just as the window has no place for it.
        for (PassivitySkillDeploy* p : TableMgr::GetTable<PassivitySkillDeploy>())
            if (p && p->HeroId == heroId && out.size() < view->Bind()->AttrList.size()) out.push_back(G::R(p->desc));
        return out;
    }
};

TEST_F(HeroSkin, StreetOneListsItsHeroesAndPagesWithTheNewMarks) {
    // Has to run before Open: the mark on the right arrow is checked before anything is pressed,
    // so 1002 must already count as new when the window draws.
    HeroDataMgr::CheckNewSkinAdded();  // 1002 is not viewed yet
    UiHeroSkinView* view = Open(1);
    ASSERT_NE(view, nullptr);
    // Hero 1, a new profile's battle hero, is street 1's first row.
    EXPECT_EQ(view->SkinList(), (std::vector<int32_t>{1, 1001, 1002}));
    EXPECT_EQ(view->SelectIndex(), 1) << "the street's hero";
    UiHeroSkinBind* b = view->Bind();
    EXPECT_TRUE(Shown(b->LeftButton));
    EXPECT_TRUE(Shown(b->RightButton));
    EXPECT_TRUE(Active(b->rightNew.Get()));
    // Asserted rather than expected, because the next two checks index rows 0 and 1 and would read
    // past the end of a shorter list.
    ASSERT_GE(RowLines(view, 1001).size(), 2u);
    EXPECT_EQ(RowLines(view, 1001)[0], G::R("离线收益提升5%"));
    EXPECT_EQ(RowLines(view, 1001)[1], G::R("攻击强化持续时间延长10%"));
    EXPECT_EQ(Lines(view), RowLines(view, 1001));
    EXPECT_FALSE(Shown(b->OKButton)) << "already the street's hero";
    EXPECT_FALSE(Shown(b->buyButton));

    // Moves from index 1 to index 2, the last of the three heroes. That one step views 1002, which
    // clears its new mark, and leaves nothing further to the right, so the right arrow goes.
    Press(b->RightButton);
    EXPECT_FALSE(HeroDataMgr::IsUncheckedSkin(1002)) << "viewed for good";
    EXPECT_EQ(view->SelectedId(), 1002);
    EXPECT_FALSE(Active(b->leftNew.Get()));
    EXPECT_FALSE(Shown(b->RightButton));
    ASSERT_FALSE(RowLines(view, 1002).empty());
    EXPECT_EQ(RowLines(view, 1002)[0], G::R("夜战攻击提升8%"));
    EXPECT_EQ(Lines(view), RowLines(view, 1002));
    // 100 is below the price of 500, so the buy button stays but its price turns red. RefreshSkin
    // redraws the hero already on screen without paging.
    PlayerDataMgr::SetMoney(100);
    view->RefreshSkin();
    EXPECT_TRUE(Shown(b->buyButton));
    EXPECT_EQ(TextOf(b->skinPriceText), "500");
    EXPECT_EQ(b->skinPriceText->GetColor(), engine::Color::Red) << "short";
    Press(b->LeftButton);
    EXPECT_FALSE(Active(b->rightNew.Get())) << "no mark once viewed";
}

TEST_F(HeroSkin, AHeroOfWayFourIsBoughtHereAndHasNoEffectLines) {
    UiHeroSkinView* view = Open(3);
    ASSERT_EQ(view->SkinList(), (std::vector<int32_t>{3001, 73001}));
    Press(view->Bind()->RightButton);
    // The fallback text is itself a shown line, so a hero without effects yields a list of one
    // entry, not an empty one.
    EXPECT_EQ(Lines(view), (std::vector<std::string>{G::R("无特殊效果")}));
    EXPECT_TRUE(Shown(view->Bind()->buyButton));
    EXPECT_EQ(TextOf(view->Bind()->skinPriceText), "800");
}

TEST_F(HeroSkin, AStreetWithOneHeroHasNoPaging) {
    UiHeroSkinView* view = Open(2);
    EXPECT_EQ(view->SkinList(), (std::vector<int32_t>{2001}));
    EXPECT_FALSE(Shown(view->Bind()->LeftButton));
    EXPECT_FALSE(Shown(view->Bind()->RightButton));
}

// Street 1 is the battle hero's street, so one purchase has three effects: the price is spent (600
// - 500 = 100), the hero becomes the street's hero, and the battle hero follows.
TEST_F(HeroSkin, BuyingOnTheBattleHerosStreetChangesTheBattleHero) {
    int closes = 0;
    UiHeroSkinView* view = Open(1, [&] { ++closes; });
    Press(view->Bind()->RightButton);
    PlayerDataMgr::SetMoney(600);
    Press(view->Bind()->buyButton);
    EXPECT_EQ(PlayerDataMgr::Money(), 100);
    EXPECT_NE(HeroDataMgr::GetHeroDataById(1002), nullptr);
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), 1002);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->HeroId, 1002);
    UIHeroReward* reward = Await<UIHeroReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->HeroId(), 1002);
    EXPECT_FALSE(Shown(view->Bind()->OKButton)) << "now the street's hero";
    // The count is read after this close; neither the purchase nor the reward window on top may
    // add to it.
    XUI_Manager::Close(view, nullptr);
    EXPECT_EQ(closes, 1);
}

TEST_F(HeroSkin, BuyingOnAnotherStreetChangesOnlyThatStreet) {
    RoleDeploy* skin = TableMgr::GetDeploy<RoleDeploy>(73001);
    // Edits the config row before the window opens, since the skin list is built from the heroes'
    // street ids. Street 2 normally lists 2001 alone and would offer nothing to page to.
    skin->streetId = 2;  // here a second hero of street 2
    StreetDataMgr::GetStreetInfo(2);
    UiHeroSkinView* view = Open(2);
    ASSERT_EQ(view->SkinList(), (std::vector<int32_t>{2001, 73001}));
    Press(view->Bind()->RightButton);
    // Exactly the price, so this also covers the boundary: equal money is enough and leaves 0.
    PlayerDataMgr::SetMoney(800);
    Press(view->Bind()->buyButton);
    EXPECT_EQ(PlayerDataMgr::Money(), 0);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(2)->HeroId, 73001);
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), 1001);
}

TEST_F(HeroSkin, TooFewDiamondsOpenTheShortageAndClose) {
    UiHeroSkinView* view = Open(1);
    Press(view->Bind()->RightButton);
    // One short of the price of 500. The refusal must leave both the money and the hero data as
    // they were.
    PlayerDataMgr::SetMoney(499);
    Press(view->Bind()->buyButton);
    ASSERT_EQ(shortages.shown.size(), 1u);
    EXPECT_EQ(shortages.shown[0].itemId, 2);
    EXPECT_EQ(shortages.shown[0].have, 499);
    EXPECT_EQ(shortages.shown[0].need, 500);
    EXPECT_EQ(PlayerDataMgr::Money(), 499);
    EXPECT_EQ(HeroDataMgr::GetHeroDataById(1002), nullptr);
    // The window gets half a second to go away. It is then tested for being hidden through the
    // same pointer, so the object still exists after closing.
    StepSeconds(0.5f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

TEST_F(HeroSkin, OkPutsAnOwnedSkinOn) {
    // Owned but not worn is the state that offers the OK button; a worn hero hides it, and one not
    // owned shows the buy button instead.
    HeroDataMgr::UnlockHero(1002);
    UiHeroSkinView* view = Open(1);
    Press(view->Bind()->RightButton);
    EXPECT_TRUE(Shown(view->Bind()->OKButton));
    Press(view->Bind()->OKButton);
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->HeroId, 1002);
    EXPECT_EQ(HeroDataMgr::GetCurEquipHero(), 1002);
}

TEST_F(HeroSkin, DebugGrantOnlyInADeveloperBuild) {
    UiHeroSkinView* view = Open(1);
    Press(view->Bind()->RightButton);
    // Passes if the button is inactive or fully transparent. The alpha is looked at only when the
    // button is active.
    EXPECT_FALSE(Shown(view->Bind()->DebugUnlockButton) &&
                 view->Bind()->DebugUnlockButton->CanvasGroup()->Alpha() > 0.0f);
    // Pressed although the player cannot see it, to prove that no handler is attached and not
    // merely that the button is hidden.
    Press(view->Bind()->DebugUnlockButton);
    EXPECT_EQ(HeroDataMgr::GetHeroDataById(1002), nullptr) << "not wired outside a developer build";
}

TEST_F(HeroSkin, DebugGrantInADeveloperBuildSpendsNothing) {
    // Set before Open, because the window decides on opening whether the button is wired.
    Dbg::isDebugBuild = true;
    UiHeroSkinView* view = Open(1);
    Press(view->Bind()->RightButton);
    // 10 is far below the price of 500, so a grant that went through the normal purchase would
    // fail here instead of giving the hero.
    PlayerDataMgr::SetMoney(10);
    Press(view->Bind()->DebugUnlockButton);
    EXPECT_NE(HeroDataMgr::GetHeroDataById(1002), nullptr);
    EXPECT_EQ(PlayerDataMgr::Money(), 10);
}

}  // namespace
