// The damage formula: the worked examples, the crit rules and the number of random draws.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageUtility.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/AttrConstDeploy.h"
#include "game/devtools/DebugMain.h"

namespace {

struct FormulaCase {
    const char* name;
    bool heroVictim;
    float victimHpShare;
    float factor;
    int64_t add;
    double reducePercent;
    int64_t flatReduce;
    float critRate, critDamage;
    float wordRate, wordFactor;
    EDamageType type;
    bool cirtIn;
    int64_t expected;
    bool cirt;
    int draws;
};

void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

class DamageFormula : public CombatTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(DamageFormula, ComputesTheWorkedExamples) {
    const FormulaCase& k = GetParam();
    ASSERT_FLOAT_EQ(AttrConstDeploy::Inst()->CirtDamage, 1.5f);  // the bundled constant
    TestCreature* attacker = kit.SpawnCreature({.name = "Attacker", .team = TeamType::Self});
    TestRule* a = kit.AddRule(attacker);
    a->addDamage = k.add;
    a->critRate = k.critRate;
    a->critDamage = k.critDamage;
    a->wordCritRate = k.wordRate;
    a->wordCritFactor = k.wordFactor;
    a->wordCritItemId = 31;
    TestCreature* victim = k.heroVictim ? kit.SpawnHero({.name = "Victim", .hp = 1000})
                                        : kit.SpawnCreature({.name = "Victim", .hp = 1000});
    victim->AttrMgr()->SetHp(static_cast<int64_t>(1000 * k.victimHpShare));
    victim->AttrMgr()->SetReduceDmg(k.flatReduce);
    kit.AddRule(victim)->reducePercent = k.reducePercent;

    DamageParam* d = DamageParamPool::Create(k.factor, 1000, attacker);
    d->DamageType = k.type;
    d->IsCirt = k.cirtIn;
    const auto before = engine::Random::GetState();
    EXPECT_EQ(DamageUtility::Compute(victim, attacker, d, EDamageType::None), k.expected);
    EXPECT_EQ(d->IsCirt, k.cirt);
    EXPECT_EQ(a->lastAddDamageBase, static_cast<int64_t>(1000 * k.factor + 0.0001));  // truncated product
    EXPECT_NEAR(DebugMain::LastHurtResult, static_cast<double>(k.expected), 0.01);
    // The random source moved by exactly the stated draws.
    const auto after = engine::Random::GetState();
    engine::Random::SetState(before);
    for (int i = 0; i < k.draws; ++i) engine::Random::Value();
    const auto replay = engine::Random::GetState();
    EXPECT_EQ(after, replay);
    Pool::Free(d);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DamageFormula,
    ::testing::Values(
        // 1000 x 1.2 = 1200, + 50, - 10 % = 1125; a zero crit rate still draws once
        FormulaCase{"AddAndPercent", false, 1, 1.2f, 50, 0.1, 0, 0, 0, 0, 0, EDamageType::Bullet, false, 1125, false,
                    1},
        // a hero at half hp takes three quarters: 750 - 100
        FormulaCase{"HeroRelief", true, 0.5f, 1, 0, 0, 100, -1, 0, 0, 0, EDamageType::Bullet, false, 650, false, 1},
        // the same with a normal crit of 0.5 + 1.5
        FormulaCase{"HeroCrit", true, 0.5f, 1, 0, 0, 100, 1, 0.5f, 0, 0, EDamageType::Bullet, false, 1300, true, 1},
        // reductions of 100 % or more floor at 0, and a crit keeps it 0
        FormulaCase{"FullReduction", false, 1, 1, 0, 1.5, 0, 1, 1, 0, 0, EDamageType::Bullet, false, 0, true, 1},
        // affix crit first: one draw, the normal crit is not tried
        FormulaCase{"AffixCrit", false, 1, 1, 0, 0, 0, 1, 1, 1, 3, EDamageType::Bullet, false, 3000, true, 1},
        // an affix rate without a factor draws nothing for the affix
        FormulaCase{"AffixNeedsBoth", false, 1, 1, 0, 0, 0, -1, 0, 1, 0, EDamageType::Bullet, false, 1000, false, 1},
        // a missed affix crit draws once more for the normal one
        FormulaCase{"AffixMissed", false, 1, 1, 0, 0, 0, -1, 0, 1e-9f, 2, EDamageType::Bullet, false, 1000, false, 2},
        // effect damage never crits and clears a crit the record came in with
        FormulaCase{"FireBuffNeverCrits", false, 1, 1, 0, 0, 0, 1, 1, 1, 1, EDamageType::FireBuff, true, 1000, false,
                    0}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, AffixCritShowsItsIcon) {
    TestCreature* attacker = kit.SpawnCreature({.name = "Attacker"});
    TestRule* a = kit.AddRule(attacker);
    a->wordCritRate = 1;
    a->wordCritFactor = 2;
    a->wordCritItemId = 31;
    TestCreature* victim = kit.SpawnCreature({.name = "Victim"});
    DamageParam* d = DamageParamPool::Create(1, 100, attacker);
    d->DamageType = EDamageType::Bullet;
    EXPECT_EQ(DamageUtility::Compute(victim, attacker, d, EDamageType::Bullet), 200);
    EXPECT_EQ(d->HurtNumberIconItemId, 31);
    EXPECT_DOUBLE_EQ(DebugMain::LastHitCirtDamage, 2);
    Pool::Free(d);
}

TEST(CombatTestKitTables, ATestMayOverrideABundledTable) {
    CombatTestKit kit(CombatTest::SeedOf("override"), {{"battle/rule/attrConst", "id\tCirtDamage\r\n1\t3\r\n"}});
    ASSERT_TRUE(AttrConstDeploy::Inst());
    EXPECT_FLOAT_EQ(AttrConstDeploy::Inst()->CirtDamage, 3);
    TestCreature* attacker = kit.SpawnCreature({.name = "Attacker"});
    kit.AddRule(attacker)->critRate = 1;
    TestCreature* victim = kit.SpawnCreature({.name = "Victim"});
    DamageParam* d = DamageParamPool::Create(1, 100, attacker);
    d->DamageType = EDamageType::Bullet;
    EXPECT_EQ(DamageUtility::Compute(victim, attacker, d, EDamageType::Bullet), 300);
    Pool::Free(d);
}

}  // namespace
