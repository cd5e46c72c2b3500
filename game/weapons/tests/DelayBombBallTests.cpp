// The delayed-explosion shotgun and its bombs: one bomb per pellet that hit, riding the
// creature it hit or lying free, the blast after the delay (grenade damage, destructible
// pieces), and a bomb whose master is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/combat/testing/BundledResources.h"
#include "game/kernel/Layers.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/weapons/bullets/FpsBulletShotDelayExplosion.h"
#include "game/weapons/explosives/DelayBombBallBind.h"
#include "game/weapons/tests/BulletTestKit.h"

namespace {

using engine::Vector3;

// The bundled content is packed before the kit takes the tables.
class DelayBombBall : public ::testing::Test {
protected:
    DelayBombBall() {
        resources.StartDatabase();
        hero = kit.SpawnHero({.name = "Hero"});
        enemy = kit.SpawnMonster({.name = "Target", .position = {0, 0, -6}, .hp = 100000});
        kit.recorder.Track(enemy);
        kit.Step();
    }
    BulletDeploy* Row(float delay) {
        BulletDeploy* row = rows.Row(101, 2);
        row->propsClass = "FpsBulletShotDelayExplosion";
        row->param = R"({"BulletCount":1,"DamageFac":0.5,"TargetRandomRadius":0,"DelayBomb":)" + std::to_string(delay) +
                     R"(,"Effect":"bullet/delay_bomb.prefab"})";
        row->bombEffect = "effect/bomb/delay_bomb";
        row->hitId = 5;
        row->BreakForce = 20;
        return row;
    }
    static std::vector<DelayBombBallBind*> Balls() {
        return engine::GameObject::FindObjectsOfType<DelayBombBallBind>(false);
    }
    // Steps until the models arrived (the resource queue loads one every other frame).
    std::vector<DelayBombBallBind*> WaitForBalls(size_t n) {
        for (int i = 0; i < 20 && Balls().size() < n; ++i) kit.Step();
        return Balls();
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit "); }

    BundledResources resources;
    CombatTestKit kit{CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    BulletRows rows;
    TestCreature* hero = nullptr;
    MonsterBase* enemy = nullptr;
};

// A pellet on the enemy and one on the wall: two bombs and no damage at the shot; the
// enemy's bomb rides it as it walks away, the wall's lies free; after the delay each
// blasts what is around it as grenade damage, pieces included, and goes.
TEST_F(DelayBombBall, BombsRideOrLieFreeThenBlastAfterTheDelay) {
    ASSERT_TRUE(resources.ok) << resources.error;
    FracturedObject* crate = engine::GameObject::Create("Crate")->AddComponent<FracturedObject>();
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    piece->SetLayer(Layers::CoverChr);
    piece->GetTransform()->SetPosition({3, 1, -9});
    auto* chunk = piece->AddComponent<FracturedChunk>();
    chunk->FracturedObjectSource = crate;
    piece->AddComponent<engine::BoxCollider>();
    kit.Step();

    auto* bullet = MakeBullet<FpsBulletShotDelayExplosion>(Row(0.5f), hero, false);
    bullet->DamageFactor = 0.5f;
    int ends = 0;
    bullet->BombEnd = [&ends] { ++ends; };
    bullet->DoShotGunHit({Touch(SceneCollider("Wall"), {3, 1, -9.75f}), Touch(Body(enemy), {0, 1, -5.6f})});
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(bullet->BBombed);

    auto balls = WaitForBalls(2);
    ASSERT_EQ(balls.size(), 2u);
    DelayBombBallBind* riding = balls[0]->BeHitter() ? balls[0] : balls[1];
    DelayBombBallBind* free = riding == balls[0] ? balls[1] : balls[0];
    EXPECT_EQ(riding->BeHitter(), enemy);
    EXPECT_EQ(free->BeHitter(), nullptr);
    EXPECT_TRUE(riding->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(free->GetGameObject()->GetComponent<engine::Rigidbody>()->IsKinematic());

    // The enemy walks 3 to the side: the bomb keeps its offset.
    enemy->GetTransform()->SetPosition({3, 0, -6});
    kit.Step();
    EXPECT_NEAR(riding->GetTransform()->Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(riding->GetTransform()->Position().z, -5.6f, 1e-4f);

    engine::Ref<DelayBombBallBind> a = riding;
    engine::Ref<DelayBombBallBind> b = free;
    kit.effectsCreated.clear();
    kit.StepSeconds(0.6f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    const auto hits = Hits();
    // The riding bomb hits the enemy; the wall's bomb, 3.4 away by then, does not.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Target by=Hero type=8")) << hits[0];
    EXPECT_TRUE(Has(hits[0], "id=5")) << hits[0];
    EXPECT_EQ(std::count(kit.effectsCreated.begin(), kit.effectsCreated.end(), "effect/bomb/delay_bomb"), 2);
    ASSERT_EQ(crate->Hits.size(), 1u);
    EXPECT_EQ(crate->Hits[0].Force, 20);
    EXPECT_EQ(crate->Hits[0].ForceType, EBreakForceType::Grenades);
    EXPECT_EQ(crate->Hits[0].Attacker.Get(), hero->GetTransform());
    EXPECT_FALSE(crate->Hits[0].BanHitEffect);
}

// A whole shot: one pellet on the enemy leaves one bomb on it and hurts nothing yet.
TEST_F(DelayBombBall, AShotLeavesABombPerPelletThatHit) {
    ASSERT_TRUE(resources.ok) << resources.error;
    MakeBullet<FpsBulletShotDelayExplosion>(Row(5), hero, false)->Shoot({0, 1.2f, 0}, {0, 0, -1}, 1);
    const auto balls = WaitForBalls(1);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->BeHitter(), enemy);
    EXPECT_TRUE(Hits().empty());
}

// A bomb whose master was destroyed hurts nothing; its blast still shows. A bomb on a
// creature that is destroyed stays where it last was.
TEST_F(DelayBombBall, WithoutItsMasterTheBlastHurtsNothing) {
    ASSERT_TRUE(resources.ok) << resources.error;
    MonsterBase* gone = kit.SpawnMonster({.name = "Gone", .position = {10, 0, 10}, .team = ::TeamType::Self});
    MonsterBase* carrier = kit.SpawnMonster({.name = "Carrier", .position = {0, 0, -3.5f}});
    kit.Step();
    BulletDeploy* row = Row(0.3f);
    auto* ball = engine::GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 1, -6});
    auto* bind = ball->AddComponent<DelayBombBallBind>();
    bind->Init(0.3f, gone, 1, 100, row, carrier);
    kit.Step();
    engine::Object::DestroyNow(gone->GetGameObject());
    carrier->GetTransform()->SetPosition({0, 0, -4});
    kit.Step();
    engine::Object::DestroyNow(carrier->GetGameObject());
    kit.Step();
    const Vector3 last = ball->GetTransform()->Position();
    EXPECT_NEAR(last.z, -6.5f, 1e-4f);
    kit.effectsCreated.clear();
    engine::Ref<DelayBombBallBind> alive = bind;
    kit.StepSeconds(0.4f);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(kit.effectsCreated, std::vector<std::string>{"effect/bomb/delay_bomb"});
}

}  // namespace
