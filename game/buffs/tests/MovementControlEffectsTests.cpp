// The movement, idle and control effects: enemy speed answers (own and hero-carried,
// boss and son factors, the 0.1 floor), the idle factor, the self pause and the stun by
// kind of carrier.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/buffs/tests/PatchCallLog.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/presentation/EffectFactory.h"

namespace {

// Spawns enemies and heroes in a combat kit, gives them buffs from this small table and reads back
// what changes: speed factors, trigger sums, the self pause, the AI switch and the row texts.
// SetUp loads the rows under the buff table's path, so the tests name an effect by its id alone.
// Calls made inside the game code are watched with PatchCallLog, which still runs the real body,
// so the recorded calls and the state checked afterwards belong to the same run. The active
// character is shared static state and is cleared after each test.
const std::vector<std::string> Rows = {
    BuffRow(421, "Overlap", "Buff", 0, 0, "ChangeMoveSpeed", "{\"ChangeFactor\":-0.3,\"BossFactor\":-0.1}", 5),
    BuffRow(422, "Overlap", "Buff", 0, 0, "AddMoveSpeed", "{\"Factor\":0.2}", 5, "speed {0}"),
    BuffRow(423, "Overlap", "Buff", 0, 0, "AddMoveSpeedByHp", "{\"Factor\":0.05,\"HpPercent\":0.1}", 5, "most {0}"),
    BuffRow(424, "Overlap", "Buff", 0, 0, "ChangeMonsterMoveSpeed", "{\"ChangeFactor\":-0.2}", 5, "enemies {0}"),
    BuffRow(425, "Overlap", "Buff", 0, 0, "AddMonsterIdleTime", "{\"Factor\":0.5}", 5, "idle {0}"),
    BuffRow(426, "Overlap", "Buff", 0, 0, "SelfPause", "{\"PlayHit\":1}", 3),
    BuffRow(427, "Cover", "Control", 0, 2, "Vertigo", "{}", 1, "stunned", "t", "effect/buff/stun"),
    BuffRow(428, "Cover", "Buff", 0, 0, "Idle", "{}", 1, "just an icon"),
    BuffRow(429, "Overlap", "Buff", 0, 0, "AddMoveSpeedByHp", "{\"Factor\":0.05,\"HpPercent\":0}", 5, "most {0}"),
    BuffRow(430, "Overlap", "Buff", 0, 0, "ChangeMoveSpeed", "{\"ChangeFactor\":-0.6}", 5),
};

class MovementControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is computed from the running test's name, so a test does not inherit a random
        // sequence from the one that ran before it.
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        caster = kit->SpawnCreature({.name = "Caster"});
    }
    // TearDown runs before the kit member is destroyed, so the static pointer to the hero is
    // dropped first and does not reach into the next test.
    void TearDown() override { GamePlayer::SetActiveCharacter(nullptr); }
    // Needs no buff on the creature: the row's own effect formats the text for the given layer
    // count. The row is used without a null check, so the id has to be one from Rows.
    std::string Desc(int32_t id, Creature* c, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, c, layers, row->layerLimit, false);
    }
    // The kit's units come without AI: a plain one, switched on.
    static void GiveAi(MonsterBase* unit) {
        // The manager is handed over first because the next two calls reach it through the unit.
        unit->SetAiMgr(std::make_unique<MonsterAiMgr>());
        unit->AiMgr()->Init(unit);
        unit->AiMgr()->SetEnable(true);
    }
    // Makes one Add call per layer, which is how the Overlap rows stack, with the same caster as
    // the source of each.
    void Add(Creature* c, int32_t id, int layers = 1) {
        for (int i = 0; i < layers; ++i) c->BuffMgr()->Add(id, caster, 0, nullptr);
    }
    std::unique_ptr<CombatTestKit> kit;
    TestCreature* caster = nullptr;
};

