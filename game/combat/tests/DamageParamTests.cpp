// Hit records: the factory's refusals, the factor's lower bound, what Clear resets and
// keeps, and the round trip through the pool.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/kernel/Pool.h"

// Runs hit records through their life: taken out by DamageParamPool::Create, filled, cleared and
// handed back with Pool::Free. The fixture supplies an engine, an emptied pool and one attacker,
// since Create returns null without a live one. The pool is reached through static calls and so is
// shared between cases; clearing it before and after a case keeps records from crossing over.
// Freed records are read again on purpose, because the pool keeps the object and marks it with
// InPool.
class DamageParamTestCreature : public Creature {
    ENGINE_COMPONENT(DamageParamTestCreature, Creature)
};
ENGINE_REGISTER_COMPONENT(DamageParamTestCreature) {}

namespace {

class DamageParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pool::Clear();
        attacker = engine::GameObject::Create("attacker")->AddComponent<DamageParamTestCreature>();
    }
    void TearDown() override { Pool::Clear(); }

    // The engine is a member, so it exists before SetUp creates the attacker and is still there
    // when TearDown empties the pool.
    engine::Engine engine{{.fast = true}};
    DamageParamTestCreature* attacker = nullptr;
};

TEST_F(DamageParamTest, CreateNeedsALiveAttacker) {
    engine::LogCapture log;
    EXPECT_EQ(DamageParamPool::Create(1, 10, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DamageParam 的 attacker 不能为空！"));

    engine::Object::DestroyNow(attacker->GetGameObject());
    // Without this the message logged for the null attacker would satisfy the second check too.
    // The pointer is not null here; what makes Create refuse is that its object has been
    // destroyed.
    log.Clear();
    EXPECT_EQ(DamageParamPool::Create(1, 10, attacker), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DamageParam 的 attacker 不能为空！"));
}

TEST_F(DamageParamTest, CreateFillsTheBaseAndStoresANegativeFactorAsZero) {
    DamageParam* d = DamageParamPool::Create(-2.0f, 77, attacker);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Attacker(), attacker);
    EXPECT_EQ(d->AtkValue, 77);
    EXPECT_FALSE(d->InPool);
    EXPECT_EQ(d->DamageFactor(), 0.0f);
    // The setter applies the lower bound as well as the factory: -0.5 is stored as 0, while 1.5
    // passes unchanged.
    d->SetDamageFactor(-0.5f);
    EXPECT_EQ(d->DamageFactor(), 0.0f);
    d->SetDamageFactor(1.5f);
    EXPECT_EQ(d->DamageFactor(), 1.5f);
    Pool::Free(d);
}

TEST_F(DamageParamTest, ClearResetsEveryFieldButInPool) {
    DamageParam* d = DamageParamPool::Create(3.0f, 500, attacker);
    ASSERT_NE(d, nullptr);
    // Raised by hand, so that the check after Clear can tell a mark left alone from one reset to
    // false.
    d->InPool = true;
    d->IsCirt = d->IsCure = d->DisableHurtNum = d->InstantKill = d->HitHead = true;
    d->HurtValue = 10;
    d->ShieldHurtValue = 20;
    d->HurtNumberScale = 2.0f;
    d->HurtNumberColor = engine::Color(1, 0, 0, 1);
    d->HurtNumberIconItemId = 9;
    d->HurtNumberStyle = ENumberStyle::Fire;
    d->InstantKillHitId = 4;
    d->AttackPos = engine::Vector3(1, 2, 3);
    d->HitId = 5;
    d->DamageType = EDamageType::FireBuff;
    d->HeadVertigo = 6;
    d->BodyVertigo = 7;
    d->VertigoTime = 1.5f;
    d->HurtNumberRanDmg = 0.3f;

    d->Clear();
    EXPECT_TRUE(d->InPool);  // Clear leaves the mark alone
    EXPECT_EQ(d->Attacker(), nullptr);
    EXPECT_EQ(d->AtkValue, 0);
    EXPECT_EQ(d->DamageFactor(), 1.0f);
    EXPECT_FALSE(d->IsCirt || d->IsCure || d->DisableHurtNum || d->InstantKill || d->HitHead);
    EXPECT_EQ(d->HurtValue, 0);
    EXPECT_EQ(d->ShieldHurtValue, 0);
    EXPECT_EQ(d->HurtNumberScale, 1.0f);  // back to 1 and white, not to zero
    EXPECT_EQ(d->HurtNumberColor, engine::Color::White);
    EXPECT_EQ(d->HurtNumberIconItemId, 0);
    EXPECT_EQ(d->HurtNumberStyle, ENumberStyle::Default);
    EXPECT_EQ(d->InstantKillHitId, 0);
    EXPECT_EQ(d->AttackPos, engine::Vector3());
    EXPECT_EQ(d->HitId, 0);
    EXPECT_EQ(d->DamageType, EDamageType::None);
    EXPECT_EQ(d->HeadVertigo, 0);
    EXPECT_EQ(d->BodyVertigo, 0);
    EXPECT_EQ(d->VertigoTime, 0.0f);
    EXPECT_EQ(d->HurtNumberRanDmg, 0.0f);
    // The record was in use all along, so the mark raised by hand is lowered before the record
    // goes back.
    d->InPool = false;
    Pool::Free(d);
}

TEST_F(DamageParamTest, ARecordBackInThePoolIsClearedAndMarkedUntilTakenAgain) {
    DamageParam* d = DamageParamPool::Create(2.0f, 100, attacker);
    ASSERT_NE(d, nullptr);
    d->HurtValue = 40;
    Pool::Free(d);
    EXPECT_TRUE(d->InPool);
    EXPECT_EQ(d->HurtValue, 0);
    EXPECT_EQ(d->DamageFactor(), 1.0f);
    EXPECT_EQ(d->Attacker(), nullptr);

    DamageParam* again = DamageParamPool::Create(1.0f, 5, attacker);
    // SetUp emptied the pool, which leaves the record just freed as the one to hand out.
    EXPECT_EQ(again, d);  // the same record, out of the pool
    EXPECT_FALSE(again->InPool);
    EXPECT_EQ(again->AtkValue, 5);
    Pool::Free(again);
}

}  // namespace
