// The pause menu and its settings block on the bundled template: the pause, the figures,
// the buffs sorted by family, the back-to-city steps, the control table, the speed
// sliders and the aim-assist red dot.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/ui/Canvas.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/ui/battle/UiMissionBuffTips.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Slider.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIGameSettingView.h"
#include "game/ui/panels/UiSettingInfoBind.h"
#include "game/ui/panels/tests/PanelsFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Kept outside the fixture because the patch that counts here is a plain function and cannot
// capture a test object.
int backToCity = 0;
// Gives the call a result and does not run its body, so the real return to the city does not
// happen and the test can go on checking the menu. The patch on BattleLogMgr.OnBreakToCity below
// does run the body.
void RecordBackToCity(hp::Call& call) {
    ++backToCity;
    call.SetVoidResult();
}

// The buttons are shown and hidden through alpha, so a hidden one is still an active object. The
// threshold of 0.5 avoids an exact comparison of floats.
bool Shown(const engine::Ref<XUI_Button>& b) { return b->CanvasGroup()->Alpha() > 0.5f; }

// Opens the menu the way the game does and finds its settings block, while a patch that lasts as
// long as the fixture notes each reported leave.
class GameSettingTest : public PanelsTest {
protected:
    // Takes out patches installed by a plain InstallPatch, which no object owns. The body of a
    // destructor runs before the members are destroyed, so breakLog still exists at this moment.
    ~GameSettingTest() override { hp::RemoveAllPatches(); }
    // The argument decides whether the back-to-city button is shown. Null is returned when the
    // menu did not open within the wait, so callers assert the result.
    UIGameSettingView* ShowMenu(bool back) {
        UIGameSettingView::Show(back);
        StepUntil([this] {
            UIGameSettingView* v = Open<UIGameSettingView>();
            return v && v->XUI_OpenView::InOpen;
        });
        return Open<UIGameSettingView>();
    }
    // The settings block is a component below the menu object and not a view of its own, so it is
    // reached through the menu that was opened.
    UiSettingInfoBind* Settings(UIGameSettingView* view) {
        return view->GetGameObject()->GetComponentInChildren<UiSettingInfoBind>();
    }

    // The leaves for the city reported to the telemetry: mission and wave.
    std::vector<std::pair<int32_t, int32_t>> BreaksToCity;
    // Declared after the vector it fills: members are destroyed in reverse order, so the patch is
    // gone before the vector is. The body still runs, so only the observation is added.
    hp::ScopedPatch breakLog{"BattleLogMgr.OnBreakToCity", [this](hp::Call& call) {
                                 BreaksToCity.emplace_back(call.Arg<int32_t>(0), call.Arg<int32_t>(1));
                                 call.Body();
                             }};
};

