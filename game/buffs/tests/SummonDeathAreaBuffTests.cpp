// The summoning, death and display effects: air strikes (targets drawn without repeats,
// missiles 0.5 s apart, once a second at most, only in fight) and their damage by kind,
// called units, drones by slot and stage, death coins and kill gold, units called out of a
// dying carrier, and a display-only row.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffDeadCallMonsterAttr.h"
#include "game/buffs/effects/BuffSummonAirBombAttr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/testing/DropEntryCalls.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

const std::vector<std::string> Rows = {
    BuffRow(80, "Overlap", "Buff", 0, 0, "SummonAirBomb",
            "{\"Count\":3,\"Interval\":0.3,\"Radius\":3,\"Missile\":\"explosives/air_bomb_missile.prefab\","
            "\"BornY\":10,\"DamageFactor\":0.5,\"BombEffect\":\"effect/bomb/air\",\"HitId\":3}",
            5, "every {0} s {1} at {2}"),
    BuffRow(81, "Overlap", "Buff", 0, 0, "SummonAirBombCount",
            "{\"Interval\":5,\"Radius\":3,\"Missile\":\"explosives/air_bomb_missile.prefab\",\"BornY\":10,"
            "\"DamageFactor\":0.7,\"BombEffect\":\"effect/bomb/air\",\"HitId\":3}",
            5, "every {0} s {1} at {2}"),
    BuffRow(82, "Overlap", "Buff", 0, 0, "SummonMonster", "{\"MonsterId\":7}", 4, "{0} up to {1}"),
    BuffRow(83, "Overlap", "Buff", 0, 0, "SummonUAV", "{\"MonsterId\":[406,1]}", 9),
    BuffRow(84, "Overlap", "Buff", 0, 0, "SummonUAV", "{\"MonsterId\":[]}", 9),
    BuffRow(85, "Overlap", "Buff", 0, 0, "DeadDropCoin", "{\"oneCount\":10}", 3, "coins"),
    BuffRow(87, "Overlap", "Buff", 0, 0, "DeadCallMonster", "{\"monsterId\":[311,311,311]}", 3, "calls"),
    BuffRow(1, "Cover", "Buff", 0, 0, "Idle", "{}", 1, "held"),
    BuffRow(88, "Cover", "Buff", 0, 3, "OnlyDisplay", "{}", 1, "only {0} shown"),
    BuffRow(86, "Overlap", "Buff", 0, 0, "KillMonsterDropGold", "{\"Prob\":1,\"Percent\":0.1}", 5, "{0} {1}"),
};

// What each missile of a strike was started with (the missile itself is not loaded).
struct Shots {
    struct Seen {
        float at;
        MonsterBase* target;
        int32_t i;
        int64_t damage;
    };
    static inline std::vector<Seen> seen;
    explicit Shots(bool launch = false) {
        seen.clear();
        EXPECT_TRUE(hp::InstallPatch(
            "BuffSummonAirBombAttr.StartShot",
            [](hp::Call& call) {
                auto damage = call.Arg<std::function<int64_t()>>(4);
                seen.push_back({engine::Time::GameTime(), call.Arg<MonsterBase*>(1), call.Arg<int32_t>(2),
                                damage ? damage() : -1});
                if (call.slot->patchData) call.Body();
            },
            launch ? this : nullptr));
    }
    ~Shots() { hp::InstallPatch("BuffSummonAirBombAttr.StartShot", nullptr); }
};

class SummonTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        hero = kit->SpawnHuman({.name = "Hero", .team = ::TeamType::Self, .attack = 1000});
        ASSERT_TRUE(hero);
        hero->state.Set(EChrState::InFight, true);
    }
    void TearDown() override { GamePlayer::SetActiveCharacter(nullptr); }
    std::string Desc(int32_t id, Creature* c, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, c, layers, row->layerLimit, false);
    }
    void Add(Creature* c, int32_t id, int layers = 1) {
        for (int i = 0; i < layers; ++i) c->BuffMgr()->Add(id, c, 0, nullptr);
    }
    std::unique_ptr<CombatTestKit> kit;
    TestHuman* hero = nullptr;
};

