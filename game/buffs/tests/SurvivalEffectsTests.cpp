// The survival effects: the save from death and its window, plain, head-shot and chance
// invincibility, the interval shield, the enemy fake death with both timelines (and a unit
// spawned again or a buff ended early), the outright kill and the extra lives.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffExtraLifeAttr.h"
#include "game/buffs/effects/BuffInstantDeathAttr.h"
#include "game/buffs/effects/BuffInvincibleLoopAttr.h"
#include "game/buffs/effects/BuffInvincibleProbablyAttr.h"
#include "game/buffs/effects/BuffMonsterUnDeadAttr.h"
#include "game/buffs/effects/BuffUnDeadAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ZombieActionMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/Character.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

constexpr int32_t Invincible = 1;
constexpr int32_t UnDead = 301;
constexpr int32_t HeadShoot = 302;
constexpr int32_t Dodge = 303;
constexpr int32_t Loop = 304;
constexpr int32_t FakeDeath = 305;
constexpr int32_t Kill = 306;
constexpr int32_t Lives = 307;
constexpr int32_t ScriptedKill = 308;

const std::vector<std::string> Rows = {
    BuffRow(Invincible, "Cover", "Buff", 0, 0, "Invincible", "{}", 1),
    BuffRow(UnDead, "Cover", "Buff", 0, 0, "UnDead", "{\"Interval\":30,\"InvincibleSec\":2,\"SoundId\":77}", 1,
            "every {0} s"),
    BuffRow(HeadShoot, "Cover", "Buff", 0, 0, "InvincibleHeadShoot", "{}", 1),
    BuffRow(Dodge, "Overlap", "Buff", 0, 0, "InvincibleProbably", "{\"Prob\":0.1}", 3, "dodge {0}"),
    BuffRow(Loop, "Overlap", "Buff", 0, 0, "InvincibleLoop", "{\"InvincibleSec\":2,\"Interval\":10}", 3, "{0} s", "t",
            "effect/shield"),
    BuffRow(FakeDeath, "Cover", "Buff", 0, 0, "MonsterUnDead", "{}", 1),
    BuffRow(Kill, "Cover", "Buff", 0, 0, "InstantDeath", "{\"Prob\":1,\"HitId\":9,\"DisableHurtNum\":0}", 1),
    BuffRow(Lives, "Overlap", "Buff", 0, 0, "ExtraLife", "{\"LifeCount\":1,\"HpFactor\":0.1,\"InvincibleSec\":3}", 3,
            "+{0} x{1}"),
    BuffRow(ScriptedKill, "Cover", "Buff", 0, 0, "InstantDeath", "{\"Prob\":0}", 1),
};

class SurvivalEffectsTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(Name()), std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        shooter = kit->SpawnHero({.name = "Shooter", .attack = 100});
        foe = kit->SpawnMonster({.name = "Foe", .position = {0, 0, -20}});
        hurtCalls.numbers.clear();
        hurtCalls.tips.clear();
    }
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // One hit of `attack` from the shooter, or the foe for the hero's side (a head shot when head).
    float Hit(Creature* victim, int64_t attack, bool head = false, Creature* from = nullptr) {
        Creature* attacker = from ? from : victim->TeamType == ::TeamType::Self ? static_cast<Creature*>(foe) : shooter;
        DamageParam* d = DamageParamPool::Create(1, attack, attacker);
        d->HitHead = head;
        return victim->Hit(attacker, 1, {}, d, EDamageType::Bullet);
    }
    // Steps until the game time is `at` seconds after `start`.
    void StepTo(float start, float at) {
        while (engine::Time::GameTime() < start + at - 1e-4f) kit->Step(1);
    }
    int Tips(const std::string& text) {
        int n = 0;
        for (const auto& t : hurtCalls.tips) n += t.text == G::R(text);
        return n;
    }

    std::unique_ptr<CombatTestKit> kit;
    TestCreature* shooter = nullptr;
    MonsterBase* foe = nullptr;
};

