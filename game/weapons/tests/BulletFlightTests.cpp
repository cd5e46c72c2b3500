// The travelling bullet: flight and end time, the stretch tested each frame, the masks per
// master, the split fan, and one trail per launch.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

class BulletFlight : public CombatTest {
protected:
    BulletFlight() {
        shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 40}});
        kit.Step();
    }
    BulletRows rows;
    MonsterBase* shooter = nullptr;
};

// The end time is range / velocity whatever the acceleration: at velocity 10 the bullet
// explodes on the first frame the summed frame times reach 5 s, ~50 out, or ~25 out (just
// at rest) with an acceleration of -2.
TEST_F(BulletFlight, ExplodesAtTheEndTime) {
    struct Case {
        float acceleration;
        float distance;
    };
    for (Case c : {Case{0, 50}, Case{-2, 25}}) {
        BulletDeploy* row = rows.Row(5);
        row->acceleration = c.acceleration;
        auto* bullet = MakeBullet<Bullet>(row, shooter);
        engine::Vector3 at;
        int frames = 0;
        bullet->BombEnd = [&at, bullet] { at = bullet->GetTransform()->Position(); };
        // Along +x at height 1, clear of the kit's scene.
        bullet->Shoot({0, 1, 20}, {1, 0, 0}, 1);
        EXPECT_FLOAT_EQ(bullet->EndTime(), 5.0f);
        engine::Ref<Bullet> alive = bullet;
        while (alive && frames < 400) {
            kit.Step();
            ++frames;
        }
        EXPECT_FALSE(alive) << "exploded and destroyed (no pool)";
        EXPECT_NEAR(frames, 251, 1) << c.acceleration;  // 250 moves of 0.02 s, plus the launch frame
        EXPECT_NEAR(at.x, c.distance, 0.3f) << c.acceleration;
        EXPECT_NEAR(at.z, 20, 1e-4f);
    }
}

TEST_F(BulletFlight, TheStretchReachesTheTipAndStopsAtTheWall) {
    auto* bullet = MakeBullet<Bullet>(rows.Row(5), shooter);
    engine::Vector3 at;
    bullet->BombEnd = [&at, bullet] { at = bullet->GetTransform()->Position(); };
    // Towards the wall (its face at z = -9.75), launched 5 units before it.
    bullet->Shoot({0, 1, -4.75f}, {0, 0, -1}, 1);
    engine::Ref<Bullet> alive = bullet;
    for (int i = 0; i < 100 && alive; ++i) kit.Step();
    EXPECT_FALSE(alive);
    // The body never passes the face: the tested stretch ends at the tip.
    EXPECT_GT(at.z, -9.75f);
    EXPECT_LT(at.z, -9.0f);
}

TEST(BulletMasks, ByMaster) {
    CombatTestKit kit(CombatTest::SeedOf("BulletMasks.ByMaster"));
    TestCreature* hero = kit.SpawnHero({.name = "Hero"});
    MonsterBase* monster = kit.SpawnMonster({.name = "M", .position = {3, 0, 3}});
    EXPECT_EQ(Bullet::HitMask(nullptr), 768);
    EXPECT_EQ(Bullet::HitMask(hero), 0x1AB00);
    EXPECT_EQ(Bullet::HitMask(monster), 0xAF00);
}

// The fan: with its own id the splitting bullet is one member (n = count + 1).
TEST(BulletSplitFan, Angles) {
    struct Case {
        int32_t count;
        bool ownId;
        std::vector<float> angles;  // in steps
    };
    for (const Case& c : {Case{2, true, {1, -1}}, Case{3, true, {0.5f, -1.5f, 1.5f}}, Case{2, false, {0.5f, -1.5f}},
                          Case{4, true, {1, -1, 2, -2}}}) {
        const int32_t fan = c.ownId ? c.count + 1 : c.count;
        for (int32_t i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(Bullet::SplitAngle(i, fan, 10), c.angles[static_cast<size_t>(i)] * 10)
                << c.count << " " << c.ownId << " " << i;
    }
}

// The launch runs the placement once: a player's bullet asks for one trail (it asked for
// two when the launch ran ShootImpl twice).
TEST_F(BulletFlight, OneTrailPerLaunch) {
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 0}});
    BulletDeploy* row = rows.Row(5);
    row->ballistic = "effect/ballistic/enemy_line";
    auto* bullet = MakeBullet<Bullet>(row, hero);
    bullet->Shoot({0, 1, 20}, {1, 0, 0}, 1);
    EXPECT_EQ(std::count(kit.effectsCreated.begin(), kit.effectsCreated.end(), "effect/ballistic/enemy_line"), 1);
    // An enemy's bullet has none.
    auto* enemyBullet = MakeBullet<Bullet>(row, shooter);
    enemyBullet->Shoot({0, 1, 20}, {1, 0, 0}, 1);
    EXPECT_EQ(std::count(kit.effectsCreated.begin(), kit.effectsCreated.end(), "effect/ballistic/enemy_line"), 1);
}

TEST_F(BulletFlight, MissingSlotIsLoggedAndTheBodyIsTheTip) {
    engine::LogCapture log;
    auto* bullet = MakeBullet<Bullet>(rows.Row(5), shooter, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "子弹缺少SlotBind，未配置头部，可能会有穿透现象！bullet_5"));
    EXPECT_EQ(bullet->GetBulletHead(), bullet->GetTransform());
}

}  // namespace
