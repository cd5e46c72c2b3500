// The projectile kinds: the homing missile, the swinging rocket, the bouncing bullet, the
// sticking arrow and the physics ball.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BundledResources.h"
#include "game/kernel/Layers.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/weapons/bullets/BounceBullet.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/BulletTrackMissile.h"
#include "game/weapons/bullets/ExplosionArrow.h"
#include "game/weapons/bullets/PhysicsBallBullet.h"
#include "game/weapons/bullets/RpgBullet.h"
#include "game/weapons/tests/BulletTestKit.h"

using engine::Vector3;

namespace {

// Notes the colour and factor of every hit its owner takes, and answers the break-force
// hook of its owner as a shooter.
class HitProbe : public FightTriggerBase {
public:
    explicit HitProbe(CombatRecorder* recorder) : recorder_(recorder) {}
    void AfterHitMe(Creature*, const Vector3&, DamageParam* d, EDamageType) override {
        colors.push_back(d->HurtNumberColor);
        factors.push_back(d->DamageFactor());
    }
    float OnCalcBulletBreakForceFac() override { return breakFactor; }
    void OnHitCover(FracturedChunk*, Creature*) override { recorder_->Add("cover"); }

    float breakFactor = 0;
    std::vector<engine::Color> colors;
    std::vector<float> factors;

private:
    CombatRecorder* recorder_;
};

class ProjectileKinds : public CombatTest {
protected:
    ProjectileKinds() {
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 20}});
        kit.recorder.Track(hero);
        kit.Step();
    }
    MonsterBase* Enemy(const char* name, Vector3 at) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at});
        kit.recorder.Track(m);
        return m;
    }
    HitProbe* Probe(Creature* c) {
        probes.push_back(std::make_unique<HitProbe>(&kit.recorder));
        c->BuffMgr()->GetFightTriggers().Add(probes.back().get());
        return probes.back().get();
    }
    template <class T>
    int StepUntilGone(T* bullet, int maxFrames) {
        engine::Ref<T> alive = bullet;
        int frames = 0;
        while (alive && frames < maxFrames) {
            kit.Step();
            ++frames;
        }
        return alive ? -1 : frames;
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit "); }

    BulletRows rows;
    TestCreature* hero = nullptr;
    std::vector<std::unique_ptr<HitProbe>> probes;
};

// ---- Homing missile ----

// With no enemy it flies straight at the end of its range; an enemy spawned later turns
// it, and it explodes near that enemy without testing anything on its way.
TEST_F(ProjectileKinds, MissileFliesStraightThenTurnsToASpawnedEnemy) {
    BulletDeploy* row = rows.Row(200, 1.5f);
    auto* missile = MakeBullet<BulletTrackMissile>(row, hero);
    Vector3 blast;
    missile->BombEnd = [&blast, missile] { blast = missile->GetTransform()->Position(); };
    // Launched inside the hero's own body: no hit test notices.
    missile->Shoot({0, 1, 20}, {1, 0, 0}, 1);
    EXPECT_EQ(missile->TargetEnemyPos(), Vector3(50, 1, 20));
    kit.Step(10);
    EXPECT_GT(missile->GetTransform()->Position().x, 1.9f);
    EXPECT_NEAR(missile->GetTransform()->Position().z, 20, 1e-4f);
    EXPECT_NEAR(missile->GetTransform()->Position().y, 1, 1e-4f);
    EXPECT_EQ(missile->TargetEnemy(), nullptr);

    MonsterBase* late = Enemy("Late", {8, 0, 27});
    kit.Step();
    EXPECT_EQ(missile->TargetEnemy(), late);
    EXPECT_EQ(missile->TargetEnemyPos(), Vector3(8, 0.2f, 27));
    ASSERT_GT(StepUntilGone(missile, 200), 0);
    // The tip (0.25 ahead) came within 0.5 of the target point.
    EXPECT_LT(Vector3::Distance(blast, {8, 0.2f, 27}), 0.75f);
    const std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Late by=Hero type=3"));
}

// The speed is Velocity + running time + acceleration / 2: 12 at launch, 14 after 2 s.
TEST_F(ProjectileKinds, MissileSpeedAddsTheRunningTime) {
    BulletDeploy* row = rows.Row(200);
    row->acceleration = 4;
    row->firingRange = 1000;
    auto* missile = MakeBullet<BulletTrackMissile>(row, hero);
    missile->Shoot({0, 5, 20}, {1, 0, 0}, 1);
    auto step = [&] {
        const float x = missile->GetTransform()->Position().x;
        kit.Step();
        return missile->GetTransform()->Position().x - x;
    };
    EXPECT_NEAR(step(), 12 * 0.02f, 1e-4f);
    kit.Step(99);
    EXPECT_NEAR(missile->RunningTime(), 2.0f, 1e-3f);
    EXPECT_NEAR(step(), 14 * 0.02f, 1e-4f);
}

