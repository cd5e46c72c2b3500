// The chain bullet: a hit-scan shot whose creature hit may send beams of the chain row to
// the enemies around the creature hit; how many, to whom, and the failures (no gun, a
// chain row of another class).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/testing/BundledResources.h"
#include "game/hero/Character.h"
#include "game/kernel/GameUtility.h"
#include "game/weapons/bullets/LightChainBullet.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/BulletTestKit.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

using engine::Vector3;

// The bundled content is packed before the kit takes the tables (the chain row 400 and
// its line model are bundled).
class ChainBullet : public ::testing::Test {
protected:
    ChainBullet() {
        resources.StartDatabase();
        hero = kit.SpawnCharacter({.name = "Hero"});
        target = Enemy("Target", {0, 0, -6});
        // Four around the target, within 3.
        for (int i = 0; i < 4; ++i)
            around.push_back(Enemy("N" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 0, -7.5f}));
        kit.Step();
    }
    MonsterBase* Enemy(const std::string& name, Vector3 at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .hp = 100000});
        kit.recorder.Track(m);
        return m;
    }
    void HoldGun() { hero->GunMgr()->MasterGun = MakeGun(guns.Row(960), hero); }
    // A chain bullet of prob, count and chain row, fired at the target.
    void Shoot(float prob, int count, int chainRow = 400) {
        BulletDeploy* row = rows.Row(105);
        row->propsClass = "LightChainBullet";
        row->velocity = 300;
        row->param = "{\"ChainProb\":" + std::to_string(prob) + ",\"EnemyCount\":" + std::to_string(count) +
                     ",\"ChainBulletId\":" + std::to_string(chainRow) + ",\"SearchRadius\":3}";
        MakeBullet<LightChainBullet>(row, hero, false)->Shoot({0, 1.2f, 0}, {0, 0, -1}, 1);
    }
    // The creatures the beams were shot at, in order.
    std::vector<std::string> BeamTargets() {
        std::vector<std::string> out;
        for (LineRendererBullet* beam : engine::GameObject::FindObjectsOfType<LineRendererBullet>(false))
            if (beam->Target()) out.push_back(beam->Target()->Name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The first n creatures of the search around the target, but the target.
    std::vector<std::string> FirstOfSearch(size_t n) {
        std::vector<std::string> out;
        for (Creature* c : GameUtility::FindCircleDamage<Creature>(target->Center(), 3, hero))
            if (c != target && out.size() < n) out.push_back(c->Name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Steps until the beams' model arrived.
    void WaitForBeams() {
        for (int i = 0; i < 10; ++i) kit.Step();
    }

    BundledResources resources;
    CombatTestKit kit{CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    BulletRows rows;
    GunRows guns;
    Character* hero = nullptr;
    MonsterBase* target = nullptr;
    std::vector<MonsterBase*> around;
};

// Chance 1: EnemyCount 2 gives two beams, to the first two of the search; EnemyCount 0
// still gives one (the count is compared after the shot). Chance 0 gives none.
TEST_F(ChainBullet, BeamsToTheFirstEnemiesOfTheSearch) {
    ASSERT_TRUE(resources.ok) << resources.error;
    HoldGun();
    struct Case {
        float prob;
        int count;
        size_t beams;
    };
    for (Case c : {Case{1, 2, 2}, Case{1, 0, 1}, Case{0, 4, 0}}) {
        for (LineRendererBullet* beam : engine::GameObject::FindObjectsOfType<LineRendererBullet>(false))
            engine::Object::DestroyNow(beam->GetGameObject());
        Shoot(c.prob, c.count);
        WaitForBeams();
        EXPECT_EQ(BeamTargets(), FirstOfSearch(c.beams)) << c.prob << " " << c.count;
    }
}

// The beams strike the chained enemies.
TEST_F(ChainBullet, BeamsStrikeTheirTargets) {
    ASSERT_TRUE(resources.ok) << resources.error;
    HoldGun();
    Shoot(1, 2);
    kit.StepSeconds(0.5f);
    const auto trace = kit.recorder.Trace();
    EXPECT_EQ(Lines(trace, "hit Target ").size(), 1u);
    for (const std::string& name : FirstOfSearch(2)) EXPECT_EQ(Lines(trace, "hit " + name + " ").size(), 1u) << name;
}

TEST_F(ChainBullet, WithoutAGunOrWithAChainRowOfAnotherClassNothingIsChained) {
    ASSERT_TRUE(resources.ok) << resources.error;
    engine::LogCapture log;
    Shoot(1, 2);
    WaitForBeams();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BuffBounceBulletAttr ShootBulle, MasterGun is Null. Hero"));
    EXPECT_TRUE(BeamTargets().empty());
    HoldGun();
    // Row 1 is a plain hit-scan bullet.
    Shoot(1, 1, 1);
    WaitForBeams();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LightChangeBullet 分裂的子弹必须是 LineRendererBullet"));
    EXPECT_TRUE(BeamTargets().empty());
}

}  // namespace
