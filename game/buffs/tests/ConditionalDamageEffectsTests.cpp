// The conditional damage effects: the reload, skill-cast, head-kill and cover-change
// windows with their boundaries, focus fire's count and reset, and the aiming pulses.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffAimingDoDamageAttr.h"
#include "game/buffs/effects/BuffCastSkillAddDamageAttr.h"
#include "game/buffs/effects/BuffFocusFireAttr.h"
#include "game/buffs/effects/BuffHeadKillAddDamageAttr.h"
#include "game/buffs/effects/BuffReloadAddDamageAttr.h"
#include "game/buffs/effects/BuffRollAddDamageOnceShootAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIHeadBuffIcon.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/weapons/bullets/LineRendererChain.h"

namespace {

// Every row has layerLimit 3 and cover type Overlap, so adding the same id twice gives two layers.
// The expected values below are worked out from these parameters, so a changed number here changes
// them too: Factor 0.5 on a hit of 1000 is the 500 asserted for row 411. Rows 411 and 412 differ
// in HitHead, and only 411 carries a number scale.
const std::vector<std::string> Rows = {
    BuffRow(411, "Overlap", "Buff", 0, 0, "ReloadAddDamage",
            "{\"Sec\":2,\"HitHead\":1,\"Factor\":0.5,\"HurtNumberScale\":1.5}", 3, "{0} s {1}"),
    BuffRow(412, "Overlap", "Buff", 0, 0, "ReloadAddDamage", "{\"Sec\":2,\"HitHead\":0,\"Factor\":0.5}", 3),
    BuffRow(413, "Overlap", "Buff", 0, 0, "CastSkillAddDamage", "{\"DamageFactor\":0.2,\"ContTime\":5}", 3,
            "{0} for {1} s"),
    BuffRow(414, "Overlap", "Buff", 0, 0, "HeadKillAddDamage", "{\"DamageFactor\":0.3,\"ContTime\":4}", 3,
            "{0} for {1} s"),
    BuffRow(415, "Overlap", "Buff", 0, 0, "RollAddDamageOnceShoot",
            "{\"DamageFactor\":0.5,\"ContTime\":3,\"UIEffect\":\"effect/ui/charge\"}", 3, "{0} within {1} s"),
    BuffRow(416, "Overlap", "Buff", 0, 0, "FocusFire", "{\"OneBulletDamageUp\":0.1,\"StopSec\":1,\"Limit\":0.3}", 3,
            "up to {0}"),
    BuffRow(417, "Overlap", "Buff", 0, 0, "AimingDoDamage",
            "{\"Interval\":1,\"DamageFactor\":0.2,\"Line\":\"effect/line/aim\"}", 3, "every {0} s {1}"),
};

// Null means either that the creature does not carry the buff or that its effect is of another
// class. The pointer belongs to the buff, so it must not be used once that buff is removed.
template <class T>
T* AttrOf(Creature* c, int32_t id) {
    Buff* b = c->BuffMgr()->GetBuffById(id);
    return b ? dynamic_cast<T*>(b->BuffAttr) : nullptr;
}

class ConditionalDamageTest : public ::testing::Test {
protected:
    // Each test gets its own kit and creatures, with the seed derived from the test's name, so no
    // window, layer or charge carries over from another test.
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        // Shot figures of a plain creature: its attack source, 1000.
        carrier = kit->SpawnCreature({.name = "Carrier", .team = TeamType::Self, .attack = 1000});
        victim = kit->SpawnCreature({.name = "Victim", .hp = 100000});
        other = kit->SpawnCreature({.name = "Other", .hp = 100000});
    }
    // The carrier's summed extra damage for one record.
    int64_t Extra(bool head = false, EDamageType type = EDamageType::Bullet, float* scale = nullptr) {
        // This asks the carrier's triggers for the bonus and deals no damage itself. It is still
        // not a plain read: a Bullet record spends the one-shot charge of buff 415. The target
        // passed is victim in each call, even where a test has just hit other.
        DamageParam* d = DamageParamPool::Create(1.0f, 1000, carrier);
        d->HitHead = head;
        d->DamageType = type;
        const int64_t v = carrier->Trigger()->OnCheckAddDamage(1000, d, victim);
        // The scale is copied out before the record goes back to the pool, after which its fields
        // may no longer be read.
        if (scale) *scale = d->HurtNumberScale;
        Pool::Free(d);
        return v;
    }
    std::string Desc(int32_t id, int32_t layers) {
        // The text comes from the table row's parameters and the layer count passed in, not from a
        // live buff. A test can therefore ask for two layers while the carrier has one.
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, carrier, layers, row->layerLimit, false);
    }
    std::unique_ptr<CombatTestKit> kit;
    TestCreature* carrier = nullptr;
    TestCreature* victim = nullptr;
    TestCreature* other = nullptr;
};