// Interval 30, window 2: saved at 10 s (1 hit point, the tip, the sound), hits shown as 0
// until 12 s, a lethal hit at 20 s kills; a carrier left alive is armed again after 40 s.
TEST_F(SurvivalEffectsTest, UnDeadSavesThenShieldsForItsWindowAndReArmsAfterItsInterval) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, 5}, .hp = 1000});
    const float t0 = engine::Time::GameTime();
    UiSoundCalls uiSounds;
    hero->BuffMgr()->Add(UnDead, hero, 0, nullptr);
    auto* attr = dynamic_cast<BuffUnDeadAttr*>(hero->BuffMgr()->GetBuffById(UnDead)->BuffAttr);
    ASSERT_TRUE(attr);

    StepTo(t0, 10);
    Hit(hero, 100000);
    EXPECT_FALSE(hero->InDie());
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1);
    EXPECT_EQ(Tips("不屈意志"), 1);
    EXPECT_EQ(uiSounds.Count(77), 1u) << "the save's sound";

    struct Step {
        float at;
        int64_t attack;
        int64_t hpAfter;
        bool shownZero;
    };
    const Step steps[] = {{10.5f, 500, 1, true}, {11.9f, 100000, 1, true}};
    for (const Step& s : steps) {
        StepTo(t0, s.at);
        hurtCalls.numbers.clear();
        Hit(hero, s.attack);
        EXPECT_EQ(hero->AttrMgr()->GetCurHp(), s.hpAfter) << s.at;
        ASSERT_FALSE(hurtCalls.numbers.empty()) << s.at;
        EXPECT_EQ(hurtCalls.numbers.back().value, 0) << s.at;
    }
    StepTo(t0, 12.2f);
    hero->AttrMgr()->SetHp(1000);
    Hit(hero, 300);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 700) << "the window is over";
    StepTo(t0, 20);
    Hit(hero, 100000);
    EXPECT_TRUE(hero->InDie()) << "no second save within the interval";

    TestCreature* other = kit->SpawnHero({.name = "Other", .position = {0, 0, 8}, .hp = 1000});
    const float t1 = engine::Time::GameTime();
    other->BuffMgr()->Add(UnDead, other, 0, nullptr);
    auto* second = dynamic_cast<BuffUnDeadAttr*>(other->BuffMgr()->GetBuffById(UnDead)->BuffAttr);
    Hit(other, 100000);
    StepTo(t1, 29.9f);
    EXPECT_FALSE(second->CanUndead());
    StepTo(t1, 30.1f);
    EXPECT_TRUE(second->CanUndead());
    Hit(other, 100000);
    EXPECT_FALSE(other->InDie());
    EXPECT_EQ(TableMgr::GetDeploy<BuffDeploy>(UnDead)->GetAttrParams()->GetDesc(TableMgr::GetDeploy<BuffDeploy>(UnDead),
                                                                                other, 1, 1, false),
              "every 30 s");
}

// Plain invincibility cancels every hit (a 0 shown only on the hero); the head-shot kind
// cancels head shots without a number and lets body hits land.
TEST_F(SurvivalEffectsTest, InvincibleAndHeadShotImmunity) {
    struct Case {
        int32_t buff;
        bool hero;
        bool head;
        int64_t hpAfter;
        int numbers;
    };
    const Case cases[] = {
        {Invincible, false, false, 1000, 0}, {Invincible, true, false, 1000, 1}, {Invincible, false, true, 1000, 0},
        {HeadShoot, false, true, 1000, 0},   {HeadShoot, false, false, 900, 1},
    };
    float z = 3;
    for (const Case& c : cases) {
        Creature* victim = c.hero ? static_cast<Creature*>(kit->SpawnHero({.name = "H", .position = {0, 0, z}}))
                                  : kit->SpawnMonster({.name = "M", .position = {0, 0, z}});
        z += 3;
        victim->BuffMgr()->Add(c.buff, shooter, 0, nullptr);
        hurtCalls.numbers.clear();
        Hit(victim, 100, c.head);
        const std::string at = std::to_string(c.buff) + (c.hero ? " hero" : " enemy") + (c.head ? " head" : "");
        EXPECT_EQ(victim->AttrMgr()->GetCurHp(), c.hpAfter) << at;
        EXPECT_EQ(static_cast<int>(hurtCalls.numbers.size()), c.numbers) << at;
        if (c.buff == Invincible && c.numbers) EXPECT_EQ(hurtCalls.numbers.back().value, 0) << at;
    }
    // A drain through healing leaves an invincible creature alone too.
    MonsterBase* m = kit->SpawnMonster({.name = "Drained", .position = {0, 0, 30}});
    m->BuffMgr()->Add(Invincible, shooter, 0, nullptr);
    m->AttrMgr()->CureHp(-300, shooter, false, false, 0, std::nullopt);
    EXPECT_EQ(m->AttrMgr()->GetCurHp(), 1000);
}

