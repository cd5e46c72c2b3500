// A gunman, a zombie and a truck of the bundled rows fight the armed hero at cover A by
// their own AI, on the controlled clock and seeded random, while the bundled buff rows act
// on both sides: the hero's timed attack buff, his air strike and drones, the truck's
// squad and the units a dying carrier calls, death coins and kill gold from a wave worth
// 1000 gold over 20 units; and nothing touches a unit once it is back in its pool.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/HotfixSlots.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffSummonAirBombAttr.h"
#include "game/buffs/tests/acceptance/BattleWithSkillsBuffsSummonsFixture.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/drops/DropItemData.h"
#include "game/missions/testing/DropEntryCalls.h"

namespace {

using engine::Vector3;

constexpr int32_t TimedAttackRow = 12;  // attack +10 % for 6 s
constexpr int32_t AirStrikeRow = 221;
constexpr int32_t DroneRow = 224;
constexpr int32_t DeadCallRow = 226;
constexpr int32_t DeadCoinRow = 227;
constexpr int32_t KillGoldRow = 228;
constexpr int32_t ShieldRow = 200;
constexpr int32_t HeadKillAoeRow = 229;

// Every skill an action group starts at its first step: whether the caster stood within
// the row's range of the hero and outside the skill's cool-down, and whether the group had
// reached its time-out.
struct Casts {
    struct Seen {
        float at;
        int32_t skillId;
        float distance;
        bool inRange;
        bool inCd;
        bool timedOut;
    };
    Casts() {
        seen.clear();
        EXPECT_TRUE(hp::InstallPatch("AttackAIActionList.CastSkill", [](hp::Call& call) {
            auto* list = static_cast<AttackAIActionList*>(call.self);
            MonsterSkill* skill = call.Arg<MonsterSkill*>(0);
            AIActionGroup* group = list->actionGroup();
            MonsterBase* unit = list->master.Get();
            if (group && group->CurIndex() == 0 && skill && skill->deploy && unit && hero) {
                Seen s{engine::Time::GameTime(), skill->deploy->Id, 0, false, false, group->IsTimeOut()};
                s.distance = Vector3::Distance(unit->GetTransform()->Position(), hero->GetTransform()->Position());
                s.inRange = skill->deploy->Distance <= 0 ||
                            (skill->deploy->DistanceFrom < s.distance && s.distance <= skill->deploy->Distance);
                s.inCd = skill->InSkillCd();
                seen.push_back(s);
            }
            call.Body();
        }));
    }
    ~Casts() { hp::InstallPatch("AttackAIActionList.CastSkill", nullptr); }
    static inline std::vector<Seen> seen;
    static inline Creature* hero = nullptr;
};

// The targets and times of the air strike's missiles (the missiles fly).
struct Strikes {
    struct Seen {
        float at;
        engine::Ref<MonsterBase> target;
        int32_t i;
    };
    Strikes() {
        seen.clear();
        EXPECT_TRUE(hp::InstallPatch("BuffSummonAirBombAttr.StartShot", [](hp::Call& call) {
            seen.push_back(
                {engine::Time::GameTime(), engine::Ref<MonsterBase>(call.Arg<MonsterBase*>(1)), call.Arg<int32_t>(2)});
            call.Body();
        }));
    }
    ~Strikes() { hp::InstallPatch("BuffSummonAirBombAttr.StartShot", nullptr); }
    static inline std::vector<Seen> seen;
};

// The units that played each animation state, by name.
struct Played {
    Played() {
        units.clear();
        EXPECT_TRUE(hp::InstallPatch("Monster.PlayAnimation", [](hp::Call& call) {
            units.emplace_back(static_cast<Monster*>(call.self), call.Arg<std::string>(0));
            call.Body();
        }));
    }
    ~Played() { hp::InstallPatch("Monster.PlayAnimation", nullptr); }
    static bool Did(const void* unit, const std::string& state) {
        for (const auto& [u, s] : units)
            if (u == unit && s == state) return true;
        return false;
    }
    static inline std::vector<std::pair<const void*, std::string>> units;
};

}  // namespace

