// The enemy's attack warning (the exclamation on Top, the flag with its 10 s limit), its
// weak-point circle (which effect, what scale) and the projectile's red ring (scale by
// distance to the hero); effects that arrive after their owner died or was pooled.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UIMonsterGrenadesWarn.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"

namespace {

class WarningTest : public ::testing::Test {
protected:
    // The seed comes from the test's own name, so a test gets the same one on every run, whatever
    // order the tests run in.
    WarningTest() : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    // Both settings are static and would reach the next test. The body runs before the kit member
    // is destroyed, so the active character is cleared while the hero it points to still exists.
    ~WarningTest() override {
        EffectFactory::SetAnswerLater(false);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    MonsterBase* Enemy(engine::Vector3 at = {0, 0, 5}) { return kit.SpawnMonster({.name = "Enemy", .position = at}); }
    // An effect may be removed by destruction, which empties the Ref, or by going back to the
    // pool, which sets InCache. Either one counts, and the null check has to come first.
    static bool Gone(const engine::Ref<Effect>& e) { return !e.Get() || e.Get()->InCache; }

    CombatTestKit kit;
};

TEST_F(WarningTest, ASecondWarningReplacesTheMarkAndRestartsTheTenSeconds) {
    MonsterBase* unit = Enemy();
    ASSERT_TRUE(unit);
    UIMonsterHudAttackWarn* warn = unit->HudAtkWarn();
    warn->ShowWarn();
    EXPECT_TRUE(warn->InAttackWarn());
    ASSERT_NE(warn->WarnEffect(), nullptr);
    // Holds the first mark itself, because WarnEffect returns the new one after the second
    // ShowWarn.
    engine::Ref<Effect> first = warn->WarnEffect();
    EXPECT_EQ(kit.effectsCreated.back(), UIMonsterHudAttackWarn::effectUrl);
    EXPECT_EQ(first->GetTransform()->Parent(), unit->GetCommonSlot(CommonSlot::Top));
    EXPECT_TRUE(first->DestroyOnNotalive()) << "marked to go back once it stops";
    EXPECT_TRUE(first->playing && first->withSound);

    // Timeline: first warning at 0 s, second at 6 s. At 12 s the flag would be off if the first
    // limit still counted; at 16.2 s the second is 10.2 s old and the flag must be off.
    kit.StepSeconds(6);
    EXPECT_TRUE(warn->InAttackWarn());
    warn->ShowWarn();
    EXPECT_TRUE(Gone(first)) << "the first mark was removed";
    engine::Ref<Effect> second = warn->WarnEffect();
    ASSERT_TRUE(second.Get());
    kit.StepSeconds(6);
    EXPECT_TRUE(warn->InAttackWarn()) << "12 s after the first, 6 after the second";
    kit.StepSeconds(4.2f);
    EXPECT_FALSE(warn->InAttackWarn()) << "off 10 s after the second";
    EXPECT_FALSE(Gone(second)) << "the limit leaves the effect alone";

    // Ending the warning by hand differs from running into the limit: it clears the flag, removes
    // the effect and empties WarnEffect, all in the same call.
    warn->ShowWarn();
    engine::Ref<Effect> third = warn->WarnEffect();
    warn->SetAtkWarnEnd();
    EXPECT_FALSE(warn->InAttackWarn());
    EXPECT_TRUE(Gone(third));
    EXPECT_EQ(warn->WarnEffect(), nullptr);
}

TEST_F(WarningTest, TheWeakPointCircleByRowAndTheGasEnemysFlag) {
    MonsterBase* unit = Enemy();
    ASSERT_TRUE(unit);
    MonsterDeploy* row = unit->Deploy();
    UIMonsterHudAttackWarn* warn = unit->HudAtkWarn();
    // In these rows weeknessPoint2 needs three things together: the MonsterGas class, a positive
    // WeakPointScale and the one-time flag still unset. A scale of 0 or -1 falls back to 1, while
    // a positive one is used as it is, so the last row changes its effect but keeps scale 2.
    struct Case {
        const char* entityClass;
        float weakPointScale;
        bool learnt;
        const char* effect;
        float scale;
    };
    // The one-time flag cannot be unset: the cases before it is set come first.
    const Case cases[] = {
        {"MonsterGas", 2.0f, false, UIMonsterHudAttackWarn::weeknessPoint2, 2.0f},
        {"MonsterGas", 0.0f, false, UIMonsterHudAttackWarn::weeknessPoint, 1.0f},
        {"Monster", 1.5f, false, UIMonsterHudAttackWarn::weeknessPoint, 1.5f},
        {"Monster", -1.0f, false, UIMonsterHudAttackWarn::weeknessPoint, 1.0f},
        {"MonsterGas", 2.0f, true, UIMonsterHudAttackWarn::weeknessPoint, 2.0f},
    };
    // A Ref, so the old circle can still be asked about after the next ShowWeeknessCircle has
    // removed it. It is empty on the first pass, which skips the check.
    engine::Ref<Effect> previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entityClass) + " " + std::to_string(c.weakPointScale) + (c.learnt ? " learnt" : ""));
        if (c.learnt) PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster);
        // Guards the order of the table: if the flag were already set, the first row would fail
        // here and not as a puzzling wrong effect.
        ASSERT_EQ(PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster), c.learnt);
        // The config row is edited in place on a living enemy, so the circle must take class and
        // scale from it at the time of the call.
        row->entityClass = c.entityClass;
        row->WeakPointScale = c.weakPointScale;
        warn->ShowWeeknessCircle();
        EXPECT_EQ(kit.effectsCreated.back(), c.effect);
        Effect* circle = warn->WeeknessEffect();
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->GetTransform()->Parent(), unit->GetCommonSlot(CommonSlot::Center));
        EXPECT_NEAR(circle->GetTransform()->LocalScale().x, c.scale, 1e-5f);
        EXPECT_TRUE(circle->DestroyOnNotalive());
        if (previous.Get()) EXPECT_TRUE(Gone(previous)) << "the old circle was removed";
        previous = circle;
    }
}

