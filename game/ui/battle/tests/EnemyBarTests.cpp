/*
 * Checks the hit-point bar over an enemy: who gets one, how its fills follow the attributes, and
 * when it shows. BindHud ties a bar from the shared cache to an enemy and opens a show window of
 * three seconds; a change of hit points can open it again, and the forced states override it. Bar
 * and enemy point at each other through Master and Hud(), and the two can disagree once a bar has
 * been taken over, so the take-over test looks at both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/tests/EnemyHudFixture.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

namespace {

class EnemyBar : public EnemyHudTest {
protected:
    // Binds a bar to the enemy and waits for the pool's answer.
    UIMonsterHUD* BarOf(MonsterBase* m) {
        UIMonsterHUD::BindHud(m);
        // The wait steps at time scale 0, so no game time has passed when the tests begin to count
        // seconds.
        StepUntil([m] { return m->Hud() != nullptr; });
        return m->Hud();
    }
    static bool Shown(UIMonsterHUD* bar) { return Alpha(bar) > 0; }
};

TEST_F(EnemyBar, ABossOrARowWithoutBarsGetsNone) {
    MonsterBase* boss = Enemy("Boss");
    MonsterBase* quiet = Enemy("Quiet", {1, 0, 5});
    ASSERT_TRUE(boss && quiet);
    // The boss's row still shows bars, so only its intensity can deny it one.
    boss->SetIntensity(MonsterIntensity::Boss);
    quiet->Deploy()->showHpHud = false;
    UIMonsterHUD::BindHud(boss);
    UIMonsterHUD::BindHud(quiet);
    UIMonsterHUD::BindHud(nullptr);
    kit.Step(5);
    EXPECT_EQ(boss->Hud(), nullptr);
    EXPECT_EQ(quiet->Hud(), nullptr);
    EXPECT_TRUE(XUI_CacheMissionUi::GetActiveInstances(UIMonsterHUD::StaticType()).empty());
}

TEST_F(EnemyBar, TheBindFillsAtOnceHidesTheNumberAndTheWindowClosesThreeSecondsAfterTheLastChange) {
    MonsterBase* m = Enemy("Gunman");
    ASSERT_TRUE(m);
    m->AttrMgr()->SetHp(600);
    UIMonsterHUD* bar = BarOf(m);
    ASSERT_TRUE(bar);
    xMonsterHudBind* b = bar->UiBind();
    ASSERT_TRUE(b && b->HpBar && b->HpFore && b->Txt);
    EXPECT_EQ(bar->Master.Get(), m);
    EXPECT_EQ(bar->GetGameObject()->Name(), m->GetGameObject()->Name());
    EXPECT_FLOAT_EQ(b->HpBar->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(b->HpFore->FillAmount(), 0.6f) << "no tween at the bind";
    EXPECT_EQ(Alpha(b->Txt.Get()), 0.0f);
    kit.Step();
    EXPECT_TRUE(Shown(bar));

    kit.StepSeconds(2.0f);
    m->AttrMgr()->SetHp(300);
    kit.Step();
    EXPECT_FLOAT_EQ(b->HpBar->FillAmount(), 0.3f) << "the live fill jumps";
    EXPECT_GT(b->HpFore->FillAmount(), 0.3f) << "the delayed fill follows";
    kit.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(b->HpFore->FillAmount(), 0.3f);
    // The change came 2 seconds after the bind. Here 2.75 seconds have passed since the change but
    // 4.75 since the bind, so a window not reopened would be closed; 0.6 more makes 3.35 and
    // closes it.
    kit.StepSeconds(2.5f);
    EXPECT_TRUE(Shown(bar)) << "the change reopened the window";
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(Shown(bar));
}

TEST_F(EnemyBar, ForcedStatesDecideOverTheWindow) {
    struct Case {
        bool forceHide, alwaysShow, afterWindow, shown;
    };
    MonsterBase* m = Enemy("Gunman");
    ASSERT_TRUE(m);
    UIMonsterHUD* bar = BarOf(m);
    ASSERT_TRUE(bar);
    // AlwaysShow wins over ForceHide, ForceHide wins over an open window, and with neither set the
    // window alone decides.
    for (const Case& c : std::vector<Case>{{true, false, false, false},
                                           {true, true, false, true},
                                           {true, true, true, true},
                                           {false, false, false, true},
                                           {false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.forceHide << c.alwaysShow << c.afterWindow);
        UIMonsterHUD::BindHud(m);  // a hit: the window opens again
        bar->ForceHide(c.forceHide);
        bar->AlwaysShow(c.alwaysShow);
        kit.Step();
        if (c.afterWindow) kit.StepSeconds(3.1f);
        EXPECT_EQ(Shown(bar), c.shown);
    }
}

TEST_F(EnemyBar, AHealFromZeroOpensNoWindowButAShieldFromZeroDoes) {
    MonsterBase* m = Enemy("Gunman");
    ASSERT_TRUE(m);
    UIMonsterHUD* bar = BarOf(m);
    ASSERT_TRUE(bar);
    m->AttrMgr()->SetHp(0);
    kit.Step();
    // Kept alive at 0 for the heal (the bar goes with the death otherwise).
    kit.StepSeconds(3.1f);
    if (!bar->InCache) {
        EXPECT_FALSE(bar->CanShow());
        m->AttrMgr()->SetHp(500);
        kit.Step();
        EXPECT_FALSE(bar->CanShow()) << "the old share was 0";
    }
    MonsterBase* s = Enemy("Shielded", {1, 0, 5});
    ASSERT_TRUE(s);
    UIMonsterHUD* sbar = BarOf(s);
    ASSERT_TRUE(sbar);
    // The window opened by the bind has to run out first, or CanShow() would be true without the
    // shield.
    kit.StepSeconds(3.1f);
    EXPECT_FALSE(sbar->CanShow());
    s->AttrMgr()->AddMaxShield(250);
    s->AttrMgr()->ResetShield();
    kit.Step();
    EXPECT_TRUE(sbar->CanShow());
    // A shield of 250 over the enemy's 1000 hit points gives 0.25.
    EXPECT_FLOAT_EQ(sbar->UiBind()->ShieldBar->FillAmount(), 0.25f) << "against the full hit points";
}

TEST_F(EnemyBar, TheEleventhEnemyTakesTheOldestBarAndTheFirstGetsAFreshOneAtItsNextHit) {
    std::vector<MonsterBase*> enemies;
    for (int i = 0; i < 11; ++i) {
        enemies.push_back(Enemy("E", {static_cast<float>(i), 0, 5}));
        ASSERT_TRUE(enemies.back());
    }
    // Binding in index order makes enemies[0] the owner of the oldest bar and uses up the ten that
    // can be active at once.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(BarOf(enemies[i]));
    UIMonsterHUD* first = enemies[0]->Hud();
    first->ForceHide(true);
    first->AlwaysShow(true);
    UIMonsterHUD::BindHud(enemies[10]);
    ASSERT_EQ(enemies[10]->Hud(), first) << "served within the call";
    EXPECT_EQ(first->Master.Get(), enemies[10]);
    EXPECT_FALSE(first->ForceHide()) << "a take-over starts clean";
    EXPECT_FALSE(first->AlwaysShow());

    // The first enemy still records the bar, but it is another's now: its next hit takes
    // the next oldest bar instead of opening the other enemy's.
    UIMonsterHUD* second = enemies[1]->Hud();
    UIMonsterHUD::BindHud(enemies[0]);
    // The first bar became the youngest when enemies[10] took it, so the oldest is now the one of
    // enemies[1].
    EXPECT_EQ(enemies[0]->Hud(), second);
    EXPECT_EQ(second->Master.Get(), enemies[0]);
    EXPECT_EQ(first->Master.Get(), enemies[10]);
}

TEST_F(EnemyBar, TheBarGrowsWithDistanceFacesTheCameraAndGoesWithItsEnemy) {
    MonsterBase* m = Enemy("Gunman");
    ASSERT_TRUE(m);
    UIMonsterHUD* bar = BarOf(m);
    ASSERT_TRUE(bar);
    const engine::Vector3 top = m->GetCommonSlot(CommonSlot::Top)->Position();
    for (float d : {5.0f, 10.0f}) {
        camera->GetTransform()->SetPosition(top - engine::Vector3(0, 0, d));
        kit.Step();
        EXPECT_NEAR(bar->GetTransform()->Position().z, top.z, 1e-4f);
        // The scale is proportional to the distance, with 0.01 at 5 units: 5 gives 0.01 and 10
        // gives 0.02.
        EXPECT_NEAR(bar->GetTransform()->LocalScale().x, d / 5 * 0.01f, 1e-5f) << d;
    }
    m->AttrMgr()->SetHp(0);
    m->HitMgr()->SelfDie(0, false, false);
    kit.Step();
    // The bar is kept in the cache rather than destroyed, so the pointer can still be read after
    // the death.
    EXPECT_TRUE(bar->InCache);
    EXPECT_EQ(Alpha(bar), 0.0f);
}

}  // namespace