TEST_F(GameSettingTest, TheMenuPausesShowsTheFiguresAndTheBuffsByFamily) {
    StartMission(2);
    // Four adds of one buff must end up as a single entry with the level text "LV.4", which is
    // checked on the first icon below.
    for (int i = 0; i < 4; ++i) hero->BuffMgr()->Add(10, hero, 0, nullptr);  // family 2
    hero->BuffMgr()->Add(8, hero, 0, nullptr);                               // family 1
    // The table row itself is edited, before the buff is added and the menu opened, so the list
    // meets a buff that has nothing to draw.
    TableMgr::GetDeploy<BuffDeploy>(26)->Icon = "";
    hero->BuffMgr()->Add(26, hero, 0, nullptr);  // no icon: not listed
    // The three master ids are fixed here so that the sort has one right answer: 7, 3, 1 gives
    // buffs 10, 12, 8. The buffs were added as 10, 8, 12, so neither the order of adding nor
    // rising ids would produce it.
    TableMgr::GetDeploy<BuffDeploy>(8)->MasterId = 1;
    TableMgr::GetDeploy<BuffDeploy>(10)->MasterId = 7;
    TableMgr::GetDeploy<BuffDeploy>(12)->MasterId = 3;
    hero->BuffMgr()->Add(12, hero, 0, nullptr);  // family 3
    UIGameSettingView* view = ShowMenu(true);
    ASSERT_TRUE(view);
    EXPECT_TRUE(Paused(EPauseFrom::Setting));
    EXPECT_EQ(view->Bind()->Atk->GetText(),
              EquipDataMgr::AtkStr() + ": <color=#FED64A>" + XUI_Utility::TransNumTo_K_M(hero->GetAtk()) + "</color>");
    // The menu shows the full hit points and not the current ones, shortened by the same K and M
    // helper as the attack.
    EXPECT_EQ(view->Bind()->Hp->GetText(), EquipDataMgr::HpStr() + ": <color=#FED64A>" +
                                               XUI_Utility::TransNumTo_K_M(hero->AttrMgr()->GetFullHp()) + "</color>");
    EXPECT_TRUE(Shown(view->Bind()->Back));

    std::vector<int32_t> listed;
    for (const Buff* b : view->SortList) listed.push_back(b->Deploy->id);
    std::vector<int32_t> withIcon;
    for (int32_t id : listed) withIcon.push_back(id);
    // The hero may hold more buffs than the ones added here, so only the first three places are
    // pinned. The assertion also keeps the range begin() + 3 within the list.
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(listed.begin(), listed.begin() + 3), (std::vector<int32_t>{10, 12, 8}))
        << "master ids 7, 3, 1";
    for (int32_t id : listed) EXPECT_NE(id, 26);
    // One icon for each listed buff and in the same order, so icon 0 belongs to buff 10 in the
    // checks that follow.
    ASSERT_EQ(view->BuffIcons().size(), listed.size());
    EXPECT_EQ(view->BuffIcons()[0]->CountText(), "LV.4");
    std::vector<int32_t> tipped;  // the buffs whose tips were asked for
    // A call with a null buff is passed on but not noted, so the vector holds only tips for a real
    // buff.
    hp::ScopedPatch tips("UiMissionBuffTips.Show", [&tipped](hp::Call& c) {
        if (Buff* b = c.Arg<Buff*>(0)) tipped.push_back(b->Deploy->id);
        c.Body();
    });
    view->BuffIcons()[0]->Click();
    EXPECT_EQ(tipped, std::vector<int32_t>{10});

    // No step runs between this click and the pause check, so the release must happen in the click
    // itself and not when the closing has finished.
    view->Bind()->Contiune->onClick.Invoke();
    EXPECT_FALSE(Paused(EPauseFrom::Setting)) << "released when the closing starts";
    // The pool holds exactly as many icons as were listed, so each went back once: fewer would
    // mean a lost icon, more a doubled return.
    EXPECT_EQ(UiItemIcon::PoolCount(), listed.size()) << "the icons went back";
    // The closing takes some steps, and the menu is shown again only after it has ended.
    ASSERT_TRUE(StepUntil([view] { return !view->GetGameObject()->ActiveSelf(); }));

    view = ShowMenu(false);
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view->Bind()->Back)) << "from the endless panel: no back button";
    // The other way out of the menu must release the pause just as the continue button does.
    view->Bind()->Close->onClick.Invoke();
    EXPECT_FALSE(Paused(EPauseFrom::Setting));
}

TEST_F(GameSettingTest, BackToCityConfirmsThenLeavesWithoutReward) {
    GuideCalls guides;
    // In place before the dialog is answered, because the confirmation reaches this call at once.
    ASSERT_TRUE(hp::InstallPatch("Mission.BackToCity", RecordBackToCity));
    StartMission(2);
    // Sets the wave that the telemetry has to report; together with mission 2 it gives the
    // expected pair 2, 3.
    AtWave(3);
    UIGameSettingView* view = ShowMenu(true);
    ASSERT_TRUE(view);
    view->Bind()->Back->onClick.Invoke();
    // The dialog opens over several steps, and its confirmation is used only once it counts as
    // open.
    ASSERT_TRUE(StepUntil([this] {
        UIDialog* d = Open<UIDialog>();
        return d && d->XUI_OpenView::InOpen;
    }));
    UIDialog* dialog = Open<UIDialog>();
    EXPECT_EQ(dialog->Bind()->Text->GetText(), G::R("退出战斗本局游戏不会有任何收益，确定么？"));
    // This one call closes the menu, reports the leave, tells the guides that the mission is over
    // and returns to the city. No step follows, so all of it must be done when the call returns.
    dialog->OnClickSure();
    EXPECT_FALSE(view->XUI_OpenView::InOpen) << "the menu closes first";
    EXPECT_EQ(BreaksToCity, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}}));
    // The guides get mission 2 with the flag false, once.
    EXPECT_EQ(guides.missionsOver, (std::vector<std::pair<int32_t, bool>>{{2, false}}));
    EXPECT_EQ(backToCity, 1);
    EXPECT_TRUE(GuideMgr::IsFinished(1));
}

