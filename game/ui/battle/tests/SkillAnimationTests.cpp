// The skill banner: the hero's portrait and the skill's name, the three parts sliding in
// from x 515, 415 and 400 one after another on unscaled time (also while the game is
// paused), the close 0.8 s after the cast, and a second cast that restarts the slides but
// keeps the first close.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/hero/Character.h"
#include "game/ui/battle/UISkillAnimation.h"
#include "game/ui/battle/tests/HudBarsFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

namespace {

class SkillAnimationTest : public HudBarsTest {
protected:
    SkillAnimationTest() {
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
    }
    ~SkillAnimationTest() override { engine::Time::SetTimeScale(1.0f); }
    UISkillAnimation* Banner() {
        UISkillAnimation* v = XUI_Manager::GetInstance<UISkillAnimation>();
        return v && v->Bind() ? v : nullptr;
    }
    static float X(const engine::Ref<engine::RectTransform>& r) { return r->AnchoredPosition().x; }
    // Steps until that much unscaled time has passed since `from`.
    void UntilUnscaled(float from, float seconds) {
        while (engine::Time::UnscaledTime() - from < seconds - 1e-4f) kit.Step(1);
    }

    Character* hero = nullptr;
};

}  // namespace

TEST_F(SkillAnimationTest, SlidesInOnUnscaledTimeAndClosesAfterEightTenths) {
    ASSERT_TRUE(hero);
    // The first cast loads the banner; the next one shows the cached banner at once.
    UISkillAnimation::Show("x");
    ASSERT_TRUE(StepUntil([this] { return Banner() != nullptr; }));
    UISkillAnimation* v = Banner();
    ASSERT_TRUE(StepUntil([v] { return !v->InOpen(); }));
    engine::Time::SetTimeScale(0.0f);  // the slash's bullet time may stop the clock: the banner runs on
    UISkillAnimation::Show("樱花斩");
    ASSERT_TRUE(v->InOpen());
    const float cast = engine::Time::UnscaledTime();
    UISkillAnimationBind* b = v->Bind();
    EXPECT_EQ(b->SkillName->GetText(), G::R("樱花斩"));
    ASSERT_TRUE(b->IconImage->Sprite());
    EXPECT_EQ(b->IconImage->Sprite()->Name(), "icon_hero_1001");
    EXPECT_FLOAT_EQ(X(b->Bg), UISkillAnimation::BgStartX);
    EXPECT_FLOAT_EQ(X(b->HeroIcon), UISkillAnimation::IconStartX);
    EXPECT_FLOAT_EQ(X(b->TxtBg), UISkillAnimation::TextStartX);
    EXPECT_FLOAT_EQ(b->Bg->AnchoredPosition().y, v->BgPos().y) << "the resting y is kept";

    // At 0.06 s the background is half in, the name's plate has just started, the portrait waits.
    UntilUnscaled(cast, 0.06f);
    EXPECT_LT(X(b->Bg), UISkillAnimation::BgStartX);
    EXPECT_FLOAT_EQ(X(b->HeroIcon), UISkillAnimation::IconStartX);
    // At 0.22 s all three rest.
    UntilUnscaled(cast, 0.22f);
    EXPECT_FLOAT_EQ(X(b->Bg), v->BgPos().x);
    EXPECT_FLOAT_EQ(X(b->TxtBg), v->TextPos().x);
    EXPECT_FLOAT_EQ(X(b->HeroIcon), v->IconPos().x);
    UntilUnscaled(cast, 0.75f);
    EXPECT_TRUE(v->InOpen());
    UntilUnscaled(cast, 0.86f);
    EXPECT_FALSE(v->InOpen());
}

TEST_F(SkillAnimationTest, ASecondCastRestartsTheSlidesAndTheFirstCloseStillComes) {
    ASSERT_TRUE(hero);
    UISkillAnimation::Show("a");
    ASSERT_TRUE(StepUntil([this] { return Banner() != nullptr; }));
    UISkillAnimation* v = Banner();
    const float first = engine::Time::UnscaledTime();
    UntilUnscaled(first, 0.5f);
    EXPECT_FLOAT_EQ(X(v->Bind()->Bg), v->BgPos().x);
    UISkillAnimation::Show("b");
    kit.Step(1);
    EXPECT_EQ(v->Bind()->SkillName->GetText(), G::R("b"));
    EXPECT_GT(X(v->Bind()->Bg), v->BgPos().x) << "slid out again";
    UntilUnscaled(first, 0.86f);
    EXPECT_FALSE(v->InOpen()) << "the first cast's close";
}