// Count 3 on two enemies: each is drawn once before the last one repeats; the strike's
// missiles are asked 0, 0.5 and 1 s after it; Interval 0.3 still strikes once a second.
TEST_F(SummonTest, AirStrikeDrawsTargetsWithoutRepeatsOncePerSecond) {
    MonsterBase* a = kit->SpawnMonster({.name = "A", .position = {0, 0, 8}});
    MonsterBase* b = kit->SpawnMonster({.name = "B", .position = {3, 0, 8}});
    ASSERT_TRUE(a && b);
    Shots shots;
    Add(hero, 80, 2);
    kit->StepSeconds(3.5f);
    ASSERT_GE(shots.seen.size(), 9u);
    ASSERT_LE(shots.seen.size(), 12u) << "at most one strike per second";
    for (size_t s = 0; s + 2 < shots.seen.size(); s += 3) {
        std::set<MonsterBase*> drawn{shots.seen[s].target, shots.seen[s + 1].target};
        EXPECT_EQ(drawn.size(), 2u) << "both enemies before a repeat";
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shots.seen[s + k].i, k);
            EXPECT_EQ(shots.seen[s + k].damage, 1000) << "0.5 x 2 layers x 1000";
        }
        if (s >= 3) EXPECT_GT(shots.seen[s].at - shots.seen[s - 3].at, 1.0f);
    }
    EXPECT_EQ(Desc(80, hero, 2), "every 0.3 s 3 at 100%");
}

// The count kind: one missile per layer, each the carrier's attack whatever the factor;
// out of fight nothing starts; a carrier that is no humanoid never strikes.
TEST_F(SummonTest, CountKindFiresOneMissilePerLayerOnlyInFight) {
    ASSERT_TRUE(kit->SpawnMonster({.name = "A", .position = {0, 0, 8}}));
    Shots shots;
    hero->state.Set(EChrState::InFight, false);
    Add(hero, 81, 4);
    kit->StepSeconds(2.5f);
    EXPECT_TRUE(shots.seen.empty()) << "not in fight";
    hero->state.Set(EChrState::InFight, true);
    kit->StepSeconds(1.5f);
    ASSERT_EQ(shots.seen.size(), 4u);
    for (const Shots::Seen& s : shots.seen) EXPECT_EQ(s.damage, 1000);
    EXPECT_EQ(Desc(81, hero, 4), "every 5 s 4 at 280%");

    TestCreature* plain = kit->SpawnCreature({.name = "Plain", .team = ::TeamType::Self});
    shots.seen.clear();
    Add(plain, 81, 1);
    kit->StepSeconds(2.5f);
    EXPECT_TRUE(shots.seen.empty()) << "not a humanoid";
}

// The missiles themselves: the bundled one is placed BornY above its target's position
// as the routine reaches it, 0.5 s after the one before.
TEST_F(SummonTest, MissilesLoadAboveTheirTargetsHalfASecondApart) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    MonsterBase* a = kit->SpawnMonster({.name = "A", .position = {0, 0, 8}});
    ASSERT_TRUE(a);
    struct Init {
        float at;
        int64_t atk;
        engine::Vector3 pos;
    };
    static std::vector<Init> inits;
    inits.clear();
    ASSERT_TRUE(hp::InstallPatch("AirBombMissile.Init", [](hp::Call& call) {
        inits.push_back({engine::Time::GameTime(), call.Arg<int64_t>(1), call.Arg<const engine::Vector3>(4)});
    }));
    Add(hero, 81, 2);
    kit->StepSeconds(2.0f);
    hp::InstallPatch("AirBombMissile.Init", nullptr);
    ASSERT_EQ(inits.size(), 2u) << "one strike of two missiles";
    EXPECT_NEAR(inits[1].at - inits[0].at, 0.5f, 0.05f);
    for (const Init& i : inits) {
        EXPECT_EQ(i.atk, 1000);
        EXPECT_NEAR((i.pos - engine::Vector3(0, 0, 8)).Magnitude(), 0, 0.01f);
    }
}