// The expected scale is the distance divided by 10: z -10 to z 10 is 20 units, giving 2, and the
// same position gives 0. Show alone leaves the scale at 1; the first OnUpdate applies the
// distance.
TEST_F(WarningTest, TheRingScalesWithTheDistanceToTheHero) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, -10}});
    TestCreature* grenade = kit.SpawnCreature({.name = "Grenade", .position = {0, 0, 10}});
    GamePlayer::SetActiveCharacter(hero);
    UIMonsterGrenadesWarn warn(grenade);
    warn.Show(grenade->GetTransform());
    ASSERT_NE(warn.Circle(), nullptr);
    EXPECT_EQ(kit.effectsCreated.back(), UIMonsterGrenadesWarn::effectUrl);
    EXPECT_EQ(warn.Circle()->GetTransform()->Parent(), grenade->GetTransform());
    EXPECT_FALSE(warn.Circle()->DestroyOnNotalive()) << "the ring stays until its owner removes it";
    EXPECT_FLOAT_EQ(warn.Circle()->GetTransform()->LocalScale().x, 1.0f);
    warn.OnUpdate();
    EXPECT_NEAR(warn.Circle()->GetTransform()->LocalScale().x, 2.0f, 1e-5f) << "20 units away";
    grenade->GetTransform()->SetPosition(hero->GetTransform()->Position());
    warn.OnUpdate();
    EXPECT_NEAR(warn.Circle()->GetTransform()->LocalScale().x, 0.0f, 1e-5f) << "at the hero";

    // Without a hero it keeps its scale; a pooled owner loses its ring.
    GamePlayer::SetActiveCharacter(nullptr);
    // At z 30 the ring would be 40 units from the hero's place, which is scale 4. Staying at 0
    // shows that the update left the scale alone.
    grenade->GetTransform()->SetPosition({0, 0, 30});
    warn.OnUpdate();
    EXPECT_NEAR(warn.Circle()->GetTransform()->LocalScale().x, 0.0f, 1e-5f);
    engine::Ref<Effect> ring = warn.Circle();
    // Setting the flag by hand imitates pooling while the object stays readable. The ring is held
    // in a Ref first because the update empties Circle.
    grenade->InCache = true;
    warn.OnUpdate();
    EXPECT_TRUE(Gone(ring));
    EXPECT_EQ(warn.Circle(), nullptr);
}

TEST_F(WarningTest, AnEffectArrivingAfterItsOwnerDiedOrWasPooledIsRemovedAtOnce) {
    for (const char* fate : {"dead", "pooled"}) {
        for (const char* effect : {"mark", "circle", "ring"}) {
            SCOPED_TRACE(std::string(effect) + " of a " + fate + " owner");
            MonsterBase* unit = Enemy();
            ASSERT_TRUE(unit);
            UIMonsterGrenadesWarn ring(unit);
            // The factory now holds its effect back until a later step, which leaves room for the
            // owner to end between the request and the arrival.
            EffectFactory::SetAnswerLater(true);
            // Exactly one more effect must turn up. Without this count, back() could be an older
            // effect and the removal check would prove nothing.
            const size_t made = kit.effects.size();
            if (std::string(effect) == "mark") unit->HudAtkWarn()->ShowWarn();
            else if (std::string(effect) == "circle") unit->HudAtkWarn()->ShowWeeknessCircle();
            else ring.Show(unit->GetTransform());
            if (std::string(fate) == "dead") unit->HitMgr()->SelfDie(0, false, false);
            else MonsterFactory::DestroyMonster(unit);
            kit.Step();
            EffectFactory::SetAnswerLater(false);
            ASSERT_EQ(kit.effects.size(), made + 1) << "the effect arrived";
            EXPECT_TRUE(Gone(kit.effects.back()));
            EXPECT_EQ(ring.Circle(), nullptr);
            // Only the dead owner's warning is read: it is still out of the pool and is handed
            // back here. The pooled one was already given up above and must not be destroyed
            // twice.
            if (std::string(fate) == "dead") {
                EXPECT_EQ(unit->HudAtkWarn()->WarnEffect(), nullptr);
                EXPECT_EQ(unit->HudAtkWarn()->WeeknessEffect(), nullptr);
                MonsterFactory::DestroyMonster(unit);
            }
        }
    }
}

TEST_F(WarningTest, DeathAndPreDestroyRemoveTheEffects) {
    for (bool dies : {true, false}) {
        SCOPED_TRACE(dies ? "dies" : "pooled alive");
        MonsterBase* unit = Enemy();
        ASSERT_TRUE(unit);
        unit->HudAtkWarn()->ShowWarn();
        unit->HudAtkWarn()->ShowWeeknessCircle();
        engine::Ref<Effect> mark = unit->HudAtkWarn()->WarnEffect();
        engine::Ref<Effect> circle = unit->HudAtkWarn()->WeeknessEffect();
        ASSERT_TRUE(mark.Get() && circle.Get());
        // Effects are delivered at once in this test, so both exist before the owner ends. No
        // frame is stepped before the checks, so removal must happen inside SelfDie or
        // DestroyMonster itself.
        if (dies) unit->HitMgr()->SelfDie(0, false, false);
        else MonsterFactory::DestroyMonster(unit);
        EXPECT_TRUE(Gone(mark));
        EXPECT_TRUE(Gone(circle));
        if (dies) MonsterFactory::DestroyMonster(unit);
    }
}

}  // namespace