TEST_F(GameSettingTest, TheControlTableWritesTheSettingsAndRefreshesThePairs) {
    StartMission(2);
    UIGameSettingView* view = ShowMenu(true);
    ASSERT_TRUE(view);
    UiSettingInfoBind* s = Settings(view);
    ASSERT_TRUE(s);
    using R = XGameSetting::EnumResolution;
    using Q = XGameSetting::EQuality;
    // A button named by pointer to member, with a check that its click wrote the setting. New
    // controls can be tested by adding a row.
    struct Control {
        engine::Ref<XUI_Button> UiSettingInfoBind::*button;
        std::function<bool()> written;
    };
    // A button's name tells the state it shows, so its click sets the opposite: ShadowOn turns
    // shadows off, Fps30_Off turns the mode on. The order counts, because the last row of each
    // group leaves the value the pair checks rely on: middle resolution, middle quality, shadows
    // on, both volumes 1 and the 30 fps mode off.
    const Control controls[] = {
        {&UiSettingInfoBind::X480P_Off, [] { return XGameSetting::XResolution() == R::Low; }},
        {&UiSettingInfoBind::X1080P_Off, [] { return XGameSetting::XResolution() == R::High; }},
        {&UiSettingInfoBind::X720P_Off, [] { return XGameSetting::XResolution() == R::Mid; }},
        {&UiSettingInfoBind::QHigh_Off, [] { return XGameSetting::Quality() == Q::High; }},
        {&UiSettingInfoBind::QLow_Off, [] { return XGameSetting::Quality() == Q::Low; }},
        {&UiSettingInfoBind::QMid_Off, [] { return XGameSetting::Quality() == Q::Mid; }},
        {&UiSettingInfoBind::ShadowOn, [] { return !XGameSetting::EnableShadow(); }},
        {&UiSettingInfoBind::ShadowOff, [] { return XGameSetting::EnableShadow(); }},
        {&UiSettingInfoBind::ShakeOn, [] { return !XGameSetting::XShake(); }},
        {&UiSettingInfoBind::ShakeOff, [] { return XGameSetting::XShake(); }},
        {&UiSettingInfoBind::MusicOn, [] { return XGameSetting::MusicVolume() == 0; }},
        {&UiSettingInfoBind::MusicOff, [] { return XGameSetting::MusicVolume() == 1; }},
        {&UiSettingInfoBind::AudioOn, [] { return XGameSetting::AudioVolume() == 0; }},
        {&UiSettingInfoBind::AudioOff, [] { return XGameSetting::AudioVolume() == 1; }},
        {&UiSettingInfoBind::Fps30_Off, [] { return XGameSetting::Fps30Mode(); }},
        {&UiSettingInfoBind::Fps30_On, [] { return !XGameSetting::Fps30Mode(); }},
    };
    // The clicks run on one open menu, so each row starts from what the previous ones wrote. The
    // object's name in the message tells which control failed.
    for (const Control& c : controls) {
        (s->*c.button)->onClick.Invoke();
        EXPECT_TRUE(c.written()) << (s->*c.button)->GetGameObject()->Name();
    }
    // The pairs show the current values.
    EXPECT_TRUE(Shown(s->X720P_On) && !Shown(s->X720P_Off) && Shown(s->X480P_Off) && !Shown(s->X480P_On));
    EXPECT_TRUE(Shown(s->QMid_On) && !Shown(s->QMid_Off));
    // Exactly one button of a pair may be visible. A click that wrote the setting without
    // refreshing the block would pass the loop above and fail here.
    EXPECT_TRUE(Shown(s->ShadowOn) && !Shown(s->ShadowOff));
    EXPECT_TRUE(Shown(s->MusicOn) && Shown(s->AudioOn) && Shown(s->Fps30_Off));
    // A volume at 0 shows Off; its click sets 1, not an earlier value.
    XGameSetting::SetMusicVolume(0.4f);
    // From 0.4 the click on the visible On button mutes to 0 and swaps the pair. The Off button
    // then sets 1, so the 0.4 is not brought back.
    s->MusicOn->onClick.Invoke();
    EXPECT_TRUE(Shown(s->MusicOff) && !Shown(s->MusicOn));
    s->MusicOff->onClick.Invoke();
    EXPECT_EQ(XGameSetting::MusicVolume(), 1.0f);
}

