// Attributes: shield before hp, the maximum-hp rules, stun, heals and drains outside a
// hit, the three initialisers, the creature's attack and the combat power.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/DifficultyMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

// Counts the hurt and shield hooks of its owner.
class HurtProbe : public FightTriggerBase {
public:
    // Keeps every amount in order, zeros included, so a test can check how often the hook ran as
    // well as what it was told.
    std::vector<int64_t> hurts;
    int shieldBreaks = 0;
    void OnHurt(int64_t hurtValue) override { hurts.push_back(hurtValue); }
    void OnShieldBreak() override { ++shieldBreaks; }
};

class AttrTest : public CombatTest {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // Every creature made here reports to the same probe. A test that makes several and reads the
    // probe has to clear it in between, as ShieldGoesFirst does.
    TestCreature* Make(int64_t hp, int64_t shield) {
        TestCreature* c = kit.SpawnCreature({.name = "C", .hp = hp, .shield = shield});
        c->BuffMgr()->GetFightTriggers().Add(&probe);
        return c;
    }
    HurtProbe probe;
};

TEST_F(AttrTest, ShieldGoesFirst) {
    struct Case {
        int64_t shield, hp, hurt;
        int64_t shieldAfter, hpAfter, hpHurt, shieldHurt;
        int breaks;
    };
    // In the first row the shield takes 100 of the 150 and the remaining 50 come off the hp: 500
    // becomes 450. A break is counted only when a hit uses up a shield that was there, so the rows
    // that start with shield 0 expect none.
    const Case cases[] = {
        {100, 500, 150, 0, 450, 50, 100, 1},
        // Exactly the shield: hp untouched, OnHurt(0).
        {100, 500, 100, 0, 500, 0, 100, 1},
        {100, 500, 40, 60, 500, 0, 40, 0},
        {0, 500, 40, 0, 460, 40, 0, 0},
        {0, 500, 0, 0, 500, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hurt);
        probe.hurts.clear();
        probe.shieldBreaks = 0;
        CreatureAttrMgr* attr = Make(k.hp, k.shield)->AttrMgr();
        // Starting at -1 shows that both outputs are written even when the result is 0.
        int64_t hpHurt = -1, shieldHurt = -1;
        attr->CalcHpHurt(k.hurt, hpHurt, shieldHurt);
        EXPECT_EQ(attr->GetCurShield(), k.shieldAfter);
        EXPECT_EQ(attr->GetCurHp(), k.hpAfter);
        EXPECT_EQ(hpHurt, k.hpHurt);
        EXPECT_EQ(shieldHurt, k.shieldHurt);
        EXPECT_EQ(probe.shieldBreaks, k.breaks);
        // The hook runs exactly once per call and is told the hp part alone, even when the shield
        // took everything or the hurt was 0.
        EXPECT_EQ(probe.hurts, std::vector<int64_t>{k.hpHurt});
    }
}

TEST_F(AttrTest, NegativeAmountsAreLoggedAndChangeNothing) {
    CreatureAttrMgr* attr = Make(500, 10)->AttrMgr();
    engine::LogCapture log;
    // Both start at 1, so the sum is 0 only if the refused call still clears its outputs.
    int64_t hpHurt = 1, shieldHurt = 1;
    attr->CalcHpHurt(-5, hpHurt, shieldHurt);
    EXPECT_EQ(attr->CalcHpCure(-5), 0);
    EXPECT_EQ(hpHurt + shieldHurt, 0);
    EXPECT_EQ(attr->GetCurHp(), 500);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CalcHpHurt hurt < 0?"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CalcHpHurt cure < 0?"));
}

TEST_F(AttrTest, InstantKillTakesEverythingPlusAHundred) {
    TestCreature* c = Make(500, 30);
    DamageParam* d = DamageParamPool::Create(1, 1, c);
    d->InstantKill = true;
    // The amount is built from what the creature has: 500 hp + 30 shield + 100 = 630. The shield
    // takes its 30 first and the other 600 count as hp damage.
    EXPECT_EQ(c->AttrMgr()->CalcHpLost(d, EDamageType::Bullet, c), 630);
    // The record keeps the full 600 although only 500 hp were there; the creature's own hp stops
    // at 0.
    EXPECT_EQ(d->HurtValue, 600);
    EXPECT_EQ(d->ShieldHurtValue, 30);
    EXPECT_EQ(c->AttrMgr()->GetCurHp(), 0);
    Pool::Free(d);
}