// Outside the window, or on a hit of the wrong kind, both the bonus and the number scale must stay
// untouched: 0 and 1.0. With Sec 2 the window is probed at 1.9 s and at 2.1 s after the reload.
TEST_F(ConditionalDamageTest, ReloadWindowByHitKindWithItsNumberScale) {
    carrier->BuffMgr()->Add(411, carrier, 0, nullptr);
    float scale = 0;
    EXPECT_EQ(Extra(true, EDamageType::Bullet, &scale), 0);  // no reload yet
    EXPECT_EQ(scale, 1.0f);
    carrier->Trigger()->OnReloadFinish(nullptr);
    EXPECT_EQ(Extra(false, EDamageType::Bullet, &scale), 0);  // head hits only
    EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(Extra(true, EDamageType::Bullet, &scale), 500);
    EXPECT_EQ(scale, 1.5f);
    kit->StepSeconds(1.9f);
    EXPECT_EQ(Extra(true), 500);
    kit->StepSeconds(0.2f);
    EXPECT_EQ(Extra(true), 0);
    EXPECT_EQ(Desc(411, 2), "2 s 100%");

    // HitHead 0: body hits too, at the head figure; a new reload moves the end.
    carrier->BuffMgr()->RemoveBuffById(411);
    carrier->BuffMgr()->Add(412, carrier, 0, nullptr);
    // The second layer doubles the bonus: 2 * 0.5 * 1000 = 1000.
    carrier->BuffMgr()->Add(412, carrier, 0, nullptr);
    carrier->Trigger()->OnReloadFinish(nullptr);
    EXPECT_EQ(Extra(false), 1000);
    kit->StepSeconds(1.5f);
    // The second reload comes at 1.5 s. At 3.0 s the first window would have ended at 2 s, but the
    // moved one runs to 3.5 s, so the bonus is still there; at 3.6 s it is gone.
    carrier->Trigger()->OnReloadFinish(nullptr);
    kit->StepSeconds(1.5f);
    EXPECT_EQ(Extra(false), 1000);
    kit->StepSeconds(0.6f);
    EXPECT_EQ(Extra(false), 0);
}

// This effect answers through OnCalcAtkFactor, so the test reads the factor itself and not Extra.
// ContTime 5 is probed at 4.96 s and 5.02 s.
TEST_F(ConditionalDamageTest, CastSkillWindowClosesAtContTimeAndAtAStackedLayer) {
    carrier->BuffMgr()->Add(413, carrier, 0, nullptr);
    auto* attr = AttrOf<BuffCastSkillAddDamageAttr>(carrier, 413);
    ASSERT_TRUE(attr);
    EXPECT_EQ(carrier->Trigger()->OnCalcAtkFactor(), 0.0f);
    carrier->Trigger()->AfterCastSkill(nullptr);
    EXPECT_NEAR(carrier->Trigger()->OnCalcAtkFactor(), 0.2f, 1e-6f);
    kit->StepSeconds(4.96f);
    EXPECT_TRUE(attr->InDamageUp());
    kit->StepSeconds(0.06f);
    EXPECT_FALSE(attr->InDamageUp());
    EXPECT_EQ(carrier->Trigger()->OnCalcAtkFactor(), 0.0f);

    carrier->Trigger()->AfterCastSkill(nullptr);
    kit->StepSeconds(2.0f);
    // Only 2 of the 5 seconds have passed, so it is the new layer that closes the window. The next
    // cast opens it again at both layers, 2 * 0.2 = 0.4. The same attr pointer is read on, since
    // stacking keeps the effect object.
    carrier->BuffMgr()->Add(413, carrier, 0, nullptr);
    EXPECT_FALSE(attr->InDamageUp());
    carrier->Trigger()->AfterCastSkill(nullptr);
    EXPECT_NEAR(carrier->Trigger()->OnCalcAtkFactor(), 0.4f, 1e-6f);
    EXPECT_EQ(Desc(413, 2), "40% for 5 s");
}

