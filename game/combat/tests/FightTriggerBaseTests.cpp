// The neutral fight trigger: every answer is 0, false or empty, and the reload-throw
// hook also zeroes its outputs.

#include <gtest/gtest.h>

#include "game/combat/triggers/FightTriggerBase.h"

namespace {

// Adds nothing to FightTriggerBase, so the answers read through it, by interface or directly, are
// the base class's own.
class NothingOverridden : public FightTriggerBase {};

TEST(FightTriggerBase, AnswersEveryHookNeutrally) {
    NothingOverridden rule;
    IFightTrigger& t = rule;
    EXPECT_EQ(t.OnCalcGunHeadDamageFactor(nullptr), 0.0f);
    EXPECT_EQ(t.OnCalcReduceDmgPercent(nullptr), 0.0);
    EXPECT_EQ(t.OnCalcAtkFactor(), 0.0f);
    EXPECT_EQ(t.OnGetSkillExtraMaxLayer(nullptr), 0);
    // The 7 passed in must not come back: 0 means no other bullet is proposed.
    EXPECT_EQ(t.OnCheckChangeBullet(nullptr, 7), 0);
    EXPECT_EQ(t.OnCheckAddDamage(100, nullptr, nullptr), 0);
    EXPECT_FALSE(t.BeforeHitMe(nullptr, engine::Vector3(), nullptr, EDamageType::Bullet));
    EXPECT_FALSE(t.OnCheckUnDead());
    EXPECT_TRUE(t.OnCheckChangeMuzzle(nullptr).empty());
    EXPECT_EQ(t.OnGetBuffDurationFactor(nullptr, nullptr), 0.0f);
    // The second argument is a callback; calling it would fail the test.
    t.OnMoveStart(engine::Vector3(), [] { FAIL() << "the base class must not end the move"; });
}

TEST(FightTriggerBase, ReloadThrowZeroesBothOutputs) {
    NothingOverridden rule;
    // Both start away from 0, so the zeros below can come from nothing but the call.
    float damageFactor = 3.5f, radius = 2.0f;
    EXPECT_FALSE(rule.OnCheckReloadThorwGun(damageFactor, radius));
    EXPECT_EQ(damageFactor, 0.0f);
    EXPECT_EQ(radius, 0.0f);
}

}  // namespace
