// The attack and critical-hit effects: their hook answers by layers and hit points, the
// damage gain they report, their overrides and their texts; and the percent text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffAddAtkAttr.h"
#include "game/buffs/effects/BuffAddAtkByHpAttr.h"
#include "game/buffs/effects/BuffAngryAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

// Drives attack buffs through real carriers: the rows below become the buff table of every fixture
// test, `Add` puts them on a creature, and the answers are read back through the carrier's trigger
// manager, its buff manager and the buff objects. Rows differ in one trait at a time, so 207 is
// 201 with a duration, 208 is 203 with critical damage below 1, and 209 and 210 carry a zero
// factor or step. Hit points are set only after the buffs are on, because some rows change the
// maximum. The expected numbers are worked out from these rows, so changing a value here changes
// the tests.
const std::vector<std::string> Rows = {
    BuffRow(201, "Overlap", "Buff", 0, 0, "AddAtk", "{\"Factor\":0.2}", 3, "atk {0}", "tip {0}"),
    BuffRow(202, "Cover", "Buff", 0, 0, "AddAtkByHp", "{\"Factor\":0.05,\"HpPercent\":0.1}", 1, "most {0}", "t",
            "effect/atkhp"),
    BuffRow(203, "Overlap", "Buff", 0, 0, "AddCirt", "{\"CirtFactor\":0.1,\"CirtDamageFactor\":0.2}", 3, "{0} {1}"),
    BuffRow(204, "Overlap", "Buff", 0, 0, "AddHitHeadDamage", "{\"Factor\":0.5,\"HurtNumberScale\":1.5}", 3, "head {0}",
            "tip {0}"),
    BuffRow(205, "Overlap", "Buff", 0, 0, "ChangeMaxHpAndDamage", "{\"DamageFactor\":0.1,\"HpFactor\":-0.2}", 3,
            "hp {0} atk {1}", "tip {0} {1}"),
    BuffRow(206, "Cover", "Buff", 0, 0, "Angry", "{}", 1, "angry"),
    BuffRow(207, "Overlap", "Buff", 0, 6, "AddAtk", "{\"Factor\":0.2}", 3),
    BuffRow(208, "Overlap", "Buff", 0, 0, "AddCirt", "{\"CirtFactor\":0.1,\"CirtDamageFactor\":-1}", 3),
    BuffRow(209, "Overlap", "Buff", 0, 0, "ChangeMaxHpAndDamage", "{\"DamageFactor\":0.1,\"HpFactor\":0}", 3),
    BuffRow(210, "Cover", "Buff", 0, 0, "AddAtkByHp", "{\"Factor\":0.05,\"HpPercent\":0}", 1),
};

// Builds a fresh kit for each test, so creatures and recorded effects start anew. The seed comes
// from the test's name, which means that renaming a test also changes its seed.
class AttackEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        caster = kit->SpawnCreature({.name = "Caster"});
    }
    // Works only while a test is running, since gtest has no current test info outside one; SetUp
    // is already inside that span.
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // With 1000 hit points by default, each 10 lost are one percent, so 750 left reads directly as
    // a quarter lost.
    TestCreature* Carrier(int64_t hp = 1000) { return kit->SpawnCreature({.name = "Carrier", .hp = hp}); }
    // The id must be in `Rows`, as the row is used unchecked. The last argument, false, keeps a
    // hero's equipment bonus in the text; a plain creature shows the row's values times the
    // layers.
    std::string Desc(int32_t id, Creature* c, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, c, layers, row->layerLimit, false);
    }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* caster = nullptr;
};