TEST_F(ConditionalDamageTest, HeadKillOpensAWindowOfContTimeTimesLayersAndRestartsTheBar) {
    // The duration bar is a registered view: its template comes from a bundle.
    PackedTemplates templates(
        {{"ui/prefabsx/missionUI/UiHeadBuffIcon.prefab", TestUiRoot::Template("UiHeadBuffIcon")}});
    ASSERT_TRUE(templates.ok()) << templates.error();
    // The template and the view must be registered before the buff is added, because the bar is
    // opened when the buff starts.
    XUI_List::RegisterUI();
    carrier->BuffMgr()->Add(414, carrier, 0, nullptr);
    carrier->BuffMgr()->Add(414, carrier, 0, nullptr);
    auto* attr = AttrOf<BuffHeadKillAddDamageAttr>(carrier, 414);
    ASSERT_TRUE(attr);
    UIHeadBuffIcon* bar = attr->Ui();
    ASSERT_TRUE(bar);  // opened at the start and kept over the stacked layer
    // One record serves both kills: first as a body kill, which must open nothing, then with
    // HitHead set.
    DamageParam* body = DamageParamPool::Create(1.0f, 1000, carrier);
    carrier->Trigger()->AfterKilledEnemy(victim, body, EDamageType::Bullet);
    EXPECT_FALSE(attr->InDamageUp());
    EXPECT_EQ(bar->EndTime(), 0.0f) << "no bonus running";
    body->HitHead = true;
    carrier->Trigger()->AfterKilledEnemy(victim, body, EDamageType::Bullet);
    Pool::Free(body);
    // Layers lengthen this window and leave the bonus alone: 4 s * 2 layers = 8 s, while the
    // damage stays at 0.3 * 1000 = 300.
    EXPECT_FLOAT_EQ(bar->EndTime() - bar->StartTime(), 8.0f) << "the bar restarted for the window";
    // Every damage of the carrier, body hits and grenades too: 0.3 of the body figure.
    EXPECT_EQ(Extra(false, EDamageType::Grenades), 300);
    kit->StepSeconds(7.9f);
    EXPECT_EQ(Extra(), 300);
    kit->StepSeconds(0.2f);
    EXPECT_EQ(Extra(), 0);
    EXPECT_EQ(Desc(414, 2), "30% for 8 s");
    carrier->BuffMgr()->RemoveBuffById(414);
    EXPECT_TRUE(engine::IsAlive(bar));  // the bar stays
}

TEST_F(ConditionalDamageTest, CoverChangeChargeIsSpentByTheFirstBulletOnly) {
    carrier->BuffMgr()->Add(415, carrier, 0, nullptr);
    auto* attr = AttrOf<BuffRollAddDamageOnceShootAttr>(carrier, 415);
    ASSERT_TRUE(attr);
    EXPECT_EQ(Extra(), 0);
    carrier->Trigger()->AfterChangeCover();
    engine::Ref<Effect> shown = attr->UiEffect();
    ASSERT_TRUE(shown.Get());
    // The grenade and skill records are asked before the bullet on purpose: the 500 that follows
    // shows that they left the charge in place.
    EXPECT_EQ(Extra(false, EDamageType::Grenades), 0);  // neither gets nor spends it
    EXPECT_EQ(Extra(false, EDamageType::CharacterSkill), 0);
    EXPECT_EQ(Extra(), 500);
    EXPECT_EQ(Extra(), 0);
    // One frame runs before the check, so the effect has to be gone by the next frame, not within
    // the hit itself.
    kit->Step();
    EXPECT_FALSE(engine::IsAlive(shown.Get()));

    // It holds for ContTime seconds and is gone after.
    carrier->Trigger()->AfterChangeCover();
    // ContTime 3 is probed at 2.96 s and 3.04 s, this time with no bullet to spend the charge.
    kit->StepSeconds(2.96f);
    EXPECT_TRUE(attr->InDamageUp());
    kit->StepSeconds(0.08f);
    EXPECT_FALSE(attr->InDamageUp());
    EXPECT_EQ(attr->UiEffect(), nullptr);
    EXPECT_EQ(Extra(), 0);
    EXPECT_EQ(Desc(415, 1), "50% within 3 s");
}

TEST_F(ConditionalDamageTest, CoverChangeEffectArrivingAfterTheChargeIsDestroyed) {
    carrier->BuffMgr()->Add(415, carrier, 0, nullptr);
    auto* attr = AttrOf<BuffRollAddDamageOnceShootAttr>(carrier, 415);
    EffectFactory::SetAnswerLater(true);
    carrier->Trigger()->AfterChangeCover();
    EXPECT_EQ(Extra(), 500);  // spent before the effect came
    // The count is taken after the request and before the answer. The later before + 1 proves that
    // the effect really arrived late, without which the destroyed check would show nothing.
    const size_t before = kit->effects.size();
    kit->Step(2);
    // The switch is static, so it is set back before the ASSERT, which would leave the test on
    // failure and keep late answers on for the tests after it.
    EffectFactory::SetAnswerLater(false);
    ASSERT_EQ(kit->effects.size(), before + 1);
    kit->Step();
    EXPECT_FALSE(engine::IsAlive(kit->effects.back().Get()));
    EXPECT_EQ(attr->UiEffect(), nullptr);
}