TEST_F(AttrTest, MaximumHpChanges) {
    CreatureAttrMgr* attr = Make(1000, 0)->AttrMgr();
    attr->SetHp(600);
    // The factor adds 0.2 * 1000 = 200 to the maximum and the same 200 to the current hp, so 600
    // becomes 800 and not the proportional 720. Taking the factor away removes 200 from both.
    attr->AddMaxHpFactor(0.2f);
    EXPECT_EQ(attr->GetFullHp(), 1200);
    EXPECT_EQ(attr->GetCurHp(), 800);
    attr->AddMaxHpFactor(-0.2f);
    EXPECT_EQ(attr->GetFullHp(), 1000);
    EXPECT_EQ(attr->GetCurHp(), 600);

    // Any change of the maximum lifts a creature at 0 hp to 1.
    for (int which = 0; which < 3; ++which) {
        // The trace tells which of the three ways failed. Two of them change the maximum by 0, so
        // the lift to 1 does not depend on a real difference.
        SCOPED_TRACE(which);
        CreatureAttrMgr* a = Make(1000, 0)->AttrMgr();
        a->SetHpZero();
        if (which == 0) a->ResetMaxHp(2000);
        if (which == 1) a->AddMaxHp(0);
        if (which == 2) a->AddMaxHpFactor(0);
        EXPECT_EQ(a->GetCurHp(), 1);
    }
    // The maximum never drops below 1.
    attr->AddMaxHp(-5000);
    EXPECT_EQ(attr->GetFullHp(), 1);
}

TEST_F(AttrTest, StunNeedsMoreThanTwentyAndRestsThreeSeconds) {
    CreatureAttrMgr* attr = Make(1000, 0)->AttrMgr();
    attr->OnAddVertigo(50, 1);  // at game time below 3 s the window since time 0 is still closed
    EXPECT_EQ(attr->GetVertigo(), 0);
    // Moves past the first 3 s, after which amounts are stored.
    kit.StepSeconds(3.1f);
    attr->OnAddVertigo(15, 1);
    EXPECT_EQ(attr->GetVertigo(), 15);
    // An amount of 0 neither clears the sum nor counts as a stun: 15 + 0 + 10 gives the 25 reached
    // on the next line.
    attr->OnAddVertigo(0, 1);
    attr->OnAddVertigo(10, 1);  // 25 > 20: stunned, the sum restarts
    EXPECT_EQ(attr->GetVertigo(), 0);
    const float stunnedAt = attr->LastVertigoTime();
    EXPECT_GT(stunnedAt, 3.0f);
    kit.StepSeconds(1);
    attr->OnAddVertigo(10, 1);  // inside the rest: ignored, not stored
    EXPECT_EQ(attr->GetVertigo(), 0);
    // Now 3.1 s have passed since the stun, so the rest is over. The sum is 10 and not 20, because
    // the amount added during the rest was dropped.
    kit.StepSeconds(2.1f);
    attr->OnAddVertigo(10, 1);
    EXPECT_EQ(attr->GetVertigo(), 10);
}

TEST_F(AttrTest, HealsAreScaledAndShownAsCures) {
    TestCreature* healer = kit.SpawnCreature({.name = "Healer", .attack = 77});
    TestCreature* c = Make(1000, 0);
    c->AttrMgr()->SetHp(100);
    // The factor is added to 1: 200 * (1 + 0.5) = 300, which takes the hp from 100 to 400. The
    // healer's attack of 77 plays no part in it.
    kit.AddRule(c)->cureFactor = 0.5f;
    // Numbers are counted from here, so anything requested during the setup does not matter.
    const size_t numbers = hurtCalls.numbers.size();
    c->AttrMgr()->CureHp(200, healer, true, true, 9, std::nullopt);
    EXPECT_EQ(c->AttrMgr()->GetCurHp(), 400);
    // The cure effect is the battle effect of type 2, placed at the centre slot.
    EXPECT_EQ(kit.effectsCreated, std::vector<std::string>{"effect/ui/kill.prefab"});
    ASSERT_EQ(hurtCalls.numbers.size(), numbers + 1);
    const UiHurtNumberX::HurtNumber& n = hurtCalls.numbers.back();
    EXPECT_EQ(n.value, 300);
    EXPECT_TRUE(n.isCure);
    EXPECT_EQ(n.iconItemId, 9);
    EXPECT_EQ(n.damageType, EDamageType::Cure);
    // Nothing for 0 or a pooled creature.
    c->AttrMgr()->CureHp(0, healer, true, false, 0, std::nullopt);
    // Marks the creature as returned to its pool, for which even a drain must do nothing. The mark
    // is taken off again before the hp is read.
    c->InCache = true;
    c->AttrMgr()->CureHp(-50, healer, true, false, 0, std::nullopt);
    c->InCache = false;
    EXPECT_EQ(c->AttrMgr()->GetCurHp(), 400);
    EXPECT_EQ(hurtCalls.numbers.size(), numbers + 1);
}