// One table over the six kinds: row, layers, hit points left (of 1000) → the summed hook
// answers, the damage gain the buff reports and the description.
TEST_F(AttackEffectsTest, HookAnswersGainsAndTextsByLayersAndHitPoints) {
    // `hp` is in thousandths of the full hit points the carrier has once buffed, not an absolute
    // figure.
    struct Case {
        int32_t id;
        int32_t layers;
        int64_t hp;
        float atk, critRate, critDamage, dps;
        const char* desc;
    };
    // For 202, 630 left means 37 % lost: three full steps of 10 % at 0.05 each give 0.15, and its
    // text shows the most it can reach, ten steps or 50 %. For 203 with two layers, the gain is
    // (1.5 + 0.4 - 1) x 0.2 = 0.18.
    const Case cases[] = {
        {201, 3, 1000, 0.6f, 0, 0, 0.6f, "atk 60%"},
        {201, 1, 1000, 0.2f, 0, 0, 0.2f, "atk 20%"},
        {207, 2, 1000, 0.4f, 0, 0, 0, "d"},  // a timed row reports no gain
        {202, 1, 630, 0.15f, 0, 0, 0, "most 50%"},
        {202, 1, 905, 0, 0, 0, 0, "most 50%"},  // 9.5 % lost: no full step yet
        {203, 2, 1000, 0, 0.2f, 0.4f, (1.5f + 0.4f - 1) * 0.2f, "20% 40%"},
        {208, 1, 1000, 0, 0.1f, -1, 0, "d"},  // critical damage below 1: no gain
        {205, 2, 1000, 0.2f, 0, 0, 0, "hp -40% atk 20%"},
        {206, 1, 750, 0.25f, 0, 0, 0, "angry"},
    };
    for (const Case& c : cases) {
        // A new carrier for each case keeps the summed answers down to the one row under test.
        TestCreature* t = Carrier();
        for (int i = 0; i < c.layers; ++i) t->BuffMgr()->Add(c.id, caster, 0, nullptr);
        // Read after the adds because 205 lowers the maximum: two layers leave 600, so a case of
        // 1000 sets 600 and the carrier still counts as full.
        const int64_t full = t->AttrMgr()->GetFullHp();
        t->AttrMgr()->SetHp(c.hp * full / 1000);
        const std::string at = std::to_string(c.id) + " x" + std::to_string(c.layers);
        EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), c.atk, 1e-5f) << at;
        EXPECT_NEAR(t->Trigger()->OnCalcCritRate(), c.critRate, 1e-5f) << at;
        EXPECT_NEAR(t->Trigger()->OnCalcCritDamage(), c.critDamage, 1e-5f) << at;
        EXPECT_NEAR(t->BuffMgr()->GetAllBuffAddDps(), c.dps, 1e-5f) << at;
        EXPECT_EQ(Desc(c.id, t, c.layers), c.desc) << at;
    }
}

// The hero's equipment bonus for the row joins every hook answer and the tip; the damage
// gain and a description asked without equipment leave it out.
TEST_F(AttackEffectsTest, HeroEquipmentBonusJoinsTheHooksButNotTheGain) {
    Character* hero = kit->SpawnCharacter({.name = "Hero"});
    ASSERT_TRUE(hero);
    hero->EquipBuffAdd = std::map<int32_t, float>{{201, 0.1f}, {203, 0.05f}};
    // Taken before any buff is added, so whatever the hero answers on his own drops out of the
    // difference below.
    const float before = hero->Trigger()->OnCalcAtkFactor();
    for (int i = 0; i < 3; ++i) hero->BuffMgr()->Add(201, caster, 0, nullptr);
    hero->BuffMgr()->Add(203, caster, 0, nullptr);
    // Three layers of 0.2 plus the bonus of 0.1 once. A bonus counted per layer would give 0.9.
    EXPECT_NEAR(hero->Trigger()->OnCalcAtkFactor() - before, 0.7f, 1e-5f);
    EXPECT_NEAR(hero->BuffMgr()->GetBuffById(201)->BuffAttr->GetDpsLimitFactor(), 0.6f, 1e-5f);
    // Asked of the buff object itself, not the hero's sum. The single bonus of 0.05 joins both
    // answers: 0.1 + 0.05 for the rate and 0.2 + 0.05 for the damage.
    EXPECT_NEAR(hero->BuffMgr()->GetBuffById(203)->BuffAttr->OnCalcCritRate(), 0.15f, 1e-5f);
    EXPECT_NEAR(hero->BuffMgr()->GetBuffById(203)->BuffAttr->OnCalcCritDamage(), 0.25f, 1e-5f);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(201);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 3, 3, true), "atk 60%");
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 3, 3, false), "atk 70%");
    EXPECT_EQ(row->GetAttrParams()->GetBuffTips(row, hero, 3, 3), "tip 70%");
}

