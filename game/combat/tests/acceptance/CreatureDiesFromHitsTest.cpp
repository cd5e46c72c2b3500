// Acceptance: a hero-like attacker shoots an enemy unit once a frame until it dies, on
// the controlled clock and the bundled tables; then an explosion spares the excepted
// unit, a self-inflicted death credits nobody, and leaving the scene empties the
// entity and creature registries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/CombatTestKit.h"

namespace {

class CreatureDiesFromHits : public CombatTest {};

TEST_F(CreatureDiesFromHits, ShieldThenHpThenDeathThenNothing) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .attack = 200});
    TestRule* heroRule = kit.AddRule(hero);
    heroRule->atkFactor = 0.25f;
    heroRule->addDamage = 50;
    MonsterBase* monster = kit.SpawnMonster({.name = "Monster", .position = {0, 0, 8}, .hp = 1000, .shield = 100});
    kit.AddRule(monster)->reducePercent = 0.1;
    kit.recorder.Track(hero);
    kit.recorder.Track(monster);

    // Each hit: attack (long)(1.25 x 200) = 250, + 50 = 300, - 10 % = 270, no crit.
    std::vector<float> lost;
    std::vector<DamageParam*> records;
    for (int frame = 0; frame < 7; ++frame) {
        DamageParam* d = DamageParamPool::Create(1.0f, static_cast<uint64_t>(hero->GetAtk()), hero);
        ASSERT_TRUE(d);
        records.push_back(d);
        lost.push_back(monster->Hit(hero, 1, engine::Vector3::Zero, d, EDamageType::Bullet));
        EXPECT_TRUE(d->InPool) << "frame " << frame;
        kit.Step();
    }
    EXPECT_EQ(lost, (std::vector<float>{270, 270, 270, 270, 270, 0, 0}));
    EXPECT_TRUE(monster->InDie());
    EXPECT_EQ(monster->HitMgr()->Killer(), hero);
    EXPECT_EQ(monster->AttrMgr()->GetCurHp(), 0);
    EXPECT_EQ(heroRule->afterKilledEnemy, 1);
    EXPECT_EQ(heroRule->killMonster, 1);
    const std::string refused = "hit Monster by=Hero type=3 hurt=0 shield=0 crit=0 head=0 id=0";
    EXPECT_EQ(kit.recorder.Trace(), (std::vector<std::string>{
                                        "shieldbreak Monster",
                                        "hit Monster by=Hero type=3 hurt=170 shield=100 crit=0 head=0 id=1",
                                        "hit Monster by=Hero type=3 hurt=270 shield=0 crit=0 head=0 id=1",
                                        "hit Monster by=Hero type=3 hurt=270 shield=0 crit=0 head=0 id=1",
                                        "hit Monster by=Hero type=3 hurt=270 shield=0 crit=0 head=0 id=1",
                                        "die Monster killer=Hero",
                                        "killed Monster by=Hero type=3",
                                        "killmonster Monster by=Hero",
                                        "hit Monster by=Hero type=3 hurt=270 shield=0 crit=0 head=0 id=1",
                                        refused,
                                        refused,
                                    }));

    // An explosion with one of two units excepted hurts only the other.
    MonsterBase* spared = kit.SpawnMonster({.name = "Spared", .position = {20, 0, 0}, .hp = 500});
    MonsterBase* hurt = kit.SpawnMonster({.name = "Hurt", .position = {21, 0, 0}, .hp = 500});
    kit.Step();
    const std::vector<Creature*> except{spared};
    hero->DoExplosionDamage({20.5f, 0.5f, 0}, 4, "effect/explode/boom", 100, EDamageType::Grenades, &except);
    EXPECT_EQ(spared->AttrMgr()->GetCurHp(), 500);
    EXPECT_EQ(hurt->AttrMgr()->GetCurHp(), 500 - 150);  // (100 + 50 added), no reduction rule
    // Two hit reactions of the five landing hits one frame apart (at most one per 0.03 s),
    // the death, then the blast and its reaction on the hurt unit (the explosion row).
    EXPECT_EQ(kit.effectsCreated,
              (std::vector<std::string>{"effect/hit/blood.prefab", "effect/hit/blood.prefab", "effect/die/blood.prefab",
                                        "effect/explode/boom", "effect/hit/explosion.prefab"}));

    // A unit's own death credits no kill.
    hurt->HitMgr()->SelfDie(0, false, false);
    EXPECT_TRUE(hurt->InDie());
    EXPECT_EQ(hurt->HitMgr()->Killer(), hurt);
    EXPECT_EQ(heroRule->killMonster, 1);

    // Leaving the scene empties the registries.
    EXPECT_FALSE(GameEntity::Obj2Entity.empty());
    EXPECT_GT(Creature::EntitySet.Count(), 0);
    EXPECT_GT(MonsterBase::EntitySet.Count(), 0);
    GamePlayer::OnSceneLeave();
    EXPECT_TRUE(GameEntity::Obj2Entity.empty());
    EXPECT_EQ(Creature::EntitySet.Count(), 0);
    EXPECT_EQ(MonsterBase::EntitySet.Count(), 0);
}

}  // namespace