// Every add calls one unit of the row for the carrier's team, 3 above it, level 1.
TEST_F(SummonTest, SummonMonsterCallsOneUnitPerAdd) {
    MonsterFactoryCalls spawns;
    hero->GetTransform()->SetPosition({1, 0, 2});
    Add(hero, 82, 2);
    ASSERT_EQ(spawns.requests.size(), 2u);
    for (const MonsterFactoryCalls::Request& r : spawns.requests) {
        EXPECT_EQ(r.monsterId, 7);
        EXPECT_EQ(r.team, ::TeamType::Self);
        EXPECT_EQ(r.level, 1);
        EXPECT_EQ(r.position, engine::Vector3(1, 3, 2));
        EXPECT_EQ(r.creator.Get(), hero);
        EXPECT_TRUE(r.enableRigibody);
    }
    hero->BuffMgr()->RemoveBuffById(82);
    EXPECT_EQ(spawns.requests.size(), 2u);
    EXPECT_EQ(Desc(82, hero, 1), " up to 4") << "no row 7 in the kit's table: an empty name";
}

class DroneTest : public SummonTest {
protected:
    void SetUp() override {
        SummonTest::SetUp();
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        MonsterFactory::ClearAll();
        CommonSlotBind* bind = hero->SlotBind();
        ASSERT_TRUE(bind);
        const engine::Vector3 at[] = {{-2, 2, 0}, {2, 2, 0}, {0, 3, -1}};
        int k = 0;
        for (auto* field : {&bind->OtherSlot1, &bind->OtherSlot2, &bind->OtherSlot3}) {
            engine::GameObject* node = engine::GameObject::Create("Slot");
            node->GetTransform()->SetParent(hero->GetTransform(), false);
            node->GetTransform()->SetPosition(at[k++]);
            *field = node->GetTransform();
        }
    }
    void TearDown() override {
        SummonTest::TearDown();
        MonsterFactory::ClearAll();
    }
    // The hero's drones in the scene.
    std::vector<MonsterBase*> Drones() {
        const uint64_t uid = hero->UniqueId;
        return MonsterBase::EntitySet.Find(
            [uid](MonsterBase* m) { return engine::IsAlive(m) && !m->InCache && m->CreatorUid() == uid; });
    }
    BundledResources resources;
};

// Five adds: the fourth and fifth replace the first two slots with stage-1 drones, the
// third slot keeps its stage-0 one and it flies to OtherSlot3; removal takes all three.
TEST_F(DroneTest, FiveAddsFillThreeSlotsByStageAndRemovalTakesThem) {
    for (int i = 0; i < 5; ++i) {
        Add(hero, 83);
        for (int f = 0; f < 30 && Drones().size() < static_cast<size_t>(std::min(i + 1, 3)); ++f) kit->Step();
        kit->Step(3);
    }
    kit->StepSeconds(1.5f);
    std::vector<MonsterBase*> drones = Drones();
    ASSERT_EQ(drones.size(), 3u);
    int stage0 = 0, stage1 = 0;
    for (MonsterBase* d : drones) {
        if (d->Deploy()->id == 406) {
            ++stage0;
            const engine::Vector3 slot = hero->GetCommonSlot(CommonSlot::OtherSlot3)->Position();
            EXPECT_LT((d->GetTransform()->Position() - slot).Magnitude(), 0.5f) << "in OtherSlot3";
        }
        if (d->Deploy()->id == 1) ++stage1;
    }
    EXPECT_EQ(stage0, 1);
    EXPECT_EQ(stage1, 2);
    hero->BuffMgr()->RemoveBuffById(83);
    kit->Step();
    EXPECT_TRUE(Drones().empty());
}

