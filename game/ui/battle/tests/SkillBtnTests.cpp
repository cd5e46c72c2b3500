// The skill button over hero 1001's slash: the cool-down's whole seconds cut toward zero,
// the ready glow and its sound once, charges with the next one's recharge, the drain of a
// running effect, mission 1 before its guide, the tap's gate and record, and the automatic
// tap at most once a second while auto-play runs and the hero aims.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/HotfixSlots.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/testing/ButtonClicks.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_NumberImage.h"

namespace {

int casts = 0;
int32_t maxLayer = 0;  // 0: the skill's own
bool aiming = false;

class SkillBtnTest : public HudBarsTest {
protected:
    SkillBtnTest() {
        casts = 0;
        maxLayer = 0;
        aiming = false;
        clickCalls.clicks.clear();
        // The cast itself belongs to the skill manager: counted, not performed.
        hp::InstallPatch("CharacterSkillMgr.CastSkill", [](hp::Call&) { ++casts; });
        hp::InstallPatch("CharacterSkill.GetMaxLayer", [](hp::Call& call) {
            if (maxLayer == 0) return call.Body();
            int32_t v = maxLayer;
            call.SetResult(v);
        });
        hp::InstallPatch("StateMgr.InAiming", [](hp::Call& call) {
            bool v = aiming;
            call.SetResult(v);
        });
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        skill = hero ? hero->SkillMgr()->GetSkill(EEquipSlot::Skill) : nullptr;
        XUI_Manager::Show<UiSkillBtn>([this](UiSkillBtn* v) { view = v; });
        StepUntil([this] { return view != nullptr; });
    }
    ~SkillBtnTest() override {
        hp::RemoveAllPatches();
        MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = false;
        GuideMgr::FinishedGuides.clear();
    }
    UiSkillBtnBind* B() { return view->Bind(); }
    // Holds the skill in its cool-down with that many game seconds left and no charge.
    void CoolDown(float left) {
        skill->CurrLayer = 0;
        skill->InCast = false;
        skill->CdOverTime = engine::Time::GameTime() + left;
    }
    static bool Shown(const engine::Component* w) {
        return engine::CanvasGroup::EffectiveAlpha(w->GetGameObject()) > 0;
    }
    int SkillSounds() const { return static_cast<int>(uiSounds.Count(static_cast<int32_t>(UISoundId::SkillCdOver))); }

    UiSoundCalls uiSounds;
    Character* hero = nullptr;
    CharacterSkillData* skill = nullptr;
    UiSkillBtn* view = nullptr;
};

}  // namespace

TEST_F(SkillBtnTest, CoolDownShowsWholeSecondsCutTowardZeroThenTheGlowAndItsSoundOnce) {
    ASSERT_TRUE(view && B() && skill && skill->Skill);
    CoolDown(2.7f);
    kit.Step(1);
    EXPECT_TRUE(B()->Root->ActiveSelf());
    EXPECT_EQ(view->CurSkillData(), skill);
    EXPECT_EQ(B()->Cd->text(), "2");
    EXPECT_TRUE(Shown(B()->Cd.Get()));
    EXPECT_TRUE(Shown(B()->Mask.Get()));
    EXPECT_FALSE(B()->Effect->ActiveSelf());
    EXPECT_NEAR(B()->CdProgress->FillAmount(), skill->Skill->CdPercent(), 1e-6f);

    CoolDown(0.4f);
    kit.Step(1);
    EXPECT_EQ(B()->Cd->text(), "0");

    // The cool-down ends with a charge: the button glows, with its sound once.
    const int before = SkillSounds();
    skill->CurrLayer = 1;
    skill->CdOverTime = 0;
    kit.Step(5);
    EXPECT_TRUE(B()->Effect->ActiveSelf());
    EXPECT_FALSE(Shown(B()->Mask.Get()));
    EXPECT_FALSE(Shown(B()->Cd.Get()));
    EXPECT_FLOAT_EQ(B()->CdProgress->FillAmount(), 1.0f);
    EXPECT_EQ(SkillSounds(), before + 1);
    EXPECT_FALSE(B()->ExtraCount->ActiveSelf()) << "one charge only";
}

TEST_F(SkillBtnTest, ChargesAndTheRunningEffect) {
    ASSERT_TRUE(view && B() && skill && skill->Skill);
    // Three charges, one ready: the count, the glow, the next charge's recharge.
    maxLayer = 3;
    skill->CurrLayer = 1;
    skill->CdOverTime = engine::Time::GameTime() + 0.5f * skill->Skill->GetSkillCDTime();
    kit.Step(1);
    EXPECT_TRUE(B()->ExtraCount->ActiveSelf());
    EXPECT_EQ(B()->ExtraCountText->text(), "1");
    EXPECT_TRUE(B()->Effect->ActiveSelf());
    EXPECT_NEAR(B()->CdProgress->FillAmount(), 0.5f, 0.05f);

    // The effect runs: no mask, no count, the fill drains, no glow.
    maxLayer = 0;
    skill->InCast = true;
    skill->ContOverTime = engine::Time::GameTime() + 100.0f;
    kit.Step(1);
    EXPECT_FALSE(Shown(B()->Mask.Get()));
    EXPECT_FALSE(Shown(B()->Cd.Get()));
    EXPECT_FALSE(B()->Effect->ActiveSelf());
    EXPECT_NEAR(B()->CdProgress->FillAmount(), 1.0f - skill->Skill->ContPercent(), 1e-6f);
    skill->InCast = false;
}

TEST_F(SkillBtnTest, MissionOneHidesTheButtonUntilItsGuideIsFinished) {
    ASSERT_TRUE(view && B());
    kit.StartMission({.id = 1});
    kit.Step(1);
    EXPECT_FALSE(B()->Root->ActiveSelf());
    GuideMgr::SetFinished(UiSkillBtn::SkillGuideId);
    kit.Step(1);
    EXPECT_TRUE(B()->Root->ActiveSelf());
}

TEST_F(SkillBtnTest, ATapCastsOnlyWhenTheHeroTakesTaps) {
    ASSERT_TRUE(view && B() && B()->Btn);
    kit.Step(1);
    EXPECT_EQ(GuideMgr::GuideButtons["SKILL_BTN"].Get(), B()->Btn.Get());
    hero->StateMgr()->Set(EChrState::SkillSlash, true);
    B()->Btn->onClick.Invoke();
    EXPECT_EQ(casts, 0);
    EXPECT_TRUE(clickCalls.clicks.empty());
    hero->StateMgr()->Set(EChrState::SkillSlash, false);
    B()->Btn->onClick.Invoke();
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(clickCalls.clicks, std::vector<EButtonType>{EButtonType::Skill});
}

TEST_F(SkillBtnTest, AutoPlayTapsAReadySkillAtMostOnceASecondWhileTheHeroAims) {
    ASSERT_TRUE(view && B() && skill);
    skill->CurrLayer = 1;
    skill->CdOverTime = 0;
    MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    kit.StepSeconds(3.0f);
    EXPECT_EQ(casts, 0) << "the hero does not aim";

    aiming = true;
    std::vector<float> at;
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() - start < 3.5f) {
        const int before = casts;
        kit.Step(1);
        if (casts > before) at.push_back(engine::Time::GameTime());
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_LE(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i] - at[i - 1], 1.0f - 1e-4f);

    // Auto-play off: no more taps.
    MissionAutoPlayMgr::LogicAutoPlay = false;
    const int tapped = casts;
    kit.StepSeconds(2.5f);
    EXPECT_EQ(casts, tapped);
}