// Sixty seconds of the three enemies' own AI against the hero in cover: every skill they
// start lies within its row's range of the hero and outside its cool-down.
TEST_F(BattleWithSkillsBuffsSummons, EnemiesCastOnlyInRangeAndOutOfCooldown) {
    StartFight();
    ASSERT_TRUE(gunman && zombie && truck);
    Casts casts;
    Casts::hero = hero;
    // The zombie closes in on the hero by its AI's close attack, as zombie rows do.
    ASSERT_TRUE(zombie->AiMgr());
    zombie->AiMgr()->StartCloseAttack();
    kit.StepSeconds(60);
    // It stops at the trigger spot of the hero's cover in front of him.
    EXPECT_LT(Vector3::Distance(zombie->GetTransform()->Position(), hero->GetTransform()->Position()), 4.0f);
    Casts::hero = nullptr;
    std::set<int32_t> skills;
    for (const auto& c : Casts::seen) {
        skills.insert(c.skillId);
        EXPECT_TRUE(c.inRange) << "skill " << c.skillId << " at " << c.at << " s from " << c.distance;
        EXPECT_FALSE(c.inCd) << "skill " << c.skillId << " at " << c.at << " s";
        EXPECT_FALSE(c.timedOut) << "skill " << c.skillId << " at " << c.at << " s";
    }
    // The gunman's burst and the truck's call and gun; the zombie's strike (reach 3) comes
    // only if its spot lies within its reach, so it is checked by the loop above when cast.
    EXPECT_GE(Casts::seen.size(), 20u);
    for (int32_t id : {1001, 130, 131}) EXPECT_TRUE(skills.count(id)) << "skill " << id << " cast";
    EXPECT_TRUE(hero->AttrMgr()->GetCurHp() > 0);
}

// The timed attack buff raises the hero's hits by its factor while it lasts, not after.
TEST_F(BattleWithSkillsBuffsSummons, TimedAttackBuffRaisesTheHerosHitsWhileItLasts) {
    StartFight();
    ASSERT_TRUE(gunman);
    BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(TimedAttackRow);
    ASSERT_TRUE(row);
    // Enough hit points for three of the hero's shots.
    gunman->AttrMgr()->AddMaxHp(1000000);
    gunman->AttrMgr()->SetHp(1000000);
    HitCapture onGunman(gunman);
    const int64_t base = hero->GetAtk();
    HeroShoots(gunman, hero->GetAtk());
    hero->BuffMgr()->Add(TimedAttackRow, hero, 0, nullptr);
    ASSERT_TRUE(hero->BuffMgr()->HasBuffId(TimedAttackRow));
    kit.StepSeconds(1);
    HeroShoots(gunman, hero->GetAtk());
    kit.StepSeconds(row->duration + 0.5f);
    EXPECT_FALSE(hero->BuffMgr()->HasBuffId(TimedAttackRow)) << "expired";
    HeroShoots(gunman, hero->GetAtk());
    ASSERT_EQ(onGunman.entries.size(), 3u);
    EXPECT_EQ(onGunman.entries[0].atk, base);
    EXPECT_EQ(onGunman.entries[1].atk, static_cast<int64_t>(1.1f * static_cast<float>(base)));
    EXPECT_GT(onGunman.entries[1].hurt, onGunman.entries[0].hurt);
    EXPECT_EQ(onGunman.entries[2].atk, base);
}