// A drone that comes after the buff ended is taken back at once; a row without drone
// rows summons nothing (and only logs).
TEST_F(DroneTest, LateDroneIsTakenBackAndAnEmptyListSummonsNothing) {
    Add(hero, 83);
    hero->BuffMgr()->RemoveBuffById(83);
    for (int f = 0; f < 40; ++f) kit->Step();
    EXPECT_TRUE(Drones().empty());
    MonsterFactoryCalls spawns;
    Add(hero, 84, 2);
    EXPECT_TRUE(spawns.requests.empty());
}

// A mission of three waves worth waveGold each, its wave 1 current with that many units.
class DropTest : public SummonTest {
protected:
    Mission* Run(int64_t waveGold, int32_t monsters) {
        Mission* mission = kit->StartMission({.id = 1, .type = ESceneType::Normal, .waveCount = 3});
        MissionWaveRoot* wave = kit->MissionWave(1);
        EXPECT_TRUE(mission && wave);
        if (!mission || !wave) return nullptr;
        planned = kit->PlanWaveEnemies(1, monsters);
        EXPECT_EQ(wave->GetCurOriginMonsterCount(), monsters);
        MissionWaveMgr::WaveMgr()->CurWave = wave;
        goldRow.TotalGoldCount = static_cast<int32_t>(waveGold * 3);
        goldRow.IncreaseWaveCount = 1;
        goldRow.IncreaseGold = 0;
        mission->DropMgr()->_goldDropDeploy = &goldRow;
        return mission;
    }
    MissionGoldDropDeploy goldRow;
    // The wave's one creation event, planned for `monsters` units.
    MissionCreateMonsterEvent* planned = nullptr;
};

// Zero hit points twice drop 3 to 5 coins of 10 once, item 1 at 45 degrees, the sum as
// a yellow tip over the hero; adding the buff again arms it again.
TEST_F(DropTest, DeathCoinsOncePerStart) {
    Mission* mission = Run(1000, 20);
    ASSERT_TRUE(mission);
    TestCreature* heroC = kit->SpawnHero({.name = "Me"});
    GamePlayer::SetActiveCharacter(heroC);
    TestCreature* carrier = kit->SpawnCreature({.name = "Carrier", .position = {2, 0, 3}});
    DropEntryCalls dropEntries;
    auto& drops = dropEntries.entered;
    hurtCalls.tips.clear();
    Add(carrier, 85);
    carrier->AttrMgr()->SetHp(0);
    carrier->AttrMgr()->SetHp(500);
    carrier->AttrMgr()->SetHp(0);
    ASSERT_GE(drops.size(), 3u);
    ASSERT_LE(drops.size(), 5u);
    for (const auto& d : drops) {
        EXPECT_EQ(d->Tid, 1);
        EXPECT_EQ(d->Count, 10);
        EXPECT_EQ(d->Pos, engine::Vector3(2, 0, 3));
    }
    ASSERT_EQ(hurtCalls.tips.size(), 1u);
    EXPECT_EQ(hurtCalls.tips[0].text, "Gold +" + std::to_string(drops.size() * 10));
    EXPECT_EQ(hurtCalls.tips[0].creature.Get(), heroC);
    EXPECT_EQ(hurtCalls.tips[0].color, engine::Color::Yellow);
    const size_t first = drops.size();
    carrier->AttrMgr()->SetHp(500);
    Add(carrier, 85);
    carrier->AttrMgr()->SetHp(0);
    EXPECT_GE(drops.size(), first + 3) << "armed again by the new add";
}