// The factor is 1 plus what the unit's own buffs answer, and it is not let below 0.1. Which of the
// two factors of row 421 applies is judged by the father when there is one, otherwise by the unit
// itself.
TEST_F(MovementControlTest, EnemySpeedFromItsOwnBuffsWithBossFactorsAndTheFloor) {
    MonsterBase* boss = kit->SpawnMonster({.name = "Boss"});
    MonsterBase* plain = kit->SpawnMonster({.name = "Plain", .position = {2, 0, 0}});
    ASSERT_TRUE(boss && plain);
    boss->SetIntensity(MonsterIntensity::Boss);
    struct Case {
        const char* unit;
        int32_t id;
        int layers;
        // Expected speed factor. Row 421 with two layers gives 1 + 2 x -0.3 = 0.4 on an ordinary
        // unit and 1 + 2 x -0.1 = 0.8 on a boss.
        float factor;
    };
    const Case cases[] = {
        {"plain", 421, 2, 1 - 0.6f},    // ChangeFactor x layers
        {"boss", 421, 2, 1 - 0.2f},     // BossFactor x layers
        {"son", 421, 1, 1 - 0.1f},      // a son of the boss counts as a boss
        {"bossSon", 421, 1, 1 - 0.3f},  // a boss son of an ordinary father does not
        {"plain", 422, 3, 1.2f},        // layers not counted
        {"plain", 430, 2, 0.1f},        // -1.2: the floor
    };
    for (const Case& c : cases) {
        // A fresh unit for each case keeps the intensity or father set for one case out of the
        // next.
        MonsterBase* unit = kit->SpawnMonster({.name = c.unit, .position = {4, 0, 0}});
        ASSERT_TRUE(unit);
        if (std::string(c.unit) == "boss") unit->SetIntensity(MonsterIntensity::Boss);
        if (std::string(c.unit) == "son") unit->FatherMonster = boss;
        if (std::string(c.unit) == "bossSon") {
            unit->SetIntensity(MonsterIntensity::Boss);
            unit->FatherMonster = plain;
        }
        Add(unit, c.id, c.layers);
        EXPECT_NEAR(unit->GetMoveSpeedFactor(), c.factor, 1e-5f) << c.unit << " " << c.id;
        // One removal by id takes all layers: the cases with two and three layers are back at 1
        // without a step in between.
        unit->BuffMgr()->RemoveBuffById(c.id);
        EXPECT_NEAR(unit->GetMoveSpeedFactor(), 1.0f, 1e-6f) << "removed at once";
    }
    // On another creature the own-speed kinds answer 0.
    TestCreature* other = kit->SpawnCreature({.name = "Other"});
    Add(other, 421);
    EXPECT_EQ(other->Trigger()->OnCalcMoveSpeed(), 0.0f);
    // Row 421 was given no text, so its description is empty, while row 422 shows its factor 0.2
    // as 20%.
    EXPECT_EQ(Desc(421, other, 1), "");
    EXPECT_EQ(Desc(422, other, 1), "speed 20%");
}

TEST_F(MovementControlTest, HeroCarriedSpeedAndIdleAnswers) {
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .hp = 1000});
    // Has to come before the enemy's speed is read: ChangeMonsterMoveSpeed answers 0 unless its
    // carrier is the local hero, as the end of this test shows.
    GamePlayer::SetActiveCharacter(hero);
    MonsterBase* unit = kit->SpawnMonster({.name = "Unit"});
    ASSERT_TRUE(unit);
    Add(hero, 424, 2);
    // The enemy carries no buff itself; two layers of -0.2 on the hero slow it to 0.6.
    EXPECT_NEAR(unit->GetMoveSpeedFactor(), 1 - 0.4f, 1e-5f);
    EXPECT_EQ(Desc(424, hero, 2), "enemies -40%");
    // Taken off so that the next effect, which answers through the same trigger sum, is measured
    // alone.
    hero->BuffMgr()->RemoveBuffById(424);

    // By lost hit points: 0 until the next change, then whole steps of 10 %.
    Add(hero, 423);
    EXPECT_NEAR(unit->GetMoveSpeedFactor(), 1.0f, 1e-6f);
    // 250 of 1000 lost is 25 %, which holds two whole steps of 10 %, so the answer is 2 x 0.05 =
    // 0.1.
    hero->AttrMgr()->SetHp(750);
    EXPECT_NEAR(hero->Trigger()->OnCalcMonsterMoveSpeed(), 0.1f, 1e-6f);
    hero->AttrMgr()->SetHp(1000);
    EXPECT_EQ(hero->Trigger()->OnCalcMonsterMoveSpeed(), 0.0f);
    // The text names the highest possible bonus, not the current one: ten steps of 10 % at 0.05
    // each make 50%.
    EXPECT_EQ(Desc(423, hero, 1), "most 50%");
    hero->BuffMgr()->RemoveBuffById(423);

    // Unlike the speed by hit points, the idle factor counts at once, and by layers: 2 x 0.5 = 1.
    Add(hero, 425, 2);
    EXPECT_NEAR(hero->Trigger()->OnCalcAddMonsterIdleTime(), 1.0f, 1e-6f);
    EXPECT_EQ(Desc(425, hero, 2), "idle 100%");

    // Not the local hero: ChangeMonsterMoveSpeed answers 0 (and logs), the idle one still
    // answers for whoever asks.
    TestCreature* other = kit->SpawnCreature({.name = "Other"});
    Add(other, 424);
    Add(other, 425);
    EXPECT_EQ(other->Trigger()->OnCalcMonsterMoveSpeed(), 0.0f);
    EXPECT_NEAR(other->Trigger()->OnCalcAddMonsterIdleTime(), 0.5f, 1e-6f);
}