TEST_F(AttrTest, DrainUnderInvincibilityRemovesNothingButIsShown) {
    TestCreature* source = kit.SpawnCreature({.name = "Source"});
    TestCreature* c = Make(1000, 50);
    c->BuffMgr()->Add(6, source, 0, nullptr);  // the bundled invincibility buff
    // Stops the test if the buff row does not grant invincibility, since the checks below would
    // then test an ordinary drain.
    ASSERT_TRUE(c->BuffMgr()->HasBuffAttr(EBuffAttrType::Invincible));
    const size_t numbers = hurtCalls.numbers.size();
    // A negative cure is a drain. It goes the way of a hurt with the amount brought down to 0, so
    // the number is still shown and OnHurt still runs once with 0.
    c->AttrMgr()->CureHp(-300, source, true, false, 0, std::nullopt);
    EXPECT_EQ(c->AttrMgr()->GetCurHp(), 1000);
    EXPECT_EQ(c->AttrMgr()->GetCurShield(), 50);
    ASSERT_EQ(hurtCalls.numbers.size(), numbers + 1);
    EXPECT_EQ(hurtCalls.numbers.back().value, 0);
    EXPECT_EQ(probe.hurts, std::vector<int64_t>{0});
}

TEST_F(AttrTest, ALethalDrainCreditsItsSource) {
    TestCreature* source = kit.SpawnHero({.name = "Source"});
    TestRule* sourceRule = kit.AddRule(source);
    MonsterBase* m = kit.SpawnMonster({.name = "M", .hp = 100});
    kit.recorder.Track(m);
    // 150 against 100 hp kills without any hit. The source must still become the killer, and its
    // kill hooks must run once each.
    m->AttrMgr()->CureHp(-150, source, true, false, 0, std::nullopt);
    EXPECT_TRUE(m->InDie());
    EXPECT_EQ(m->HitMgr()->Killer(), source);
    EXPECT_EQ(sourceRule->afterKilledEnemy, 1);
    EXPECT_EQ(sourceRule->killMonster, 1);
}

TEST_F(AttrTest, HeroNumbersFromLoadoutAndSets) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero"});
    EquipsLoadedData loadout;
    auto item = [](int64_t hp, float extraHp, int64_t reduce, float extraReduce, float extraAtk) {
        auto e = std::make_shared<EquipedDataBase>();
        e->Hp = hp;
        e->ExtraHp = extraHp;
        e->ReduceDmg = reduce;
        e->ExtraReduceDamage = extraReduce;
        e->ExtraAtk = extraAtk;
        e->Atk = 999;  // not read here
        return e;
    };
    // The two guns make the sums differ from any single item: 150 hp, 0.3 extra hp, 10 reduction,
    // 0.15 extra reduction and 0.15 extra attack.
    loadout.LoadedEquips[EEquipSlot::Weapon1] = item(100, 0.2f, 10, 0.05f, 0.1f);
    loadout.LoadedEquips[EEquipSlot::Weapon2] = item(50, 0.1f, 0, 0.1f, 0.05f);
    // A slot may be present but empty, and the sums have to skip it.
    loadout.LoadedEquips[EEquipSlot::WeaponTemporary] = nullptr;
    AttrData flat;
    flat.Hp = 1000;
    flat.Atk = 40;
    AttrPercentData pct;
    pct.HpPercent = 0.1f;
    pct.AtkPercent = 0.5f;
    CreatureAttrMgr* attr = hero->AttrMgr();
    attr->InitCharacterProperty(loadout, flat, pct);
    // The inner part is 150 + 45 + 1000 = 1195, and 1.1 times that is 1314.5, cut to 1314.
    EXPECT_EQ(attr->GetFullHp(), 1314);  // (long)(1.1 * (150 + (long)(0.3 * 150) + 1000))
    EXPECT_EQ(attr->GetCurHp(), 1314);
    // 0.15 * 10 = 1.5 is cut to 1 before it is added.
    EXPECT_EQ(attr->GetReduceDmg(), 11);  // 10 + (long)(0.15 * 10)
    EXPECT_EQ(attr->GetExtraAtk(), 40);
    // The items' extra attack and the percentage for attack go into one sum, while the flat 40 is
    // kept apart in GetExtraAtk.
    EXPECT_FLOAT_EQ(attr->GetAtkSourceFactor(), 0.15f + 0.5f);
    EXPECT_EQ(attr->GetCreatureAtk(), 0);

    engine::LogCapture log;
    // With nothing to sum up the maximum would be 0; it becomes 1 and an error is logged.
    attr->InitCharacterProperty(EquipsLoadedData{}, AttrData{}, AttrPercentData{});
    EXPECT_EQ(attr->GetFullHp(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "玩家最大生命值为0?"));
}