TEST_F(AttackEffectsTest, AttackByHitPointsFollowsEveryHitPointChangeAndShowsItsEffectOnlyWithABonus) {
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(202, caster, 0, nullptr);
    kit->Step(2);
    Buff* b = t->BuffMgr()->GetBuffById(202);
    ASSERT_TRUE(b && b->GetBodyEffect());
    EXPECT_FALSE(b->GetBodyEffect()->GetGameObject()->ActiveSelf()) << "no bonus at full hit points";
    // 31 % lost is three full steps, clear of the boundary at 700 where rounding could decide the
    // count.
    t->AttrMgr()->SetHp(690);
    kit->Step(1);
    EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), 0.15f, 1e-5f);
    EXPECT_TRUE(b->GetBodyEffect()->GetGameObject()->ActiveSelf());
    // 5 % lost is less than one step. No frame is stepped before the check, so the answer must not
    // wait for an update.
    t->AttrMgr()->SetHp(950);  // a heal lowers it at once
    EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), 0, 1e-5f);

    // A step of 0 gives no steps and a warning.
    engine::LogCapture log;
    TestCreature* u = Carrier();
    u->BuffMgr()->Add(210, caster, 0, nullptr);
    // 90 % lost, far enough that any working step size would show a bonus.
    u->AttrMgr()->SetHp(100);
    EXPECT_EQ(u->Trigger()->OnCalcAtkFactor(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "BuffAddAtkByHpAttr"));
}

TEST_F(AttackEffectsTest, HeadHitsGetFlatDamageAndTheScaleBodyHitsNothing) {
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(204, caster, 0, nullptr);
    t->BuffMgr()->Add(204, caster, 0, nullptr);
    TestCreature* victim = Carrier();
    DamageParam head;
    head.HitHead = true;
    // 0.5 x 2 layers x the head damage figure (the attack source, 100).
    EXPECT_EQ(t->Trigger()->OnCheckAddDamage(0, &head, victim), 100);
    // The scale is the row's value as it stands: two layers double the damage but leave 1.5
    // unmultiplied.
    EXPECT_FLOAT_EQ(head.HurtNumberScale, 1.5f);
    DamageParam body;
    EXPECT_EQ(t->Trigger()->OnCheckAddDamage(0, &body, victim), 0);
    EXPECT_FLOAT_EQ(body.HurtNumberScale, 1.0f);
    EXPECT_EQ(Desc(204, t, 2), "head 100%");
}

TEST_F(AttackEffectsTest, MaximumHitPointsFollowTheLayersAndComeBackAtRemoval) {
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(205, caster, 0, nullptr);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 800);
    t->BuffMgr()->Add(205, caster, 0, nullptr);
    // Layers add up on the base maximum: 1000 x (1 - 0.4) = 600. Compounding them would give 800 x
    // 0.8 = 640.
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 600);
    EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), 0.2f, 1e-5f);
    t->BuffMgr()->RemoveBuffById(205);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 1000);
    EXPECT_EQ(t->Trigger()->OnCalcAtkFactor(), 0);
    // HpFactor 0 applies nothing.
    t->BuffMgr()->Add(209, caster, 0, nullptr);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 1000);
    // An override of HpFactor goes to this buff only.
    BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
    // Replaces the row's -0.2, so the maximum becomes 1000 x 1.5. Removal must take back this same
    // overridden amount to land on 1000 again.
    p->WriteBuffAttr(EBuffAttrType::ChangeMaxHpAndDamage, EBuffAttrParam::HpFactor, 0.5f);
    TestCreature* u = Carrier();
    u->BuffMgr()->Add(205, caster, 0, p);
    EXPECT_EQ(u->AttrMgr()->GetFullHp(), 1500);
    u->BuffMgr()->RemoveBuffById(205);
    EXPECT_EQ(u->AttrMgr()->GetFullHp(), 1000);
}

TEST_F(AttackEffectsTest, OverridesOfAttackAndCriticalKinds) {
    BuffDynamicParam* p = BuffDynamicParam::GetFromPool();
    p->WriteBuffAttr(EBuffAttrType::AddAtk, EBuffAttrParam::ChangeFactor, 0.5f);
    p->WriteBuffAttr(EBuffAttrType::AddCirt, EBuffAttrParam::CirtFactor, 0.7f);
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(201, caster, 0, p);
    EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), 0.5f, 1e-5f) << "AddAtk reads its own kind's override";
    // A second set is needed because the first went with the 201 buff and returns to the pool when
    // that buff ends.
    BuffDynamicParam* q = BuffDynamicParam::GetFromPool();
    q->WriteBuffAttr(EBuffAttrType::AddCirt, EBuffAttrParam::CirtFactor, 0.7f);
    q->WriteBuffAttr(EBuffAttrType::AddCirt, EBuffAttrParam::CirtDamageFactor, 0.3f);
    t->BuffMgr()->Add(203, caster, 0, q);
    // An override replaces the row's value: 0.7, not 0.1 + 0.7.
    EXPECT_NEAR(t->Trigger()->OnCalcCritRate(), 0.7f, 1e-5f);
    EXPECT_NEAR(t->Trigger()->OnCalcCritDamage(), 0.3f, 1e-5f);
    EXPECT_EQ(Desc(203, t, 1), "10% 20%") << "the row's text keeps the row's values";
}