// Row 429 has a step of 0, by which the lost share cannot be divided. The effect then gives no
// bonus, also in its text, and reports the row a single time although the hit points change twice.
TEST_F(MovementControlTest, SpeedByHitPointsWithAZeroStepGivesNoBonusAndWarnsOncePerRow) {
    std::vector<std::string> warnings;
    // The observer writes into a local vector, so it has to be removed before the test returns.
    // The checks in between are EXPECTs, which do not leave the function; an ASSERT there could
    // skip the removal.
    const int observer = engine::Log::AddObserver([&warnings](const engine::LogMessage& m) {
        // Filters by level and class name so that unrelated log lines do not spoil the count.
        if (m.type == engine::LogType::Warning && m.text.find("BuffAddMoveSpeedByHpAttr") != std::string::npos)
            warnings.push_back(m.text);
    });
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .hp = 1000});
    Add(hero, 429);
    hero->AttrMgr()->SetHp(100);
    hero->AttrMgr()->SetHp(200);
    EXPECT_EQ(hero->Trigger()->OnCalcMonsterMoveSpeed(), 0.0f);
    EXPECT_EQ(Desc(429, hero, 1), "most 0%");
    engine::Log::RemoveObserver(observer);
    EXPECT_EQ(warnings.size(), 1u);
}

// The buff owns the pause while it runs: it sets the flag again when other code clears it, and
// releases it when it is removed.
TEST_F(MovementControlTest, SelfPauseHoldsAsLongAsTheBuffAndFlinchesAtEachStart) {
    int flinches = 0;
    PatchCallLog log("MonsterHuman.PlayHit", [&flinches](hp::Call&) { ++flinches; });
    MonsterHuman* t = kit->SpawnMonsterHuman({.name = "T"});
    ASSERT_TRUE(t);
    Add(t, 426);
    EXPECT_TRUE(t->SelfPause());
    EXPECT_EQ(flinches, 1);
    t->SetSelfPause(false);  // something else clears it
    // The buff restores the flag in its next update, without a flinch: the count is 1 before this
    // step and only the second layer brings it to 2.
    kit->Step();
    EXPECT_TRUE(t->SelfPause());
    Add(t, 426);  // a layer clears and sets it again
    EXPECT_TRUE(t->SelfPause());
    EXPECT_EQ(flinches, 2);
    t->BuffMgr()->RemoveBuffById(426);
    EXPECT_FALSE(t->SelfPause());
    // A further step shows that nothing left over from the buff switches the pause on again.
    kit->Step();
    EXPECT_FALSE(t->SelfPause());
}

TEST_F(MovementControlTest, StunByKindOfCarrier) {
    // One counter serves both hooks: a skill stop adds 1 and a move stop adds 100, so one of each
    // makes 101. The check is a lower bound, so repeated stops are accepted.
    int stops = 0;
    PatchCallLog skillStop("MonsterSkillMgr.StopSkill", [&stops](hp::Call&) { stops += 1; });
    PatchCallLog moveStop("MonsterAutoMoveMgr.StopMove", [&stops](hp::Call&) { stops += 100; });
    std::vector<int32_t> actions;
    PatchCallLog human("ThirdPersonController.PlayFullBodyAction", [&actions](hp::Call& call) {
        actions.push_back(static_cast<int32_t>(call.Arg<ThirdPersonParam::EFullActionType>(0)));
    });
    MonsterHuman* gunman = kit->SpawnMonsterHuman({.name = "Gunman"});
    ASSERT_TRUE(gunman);
    // The stun is observed through the AI switch, so the unit needs a manager that is on
    // beforehand.
    GiveAi(gunman);
    Add(gunman, 427);
    EXPECT_TRUE(gunman->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));
    EXPECT_FALSE(gunman->AiMgr()->Enabled());
    EXPECT_GE(stops, 101) << "its move and its skill stopped";
    EXPECT_EQ(actions, std::vector<int32_t>{14});
    // Here the stun runs out by itself instead of being removed. Its end switches the AI back on
    // and plays the second action, 15 after 14.
    kit->StepSeconds(2.1f);
    EXPECT_FALSE(gunman->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));
    EXPECT_TRUE(gunman->AiMgr()->Enabled());
    EXPECT_EQ(actions, (std::vector<int32_t>{14, 15}));
}

