// Acceptance: an enemy fires the enemy rifle row every 0.2 s at the local hero with an
// allied unit in the line and the wall behind, on the controlled clock, the kit's scene
// and the bundled tables and bullet models. Bullets pass the ally, hit and kill the hero
// (the Flesh hit effect at the impact, a death push of strength 1), then pass the dead
// hero and explode at the wall; a shot of the explosive row hurts two creatures once
// each. At the end every bullet waits in its pool, the next request reuses one, and
// leaving the scene empties the pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/missions/Mission.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/Bullet.h"
#include "game/weapons/bullets/BulletFactory.h"

namespace {

constexpr int32_t EnemyRifle = 5;
constexpr int32_t EnemyGrenade = 6;

class EnemyBulletsHitAndKill : public CombatTest {
protected:
    // Fires a bullet of id from `from` along `dir`; the explosion point goes to explosions.
    void Fire(int32_t id, const engine::Vector3& from, const engine::Vector3& dir) {
        BulletFactory::CreateBullet(id, shooter, [this, from, dir](BaseBullet* b) {
            ASSERT_TRUE(engine::IsAlive(b));
            fired.insert(b->GetGameObject()->InstanceId());
            b->SetTeamType(shooter->TeamType);
            b->BombEnd = [this, b] { explosions.push_back(b->GetTransform()->Position()); };
            b->Shoot(from, dir, 1.0f);
        });
    }
    std::vector<BaseBullet*> AllBullets() { return engine::GameObject::FindObjectsOfType<BaseBullet>(true); }

    MonsterBase* shooter = nullptr;
    std::set<uint32_t> fired;
    std::vector<engine::Vector3> explosions;
};

TEST_F(EnemyBulletsHitAndKill, AllyPassedHeroKilledWallHitPoolsReusedAndEmptied) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Mission* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
    ASSERT_EQ(GameScene::ActiveScene(), mission);

    shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 8}, .attack = 100});
    MonsterBase* ally = kit.SpawnMonster({.name = "Ally", .position = {0, 0, 4}});
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .hp = 250});
    kit.recorder.Track(hero);
    kit.recorder.Track(ally);
    kit.Step();

    // Three shots a second for 2 s along the line; one aside at the wall.
    const engine::Vector3 muzzle{0, 1.3f, 7.5f};
    for (int shot = 0; shot < 10; ++shot) {
        Fire(EnemyRifle, muzzle, {0, 0, -1});
        if (shot == 1) Fire(EnemyRifle, muzzle, engine::Vector3(5, 0, -17.5f).Normalized());
        kit.StepSeconds(0.2f);
    }
    kit.StepSeconds(1.5f);  // the last ones reach the wall

    // Bullets pass the ally (never hit) and hit the hero with the row's hit id until it
    // dies (the recorder notes the death before the lethal hit's own line); the later
    // shots pass the dead hero. The hero's damage relief lowers each hit.
    EXPECT_EQ(kit.recorder.Trace(), (std::vector<std::string>{
                                        "hit Hero by=Shooter type=3 hurt=100 shield=0 crit=0 head=0 id=1",
                                        "hit Hero by=Shooter type=3 hurt=80 shield=0 crit=0 head=0 id=1",
                                        "hit Hero by=Shooter type=3 hurt=63 shield=0 crit=0 head=0 id=1",
                                        "die Hero killer=Shooter",
                                        "hit Hero by=Shooter type=3 hurt=51 shield=0 crit=0 head=0 id=1",
                                    }));
    const size_t heroHits = 4;
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 0);

    // The Flesh hit effect at the impact, on the hero's surface facing the shooter.
    ASSERT_NE(std::find(kit.effectsCreated.begin(), kit.effectsCreated.end(), "effect/hit/blood.prefab"),
              kit.effectsCreated.end());
    for (Effect* e : engine::GameObject::FindObjectsOfType<Effect>(true)) {
        if (e->GetGameObject()->Name() != "effect/hit/blood.prefab") continue;
        const engine::Vector3 at = e->GetTransform()->Position();
        EXPECT_NEAR(at.y, 1.3f, 1e-3f);
        EXPECT_GT(at.z, 0.0f);
        EXPECT_LT(at.z, 0.45f);
    }
    // The local hero's death push has strength 1.
    ASSERT_TRUE(hero->ActionController()->IsDead());
    EXPECT_NEAR(hero->ActionController()->DeadAddForce().Magnitude(), 1.0f, 1e-4f);

    // Everything else exploded at the wall's face (z = -9.75): no damage and, for an
    // enemy's bullet, no obstacle effect.
    ASSERT_EQ(explosions.size(), 11u);
    size_t atWall = 0;
    for (const engine::Vector3& p : explosions)
        if (p.z < -9.0f && p.z > -9.75f) ++atWall;
    EXPECT_EQ(atWall, 11u - heroHits);
    for (const std::string& name : kit.effectsCreated) EXPECT_NE(name.rfind("effect/obstacle/", 0), 0u) << name;

    // The explosive row: the target and its neighbour, once each.
    TestCreature* target = kit.SpawnCreature({.name = "Target", .position = {6, 0, 0}, .team = TeamType::Self});
    TestCreature* neighbour = kit.SpawnCreature(
        {.name = "Neighbour", .position = {7.2f, 0, 0}, .team = TeamType::Self});
    kit.recorder.Track(target);
    kit.recorder.Track(neighbour);
    kit.recorder.Clear();
    kit.Step();
    Fire(EnemyGrenade, {6, 1.3f, 7.5f}, {0, 0, -1});
    kit.StepSeconds(1.0f);
    std::vector<std::string> bomb = kit.recorder.Trace();
    std::sort(bomb.begin(), bomb.end());
    ASSERT_EQ(bomb.size(), 2u);
    EXPECT_EQ(bomb[0].rfind("hit Neighbour by=Shooter type=3", 0), 0u) << bomb[0];
    EXPECT_EQ(bomb[1].rfind("hit Target by=Shooter type=3", 0), 0u) << bomb[1];

    // Every bullet waits in its pool.
    const std::vector<BaseBullet*> all = AllBullets();
    ASSERT_EQ(all.size(), fired.size());
    for (BaseBullet* b : all) EXPECT_TRUE(b->InCache);
    size_t waiting = 0;
    for (const auto& [id, holder] : BulletFactory::CachePool()) {
        EXPECT_LE(holder->Queue.size(), static_cast<size_t>(BulletFactory::OneCacheMax));
        waiting += holder->Queue.size();
    }
    EXPECT_EQ(waiting, all.size());
    EXPECT_LT(fired.size(), 12u) << "bullets were reused";

    // The next request reuses one through ReInit, at once.
    BaseBullet* reused = nullptr;
    BulletFactory::CreateBullet(EnemyRifle, ally, [&](BaseBullet* b) { reused = b; });
    ASSERT_TRUE(reused);
    EXPECT_TRUE(fired.count(reused->GetGameObject()->InstanceId()));
    EXPECT_FALSE(reused->InCache);
    EXPECT_FALSE(reused->BShooted);
    EXPECT_EQ(reused->MasterCreature(), ally);
    BulletFactory::DestroyBullet(reused, true);

    // Leaving the scene empties the pools.
    engine::Object::Destroy(mission->GetGameObject());
    kit.Step();
    EXPECT_TRUE(BulletFactory::CachePool().empty());
    kit.Step();
    EXPECT_TRUE(AllBullets().empty());
}

}  // namespace