// ---- Rocket ----

TEST(RpgSwing, TwoUnitsHalfWayAndOnTheLineAtBothEnds) {
    struct Case {
        float d, D, lift;
    };
    for (Case c : {Case{5, 10, 2}, Case{10, 10, 0}, Case{0, 10, 0}, Case{2.5f, 10, 1.4142135f}, Case{3, 0, 0}})
        EXPECT_NEAR(RpgBullet::SwingHeight(c.d, c.D), c.lift, 1e-6f) << c.d << " of " << c.D;
}

// The bundled rocket (row 201): its roll node turns by a whole angle in [-90, 89], its
// lifted node rises by the sine arc and faces the hero it was shot at.
TEST(RpgBullet, BundledRocketSwingsAndFacesTheHero) {
    CombatTestKit kit(CombatTest::SeedOf("RpgBullet.Bundled"));
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    TestCreature* hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 0}});
    GamePlayer::SetActiveCharacter(hero);
    MonsterBase* shooter = kit.SpawnMonster({.name = "Shooter", .position = {0, 0, 40}});
    engine::Ref<RpgBullet> rocket;
    BulletFactory::CreateBullet(201, shooter, [&](BaseBullet* b) { rocket = dynamic_cast<RpgBullet*>(b); });
    for (int i = 0; i < 20 && !rocket; ++i) kit.Step();
    ASSERT_TRUE(rocket);
    rocket->SetTeamType(shooter->TeamType);
    rocket->Shoot({0, 1, 30}, {0, 0, -1}, 1);
    EXPECT_EQ(rocket->TargetPos(), Vector3(0, 0, 0));
    ASSERT_TRUE(rocket->OffsetHandle());
    EXPECT_EQ(rocket->OffsetHandle()->Name(), "Offset");
    const float roll = rocket->GetTransform()->GetChild(0)->LocalEulerAngles().z;
    const float signedRoll = roll > 180 ? roll - 360 : roll;
    EXPECT_GE(signedRoll, -90.01f);
    EXPECT_LE(signedRoll, 89.01f);
    EXPECT_NEAR(signedRoll, std::round(signedRoll), 1e-3f);

    kit.Step(20);
    const Vector3 at = rocket->GetTransform()->Position();
    const float d = Vector3::Distance({0, 0, 0}, at);
    const float D = Vector3::Distance({0, 0, 0}, {0, 1, 30});
    EXPECT_NEAR(rocket->OffsetHandle()->LocalPosition().y, RpgBullet::SwingHeight(d, D), 1e-4f);
    EXPECT_GT(rocket->OffsetHandle()->LocalPosition().y, 1.0f);
    const Vector3 toHero = (Vector3(0, 0, 0) - rocket->OffsetHandle()->Position()).Normalized();
    EXPECT_NEAR(Vector3::Dot(rocket->OffsetHandle()->Forward(), toHero), 1, 1e-4f);
    GamePlayer::SetActiveCharacter(nullptr);
    BulletFactory::ClearAll();
}

// ---- Bounce ----

BulletDeploy* BounceRow(BulletRows& rows, int32_t count) {
    BulletDeploy* row = rows.Row(202);
    row->velocity = 50;
    row->propsClass = "BounceBullet";
    row->param = R"({"BounceCount":)" + std::to_string(count) + R"(,"Radius":10,"DamageFacPerBounce":0.5})";
    return row;
}

// BounceCount 3 with 0.5: three hits with factors f, f and f / 2, each on the nearest other
// enemy, shown in the extra bullets' colour and setting off no hit hooks.
TEST_F(ProjectileKinds, BounceHitsThreeEnemiesWithFallingFactors) {
    MonsterBase* a = Enemy("A", {0, 0, 10});
    MonsterBase* b = Enemy("B", {4, 0, 12});
    MonsterBase* c = Enemy("C", {2, 0, 15});
    HitProbe* probes[] = {Probe(a), Probe(b), Probe(c)};
    TestRule* shooterRule = kit.AddRule(hero);
    kit.Step();
    auto* bullet = MakeBullet<BounceBullet>(BounceRow(rows, 3), hero);
    bullet->Shoot({0, 1, 19}, {0, 0, -1}, 0.8f);
    ASSERT_GT(StepUntilGone(bullet, 300), 0);

    const std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(Has(hits[0], "hit A by=Hero type=31"));
    EXPECT_TRUE(Has(hits[1], "hit B by=Hero type=31"));
    EXPECT_TRUE(Has(hits[2], "hit C by=Hero type=31"));
    const float expected[] = {0.8f, 0.8f, 0.4f};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(probes[i]->factors.size(), 1u) << i;
        EXPECT_FLOAT_EQ(probes[i]->factors[0], expected[i]) << i;
        EXPECT_EQ(probes[i]->colors[0], engine::Color(0.16f, 0.65f, 1.0f, 1.0f)) << i;
    }
    EXPECT_EQ(shooterRule->beforeMakeDamage, 0);
    EXPECT_EQ(shooterRule->afterMakeDamage, 0);
}

