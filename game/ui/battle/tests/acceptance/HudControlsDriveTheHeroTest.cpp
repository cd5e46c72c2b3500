// The battle controls driving the hero in the bundled mission 1, with taps on the input
// timeline at the buttons' screen positions: the right roll button takes the hero to the
// cover on its right and hides once no cover is left there; a tap on the ready skill
// casts it and the banner shows the skill's name; with auto-play on and the hero aiming,
// the skill button taps itself at most once a second.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/G.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UIMissionRollBtn.h"
#include "game/ui/battle/UISkillAnimation.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/battle/tests/acceptance/HudControlsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

std::vector<float> autoTaps;  // game time of every tap of the skill button
int castsAsked = 0;
int clicks = 0;  // skill button clicks that reached the view

}  // namespace

TEST_F(HudControlsDriveTheHero, RollToTheRightCoverCastTheSkillAndTheAutomaticTap) {
    ASSERT_TRUE(EnterMissionOne());
    ASSERT_TRUE(SettleInCover()) << "the hero never reached the wave's cover";
    Character* hero = Hero();
    const std::vector<SceneCover*> sides = AddSideCovers();
    ASSERT_EQ(sides.size(), 2u);
    Step(2);

    // 3. The right roll button: the hero rolls into the cover on its right; no cover is left
    // on that side, so the button hides, and the left one stays.
    UIMissionRollBtn* roll = XUI_Manager::GetInstance<UIMissionRollBtn>();
    ASSERT_TRUE(roll && roll->Bind());
    XUI_Button* right = roll->Bind()->Right.Get();
    XUI_Button* left = roll->Bind()->Left.Get();
    ASSERT_TRUE(Shown(right) && Shown(left)) << "covers on both sides";
    ButtonClicks clickCalls;
    const int32_t rolls = BattleLogMgr::battleMissionRecoded.RollCount;
    Tap(right);
    EXPECT_EQ(std::count(clickCalls.clicks.begin(), clickCalls.clicks.end(), EButtonType::Battle_Roll), 1);
    EXPECT_EQ(BattleLogMgr::battleMissionRecoded.RollCount, rolls + 1);
    ASSERT_TRUE(SettleInCover());
    EXPECT_EQ(hero->CurrCover(), sides[1]) << "the cover on the right";
    Step(1);
    EXPECT_FALSE(Shown(right)) << "no cover left on the right";
    EXPECT_TRUE(Shown(left));

    // 4. The skill, ready, tapped: it is cast and the banner shows its name.
    GuideMgr::SetFinished(UiSkillBtn::SkillGuideId);
    UiSkillBtn* skillBtn = XUI_Manager::GetInstance<UiSkillBtn>();
    ASSERT_TRUE(skillBtn && skillBtn->Bind());
    CharacterSkillData* skill = UiSkillBtn::GetCurrSkill();
    ASSERT_TRUE(skill && skill->Skill && skill->Deploy);
    ASSERT_TRUE(
        StepUntil([&] { return skill->Skill->CanCastSkill() && skillBtn->Bind()->Effect->ActiveSelf(); }, 30 * 30))
        << "the skill never became ready";
    battlelog::Record();
    Tap(skillBtn->Bind()->Btn.Get());
    ASSERT_EQ(battlelog::Lines("log_castskill").size(), 1u) << "the tap cast the skill";
    EXPECT_EQ(battlelog::Lines("log_castskill").back().Int("skillid"), skill->ItemId);
    ASSERT_TRUE(StepUntil(
        [] {
            UISkillAnimation* banner = XUI_Manager::GetInstance<UISkillAnimation>();
            return banner && banner->InOpen() && banner->Bind();
        },
        60));
    EXPECT_EQ(XUI_Manager::GetInstance<UISkillAnimation>()->Bind()->SkillName->GetText(), G::R(skill->Deploy->Name));

    // 5. Auto-play on and the hero aiming: the button taps itself at most once a second.
    // The casts are counted only, so the skill stays ready between the taps.
    ASSERT_TRUE(StepUntil([&] { return hero->StateMgr()->CanTouchUi() && !skill->InCast; }, 30 * 30));
    autoTaps.clear();
    castsAsked = 0;
    clicks = 0;
    // A tap is timed when auto-play asks for it: the click itself follows once the button's
    // click effect has loaded, which takes however many frames the loader needs.
    static XUI_Button* skillButton = nullptr;
    skillButton = skillBtn->Bind()->Btn.Get();
    hp::InstallPatch("UIEffectUtil.AutoImmediatelyBtnClick", [](hp::Call& call) {
        if (call.Arg<XUI_Button*>(0) == skillButton) autoTaps.push_back(engine::Time::GameTime());
        call.Body();
    });
    hp::InstallPatch("UiSkillBtn.OnClickBtn", [](hp::Call& call) {
        ++clicks;
        call.Body();
    });
    hp::InstallPatch("CharacterSkillMgr.CastSkill", [](hp::Call&) { ++castsAsked; });
    skill->CurrLayer = 1;
    skill->CdOverTime = 0;
    MissionAutoPlayMgr::StartAutoPlay();
    const float start = engine::Time::GameTime();
    int aimingFrames = 0;
    while (engine::Time::GameTime() - start < 6.0f) {
        Step(1);
        aimingFrames += hero->StateMgr()->InAiming();
    }
    hp::InstallPatch("UiSkillBtn.OnClickBtn", nullptr);
    hp::InstallPatch("UIEffectUtil.AutoImmediatelyBtnClick", nullptr);
    hp::InstallPatch("CharacterSkillMgr.CastSkill", nullptr);
    MissionAutoPlayMgr::StopAutoPlay();
    GuideMgr::FinishedGuides.erase(UiSkillBtn::SkillGuideId);
    ASSERT_GT(aimingFrames, 0) << "auto-play never aimed the hero";
    EXPECT_GE(autoTaps.size(), 3u);
    EXPECT_LE(autoTaps.size(), 6u) << "6 s of game time";
    EXPECT_EQ(castsAsked, clicks);
    EXPECT_LE(clicks, static_cast<int>(autoTaps.size()));
    EXPECT_GE(clicks, static_cast<int>(autoTaps.size()) - 1) << "every asked tap but the last clicks";
    // A second apart on the frame clock (its float sums may fall a hair short of 1).
    for (size_t i = 1; i < autoTaps.size(); ++i) EXPECT_GT(autoTaps[i] - autoTaps[i - 1], 1.0f - 1e-3f) << i;
}