TEST_F(AttackEffectsTest, AngerGrowsByLostHitPointsAndShowsItsEffectBelowTheThreshold) {
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(206, caster, 0, nullptr);
    // The held effect and the wanted flag belong to this kind alone, hence the cast.
    auto* angry = dynamic_cast<BuffAngryAttr*>(t->BuffMgr()->GetBuffById(206)->BuffAttr);
    ASSERT_TRUE(angry);
    EXPECT_EQ(t->Trigger()->OnCalcAtkFactor(), 0);
    t->AttrMgr()->SetHp(750);
    EXPECT_NEAR(t->Trigger()->OnCalcAtkFactor(), 0.25f, 1e-5f);
    // Fire speed gains twice the lost share, 2 x 0.25, while attack and move speed gain it once.
    EXPECT_NEAR(t->Trigger()->OnCalcFireSpeedFactor(GunType::Pistol), 0.5f, 1e-5f);
    EXPECT_NEAR(angry->OnCalcMonsterMoveSpeed(), 0.25f, 1e-5f);
    ASSERT_TRUE(angry->HeldEffect());
    EXPECT_EQ(kit->effectsCreated.back(), "effect/Buff/dun01.prefab");
    EXPECT_EQ(angry->HeldEffect()->GetTransform()->Parent(), t->GetCommonSlot(CommonSlot::Center));
    // Compares counts around the next drop, so effects created earlier do not matter.
    const size_t made = kit->effectsCreated.size();
    t->AttrMgr()->SetHp(700);
    EXPECT_EQ(kit->effectsCreated.size(), made) << "one effect while wanted";
    // The effect is wanted at 750 and no longer at 800, so a heal across the threshold must also
    // let go of the held one.
    t->AttrMgr()->SetHp(800);
    EXPECT_FALSE(angry->HeldEffect());
    EXPECT_FALSE(angry->EffectWanted());
}

// A request still loading counts as held: the HP drops before it arrives ask for no second
// effect, and one that arrives unwanted is destroyed.
TEST_F(AttackEffectsTest, AngerAsksForOneEffectWhileItLoads) {
    EffectFactory::SetAnswerLater(true);
    TestCreature* t = Carrier();
    t->BuffMgr()->Add(206, caster, 0, nullptr);
    auto* angry = dynamic_cast<BuffAngryAttr*>(t->BuffMgr()->GetBuffById(206)->BuffAttr);
    // The first drop asks for the effect and the second finds that request still pending, so one
    // creation is counted after the steps.
    t->AttrMgr()->SetHp(700);
    t->AttrMgr()->SetHp(600);
    kit->Step(2);
    EXPECT_EQ(kit->effectsCreated.size(), 1u);
    ASSERT_TRUE(angry->HeldEffect());
    // Healing drops the held effect, so the fall to 500 has to make a new request. The count of 2
    // below proves that it was made and answered, though nothing is held.
    t->AttrMgr()->SetHp(1000);
    t->AttrMgr()->SetHp(500);
    t->AttrMgr()->SetHp(1000);  // unwanted again before it arrives
    kit->Step(2);
    EXPECT_EQ(kit->effectsCreated.size(), 2u);
    EXPECT_FALSE(angry->HeldEffect());
    // The switch is static and not part of the kit, so the test turns it back itself.
    EffectFactory::SetAnswerLater(false);
}

TEST(XuiPercentText, RoundsByDigits) {
    // 0.125 is exact in binary, which makes 12.5 a true tie: it rounds up to 13, where rounding to
    // even would give 12.
    EXPECT_EQ(XUI_Utility::ToPercent(0.125f, 0), "13%");
    EXPECT_EQ(XUI_Utility::ToPercent(0.125f, 1), "12.5%");
    // The digits are a maximum: trailing zeros are dropped, so the text is not "50.00%".
    EXPECT_EQ(XUI_Utility::ToPercent(0.5f, 2), "50%");
    EXPECT_EQ(XUI_Utility::ToPercent(-0.2f, 0), "-20%");
    EXPECT_EQ(XUI_Utility::ToPercent(0.6f, 0), "60%");
}

}  // namespace