// 0.1 x 3 layers dodges about 30 % of hits, 35 % with a 0.05 equipment bonus; a dodge
// zeroes the hit and shows "闪避" in the local hurt colour.
TEST_F(SurvivalEffectsTest, DodgeChanceIsLayeredWithTheEquipmentBonus) {
    struct Case {
        float bonus;
        float chance;
        const char* desc;
    };
    for (const Case& c : {Case{0, 0.3f, "dodge 30%"}, Case{0.05f, 0.35f, "dodge 35%"}}) {
        Character* hero = kit->SpawnCharacter({.name = "Hero", .position = {0, 0, 4}});
        ASSERT_TRUE(hero);
        hero->EquipBuffAdd = std::map<int32_t, float>{{Dodge, c.bonus}};
        for (int i = 0; i < 3; ++i) hero->BuffMgr()->Add(Dodge, hero, 0, nullptr);
        BuffAttr* attr = hero->BuffMgr()->GetBuffById(Dodge)->BuffAttr;
        int dodged = 0;
        const int n = 4000;
        for (int i = 0; i < n; ++i) {
            DamageParam d;
            d.HurtValue = 10;
            if (attr->BeforeHitMe(shooter, {}, &d, EDamageType::Bullet)) {
                ++dodged;
                EXPECT_EQ(d.HurtValue, 0);
            }
        }
        EXPECT_NEAR(static_cast<float>(dodged) / n, c.chance, 0.03f) << c.desc;
        ASSERT_FALSE(hurtCalls.tips.empty());
        EXPECT_EQ(hurtCalls.tips.back().text, G::R("闪避"));
        EXPECT_EQ(hurtCalls.tips.back().color, UiHurtNumberX::LocalHurtColor);
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Dodge);
        EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 3, 3, false), c.desc);
        EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 3, 3, true), "dodge 30%");
    }
}

// Interval 10, 2 s, one layer, added at 0: shielded 3-5 s and 13-15 s, the body effect on
// exactly then; hits in the shield are zeroed and shown.
TEST_F(SurvivalEffectsTest, IntervalShieldComesUpThreeSecondsAfterTheAddAndEveryInterval) {
    MonsterBase* m = kit->SpawnMonster({.name = "M", .position = {0, 0, 5}});
    const float t0 = engine::Time::GameTime();
    m->BuffMgr()->Add(Loop, shooter, 0, nullptr);
    Buff* b = m->BuffMgr()->GetBuffById(Loop);
    auto* attr = dynamic_cast<BuffInvincibleLoopAttr*>(b->BuffAttr);
    ASSERT_TRUE(attr);
    struct Sample {
        float at;
        bool shielded;
    };
    const Sample samples[] = {{1, false},     {2.95f, false}, {3.1f, true},  {4.9f, true},  {5.1f, false},
                              {12.9f, false}, {13.1f, true},  {14.9f, true}, {15.1f, false}};
    for (const Sample& s : samples) {
        StepTo(t0, s.at);
        EXPECT_EQ(attr->InInvincible(), s.shielded) << s.at;
        ASSERT_TRUE(b->GetBodyEffect()) << s.at;
        EXPECT_EQ(b->GetBodyEffect()->GetGameObject()->ActiveSelf(), s.shielded) << s.at;
        const int64_t before = m->AttrMgr()->GetCurHp();
        hurtCalls.numbers.clear();
        Hit(m, 10);
        EXPECT_EQ(m->AttrMgr()->GetCurHp(), s.shielded ? before : before - 10) << s.at;
        ASSERT_EQ(hurtCalls.numbers.size(), 1u) << s.at;
        EXPECT_EQ(hurtCalls.numbers.back().value, s.shielded ? 0 : 10) << s.at;
    }
    EXPECT_EQ(Tips("护盾启动"), 2);
}

