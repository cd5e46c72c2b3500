// The hero tab page on the bundled streets: the list and its selection, the panel, the
// unlock with diamonds, the video against tab switches, the slide-in and the red dot.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/config/RechargeDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UIHeroItem.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/herogun/UiHeroView.h"
#include "game/ui/herogun/tests/HeroFixture.h"

namespace {

// Opens the tab page as a tab host does, by showing it and then calling OnSwitch, and follows
// selection, unlocking, video, slide-in and red dot from there. Switching on rebuilds the hero
// list, so the tests find items by street at the moment they need them instead of keeping item
// pointers. Patches record calls that leave the page, such as tips and the timing box check.
class HeroTab : public HeroScreenTest {
protected:
    UiHeroView* OpenTab() {
        UiHeroView* view = ShowView<UiHeroView>();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer. The null test below then guards the switch.
        EXPECT_NE(view, nullptr);
        if (view) view->OnSwitch(true);
        Step();
        return view;
    }
    static std::vector<int32_t> ItemHeroes(UiHeroView* view) {
        std::vector<int32_t> ids;
        for (const engine::Ref<UIHeroItem>& item : view->HeroItems())
            ids.push_back(item && item->HeroInfo() ? item->HeroInfo()->HeroId : 0);
        return ids;
    }
    static UIHeroItem* ItemOfStreet(UiHeroView* view, int32_t street) {
        for (const engine::Ref<UIHeroItem>& item : view->HeroItems())
            if (item && item->HeroInfo() && item->HeroInfo()->Deploy->streetId == street) return item.Get();
        return nullptr;
    }
    static bool Shown(const engine::Ref<XUI_Button>& b) { return b && b->GetGameObject()->ActiveSelf(); }
};

TEST_F(HeroTab, OpensOnTheBattleHeroAndKeepsTheStreetViewedAcrossSwitches) {
    // Done before the tab opens, since the page picks its first selection from the battle hero.
    ASSERT_TRUE(HeroDataMgr::SelectCurEquipHero(1001));
    UiHeroView* view = OpenTab();
    ASSERT_NE(view, nullptr);
    std::vector<int32_t> streets;
    // The expected item count comes from the street table, so the check follows the table when
    // streets are added.
    for (StreetListDeploy* row : TableMgr::GetTable<StreetListDeploy>()) streets.push_back(row->id);
    ASSERT_EQ(view->HeroItems().size(), streets.size()) << "one item per street";
    EXPECT_EQ(ItemHeroes(view), (std::vector<int32_t>{1001, 2001, 3001}));
    ASSERT_NE(view->CurViewingHeroInfo(), nullptr);
    EXPECT_EQ(view->CurViewingHeroInfo()->HeroId, 1001);
    EXPECT_TRUE(view->CurViewingItem()->BSelect());

    view->OnClickHeroItem(ItemOfStreet(view, 2));
    EXPECT_EQ(view->CurViewingHeroInfo()->HeroId, 2001);
    // Off and on again rebuilds the list. What must survive is the street viewed, not the item
    // object, so the item is looked up again afterwards.
    view->OnSwitch(false);
    view->OnSwitch(true);
    EXPECT_EQ(view->CurViewingHeroInfo()->HeroId, 2001) << "the street viewed survives the rebuild";
    UIHeroItem* viewed = ItemOfStreet(view, 2);
    ASSERT_NE(viewed, nullptr);
    EXPECT_TRUE(viewed->BSelect());
    EXPECT_FALSE(ItemOfStreet(view, 1)->BSelect());
}

TEST_F(HeroTab, PanelShowsLevelStarsAndTheLockedLook) {
    UiHeroView* view = OpenTab();
    UiHeroViewBind* b = view->Bind();
    EXPECT_EQ(TextOf(b->HeroLevel), "LV 1");
    EXPECT_EQ(b->HeroStar->Level, 1);
    EXPECT_TRUE(Shown(b->BtnLevelUp));
    EXPECT_FALSE(Shown(b->selectButton)) << "the battle hero";
    EXPECT_EQ(b->Hero2D->GetColor().r, 1.0f);

    view->OnClickHeroItem(ItemOfStreet(view, 2));  // street 2 is not unlocked yet
    EXPECT_FALSE(HeroDataMgr::CheckHeroUnlocked(2001));
    // The locked hero is darkened but not faded: the colour drops while alpha stays at 1.
    EXPECT_NEAR(b->Hero2D->GetColor().r, 0.1254902f, 1e-6);
    EXPECT_EQ(b->Hero2D->GetColor().a, 1.0f);
    // Holds the addresses of the bound references, so the loop reads the page's own buttons
    // without copying them.
    for (const engine::Ref<XUI_Button>* button : {&b->BtnLevelUp, &b->BtnLevelUpList, &b->BtnEquip, &b->selectButton})
        EXPECT_FALSE(Shown(*button));
    // The lock icon is switched by alpha, not by the active flag, so ActiveSelf would not tell
    // whether it is visible.
    EXPECT_EQ(b->heroLockIcon->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(HeroTab, UnlockButtonOnlyForALockedHeroBoughtWithDiamonds) {
    struct Case {
        EWayToUnlock way;
        bool shown;
    };
    // One row per way to unlock with the expected visibility of the button. Money alone shows it;
    // VipAndMoney does not, although it involves money too.
    const Case cases[] = {{EWayToUnlock::Street, false},
                          {EWayToUnlock::Money, true},
                          {EWayToUnlock::SignUp, false},
                          {EWayToUnlock::VipAndMoney, false}};
    UiHeroView* view = OpenTab();
    RoleDeploy* locked = TableMgr::GetDeploy<RoleDeploy>(2001);
    for (const Case& c : cases) {
        // Changes the config row in place, then selects and refreshes so that the page reads the
        // new way.
        locked->wayToUnlock = c.way;
        view->OnClickHeroItem(ItemOfStreet(view, 2));
        view->RefreshHeroInfo();
        EXPECT_EQ(Shown(view->Bind()->unlockButton), c.shown) << static_cast<int>(c.way);
        // Goes back to street 1 so that the next pass selects street 2 afresh. It also leaves 1001
        // on screen for the check after the loop.
        view->OnClickHeroItem(ItemOfStreet(view, 1));
    }
    // The page is on 1001 here, which is unlocked. Giving it the one way that shows the button
    // proves that being locked is a condition of its own.
    TableMgr::GetDeploy<RoleDeploy>(1001)->wayToUnlock = EWayToUnlock::Money;
    view->RefreshHeroInfo();
    EXPECT_FALSE(Shown(view->Bind()->unlockButton)) << "an unlocked hero of way Money";
}

TEST_F(HeroTab, UnlockSpendsThePriceOrShowsTheTipAndChangesNothing) {
    RoleDeploy* hero = TableMgr::GetDeploy<RoleDeploy>(2001);
    hero->wayToUnlock = EWayToUnlock::Money;
    hero->unlockPrice = 300;
    std::vector<std::string> tips;
    // Only records the text; the body is not run, so no real tip opens. The patch lasts as long as
    // this local object.
    HeroPatch tip("UiPanelTips.Show", [&](hp::Call& call) { tips.push_back(call.Arg<std::string>(0)); });
    UiHeroView* view = OpenTab();
    view->OnClickHeroItem(ItemOfStreet(view, 2));

    // One below the price of 300. The tip appears, and money, lock state and button stay as they
    // were, so the player can try again.
    PlayerDataMgr::SetMoney(299);
    view->OnClickUnlockButton();
    EXPECT_EQ(tips, (std::vector<std::string>{G::R("钻石不足，不能解锁英雄")}));
    EXPECT_EQ(PlayerDataMgr::Money(), 299);
    EXPECT_FALSE(HeroDataMgr::CheckHeroUnlocked(2001));
    EXPECT_TRUE(Shown(view->Bind()->unlockButton));

    // 1000 - 300 = 700. The page redraws by itself: the unlock button gives way to the select
    // button while the same hero stays selected.
    PlayerDataMgr::SetMoney(1000);
    view->OnClickUnlockButton();
    EXPECT_EQ(PlayerDataMgr::Money(), 700);
    EXPECT_TRUE(HeroDataMgr::CheckHeroUnlocked(2001));
    EXPECT_FALSE(Shown(view->Bind()->unlockButton));
    EXPECT_TRUE(Shown(view->Bind()->selectButton)) << "unlocked, not the battle hero";
    EXPECT_EQ(view->CurViewingHeroInfo()->HeroId, 2001);
    // Still the one tip from the refused attempt, so success adds none.
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(HeroTab, VideoOpenedThenTabSwitchedEndsStoppedOnThePreview) {
    UiHeroView* view = OpenTab();
    UiHeroViewBind* b = view->Bind();
    auto clip = std::make_shared<engine::VideoClip>(5.0);
    // Set by hand so that there is something to play; without it IsPlaying could not show whether
    // switching tabs stops the video.
    b->VideoPlayer->clip = clip;
    view->OnClickSkill();
    EXPECT_TRUE(b->VideoInfo->ActiveSelf());
    EXPECT_TRUE(b->skillButtonHighlighted->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->ModelSlot->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->VideoPlayer->IsPlaying()) << "a name that is not a clip keeps the clip set";
    // Leaves the tab while the video is running. Coming back must show the model preview, with the
    // video panel, the highlight and the playback all off.
    view->OnSwitch(false);
    view->OnSwitch(true);
    EXPECT_FALSE(b->VideoPlayer->IsPlaying());
    EXPECT_FALSE(b->VideoInfo->ActiveSelf());
    EXPECT_FALSE(b->skillButtonHighlighted->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(b->ModelSlot->GetGameObject()->ActiveSelf());
}

TEST_F(HeroTab, SwitchOnSlidesInAndAsksForTheHeroCheckpoint) {
    std::vector<int32_t> checks;
    HeroPatch box("RechargeDataMgr.CheckNewTimingBox",
                  [&](hp::Call& call) { checks.push_back(static_cast<int32_t>(call.Arg<ETimingBoxCheck>(0))); });
    // OpenTab is not used here because it steps a frame after switching on, and the slide would
    // have left its start positions before they are read.
    UiHeroView* view = ShowView<UiHeroView>();
    ASSERT_NE(view, nullptr);
    view->OnSwitch(true);
    EXPECT_EQ(checks, (std::vector<int32_t>{2}));
    UiHeroViewBind* b = view->Bind();
    const float width = static_cast<float>(engine::Screen::Width());
    // The two pictures start one screen width out on opposite sides: the street at +width with y
    // 60, the hero at -width with y 0.
    EXPECT_EQ(b->StreetBg->RectTransform()->AnchoredPosition(), engine::Vector2(width, 60));
    EXPECT_EQ(b->Hero2D->RectTransform()->AnchoredPosition(), engine::Vector2(-width, 0));
    StepSeconds(0.25f);
    const float midway = b->StreetBg->RectTransform()->AnchoredPosition().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, width);
    // Stops the slide partway. Exact equality holds after another half second because the picture
    // stays where the kill left it.
    view->KillTweener();
    StepSeconds(0.5f);
    EXPECT_EQ(b->StreetBg->RectTransform()->AnchoredPosition().x, midway) << "killed, not completed";
    EXPECT_FALSE(view->StreetBgTweener().IsActive());

    // Starts a new slide after the kill; 0.6 seconds is enough for both pictures to reach their
    // resting places.
    view->PlayHeroSlideInAnim();
    StepSeconds(0.6f);
    EXPECT_EQ(b->StreetBg->RectTransform()->AnchoredPosition(), engine::Vector2(0, 60));
    EXPECT_EQ(b->Hero2D->RectTransform()->AnchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(HeroTab, OpeningTheTalentWindowClearsTheRedDotAndClosingRedraws) {
    SetPoints(1000);
    // Makes the red dot due, and has to come before OpenTab for the dot to be drawn on opening.
    // The points must be set first, as the call depends on having enough.
    StreetDataMgr::EnoughAbilityPointUnlock();
    ASSERT_TRUE(StreetDataMgr::CanShowHeroViewLvUpRedDot());
    UiHeroView* view = OpenTab();
    UiHeroViewBind* b = view->Bind();
    EXPECT_TRUE(b->levelUpButtonRedDot->GetGameObject()->ActiveSelf());
    Press(b->BtnLevelUp);
    EXPECT_FALSE(b->levelUpButtonRedDot->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(StreetDataMgr::CanShowHeroViewLvUpRedDot());
    UiHeroLevelUp* window = Await<UiHeroLevelUp>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->StreetId(), 1);

    // Writes a learnt talent straight into the data while the window is open. Together with talent
    // 1 at level 1 this makes LV 2, which the page shows once closing the window redraws it.
    StreetDataMgr::GetStreetInfo(1)->LevelUpInfo[2] = 1;
    // Cleared so that the last recorded call comes from the close and not from opening the tab or
    // the window.
    SDKUtils::Calls.clear();
    XUI_Manager::Close(window, nullptr);
    EXPECT_EQ(TextOf(b->HeroLevel), "LV 2");
    ASSERT_FALSE(SDKUtils::Calls.empty());
    EXPECT_EQ(SDKUtils::Calls.back().prefix, "TrackOtherGame");
    ASSERT_EQ(SDKUtils::Calls.back().args.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(SDKUtils::Calls.back().args[0]), "英雄天赋升级");
}

TEST_F(HeroTab, ShowHeroByStreetTogglesTheFinger) {
    UiHeroView* view = OpenTab();
    // A static call that finds the page already open, which is why OpenTab comes first.
    UiHeroView::ShowHeroByStreet(2, true);
    EXPECT_TRUE(view->Bind()->LevelUpFinger->ActiveSelf());
    UiHeroView::ShowHeroByStreet(2, false);
    EXPECT_FALSE(view->Bind()->LevelUpFinger->ActiveSelf());
}

}  // namespace