TEST_F(ConditionalDamageTest, FocusFireCountsBulletsOnOneTargetUpToTheLimit) {
    carrier->BuffMgr()->Add(416, carrier, 0, nullptr);
    auto hit = [&](Creature* on) {
        // The hit is reported first and the bonus read after it, so the first hit on a target
        // gives 0 and the second 0.1 * 1000 = 100. The fourth reaches the limit of 0.3, and the
        // fifth stays at 300.
        carrier->Trigger()->BeforeBulletHitEnemy(nullptr, on, nullptr);
        return Extra();
    };
    std::vector<int64_t> got;
    for (int i = 0; i < 5; ++i) got.push_back(hit(victim));
    EXPECT_EQ(got, (std::vector<int64_t>{0, 100, 200, 300, 300}));
    EXPECT_EQ(hit(other), 0);  // a new target starts over
    EXPECT_EQ(hit(other), 100);
    // Held button: the bonus stays; released longer than StopSec: reset.
    carrier->Trigger()->OnPressFireButton(nullptr);
    // Three seconds exceed StopSec 1, so only the held button can keep the bonus. After the
    // release it is probed at 0.9 s and 1.1 s. Extra alone adds no hit to the count.
    kit->StepSeconds(3.0f);
    EXPECT_EQ(Extra(), 100);
    carrier->Trigger()->OnReleaseFireButton(nullptr);
    kit->StepSeconds(0.9f);
    EXPECT_EQ(Extra(), 100);
    kit->StepSeconds(0.2f);
    EXPECT_EQ(Extra(), 0);
    // The reset clears the count but not the remembered target, so this hit counts as a repeat and
    // gives 100, where a new target would give 0.
    EXPECT_EQ(hit(other), 100);  // the last target stays
    EXPECT_EQ(Desc(416, 2), "up to 60%");
}

TEST_F(ConditionalDamageTest, AimingPulsesOnlyForTheHeroWhileAimingAndSkipAreaImmuneEnemies) {
    // On a creature that is no hero: nothing.
    carrier->BuffMgr()->Add(417, carrier, 0, nullptr);
    MonsterBase* a = kit->SpawnMonster({.name = "A", .position = {0, 0, 8}, .hp = 10000});
    MonsterBase* b = kit->SpawnMonster({.name = "B", .position = {2, 0, 8}, .hp = 10000});
    ASSERT_TRUE(a && b);
    kit->StepSeconds(1.5f);
    EXPECT_EQ(a->AttrMgr()->GetCurHp(), 10000);

    Character* hero = kit->SpawnCharacter({.name = "Hero", .attack = 500});
    ASSERT_TRUE(hero);
    // B stands beside A and differs in its area immunity, so its full health later is down to
    // that.
    b->ImmuneMgr()->Set(EImmuneState::Aoe, true);
    hero->BuffMgr()->Add(417, hero, 0, nullptr);
    auto* attr = AttrOf<BuffAimingDoDamageAttr>(hero, 417);
    ASSERT_TRUE(attr);
    kit->StepSeconds(1.5f);  // not aiming
    EXPECT_EQ(a->AttrMgr()->GetCurHp(), 10000);
    EXPECT_EQ(attr->AimingTime(), 0.0f);
    // The expected damage is taken from the hero's actual attack source and truncated to a whole
    // number; a source of 500 would give 100. It must be above 0, or the health checks would pass
    // without a pulse.
    const int64_t pulse = engine::TruncToI64(0.2f * static_cast<float>(hero->GetAtkSource()));
    ASSERT_GT(pulse, 0);
    const size_t lines = kit->effectsCreated.size();
    hero->StateMgr()->Set(EChrState::Aiming, true);
    // With Interval 1, 1.1 s of aiming holds exactly one pulse. One new line effect is expected
    // for two monsters, so the immune one gets no line either.
    kit->StepSeconds(1.1f);
    EXPECT_EQ(a->AttrMgr()->GetCurHp(), 10000 - pulse);
    EXPECT_EQ(b->AttrMgr()->GetCurHp(), 10000);
    ASSERT_EQ(kit->effectsCreated.size(), lines + 1);
    EXPECT_EQ(kit->effectsCreated.back(), "effect/line/aim");
    EXPECT_TRUE(kit->effects.back()->GetGameObject()->GetComponent<LineRendererChain>());
    hero->StateMgr()->Set(EChrState::Aiming, false);
    // Two more intervals pass without aiming, and A's health must not move.
    kit->StepSeconds(2.0f);
    EXPECT_EQ(a->AttrMgr()->GetCurHp(), 10000 - pulse);
    EXPECT_EQ(Desc(417, 1), "every 1 s 20%");
}

}  // namespace