// The hero's air strike sends its missiles at the enemies each Interval, and they hit; his
// three drones stand in OtherSlot1 to OtherSlot3 and all go with the buff.
TEST_F(BattleWithSkillsBuffsSummons, AirStrikeLandsOnEnemiesAndDronesStandInTheirSlots) {
    StartFight();
    ASSERT_TRUE(gunman && zombie && truck);
    HitCapture onGunman(gunman), onZombie(zombie), onTruck(truck);
    const uint64_t truckUid = truck->UniqueId;
    Strikes strikes;
    BuffDeploy* strikeRow = TableMgr::GetDeploy<BuffDeploy>(AirStrikeRow);
    ASSERT_TRUE(strikeRow);
    ASSERT_EQ(strikeRow->AttrClass, EBuffAttrType::SummonAirBomb);
    hero->BuffMgr()->Add(AirStrikeRow, hero, 0, nullptr);
    for (int i = 0; i < 3; ++i) hero->BuffMgr()->Add(DroneRow, hero, 0, nullptr);
    kit.StepSeconds(12);

    // Strikes of three missiles 0.5 s apart, Interval (5 s) from strike to strike.
    ASSERT_GE(Strikes::seen.size(), 6u);
    const std::set<const MonsterBase*> enemies{gunman, zombie, truck};
    std::vector<float> strikeTimes;
    for (const auto& s : Strikes::seen) {
        const MonsterBase* t = s.target.Get();
        EXPECT_TRUE(t && (enemies.count(t) || t->CreatorUid() == truckUid)) << "a missile at an enemy";
        if (s.i == 0) strikeTimes.push_back(s.at);
    }
    for (size_t k = 1; k < strikeTimes.size(); ++k) EXPECT_NEAR(strikeTimes[k] - strikeTimes[k - 1], 5, 1.05f);
    int strikeHits = 0;
    for (HitCapture* c : {&onGunman, &onZombie, &onTruck})
        for (const auto& e : c->entries) strikeHits += e.hitId == 3;
    EXPECT_GE(strikeHits, 1) << "missiles landed on the enemies";

    // Drones: one per slot, the first stage for three layers.
    std::vector<MonsterBase*> drones = MadeBy(hero->UniqueId);
    ASSERT_EQ(drones.size(), 3u);
    std::set<int> slotsTaken;
    const CommonSlot slots[] = {CommonSlot::OtherSlot1, CommonSlot::OtherSlot2, CommonSlot::OtherSlot3};
    for (MonsterBase* d : drones) {
        EXPECT_EQ(d->Deploy()->id, 500);
        for (int s = 0; s < 3; ++s)
            if (Vector3::Distance(d->GetTransform()->Position(), hero->GetCommonSlot(slots[s])->Position()) < 0.5f)
                slotsTaken.insert(s);
    }
    EXPECT_EQ(slotsTaken.size(), 3u) << "every slot holds its drone";
    hero->BuffMgr()->RemoveBuffById(DroneRow);
    kit.Step(2);
    EXPECT_TRUE(MadeBy(hero->UniqueId).empty()) << "every drone gone with the buff";
}