// Prob 1, Percent 0.1, a wave of 1000 gold and 20 units: 5 gold per kill in 3 to 5 coins
// (5 / n, the rest lost); no drop for a NotEnemy kill, a wave of no units or a carrier
// that is not the local hero.
TEST_F(DropTest, KillGoldShareOfTheWave) {
    Mission* mission = Run(1000, 20);
    ASSERT_TRUE(mission);
    TestCreature* me = kit->SpawnHero({.name = "Me"});
    MonsterBase* victim = kit->SpawnMonster({.name = "Victim", .position = {0, 0, 5}});
    ASSERT_TRUE(victim);
    DropEntryCalls dropEntries;
    auto& drops = dropEntries.entered;
    Add(me, 86);
    me->Trigger()->AfterKilledEnemy(victim, nullptr, EDamageType::Normal);
    ASSERT_GE(drops.size(), 3u);
    ASSERT_LE(drops.size(), 5u);
    for (const auto& d : drops) {
        EXPECT_EQ(d->Count, static_cast<int64_t>(5 / drops.size()));
        EXPECT_EQ(d->Pos, victim->Center());
    }
    EXPECT_EQ(Desc(86, me, 2), "100% 20%");

    drops.clear();
    victim->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    me->Trigger()->AfterKilledEnemy(victim, nullptr, EDamageType::Normal);
    EXPECT_TRUE(drops.empty()) << "NotEnemy";
    victim->ImmuneMgr()->Set(EImmuneState::NotEnemy, false);
    planned->SetId(0);  // a row of no counted units: the event plans none
    planned->ResetMonsterCount();
    me->Trigger()->AfterKilledEnemy(victim, nullptr, EDamageType::Normal);
    EXPECT_TRUE(drops.empty()) << "a wave of no units";
    planned->SetId(1);
    planned->ResetMonsterCount();
    TestCreature* other = kit->SpawnCreature({.name = "Other", .team = ::TeamType::Self});
    Add(other, 86);
    other->Trigger()->AfterKilledEnemy(victim, nullptr, EDamageType::Normal);
    EXPECT_TRUE(drops.empty()) << "not the local hero";
}

// Zero hit points twice call three animals once: the first and third at OtherSlot1, the
// second at OtherSlot2; each hidden with buff 1 until i x 0.2 s, then shown, and its
// buff 1 gone one second later; "MonsterCreate" for each.
TEST_F(DroneTest, DeathCallsUnitsOutOfTheSlotsOnce) {
    MonsterBase* carrier = kit->SpawnMonster({.name = "Carrier", .position = {0, 0, 6}});
    ASSERT_TRUE(carrier);
    CommonSlotBind* bind = carrier->SlotBind();
    ASSERT_TRUE(bind);
    const engine::Vector3 at[] = {{-1, 0, 6}, {1, 0, 6}};
    int k = 0;
    for (auto* field : {&bind->OtherSlot1, &bind->OtherSlot2}) {
        engine::GameObject* node = engine::GameObject::Create("Door");
        node->GetTransform()->SetParent(carrier->GetTransform(), false);
        node->GetTransform()->SetPosition(at[k++]);
        *field = node->GetTransform();
    }
    static int created = 0;
    created = 0;
    GameEventCenter::AddListener(
        "MonsterCreate", +[](const EventArg&) { ++created; });
    Add(carrier, 87);
    carrier->AttrMgr()->SetHp(0);
    carrier->AttrMgr()->SetHp(100);
    carrier->AttrMgr()->SetHp(0);
    const uint64_t uid = carrier->UniqueId;
    auto called = [uid] {
        return MonsterBase::EntitySet.Find(
            [uid](MonsterBase* m) { return engine::IsAlive(m) && !m->InCache && m->CreatorUid() == uid; });
    };
    for (int f = 0; f < 40 && called().size() < 3; ++f) kit->Step();
    std::vector<MonsterBase*> units = called();
    ASSERT_EQ(units.size(), 3u) << "once, though zero was set twice";
    EXPECT_EQ(created, 3);
    for (MonsterBase* u : units) {
        EXPECT_TRUE(u->BuffMgr()->HasBuffId(1));
        EXPECT_EQ(u->CreateData(), carrier->CreateData());
    }
    kit->StepSeconds(0.5f);
    int atFirst = 0, atSecond = 0;
    for (MonsterBase* u : units) {
        EXPECT_TRUE(u->RendererStateMgr()->GetEnableRenderer()) << "shown by 0.4 s";
        EXPECT_TRUE(u->BuffMgr()->HasBuffId(1)) << "held for one more second";
        atFirst += (u->GetTransform()->Position() - at[0]).Magnitude() < 0.3f;
        atSecond += (u->GetTransform()->Position() - at[1]).Magnitude() < 0.3f;
    }
    EXPECT_EQ(atFirst, 2);
    EXPECT_EQ(atSecond, 1);
    kit->StepSeconds(1.0f);
    for (MonsterBase* u : units) EXPECT_FALSE(u->BuffMgr()->HasBuffId(1));
    GameEventCenter::RemoveListener("MonsterCreate");
}