// Son units and units carrying the hit one are passed over; a hit on a wall alone does not
// bounce although an enemy stands within the radius.
TEST_F(ProjectileKinds, BounceSkipsSonsAndFathersAndNeverBouncesOffAWall) {
    MonsterBase* a = Enemy("A", {0, 0, 10});
    MonsterBase* son = Enemy("Son", {-1.2f, 0, 9});
    MonsterBase* carrier = Enemy("Carrier", {-1.5f, 0, 11.8f});
    Enemy("Free", {4, 0, 11});
    MonsterBase* far = Enemy("Far", {40, 0, 40});
    son->FatherMonster = far;
    far->SonMonster.emplace_back(son);
    carrier->SonMonster.emplace_back(a);
    kit.Step();
    auto* bullet = MakeBullet<BounceBullet>(BounceRow(rows, 2), hero);
    bullet->Shoot({0, 1, 19}, {0, 0, -1}, 1);
    ASSERT_GT(StepUntilGone(bullet, 300), 0);
    std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(Has(hits[0], "hit A "));
    EXPECT_TRUE(Has(hits[1], "hit Free "));

    kit.recorder.Clear();
    Enemy("NearWall", {6, 0, -8});
    kit.Step();
    auto* wallShot = MakeBullet<BounceBullet>(BounceRow(rows, 3), hero);
    wallShot->Shoot({5, 1, 0}, {0, 0, -1}, 1);
    ASSERT_GT(StepUntilGone(wallShot, 300), 0);
    EXPECT_TRUE(Hits().empty());
}

// ---- Arrow ----

BulletDeploy* ArrowRow(BulletRows& rows) {
    BulletDeploy* row = rows.Row(203, 2);
    row->velocity = 40;
    row->propsClass = "ExplosionArrow";
    row->param = R"({"WaitTime":1})";
    return row;
}

// An arrow in a walking enemy follows it at its world offset and explodes a second after
// it stuck, hurting only by its area damage; one in the ground stays where it stopped.
TEST_F(ProjectileKinds, ArrowSticksFollowsItsEnemyAndExplodesAfterItsWait) {
    MonsterBase* walker = Enemy("Walker", {0, 0, 10});
    kit.Step();
    auto* arrow = MakeBullet<ExplosionArrow>(ArrowRow(rows), hero);
    EXPECT_EQ(arrow->GetGameObject()->Layer(), 0);
    arrow->Shoot({0, 1, 19}, {0, 0, -1}, 1);
    EXPECT_EQ(arrow->GetGameObject()->Layer(), Layers::Entity);
    for (int i = 0; i < 60 && !arrow->Stopped(); ++i) kit.Step();
    ASSERT_TRUE(arrow->Stopped());
    EXPECT_EQ(arrow->Father(), walker->GetTransform());
    EXPECT_TRUE(Hits().empty());  // the hit itself deals no damage
    const float stuckAt = arrow->StopTime();
    const Vector3 offset = arrow->GetTransform()->Position() - walker->GetTransform()->Position();

    walker->GetTransform()->SetPosition({3, 0, 8});
    kit.Step();
    EXPECT_LT(Vector3::Distance(arrow->GetTransform()->Position(), Vector3(3, 0, 8) + offset), 1e-4f);
    Vector3 blast;
    arrow->BombEnd = [&blast, arrow] { blast = arrow->GetTransform()->Position(); };
    ASSERT_GT(StepUntilGone(arrow, 100), 0);
    EXPECT_NEAR(engine::Time::GameTime() - stuckAt, 1.0f, 0.03f);
    EXPECT_LT(Vector3::Distance(blast, Vector3(3, 0, 8) + offset), 1e-4f);
    const std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Walker by=Hero type=3"));

    auto* grounded = MakeBullet<ExplosionArrow>(ArrowRow(rows), hero);
    grounded->Shoot({0, 1, 19}, Vector3(0, -1, -1).Normalized(), 1);
    for (int i = 0; i < 60 && !grounded->Stopped(); ++i) kit.Step();
    ASSERT_TRUE(grounded->Stopped());
    EXPECT_EQ(grounded->Father(), nullptr);
    kit.Step();
    const Vector3 rest = grounded->GetTransform()->Position();
    kit.Step(20);
    EXPECT_EQ(grounded->GetTransform()->Position(), rest);
    EXPECT_GT(StepUntilGone(grounded, 100), 0);
}

