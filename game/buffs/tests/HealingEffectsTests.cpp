// The healing and maximum hit-point effects: amounts by layers and the healing bonus, the
// heal timeline, the single heal's removal of older buffs, the wave-end and head-kill
// heals, life steal on bullet hits only, and the maximum hit-point share on and off.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

constexpr int32_t Cure = 401;
constexpr int32_t CureBonus = 402;
constexpr int32_t CureOnce = 403;
constexpr int32_t WaveEnd = 404;
constexpr int32_t HeadKill = 405;
constexpr int32_t Suck = 406;
constexpr int32_t MaxHp = 407;

const std::vector<std::string> Rows = {
    BuffRow(Cure, "Overlap", "Buff", 0, 20, "Cure", "{\"Interval\":5,\"CureFactor\":0.02,\"BanHurtNumber\":0}", 3,
            "{0} s {1}"),
    BuffRow(CureBonus, "Overlap", "Buff", 0, 0, "ChangeCureFactor", "{\"Factor\":0.5}", 3),
    BuffRow(CureOnce, "Cover", "Buff", 0, 10, "CureOnce", "{\"CureFactor\":0.1}", 1, "heal {0}"),
    BuffRow(WaveEnd, "Cover", "Buff", 0, 0, "CureWaveEnd", "{\"CureFactor\":0.05}", 1),
    BuffRow(HeadKill, "Cover", "Buff", 0, 0, "HeadKillCure", "{\"CureFactor\":0.03}", 1),
    BuffRow(Suck, "Overlap", "Buff", 0, 0, "SuckBlood", "{\"Factor\":0.5,\"Prob\":1}", 3, "{0} {1}"),
    BuffRow(MaxHp, "Overlap", "Buff", 0, 0, "ChangeMaxHp", "{\"HpFactor\":0.1}", 3, "hp {0}", "tip {0}"),
};

// Counts the steals the task bus hears.
class StealListener : public TaskTrigger {
public:
    void OnSuckBlood(int64_t blood) override { steals.push_back(blood); }
    std::vector<int64_t> steals;
};

class HealingEffectsTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        caster = kit->SpawnCreature({.name = "Caster", .position = {0, 0, -10}});
        hurtCalls.tips.clear();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    TestCreature* Carrier(int64_t hp, int64_t left) {
        TestCreature* c = kit->SpawnCreature({.name = "Carrier", .position = {0, 0, z += 3}, .hp = hp});
        c->AttrMgr()->SetHp(left);
        return c;
    }
    void StepTo(float start, float at) {
        while (engine::Time::GameTime() < start + at - 1e-4f) kit->Step(1);
    }
    // The tip text of key with {0} = value, as the player reads it.
    static std::string Tip(const char* key, const std::string& value) {
        return BuffAttr::Param::Format(G::R(key), {value});
    }
    std::string LastTip() { return hurtCalls.tips.empty() ? "" : hurtCalls.tips.back().text; }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* caster = nullptr;
    float z = 0;
};

// 0.02 x 2 layers of 10000 heals 400 (600 with a 0.5 healing bonus) at each add, then in
// the first frame more than 5 s after the last heal; none while dying; none after 20 s.
TEST_F(HealingEffectsTest, CureHealsAtTheAddAndAfterEachInterval) {
    struct Case {
        bool bonus;
        int64_t perHeal;
    };
    for (const Case& c : {Case{false, 400}, Case{true, 600}}) {
        TestCreature* t = Carrier(10000, 1000);
        if (c.bonus) t->BuffMgr()->Add(CureBonus, caster, 0, nullptr);
        const float t0 = engine::Time::GameTime();
        t->BuffMgr()->Add(Cure, caster, 0, nullptr);
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), 1000 + c.perHeal / 2) << "one layer at the first add";
        t->BuffMgr()->Add(Cure, caster, 0, nullptr);
        int64_t hp = 1000 + c.perHeal / 2 + c.perHeal;
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), hp) << "a new layer heals at once";
        EXPECT_EQ(LastTip(), Tip("恢复+{0}", "400")) << "the tip shows the amount before the bonus";
        StepTo(t0, 4.9f);
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), hp);
        StepTo(t0, 5.1f);
        hp += c.perHeal;
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), hp);
        StepTo(t0, 10.15f);
        hp += c.perHeal;
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), hp);
        StepTo(t0, 21);
        EXPECT_EQ(t->AttrMgr()->GetCurHp(), hp + c.perHeal) << "15 s heals; at 20 s the buff ends";
    }
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Cure);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, nullptr, 2, 3, true), "5 s 4%");
}

TEST_F(HealingEffectsTest, CureOnADyingCarrierWaitsAndKeepsItsClock) {
    TestCreature* t = Carrier(10000, 1000);
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, 40}});
    const float t0 = engine::Time::GameTime();
    t->BuffMgr()->Add(Cure, caster, 0, nullptr);
    Buff* b = t->BuffMgr()->GetBuffById(Cure);
    t->Hit(hero, 1, {}, DamageParamPool::Create(1, 100000, hero), EDamageType::Bullet);
    ASSERT_TRUE(t->InDie());
    StepTo(t0, 6);
    b->BuffAttr->OnUpdate();  // the manager ticks nothing while dying; the effect waits too
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 0);
    t->HitMgr()->Reborn();
    t->AttrMgr()->SetHp(1000);
    b->BuffAttr->OnUpdate();
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 1200) << "the interval counted on from the last heal";
}