class FakeDeathTest : public SurvivalEffectsTest {
protected:
    // A unit of the kit with an AI owner switched on (the kit's units come without one).
    template <class T>
    T* WithAi(T* unit) {
        if (!unit) return nullptr;
        unit->SetAiMgr(std::make_unique<MonsterAiMgr>());
        unit->AiMgr()->SetEnable(true);
        return unit;
    }
    void ExpectDown(MonsterBase* unit) {
        EXPECT_FALSE(unit->InDie());
        EXPECT_EQ(unit->AttrMgr()->GetCurHp(), 1);
        EXPECT_TRUE(unit->BuffMgr()->HasBuffId(Invincible));
        ASSERT_TRUE(unit->AiMgr());
        EXPECT_FALSE(unit->AiMgr()->Enabled());
    }
    void ExpectStoodUp(MonsterBase* unit) {
        EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Invincible));
        EXPECT_TRUE(unit->AiMgr()->Enabled());
        EXPECT_EQ(unit->AttrMgr()->GetCurHp(), unit->AttrMgr()->GetFullHp());
    }
};

// An armed humanoid: down at once, healed, reset and set dead at 3 s, up (not dead, buff 1
// off, AI on) 1.66 s later; the next lethal hit kills.
TEST_F(FakeDeathTest, HumanoidTimelineThenARealDeath) {
    MonsterHuman* unit = WithAi(kit->SpawnMonsterHuman({.name = "Gunman", .position = {0, 0, 6}}));
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(FakeDeath, unit, 0, nullptr);
    const float t0 = engine::Time::GameTime();
    Hit(unit, 100000);
    ExpectDown(unit);
    ThirdPersonController* controller = unit->ActionController();
    StepTo(t0, 2.9f);
    EXPECT_EQ(unit->AttrMgr()->GetCurHp(), 1);
    StepTo(t0, 3.05f);
    EXPECT_EQ(unit->AttrMgr()->GetCurHp(), unit->AttrMgr()->GetFullHp());
    EXPECT_TRUE(controller->IsDead());
    EXPECT_TRUE(unit->BuffMgr()->HasBuffId(Invincible));
    StepTo(t0, 4.6f);
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    StepTo(t0, 4.72f);
    EXPECT_FALSE(controller->IsDead());
    ExpectStoodUp(unit);
    Hit(unit, 100000);
    EXPECT_TRUE(unit->InDie());
}

// A zombie: down at once, healed and buff 1 off at 1 s, reset at 3 s, AI back at 9 s.
TEST_F(FakeDeathTest, ZombieTimeline) {
    MonsterZombie* unit = WithAi(kit->SpawnZombie({.name = "Zombie", .position = {0, 0, 6}}));
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(FakeDeath, unit, 0, nullptr);
    const float t0 = engine::Time::GameTime();
    Hit(unit, 100000);
    ExpectDown(unit);
    StepTo(t0, 1.05f);
    EXPECT_EQ(unit->AttrMgr()->GetCurHp(), unit->AttrMgr()->GetFullHp());
    EXPECT_FALSE(unit->BuffMgr()->HasBuffId(Invincible));
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    StepTo(t0, 8.9f);
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    StepTo(t0, 9.05f);
    ExpectStoodUp(unit);
}

// A head-shot kill never fakes; nor does a creature that is not a humanoid enemy.
TEST_F(FakeDeathTest, HeadShotsAndOtherCreaturesDieAtOnce) {
    MonsterHuman* unit = kit->SpawnMonsterHuman({.name = "Gunman", .position = {0, 0, 6}});
    unit->BuffMgr()->Add(FakeDeath, unit, 0, nullptr);
    Hit(unit, 100000, true);
    EXPECT_TRUE(unit->InDie());
    MonsterBase* plain = kit->SpawnMonster({.name = "Plain", .position = {3, 0, 6}});
    plain->BuffMgr()->Add(FakeDeath, plain, 0, nullptr);
    Hit(plain, 100000);
    EXPECT_TRUE(plain->InDie());
}