// The explosion breaks chunks first, with (1 + f) x BreakForce at the arrow (a factor too
// big for an integer gives the largest force); a monster's arrow is a configuration error
// and flies anyway.
TEST_F(ProjectileKinds, ArrowBreaksChunksBeforeItsAreaDamage) {
    Enemy("Near", {1, 0, 14});
    HitProbe* shooter = Probe(hero);
    struct Case {
        float factor;
        int32_t force;
    };
    for (const Case& c : {Case{0.5f, 15}, Case{1e30f, std::numeric_limits<int32_t>::max()}}) {
        SCOPED_TRACE(c.factor);
        kit.recorder.Clear();
        shooter->breakFactor = c.factor;
        FracturedObject* crate = engine::GameObject::Create("Crate")->AddComponent<FracturedObject>();
        engine::GameObject* chunk = engine::GameObject::Create("Chunk");
        chunk->SetLayer(Layers::CoverChr);
        chunk->GetTransform()->SetPosition({-1, 0.5f, 14});
        chunk->AddComponent<FracturedChunk>()->FracturedObjectSource = crate;
        chunk->AddComponent<engine::BoxCollider>();
        kit.Step();
        auto* arrow = MakeBullet<ExplosionArrow>(ArrowRow(rows), hero);
        // Into the ground between the chunk and the enemy.
        arrow->Shoot({0, 3, 17}, Vector3(0, -1, -1).Normalized(), 1);
        ASSERT_GT(StepUntilGone(arrow, 200), 0);
        ASSERT_EQ(crate->Hits.size(), 1u);
        EXPECT_EQ(crate->Hits[0].Force, c.force);
        EXPECT_EQ(crate->Hits[0].ForceType, EBreakForceType::Bullet);
        EXPECT_EQ(crate->Hits[0].Attacker.Get(), hero->GetTransform());
        const std::vector<std::string> trace = kit.recorder.Trace();
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_EQ(trace[0], "cover");
        EXPECT_TRUE(Has(trace[1], "hit Near by=Hero"));
        engine::Object::DestroyNow(chunk);
        engine::Object::DestroyNow(crate->GetGameObject());
        kit.Step();
    }

    engine::LogCapture log;
    MonsterBase* monster = Enemy("Archer", {10, 0, 30});
    auto* wrong = MakeBullet<ExplosionArrow>(ArrowRow(rows), monster);
    wrong->Shoot({10, 1, 29}, {0, 0, -1}, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ExplosionArrow是能给主角使用，怪请用Bullet，ID：203"));
    const float z = wrong->GetTransform()->Position().z;
    kit.Step(5);
    EXPECT_LT(wrong->GetTransform()->Position().z, z - 1);
}

// ---- Physics ball ----

const char* BallTable =
    "id\tmodel\tscale\tpropsClass\tfiringRange\tbombRange\thitId\tBreakForce\tjs_param\r\n"
    "204\tbullet/physics_ball.prefab\t1\tPhysicsBallBullet\t30\t2\t1\t10\t"
    "{\"StartForce\":0,\"LiveTime\":3,\"UpForce\":10,\"CollisionBomb\":0}\r\n"
    "205\tbullet/physics_ball.prefab\t1\tPhysicsBallBullet\t30\t2\t1\t10\t"
    "{\"StartForce\":5,\"LiveTime\":3,\"UpForce\":10,\"CollisionBomb\":1}\r\n"
    "206\tbullet/rifle.prefab\t1\tPhysicsBallBullet\t30\t2\t1\t10\t"
    "{\"StartForce\":5,\"LiveTime\":3,\"UpForce\":10,\"CollisionBomb\":0}\r\n";

class PhysicsBall : public ::testing::Test {
protected:
    PhysicsBall() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 20}});
        enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 10}});
        kit.recorder.Track(enemy);
        kit.Step();
    }
    ~PhysicsBall() override { BulletFactory::ClearAll(); }
    PhysicsBallBullet* Get(int32_t id, Creature* source) {
        engine::Ref<PhysicsBallBullet> got;
        bool arrived = false;
        BulletFactory::CreateBullet(id, source, [&](BaseBullet* b) {
            arrived = true;
            got = dynamic_cast<PhysicsBallBullet*>(b);
        });
        for (int i = 0; i < 20 && !arrived; ++i) kit.Step();
        if (got) got->SetTeamType(source->TeamType);
        return got.Get();
    }
    engine::ContactInfo On(const char* name) {
        engine::ContactInfo c;
        c.gameObject = engine::GameObject::Find(name);
        return c;
    }

    CombatTestKit kit{CombatTest::SeedOf("PhysicsBall"), {{"battle/bullet/bullet", BallTable}}};
    BundledResources resources;
    TestCreature* hero = nullptr;
    MonsterBase* enemy = nullptr;
};