// Each add heals once and replaces the older buff of its id; the new one stays.
TEST_F(HealingEffectsTest, CureOnceHealsAndRemovesOnlyOlderBuffsOfItsId) {
    TestCreature* t = Carrier(1000, 100);
    t->BuffMgr()->Add(CureOnce, caster, 0, nullptr);
    Buff* first = t->BuffMgr()->GetBuffById(CureOnce);
    ASSERT_TRUE(first);
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 200);
    EXPECT_EQ(LastTip(), Tip("恢复+{0}", "100"));
    t->BuffMgr()->Add(CureOnce, caster, 0, nullptr);
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 300);
    EXPECT_EQ(t->BuffMgr()->BuffList.size(), 1u);
    EXPECT_TRUE(t->BuffMgr()->HasBuffId(CureOnce));
}

// The wave-end heal comes only when a wave ends; the head-kill heal only for a head-shot
// kill, without the cure effect; a carrier that is not the hero is reported and works on.
TEST_F(HealingEffectsTest, WaveEndAndHeadKillHeals) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, 30}, .hp = 1000});
    hero->AttrMgr()->SetHp(100);
    hero->BuffMgr()->Add(WaveEnd, caster, 0, nullptr);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 100);
    hero->Trigger()->OnWaveEnd();
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 150);
    EXPECT_EQ(LastTip(), Tip("中场休息+{0}", "50"));

    hero->BuffMgr()->Add(HeadKill, hero, 0, nullptr);
    DamageParam body;
    hero->Trigger()->AfterKilledEnemy(caster, &body, EDamageType::Bullet);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 150);
    DamageParam head;
    head.HitHead = true;
    hero->Trigger()->AfterKilledEnemy(caster, &head, EDamageType::Bullet);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 180);
    EXPECT_EQ(LastTip(), Tip("爆头回血 {0}", "30"));

    engine::LogCapture log;
    TestCreature* other = Carrier(1000, 100);
    other->BuffMgr()->Add(HeadKill, other, 0, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Buff HeadKillCureOnWaveEnd 只能给 Character使用"));
    EXPECT_TRUE(other->BuffMgr()->HasBuffId(HeadKill));
}

// Only bullet hits steal: 0.5 x 2 layers of the per-shot figure (100); the local hero's
// steals reach the tasks.
TEST_F(HealingEffectsTest, SuckBloodStealsOnBulletHitsOnly) {
    StealListener tasks;
    TaskTrigger::AddTaskTrigger(&tasks);
    // The hero's steals turn into hit points at the fight numbers' rate (0 until loaded).
    const float savedRate = FightNumberMgr::HurtToHpFactor;
    FightNumberMgr::HurtToHpFactor = 1;
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, 30}, .hp = 1000, .attack = 100});
    hero->AttrMgr()->SetHp(100);
    hero->BuffMgr()->Add(Suck, hero, 0, nullptr);
    hero->BuffMgr()->Add(Suck, hero, 0, nullptr);
    struct Case {
        EDamageType type;
        int64_t hpAfter;
    };
    const Case cases[] = {{EDamageType::Grenades, 100},
                          {EDamageType::CharacterSkill, 100},
                          {EDamageType::FireBuff, 100},
                          {EDamageType::Bullet, 100 + 100},
                          {EDamageType::PhysicsBuff, 100 + 100}};
    for (const Case& c : cases) {
        DamageParam d;
        d.DamageType = c.type;
        hero->Trigger()->AfterMakeDamage(caster, &d);
        EXPECT_EQ(hero->AttrMgr()->GetCurHp(), c.hpAfter) << static_cast<int>(c.type);
    }
    EXPECT_EQ(LastTip(), Tip("吸血+{0}", "100"));
    EXPECT_EQ(tasks.steals, (std::vector<int64_t>{100}));
    TaskTrigger::RemoveTaskTrigger(&tasks);
    FightNumberMgr::HurtToHpFactor = savedRate;
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Suck);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 2, 3, true), "100% 100%");
}

// 0.1 on 1000 with 600 left: 1100 and 700; a second layer replaces the share; removal
// gives it back.
TEST_F(HealingEffectsTest, ChangeMaxHpPutsItsShareOnPerLayerAndTakesItOff) {
    TestCreature* t = Carrier(1000, 600);
    t->BuffMgr()->Add(MaxHp, caster, 0, nullptr);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 1100);
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 700);
    t->BuffMgr()->Add(MaxHp, caster, 0, nullptr);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 1200);
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 800);
    EXPECT_NEAR(t->BuffMgr()->GetBuffById(MaxHp)->BuffAttr->GetHpLimitFactor(), 0.2f, 1e-6f);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(MaxHp);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, t, 2, 3, false), "hp 20%");
    EXPECT_EQ(row->GetAttrParams()->GetBuffTips(row, t, 2, 3), "tip 20%");
    t->BuffMgr()->RemoveBuffById(MaxHp);
    EXPECT_EQ(t->AttrMgr()->GetFullHp(), 1000);
    EXPECT_EQ(t->AttrMgr()->GetCurHp(), 600);
}

}  // namespace
