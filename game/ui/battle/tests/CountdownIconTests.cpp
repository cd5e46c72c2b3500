/*
 * Checks the marker that floats over an enemy and runs a timed count-down with a flashing image.
 * IconOf binds the marker and waits for it, ShowSkillTime then starts the timer, and the tests
 * read the result from the bound images, text and roots. Time passes only through the kit's steps,
 * so the fill values follow from the seconds stepped. The last test covers the marker's place, its
 * scale and its return to the cache when the enemy dies.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/ui/battle/tests/EnemyHudFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

namespace {

class CountdownIcon : public EnemyHudTest {
protected:
    UIMonsterHudIcon* IconOf(MonsterBase* m) {
        UIMonsterHudIcon::BindHud(m);
        StepUntil([m] { return m->HudIcon() != nullptr; });
        return m->HudIcon();
    }
    // A missing root also counts as hidden, which is why the test of the hidden roots first
    // asserts that they exist.
    static bool RootShown(const engine::Ref<engine::GameObject>& root) { return root && root->ActiveSelf(); }
};

TEST_F(CountdownIcon, ARowWithoutBarsGetsNoIconAndABoundIconShowsNothingUntilACountDown) {
    MonsterBase* quiet = Enemy("Quiet", {1, 0, 5});
    ASSERT_TRUE(quiet);
    // Set after Enemy(), which turns the flag on for each enemy it spawns.
    quiet->Deploy()->showHpHud = false;
    UIMonsterHudIcon::BindHud(quiet);
    kit.Step(5);
    EXPECT_EQ(quiet->HudIcon(), nullptr);

    MonsterBase* m = Enemy("Sniper");
    ASSERT_TRUE(m);
    UIMonsterHudIcon* icon = IconOf(m);
    ASSERT_TRUE(icon);
    xMonsterHudIconBind* b = icon->UiBind();
    ASSERT_TRUE(b && b->TypeIconRoot && b->SkillTimeRoot && b->FlashImage && b->SkillTimeImage);
    EXPECT_TRUE(icon->Actived());
    EXPECT_EQ(Alpha(icon), 1.0f);
    EXPECT_FALSE(RootShown(b->TypeIconRoot));
    EXPECT_FALSE(RootShown(b->SkillTimeRoot));
}

TEST_F(CountdownIcon, ACountDownRunsFlashesRestartsFreezesInASelfPauseAndCloses) {
    MonsterBase* m = Enemy("Sniper");
    ASSERT_TRUE(m);
    UIMonsterHudIcon* icon = IconOf(m);
    ASSERT_TRUE(icon);
    xMonsterHudIconBind* b = icon->UiBind();
    UINoviceTeaching::showGrenade = false;
    icon->ShowSkillTime(2.0f, engine::Color::Red);
    EXPECT_TRUE(RootShown(b->SkillTimeRoot));
    EXPECT_TRUE(RootShown(b->TypeIconRoot));
    EXPECT_EQ(b->SkillTimeImage->GetColor(), engine::Color::Red);
    EXPECT_EQ(b->FlashImage->Alpha(), 0.0f);
    EXPECT_EQ(b->SkillTimeText->text(), "2.00");

    kit.StepSeconds(0.5f);
    EXPECT_TRUE(UINoviceTeaching::showGrenade);
    // Half a second of two leaves 1.5 / 2 = 0.75 of the fill; the tolerance of 0.02 equals 0.04
    // seconds of stepping.
    EXPECT_NEAR(b->SkillTimeImage->FillAmount(), 0.75f, 0.02f);
    EXPECT_GT(b->FlashImage->Alpha(), 0.0f) << "the flash runs";

    // A new count-down restarts with its own time and colour.
    icon->ShowSkillTime(1.0f, engine::Color::Green);
    EXPECT_EQ(b->SkillTimeText->text(), "1.00");
    EXPECT_EQ(b->SkillTimeImage->GetColor(), engine::Color::Green);

    // Self-paused: neither advancing nor flashing.
    m->SetSelfPause(true);
    kit.Step();
    // Read after one paused step, so the comparison starts from the frozen state; the 2 seconds
    // that follow are twice the count-down's length and would end it if it still ran.
    const float fill = b->SkillTimeImage->FillAmount();
    const float alpha = b->FlashImage->Alpha();
    kit.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(b->SkillTimeImage->FillAmount(), fill);
    EXPECT_FLOAT_EQ(b->FlashImage->Alpha(), alpha);
    EXPECT_TRUE(icon->SkillTimer.IsStarting());

    m->SetSelfPause(false);
    // Nearly the whole second was still left at the pause, so it takes 1.1 seconds to run past the
    // end.
    kit.StepSeconds(1.1f);
    EXPECT_FALSE(icon->SkillTimer.IsStarting());
    EXPECT_FALSE(RootShown(b->SkillTimeRoot));
    EXPECT_FALSE(RootShown(b->TypeIconRoot));
    EXPECT_EQ(b->FlashImage->Alpha(), 0.0f);
}

TEST_F(CountdownIcon, TheIconFollowsTheTopSlotScaledByDistanceAndGoesWithItsEnemy) {
    MonsterBase* m = Enemy("Sniper");
    ASSERT_TRUE(m);
    UIMonsterHudIcon* icon = IconOf(m);
    ASSERT_TRUE(icon);
    const engine::Vector3 top = m->GetCommonSlot(CommonSlot::Top)->Position();
    camera->GetTransform()->SetPosition(top - engine::Vector3(0, 0, 10));
    kit.Step(2);
    EXPECT_NEAR(icon->GetTransform()->Position().y, top.y, 1e-4f);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 0.01f, 1e-5f) << "template scale at 10 units";
    // A take-over by another enemy leaves the first without an icon at its next bind.
    m->HitMgr()->SelfDie(0, false, false);
    kit.Step();
    EXPECT_TRUE(icon->InCache);
    EXPECT_FALSE(icon->Actived());
}

}  // namespace