TEST_F(GameSettingTest, SpeedSlidersKeepTheirRangeAndTwoDecimalText) {
    // The text has at most two decimals and no trailing zeros: 1.25 stays, 3.0 gives "3", and
    // 2.999 rounds to 3.00 and so to "3". The float nearest to 1.005 lies just below it, so it
    // rounds down to 1.00 and gives "1".
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {0.8f, "0.8"}, {1.25f, "1.25"}, {3.0f, "3"}, {0.1f, "0.1"}, {1.005f, "1"}, {2.999f, "3"}}) {
        EXPECT_EQ(UiSettingInfoBind::SpeedText(value), text) << value;
    }
    // Set before the menu opens, because the sliders take their starting values from the settings.
    XGameSetting::SetAimMoveSpeedFacSniper(3.0f);
    XGameSetting::SetAimMoveSpeedFac(1.25f);
    StartMission(2);
    UIGameSettingView* view = ShowMenu(true);
    ASSERT_TRUE(view);
    UiSettingInfoBind* s = Settings(view);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->AimMoveSpeedTxt->GetText(), "1.25");
    // The bar is filled by the share of the maximum 3, not of the distance from the minimum: 1.25
    // / 3 is about 0.417.
    EXPECT_FLOAT_EQ(s->AimMoveBar->FillAmount(), 1.25f / 3);
    s->BtnAimMoveAdd_Sniper->onClick.Invoke();
    EXPECT_FLOAT_EQ(s->AimMoveSpeed_Sniper->Value(), 3.0f);
    EXPECT_FLOAT_EQ(XGameSetting::AimMoveSpeedFacSniper(), 3.0f) << "plus at 3 stays 3";
    EXPECT_EQ(s->AimMoveSpeedTxt_Sniper->GetText(), "3");
    // One click moves the value by 0.1, from 3.0 to 2.9. The tolerance allows for the float
    // subtraction.
    s->BtnAimMoveMinus_Sniper->onClick.Invoke();
    EXPECT_NEAR(XGameSetting::AimMoveSpeedFacSniper(), 2.9f, 1e-5);
    EXPECT_EQ(s->AimMoveSpeedTxt_Sniper->GetText(), "2.9");
    // Forty clicks of 0.1 would take 1.25 down to -2.75. After eleven the value is about 0.15, the
    // twelfth reaches the minimum of 0.1, and the remaining clicks must not move it.
    for (int i = 0; i < 40; ++i) s->BtnAimMoveMinus->onClick.Invoke();
    EXPECT_FLOAT_EQ(XGameSetting::AimMoveSpeedFac(), 0.1f) << "the slider's minimum";
    // A release stores the dragged value.
    s->AimMoveSpeed->SetValue(2.0f);
    // While dragging, only the text follows the slider. The setting keeps the 0.1 from the clicks
    // until OnChangeOver reports the release.
    EXPECT_EQ(s->AimMoveSpeedTxt->GetText(), "2");
    EXPECT_FLOAT_EQ(XGameSetting::AimMoveSpeedFac(), 0.1f) << "not stored while moving";
    s->AimMoveSpeed->OnChangeOver();
    EXPECT_FLOAT_EQ(XGameSetting::AimMoveSpeedFac(), 2.0f);
}

TEST_F(GameSettingTest, TheRedDotShowsOutsideAMissionUntilTheTipWasOpened) {
    // No mission is started before this, so the menu has no hero to take its figures from.
    UIGameSettingView* view = ShowMenu(false);
    ASSERT_TRUE(view) << "no hero: the menu still opens";
    UiSettingInfoBind* s = Settings(view);
    ASSERT_TRUE(s);
    EXPECT_GT(s->AimAssetReddot->CanvasGroup()->Alpha(), 0.5f);
    // Opening the tip sets a once-only flag in the player data and hides the dot at once, without
    // the menu being opened again.
    s->AimAssetBtn->onClick.Invoke();
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::AimAssistRedDot));
    EXPECT_LT(s->AimAssetReddot->CanvasGroup()->Alpha(), 0.5f);
}

TEST_F(GameSettingTest, TheRedDotNeverShowsInAMission) {
    StartMission(2);
    UIGameSettingView* view = ShowMenu(true);
    ASSERT_TRUE(view);
    UiSettingInfoBind* s = Settings(view);
    ASSERT_TRUE(s);
    // The flag is still unset, so the dot is hidden because of the mission and not because the tip
    // was opened before.
    EXPECT_FALSE(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::AimAssistRedDot));
    EXPECT_LT(s->AimAssetReddot->CanvasGroup()->Alpha(), 0.5f);
}

}  // namespace