// A called unit arriving after its carrier is gone still takes its hiding buff, cast by
// itself; with the carrier there, the carrier casts it.
TEST_F(DroneTest, ACalledUnitWhoseCarrierIsGoneCastsItsOwnHidingBuff) {
    MonsterBase* carrier = kit->SpawnMonster({.name = "Carrier", .position = {0, 0, 6}});
    ASSERT_TRUE(carrier);
    for (bool carrierThere : {true, false}) {
        SCOPED_TRACE(carrierThere ? "carrier there" : "carrier gone");
        MonsterBase* unit = kit->SpawnUnitOfRow(311, {3, 0, 5});
        ASSERT_TRUE(unit);
        BuffDeadCallMonsterAttr::OnCalled(unit, carrierThere ? carrier : nullptr, 0, {3, 0, 5},
                                          engine::Quaternion::Identity);
        Buff* hiding = unit->BuffMgr()->GetBuffById(1);
        ASSERT_TRUE(hiding);
        EXPECT_EQ(hiding->Attacker.Get(), carrierThere ? static_cast<Creature*>(carrier) : unit);
        MonsterFactory::DestroyMonster(unit);
    }
}

// A called unit pooled and spawned again before its steps: they leave the new one alone.
TEST_F(DroneTest, CalledUnitsStepsSkipAUnitSpawnedAgain) {
    MonsterBase* carrier = kit->SpawnMonster({.name = "Carrier", .position = {0, 0, 6}});
    ASSERT_TRUE(carrier);
    Add(carrier, 87);
    carrier->AttrMgr()->SetHp(0);
    const uint64_t uid = carrier->UniqueId;
    auto called = [uid] {
        return MonsterBase::EntitySet.Find(
            [uid](MonsterBase* m) { return engine::IsAlive(m) && !m->InCache && m->CreatorUid() == uid; });
    };
    for (int f = 0; f < 40 && called().size() < 3; ++f) kit->Step();
    std::vector<MonsterBase*> units = called();
    ASSERT_EQ(units.size(), 3u);
    for (MonsterBase* u : units) MonsterFactory::DestroyMonster(u);
    // The pool hands the same objects out again, under new ids.
    std::vector<MonsterBase*> again;
    for (int i = 0; i < 3; ++i) {
        again.push_back(kit->SpawnUnitOfRow(311, {5.0f + i, 0, 5}));
        ASSERT_TRUE(again.back());
        again.back()->EnableRenderer(false, CreatureRendererState::Skill);
    }
    kit->StepSeconds(1.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT((again[i]->GetTransform()->Position() - engine::Vector3(5.0f + i, 0, 5)).Magnitude(), 0.3f)
            << "not moved";
        EXPECT_FALSE(again[i]->RendererStateMgr()->GetEnableRenderer()) << "not shown";
    }
}

TEST_F(SummonTest, DroneTextsAndADisplayOnlyRow) {
    // In the player's language (English on a new installation).
    const std::pair<int, const char*> cases[] = {
        {1, "Gain 1 machine-gun drones"},        {3, "Gain 3 machine-gun drones"},
        {5, "2 of them upgraded to flame guns"}, {6, "All 3 upgraded to flame guns"},
        {8, "2 of them upgraded to missiles"},   {9, "All 3 upgraded to missiles"}};
    for (auto [layers, text] : cases) EXPECT_EQ(Desc(83, hero, layers), text) << layers;
    // A display-only row: its desc as written, the buff lasting its duration.
    EXPECT_EQ(Desc(88, hero, 1), "only {0} shown");
    Add(hero, 88);
    EXPECT_TRUE(hero->BuffMgr()->HasBuffId(88));
    kit->StepSeconds(3.5f);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(88));
}

}  // namespace