TEST_F(AttrTest, EnemyAndInheritedNumbers) {
    // Replaces the level numbers with a plain formula: level 5 gives 500 hp and 30 attack. The
    // source is static, so it is cleared at the end of the test.
    DifficultyMgr::MonsterPropSource = [](int32_t level) { return MonsterProp{level * 100, 30}; };
    MonsterDeploy row;
    row.HP = 2;
    row.ATK = 0.5f;
    MonsterIntensityDeploy intensity;
    intensity.HpFactor = 1.5f;
    intensity.AtkFactor = 2;
    MonsterBase* m = kit.SpawnMonster({.name = "M"});
    CreatureAttrMgr* attr = m->AttrMgr();
    // Hp is 500 * 2 * 1.5 = 1500. Attack is 30 * 0.5 * 2 = 30.
    attr->InitMonsterAttr(5, &intensity, &row);
    EXPECT_EQ(attr->GetFullHp(), 1500);
    EXPECT_EQ(attr->GetCurHp(), 1500);
    EXPECT_EQ(attr->GetCreatureAtk(), 30);
    row.HP = 0;
    attr->InitMonsterAttr(5, &intensity, &row);
    EXPECT_EQ(attr->GetFullHp(), 1);

    TestCreature* child = kit.SpawnCreature({.name = "Child"});
    CreatureAttrMgr* inherited = child->AttrMgr();
    row.HP = 2;
    // Needed because the previous call left the parent with a maximum of 1, which would leave
    // nothing to inherit.
    attr->InitMonsterAttr(5, &intensity, &row);
    // The factor applies to the hp only: 1500 * 0.5 = 750, while the attack of 30 is passed on
    // whole.
    inherited->InheritAttr(attr, 0.5f);
    EXPECT_EQ(inherited->GetOriginMaxHp(), 750);
    EXPECT_EQ(inherited->GetFullHp(), 750);
    EXPECT_EQ(inherited->GetCreatureAtk(), 30);
    EXPECT_EQ(inherited->GetCurShield(), 0);
    DifficultyMgr::MonsterPropSource = nullptr;
}

TEST_F(AttrTest, AttackIsScaledByTheAttackHooks) {
    struct Case {
        float factorSum;
        int64_t attack;
        int64_t expected;
    };
    // The result is attack * (1 + sum): 1000 * 1.25 = 1250, and 1000 * (1 - 1.5) = -500. The last
    // row exceeds what 64 bits can hold and must end at the largest value.
    const Case cases[] = {
        {0.25f, 1000, 1250},
        {-1.5f, 1000, -500},  // no clamp here
        {0.2f + 0.3f, 1000, 1500},
        {1e30f, 1000, std::numeric_limits<int64_t>::max()},  // saturates, never undefined
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.factorSum);
        TestCreature* c = kit.SpawnCreature({.name = "A", .attack = k.attack});
        kit.AddRule(c)->atkFactor = k.factorSum;
        EXPECT_EQ(c->GetAtk(), k.expected);
        // The source value stays free of the hooks, so the scaling is not written back into the
        // creature.
        EXPECT_EQ(c->GetAtkSource(), k.attack);
    }
}