// A unit spawned again (a new UniqueId) while the timers wait is left alone; a unit whose
// buff was only removed still stands up.
TEST_F(FakeDeathTest, TimersSkipARespawnedUnitButNotOneThatOnlyLostTheBuff) {
    MonsterHuman* respawned = WithAi(kit->SpawnMonsterHuman({.name = "Respawned", .position = {0, 0, 6}}));
    MonsterHuman* kept = WithAi(kit->SpawnMonsterHuman({.name = "Kept", .position = {4, 0, 6}}));
    for (MonsterHuman* u : {respawned, kept}) {
        u->BuffMgr()->Add(FakeDeath, u, 0, nullptr);
        Hit(u, 100000);
    }
    const float t0 = engine::Time::GameTime();
    respawned->SetUniqueId(respawned->UniqueId + 100000);  // as the pool's next spawn gives it
    respawned->AttrMgr()->SetHp(5);
    kept->BuffMgr()->RemoveBuffById(FakeDeath);
    StepTo(t0, 5);
    EXPECT_EQ(respawned->AttrMgr()->GetCurHp(), 5);
    EXPECT_TRUE(respawned->BuffMgr()->HasBuffId(Invincible));
    EXPECT_TRUE(respawned->ActionController()->IsDead()) << "still in the pose the fake death left";
    EXPECT_FALSE(respawned->AiMgr()->Enabled());
    ExpectStoodUp(kept);
}

// A use that ends without a real death leaves its pooled effect ready: the next unit given
// that buff fakes its death once.
TEST_F(FakeDeathTest, AUseEndedEarlyLeavesThePooledEffectReady) {
    MonsterHuman* first = WithAi(kit->SpawnMonsterHuman({.name = "First", .position = {0, 0, 6}}));
    first->BuffMgr()->Add(FakeDeath, first, 0, nullptr);
    Buff* used = first->BuffMgr()->GetBuffById(FakeDeath);
    Hit(first, 100000);
    EXPECT_EQ(dynamic_cast<BuffMonsterUnDeadAttr*>(used->BuffAttr)->LeftTimes(), 0);
    first->BuffMgr()->ClearAll();

    MonsterHuman* second = WithAi(kit->SpawnMonsterHuman({.name = "Second", .position = {4, 0, 6}}));
    second->BuffMgr()->Add(FakeDeath, second, 0, nullptr);
    EXPECT_EQ(second->BuffMgr()->GetBuffById(FakeDeath), used) << "the pooled buff is reused";
    Hit(second, 100000);
    ExpectDown(second);
}

// A hit taking a creature across 100 %, 60 % or 30 % arms the next hit on any creature;
// a boss is never killed and a hit on one spends the roll.
TEST_F(SurvivalEffectsTest, InstantDeathArmsOnACrossingAndRollsOnTheNextHit) {
    shooter->BuffMgr()->Add(Kill, shooter, 0, nullptr);
    auto* attr = dynamic_cast<BuffInstantDeathAttr*>(shooter->BuffMgr()->GetBuffById(Kill)->BuffAttr);
    MonsterBase* a = kit->SpawnMonster({.name = "A", .position = {0, 0, 5}, .hp = 1000});
    MonsterBase* b = kit->SpawnMonster({.name = "B", .position = {3, 0, 5}, .hp = 1000});
    MonsterBase* boss = kit->SpawnMonster({.name = "Boss", .position = {6, 0, 5}, .hp = 1000});
    boss->SetIntensity(MonsterIntensity::Boss);

    Hit(a, 10);  // 100 % -> 99 %
    EXPECT_TRUE(attr->Armed());
    EXPECT_EQ(attr->RangeIndex(), 1);
    Hit(b, 10);  // the roll, on another unit
    EXPECT_TRUE(b->InDie());
    EXPECT_EQ(Tips("天谴"), 1);
    EXPECT_TRUE(attr->Armed()) << "the killing hit took b across 100 %";

    boss->AttrMgr()->SetHp(500);
    Hit(boss, 10);  // 50 % -> 49 %: no crossing
    EXPECT_FALSE(boss->InDie());
    EXPECT_FALSE(attr->Armed());
    Hit(a, 10);
    EXPECT_FALSE(a->InDie()) << "the boss hit spent the roll";
    Hit(a, 400);  // 98 % -> 58 %
    EXPECT_TRUE(attr->Armed());
    EXPECT_EQ(attr->RangeIndex(), 2);
    Hit(boss, 10);
    EXPECT_FALSE(boss->InDie()) << "a boss is never killed outright";
    EXPECT_FALSE(attr->Armed());
    EXPECT_EQ(Tips("天谴"), 1);
}