// The truck's squad comes out with "MonsterCreate"; the truck, carrying the death call,
// releases its animals when it dies; the zombie's death coins and the hero's kill gold
// enter the drop streamer with their counts and worths.
TEST_F(BattleWithSkillsBuffsSummons, SquadCalledUnitsCoinsAndKillGold) {
    CreatedUnits created;
    StartFight();
    ASSERT_TRUE(gunman && zombie && truck);
    const uint64_t truckUid = truck->UniqueId;
    StepUntil([&] { return CreatedUnits::units.size() >= 3; }, 30);
    int squad = 0;
    for (const auto& u : CreatedUnits::units) squad += u.Get() && u.Get()->CreatorUid() == truckUid;
    EXPECT_EQ(squad, 3) << "the truck's squad announced";

    DropEntryCalls dropEntries;
    auto& drops = dropEntries.entered;
    // Death coins: 3 to 5 coins of item 1, 10 gold each, at the zombie.
    zombie->BuffMgr()->Add(DeadCoinRow, zombie, 0, nullptr);
    drops.clear();
    HeroShoots(zombie, Lethal);
    ASSERT_GE(drops.size(), 3u);
    ASSERT_LE(drops.size(), 5u);
    for (const auto& d : drops) {
        EXPECT_EQ(d->Tid, 1);
        EXPECT_EQ(d->Count, 10);
    }

    // Kill gold: 0.1 x 1000 / 20 = 5 gold, split into 3 to 5 coins by integer division.
    hero->BuffMgr()->Add(KillGoldRow, hero, 0, nullptr);
    drops.clear();
    HeroShoots(gunman, Lethal);
    ASSERT_GE(drops.size(), 3u);
    ASSERT_LE(drops.size(), 5u);
    for (const auto& d : drops) EXPECT_EQ(d->Count, static_cast<int64_t>(5 / drops.size()));

    // The death call: the truck's animals come out of its doors as it dies.
    truck->BuffMgr()->Add(DeadCallRow, truck, 0, nullptr);
    Played played;
    const size_t before = CreatedUnits::units.size();
    HeroShoots(truck, Lethal);
    StepUntil([&] { return CreatedUnits::units.size() >= before + 2; }, 3);
    std::multiset<int32_t> rows;
    for (size_t i = before; i < CreatedUnits::units.size(); ++i)
        if (MonsterBase* u = CreatedUnits::units[i].Get()) {
            if (u->CreatorUid() == truckUid) rows.insert(u->Deploy()->id);
        }
    EXPECT_EQ(rows, (std::multiset<int32_t>{510, 511}));
    kit.StepSeconds(2);
    for (size_t i = before; i < CreatedUnits::units.size(); ++i)
        if (MonsterBase* u = CreatedUnits::units[i].Get()) {
            EXPECT_TRUE(u->RendererStateMgr()->GetEnableRenderer()) << "shown";
            EXPECT_TRUE(Played::Did(u, "born")) << "came out playing born";
            EXPECT_FALSE(u->BuffMgr()->HasBuffId(1)) << "released";
        }
}

// Buffs on units that die and go back to their pools: nothing acts on a pooled unit
// afterwards, while the hero's buffs go on in the battle.
TEST_F(BattleWithSkillsBuffsSummons, NothingTouchesAUnitBackInItsPool) {
    StartFight();
    ASSERT_TRUE(gunman && zombie && truck);
    for (int32_t id : {ShieldRow, DeadCoinRow, DeadCallRow})
        for (MonsterBase* u : std::vector<MonsterBase*>{gunman, zombie, truck}) u->BuffMgr()->Add(id, u, 0, nullptr);
    hero->BuffMgr()->Add(AirStrikeRow, hero, 0, nullptr);
    hero->BuffMgr()->Add(KillGoldRow, hero, 0, nullptr);
    hero->BuffMgr()->Add(HeadKillAoeRow, hero, 0, nullptr);
    kit.StepSeconds(3);
    std::vector<engine::Ref<MonsterBase>> dead{gunman, zombie, truck};
    for (auto& u : dead) HeroShoots(u.Get(), Lethal);
    // Let them die, be pooled, and every delayed step of their buffs come due.
    kit.StepSeconds(8);
    struct Parked {
        MonsterBase* unit;
        Vector3 at;
        bool shown;
    };
    std::vector<Parked> parked;
    for (auto& u : dead)
        if (MonsterBase* m = u.Get(); m && m->InCache)
            parked.push_back({m, m->GetTransform()->Position(), m->RendererStateMgr()->GetEnableRenderer()});
    EXPECT_EQ(parked.size(), 3u) << "the dead went back to their pools";
    for (const Parked& p : parked) EXPECT_TRUE(p.unit->BuffMgr()->BuffList.empty()) << "no buff on a pooled unit";
    kit.StepSeconds(10);
    for (const Parked& p : parked) {
        if (!p.unit->InCache) continue;
        EXPECT_TRUE(p.unit->BuffMgr()->BuffList.empty());
        EXPECT_EQ(p.unit->GetTransform()->Position(), p.at) << "not moved";
        EXPECT_EQ(p.unit->RendererStateMgr()->GetEnableRenderer(), p.shown) << "not shown or hidden";
    }
}