// The combat power hears the hero changes from start-up on: a fresh process (the test
// program run again for this case alone) that never called Init still recomputes it.
TEST(FightNumberDeathTest, HeroChangesBeforeTheFirstInitAreHeard) {
    // This style starts the program anew for the statement, where the fast style would fork and
    // carry over whatever earlier tests had set up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* event : {"OnSwitchHero", "OnHeroLevelUp"}) {
        SCOPED_TRACE(event);
        // The child leaves with 0 only if the event led to exactly one change notice; none or
        // several give 3. Each event gets its own process, so its counter starts at 0.
        EXPECT_EXIT(
            {
                static int changes = 0;
                GameEventCenter::AddListener(
                    "OnFightNumberChange", +[](const EventArg&) { ++changes; });
                GameEventCenter::Send(event);
                std::_Exit(changes == 1 ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(AttrTest, CombatPowerTermsTruncateOneByOne) {
    FightNumberDeploy* row = FightNumberDeploy::Deploy();
    ASSERT_TRUE(row);
    // Static because the listener is a plain function pointer and cannot capture a local. It is
    // set to 0 separately, since a static keeps its value if the test runs again in the same
    // process.
    static int changes = 0;
    changes = 0;
    // The worn equipment's part comes from a helmet whose level-1 numbers are set here.
    EquipDataMgr::ResetForTesting();
    EquipDataMgr::CreateEmptyData(0);
    auto helmet = std::make_shared<ItemSourceData>();
    helmet->Level = 1;
    auto wear = [&] { EquipDataMgr::Equip(helmet, EEquipSlot::Helmet); };
    // The hero's part: a cached record under the battle hero's id (0 without a profile).
    HeroDataMgr::ResetForTesting();
    HeroDataMgr::Init();
    // The record is filled directly by the cases below, so the hero's part of the totals is
    // exactly what each case states.
    HeroDataMgr::HeroList[0] = std::make_unique<HeroDataMgr::HeroInfo>(nullptr);
    HeroDataMgr::HeroInfo& hero = *HeroDataMgr::HeroList[0];
    GameEventCenter::AddListener(
        "OnFightNumberChange", +[](const EventArg&) { ++changes; });
    struct Case {
        float atkScore, hpScore, reduceScore;
        int64_t atk, hp, reduce;
        int64_t power, def;
    };
    // In the first row the terms are 1 * 1000, 0.1 * 10000 and 2 * 50, together 2100; the defence
    // part leaves out the attack term and gives 1100. In the second row each 0.6 is cut to 0
    // before adding, where cutting the sum of 1.8 would give 1.
    const Case cases[] = {
        {1, 0.1f, 2, 1000, 10000, 50, 2100, 1100},
        {0.6f, 0.6f, 0.6f, 1, 1, 1, 0, 0},  // 0.6 + 0.6 + 0.6 adds up to 0
        {1, 1, 1, 0, 5, 0, 5, 5},           // no attack: the ratio is undefined, group B makes it 1
    };
    for (const Case& k : cases) {
        row->AtkScore = k.atkScore;
        row->HpScore = k.hpScore;
        row->ReduceScore = k.reduceScore;
        hero.Atk = k.atk;
        hero.Hp = k.hp;
        helmet->BaseReduceDamage = k.reduce;
        // Worn again after its number has changed and before Init adds everything up.
        wear();
        FightNumberMgr::Init();
        EXPECT_EQ(FightNumberMgr::CurrFightNumber, k.power);
        EXPECT_EQ(FightNumberMgr::CurrDef, k.def);
        EXPECT_EQ(FightNumberMgr::TotalHp, k.hp);
        EXPECT_FLOAT_EQ(FightNumberMgr::HurtToHpFactor, 1.0f);
    }
    // One notice for each of the three Init calls; wearing the helmet adds none.
    EXPECT_EQ(changes, 3);
    // No number has changed since the last case, yet the event still leads to a notice.
    GameEventCenter::Send("OnHeroLevelUp");
    EXPECT_EQ(changes, 4);
    // Percentages apply to the sums of hero and equipment.
    hero.HpPercent = 0.5f;
    hero.Hp = 100;
    helmet->BaseReduceDamage = 0;
    helmet->BaseHp = 100;
    // (100 + 100) * 1.5 = 300. Applied to the hero's part alone, the percentage would give 250.
    EXPECT_EQ(FightNumberMgr::GetTotalAttr().Hp, 300);
    // Equipment and hero data are static, so both are reset to keep these numbers out of later
    // tests.
    EquipDataMgr::ResetForTesting();
    HeroDataMgr::ResetForTesting();
}

}  // namespace