// Mission 2: wave 1's first armed hit and wave 7's units 1026 and 131 (once) are killed,
// once per profile.
TEST_F(SurvivalEffectsTest, InstantDeathScriptedKillsHappenOncePerProfile) {
    Mission* mission = kit->StartMission({.id = 2, .waveCount = 7});
    ASSERT_TRUE(mission);
    shooter->BuffMgr()->Add(ScriptedKill, shooter, 0, nullptr);
    auto* attr = dynamic_cast<BuffInstantDeathAttr*>(shooter->BuffMgr()->GetBuffById(ScriptedKill)->BuffAttr);
    using Flag = PlayerDataMgr::EOnceLifeFlag;
    const bool wave1Seen = PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath2_1);
    const bool wave7Seen = PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath);
    ASSERT_FALSE(wave1Seen || wave7Seen) << "a fresh profile";

    attr->OnWaveStart(1);
    EXPECT_TRUE(attr->PseudoRandomFirstInWave1());
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath2_1));
    MonsterBase* a = kit->SpawnMonster({.name = "A", .position = {0, 0, 5}});
    Hit(a, 10);
    Hit(a, 10);
    EXPECT_TRUE(a->InDie());
    attr->OnWaveStart(1);
    EXPECT_FALSE(attr->PseudoRandomFirstInWave1()) << "once per profile";

    attr->OnWaveStart(7);
    EXPECT_TRUE(attr->PseudoRandom());
    EXPECT_TRUE(PlayerDataMgr::GetOnceLifeFlag(Flag::InstantDeath));
    MonsterBase* u1026 = kit->SpawnMonster({.name = "U1026", .position = {3, 0, 5}});
    MonsterBase* u131 = kit->SpawnMonster({.name = "U131", .position = {6, 0, 5}});
    MonsterBase* again131 = kit->SpawnMonster({.name = "U131b", .position = {9, 0, 5}});
    u1026->Deploy()->id = 1026;
    u131->Deploy()->id = 131;
    again131->Deploy()->id = 131;
    for (MonsterBase* m : {u1026, u131, again131}) {
        Hit(m, 10);
        Hit(m, 10);
    }
    EXPECT_TRUE(u1026->InDie());
    EXPECT_TRUE(u131->InDie());
    EXPECT_FALSE(again131->InDie()) << "131 only the first time";
    attr->OnWaveStart(7);
    EXPECT_FALSE(attr->PseudoRandom());
}

// LifeCount 1 and 2 layers: two revivals, then the icon is disabled; the layers' extra
// maximum hit points come off with the buff.
TEST_F(SurvivalEffectsTest, ExtraLivesByLayersAndTheirMaximumHitPoints) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .position = {0, 0, 5}, .hp = 1000});
    hero->BuffMgr()->Add(Lives, hero, 0, nullptr);
    EXPECT_EQ(hero->AttrMgr()->GetFullHp(), 1100);
    hero->BuffMgr()->Add(Lives, hero, 0, nullptr);
    EXPECT_EQ(hero->AttrMgr()->GetFullHp(), 1200);
    Buff* b = hero->BuffMgr()->GetBuffById(Lives);
    BuffAttr* attr = b->BuffAttr;
    EXPECT_FLOAT_EQ(attr->GetLocalRebornInvincibleSec(), 3);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(Lives);
    EXPECT_EQ(row->GetAttrParams()->GetDesc(row, hero, 2, 3, false), "+200 x2");
    EXPECT_TRUE(attr->OnCheckResurgence());
    EXPECT_FALSE(attr->GetDisabled());
    EXPECT_TRUE(attr->OnCheckResurgence());
    EXPECT_TRUE(attr->GetDisabled());
    EXPECT_FALSE(attr->OnCheckResurgence());
    EXPECT_EQ(b->ValidCount, 2);
    hero->BuffMgr()->RemoveBuffById(Lives);
    EXPECT_EQ(hero->AttrMgr()->GetFullHp(), 1000);
}

}  // namespace