// Each ground contact pushes up by the bounce impulse, which decays: 10, 8, 6.4; other
// layers than the targets' are ignored; the life time ends it.
TEST_F(PhysicsBall, GroundBouncesDecayAndTheLifeTimeEndsIt) {
    PhysicsBallBullet* ball = Get(204, hero);
    ASSERT_TRUE(ball);
    ASSERT_TRUE(ball->RigidBody());
    EXPECT_EQ(ball->GetGameObject()->Layer(), Layers::Entity);
    ball->Shoot({30, 5, 30}, {1, 0, 0}, 1);
    for (float impulse : {10.0f, 8.0f, 6.4f}) {
        const float vy = ball->RigidBody()->Velocity().y;
        ball->OnContactEnter(On("Ground"));
        EXPECT_NEAR(ball->RigidBody()->Velocity().y - vy, impulse, 1e-3f);
    }
    ball->OnContactEnter(On("Wall"));
    ball->OnContactEnter(On("Hero"));  // a hero's ball ignores the hero's layer
    EXPECT_FALSE(ball->BBombed);
    const float shot = engine::Time::GameTime();
    while (!ball->BBombed && engine::Time::GameTime() - shot < 4) kit.Step();
    EXPECT_TRUE(ball->BBombed);
    EXPECT_NEAR(engine::Time::GameTime() - shot, 3, 0.03f);
    EXPECT_TRUE(ball->InCache);  // back in its pool
}

// The hero's ball explodes on a monster; with CollisionBomb 1 the ground sets it off; a
// monster's ball explodes on the hero's layer. The ball hurts by its area damage only.
TEST_F(PhysicsBall, TargetLayersAndTheGroundWithCollisionBomb) {
    PhysicsBallBullet* ball = Get(204, hero);
    ASSERT_TRUE(ball);
    ball->Shoot({0, 1, 12}, {0, 0, -1}, 1);
    ball->OnContactEnter(On("Enemy"));
    EXPECT_TRUE(ball->BBombed);
    std::vector<std::string> hits = Lines(kit.recorder.Trace(), "hit ");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Enemy by=Hero type=3"));

    PhysicsBallBullet* groundBomb = Get(205, hero);
    ASSERT_TRUE(groundBomb);
    groundBomb->Shoot({30, 1, 30}, {1, 0, 0}, 1);
    groundBomb->OnContactEnter(On("Ground"));
    EXPECT_TRUE(groundBomb->BBombed);

    PhysicsBallBullet* enemyBall = Get(204, enemy);
    ASSERT_TRUE(enemyBall);
    enemyBall->Shoot({30, 1, 30}, {1, 0, 0}, 1);
    enemyBall->OnContactEnter(On("Enemy"));
    EXPECT_FALSE(enemyBall->BBombed);
    enemyBall->OnContactEnter(On("Hero"));
    EXPECT_TRUE(enemyBall->BBombed);
}

// A model without a rigid body is logged. Thrown for real, the impulse sends a ball along
// the shot; with CollisionBomb 1 it blasts where it lands, beside the enemy.
TEST_F(PhysicsBall, AModelWithoutRigidBodyIsLoggedAndAThrownBallBlastsWhereItLands) {
    engine::LogCapture log;
    PhysicsBallBullet* bare = Get(206, hero);
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->RigidBody());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PhysicsBallBullet RigidBody == null, id:206"));
    bare->Shoot({30, 1, 30}, {1, 0, 0}, 1);  // nothing to push: no crash

    PhysicsBallBullet* ball = Get(205, hero);
    ASSERT_TRUE(ball);
    ball->Shoot({0, 1, 14}, {0, 0, -1}, 1);
    EXPECT_NEAR(ball->RigidBody()->Velocity().z, -5, 1e-3f);
    for (int i = 0; i < 200 && !ball->BBombed; ++i) kit.Step();
    EXPECT_TRUE(ball->BBombed);
    const std::vector<std::string> hits = Lines(kit.recorder.Trace(), "hit ");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Enemy by=Hero"));
}

}  // namespace