// Zombies take the stun through named states instead of the numbered actions of human enemies: one
// state at the start, another at the end.
TEST_F(MovementControlTest, StunOnZombiesAndOnAnyoneElse) {
    std::vector<std::string> states;
    PatchCallLog zombieLog("ZombieActionMgr.PlayFullBodyAction",
                           [&states](hp::Call& call) { states.push_back(call.Arg<const std::string>(0)); });
    MonsterZombie* zombie = kit->SpawnZombie({.name = "Zombie"});
    ASSERT_TRUE(zombie);
    GiveAi(zombie);
    Add(zombie, 427);
    EXPECT_TRUE(zombie->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));
    EXPECT_FALSE(zombie->AiMgr()->Enabled());
    EXPECT_EQ(states, std::vector<std::string>{"Vertigo1"});
    zombie->BuffMgr()->RemoveBuffById(427);
    EXPECT_TRUE(zombie->AiMgr()->Enabled());
    EXPECT_EQ(states, (std::vector<std::string>{"Vertigo1", "Vertigo2"}));

    // Row 309 sheds it at once; its removal step still runs.
    states.clear();
    MonsterZombie* big = kit->SpawnZombie({.name = "Big", .position = {3, 0, 0}});
    ASSERT_TRUE(big);
    GiveAi(big);
    // Set before the buff is added, because the stun judges its carrier when it starts.
    big->Deploy()->id = 309;
    // With the AI switched off by hand, finding it enabled below proves that the removal step ran.
    // The missing Vertigo1 shows that the start action was not played.
    big->AiMgr()->SetEnable(false);
    Add(big, 427);
    EXPECT_FALSE(big->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));
    EXPECT_TRUE(big->AiMgr()->Enabled());
    EXPECT_EQ(states, std::vector<std::string>{"Vertigo2"});

    // Anyone else (the hero-like creature, a plain creature) sheds it too.
    TestCreature* hero = kit->SpawnHero({.name = "Hero"});
    Add(hero, 427);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffAttr(EBuffAttrType::Vertigo));
    // The whole buff is gone, not merely its effect.
    EXPECT_EQ(hero->BuffMgr()->GetBuffById(427), nullptr);
}

TEST_F(MovementControlTest, AStunnedEnemyThatDiesLosesTheStunMarkerAtOnce) {
    MonsterHuman* gunman = kit->SpawnMonsterHuman({.name = "Gunman", .hp = 100});
    ASSERT_TRUE(gunman);
    Add(gunman, 427);
    Buff* stun = gunman->BuffMgr()->GetBuffById(427);
    ASSERT_TRUE(stun);
    ASSERT_FALSE(kit->effects.empty());
    // The marker is taken as the last effect the kit recorded, so it is read before the hit below
    // can create another; the next line confirms that it is the stun's.
    engine::Ref<Effect> marker = kit->effects.back().Get();
    ASSERT_EQ(kit->effectsCreated.back(), "effect/buff/stun");
    TestCreature* hero = kit->SpawnHero({.name = "Hero", .attack = 100000});
    // 100000 base damage against 100 hit points makes sure that this one hit kills.
    DamageParam* d = DamageParamPool::Create(1.0f, 100000, hero);
    gunman->Hit(hero, 1, hero->Center(), d, EDamageType::Bullet);
    EXPECT_TRUE(gunman->InDie());
    // A single step is far shorter than the stun, so the marker's end comes from the death and not
    // from the buff running out.
    kit->Step();
    EXPECT_FALSE(engine::IsAlive(marker.Get()));
}

// The kind is registered on its carrier like any other, yet adds nothing to the sums asked here;
// its use is the row's text.
TEST_F(MovementControlTest, IdleKindHasNoBehaviourButItsRowText) {
    TestCreature* t = kit->SpawnCreature({.name = "T"});
    Add(t, 428);
    EXPECT_TRUE(t->BuffMgr()->HasBuffAttr(EBuffAttrType::Idle));
    EXPECT_EQ(Desc(428, t, 1), "just an icon");
    EXPECT_EQ(t->Trigger()->OnCalcMoveSpeed(), 0.0f);
    EXPECT_EQ(t->Trigger()->OnCalcAtkFactor(), 0.0f);
}

}  // namespace
