// Beams and chains: the far end closing a share of the distance each frame, one strike on
// arrival, the line held until its end time, the early return when the target or the
// start is gone; the chain's callback once, after which the chain removes itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/combat/testing/BundledResources.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/LineRendererBullet.h"
#include "game/weapons/bullets/LineRendererChain.h"
#include "game/weapons/tests/BulletTestKit.h"

using engine::Vector3;

namespace {

class BeamTest : public CombatTest {
protected:
    BeamTest() {
        hero = kit.SpawnHero({.name = "Hero"});
        enemy = kit.SpawnMonster({.name = "M", .position = {0, 0, 10}});
        kit.recorder.Track(enemy);
        hand = engine::GameObject::Create("Hand")->GetTransform();
        hand->SetPosition({0, 1, 0});
        kit.Step();
    }
    ~BeamTest() override { engine::Time::SetTimeScale(1); }

    // A beam of row on a bare object, with or without its line.
    LineRendererBullet* Beam(BulletDeploy* row, bool withLine = true) {
        engine::GameObject* go = engine::GameObject::Create("beam_" + std::to_string(row->id));
        if (withLine) go->AddComponent<engine::LineRenderer>();
        auto* beam = go->AddComponent<LineRendererBullet>();
        beam->SetDeploy(row);
        beam->Init(hero);
        beam->SetTeamType(hero->TeamType);
        return beam;
    }
    // Velocity 10 and range 5: the line lives 0.5 s.
    BulletDeploy* Row() {
        BulletDeploy* row = rows.Row(400);
        row->model = "bullet/test_line.prefab";
        row->firingRange = 5;
        return row;
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit M"); }

    BulletRows rows;
    TestCreature* hero = nullptr;
    MonsterBase* enemy = nullptr;
    engine::Transform* hand = nullptr;
    const Vector3 aim{0, 1, 10};
};

// Velocity 10: at 60 frames a second the far end closes a sixth of the distance per
// frame; from a frame of 0.1 s on it lands on the target at once and strikes.
TEST_F(BeamTest, TheFarEndClosesAShareOfTheDistancePerFrame) {
    struct Case {
        float timeScale;  // of the kit's 0.02 s frames
        float share;
    };
    for (Case c : {Case{5.0f / 6.0f, 1.0f / 6.0f}, Case{5.0f, 1.0f}, Case{10.0f, 1.0f}}) {
        kit.recorder.Clear();
        engine::Time::SetTimeScale(c.timeScale);
        BulletDeploy* row = Row();
        row->firingRange = 50;
        LineRendererBullet* beam = Beam(row);
        beam->Shoot(hand, enemy, aim, 1);
        EXPECT_EQ(beam->Line()->GetPosition(0), hand->Position());
        EXPECT_EQ(beam->Line()->GetPosition(1), hand->Position());
        kit.Step();
        const float moved = (beam->EndPos() - hand->Position()).Magnitude();
        EXPECT_NEAR(moved / 10.0f, c.share, 1e-3f) << c.timeScale;
        EXPECT_EQ(Hits().size(), c.share == 1.0f ? 1u : 0u) << c.timeScale;
        EXPECT_EQ(beam->Line()->GetPosition(1), beam->EndPos());
        engine::Object::DestroyNow(beam->GetGameObject());
    }
}

// One strike within 0.3 (type 32), the line held until 0.5 s, point 0 following the hand.
TEST_F(BeamTest, StrikesOnceAndHoldsTheLineUntilItsEnd) {
    LineRendererBullet* beam = Beam(Row());
    engine::Ref<LineRendererBullet> alive = beam;
    beam->Shoot(hand, enemy, aim, 1);
    EXPECT_FLOAT_EQ(beam->EndTime(), 0.5f);
    int struckAt = -1;
    int frames = 0;
    while (alive && frames < 60) {
        if (frames == 5) hand->SetPosition({1, 1, 0});
        kit.Step();
        ++frames;
        if (struckAt < 0 && !Hits().empty()) {
            struckAt = frames;
            EXPECT_LT((beam->EndPos() - aim).SqrMagnitude(), 0.09f);
        }
        if (alive && frames > 5) EXPECT_EQ(beam->Line()->GetPosition(0), Vector3(1, 1, 0));
        if (alive) EXPECT_EQ(beam->Line()->GetPosition(1), beam->EndPos());
    }
    // 0.8^n of 10 below 0.3: frame 16; the end at 0.5 s (25 frames of 0.02, give or take one).
    EXPECT_EQ(struckAt, 16);
    EXPECT_NEAR(frames, 25, 1);
    const std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "by=Hero type=32")) << hits[0];
}

// A target dead before the far end arrives is not struck, and the line runs to its end;
// a target or a start destroyed sends the beam back at once.
TEST_F(BeamTest, ATargetDeadOrGoneAndAStartGone) {
    {
        LineRendererBullet* beam = Beam(Row());
        engine::Ref<LineRendererBullet> alive = beam;
        beam->Shoot(hand, enemy, aim, 1);
        kit.Step(3);
        enemy->Hit(hero, 1, {}, DamageParamPool::Create(100, hero->GetAtk(), hero), EDamageType::Bullet);
        ASSERT_TRUE(enemy->InDie());
        kit.recorder.Clear();
        kit.Step(18);
        EXPECT_TRUE(alive);
        EXPECT_TRUE(Hits().empty());
        kit.Step(10);
        EXPECT_FALSE(alive);
    }
    struct Case {
        bool destroyTarget;
    };
    for (Case c : {Case{true}, Case{false}}) {
        MonsterBase* target = kit.SpawnMonster({.name = "N", .position = {0, 0, 10}});
        engine::Transform* start = engine::GameObject::Create("Start")->GetTransform();
        LineRendererBullet* beam = Beam(Row());
        engine::Ref<LineRendererBullet> alive = beam;
        beam->Shoot(start, target, aim, 1);
        kit.Step(2);
        ASSERT_TRUE(alive);
        engine::Object::Destroy(c.destroyTarget ? static_cast<engine::Object*>(target->GetGameObject())
                                                : start->GetGameObject());
        kit.Step(2);
        EXPECT_FALSE(alive) << c.destroyTarget;
    }
}

// The launch runs the placement once: the player's beam asks for one trail.
TEST_F(BeamTest, OneTrailPerShot) {
    BulletDeploy* row = Row();
    row->ballistic = "effect/ballistic/enemy_line";
    Beam(row)->Shoot(hand, enemy, aim, 1);
    EXPECT_EQ(std::count(kit.effectsCreated.begin(), kit.effectsCreated.end(), "effect/ballistic/enemy_line"), 1);
}

// Without a line the beam is logged, still flies and strikes.
TEST_F(BeamTest, WithoutALineItStillStrikes) {
    engine::LogCapture log;
    LineRendererBullet* beam = Beam(Row(), false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "LineRendererBullet 的子弹特效中找不到LineRenderer:bullet/test_line.prefab"));
    beam->Shoot(hand, enemy, aim, 1);
    kit.Step(20);
    EXPECT_EQ(Hits().size(), 1u);
}

// The bundled chain row: its line model, its parameters, its rate, and the pool at the end.
class BeamRow : public CombatTest {
protected:
    ~BeamRow() override { BulletFactory::ClearAll(); }
    BundledResources resources;
};

TEST_F(BeamRow, TheBundledRowDrawsAndGoesBackToItsPool) {
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    TestCreature* hero = kit.SpawnHero({.name = "Hero"});
    MonsterBase* enemy = kit.SpawnMonster({.name = "M", .position = {0, 0, 6}});
    kit.Step();
    engine::Ref<BaseBullet> got;
    bool arrived = false;
    BulletFactory::CreateBullet(400, hero, [&](BaseBullet* b) {
        arrived = true;
        got = b;
        if (auto* beam = dynamic_cast<LineRendererBullet*>(b))
            beam->Shoot(hero->GetTransform(), enemy, enemy->Center(), 1);
    });
    for (int i = 0; i < 20 && !arrived; ++i) kit.Step();
    auto* beam = dynamic_cast<LineRendererBullet*>(got.Get());
    ASSERT_TRUE(beam);
    ASSERT_TRUE(beam->Line());
    ASSERT_TRUE(beam->Line()->SharedMaterial());
    EXPECT_EQ(beam->Line()->SharedMaterial()->GetColor("_Color").a, 1.0f);
    EXPECT_TRUE(dynamic_cast<LineRendererBullet::Param*>(beam->Params));
    EXPECT_FLOAT_EQ(beam->Velocity, 10);
    kit.StepSeconds(1);
    ASSERT_EQ(BulletFactory::CachePool().count(400), 1u);
    EXPECT_EQ(BulletFactory::CachePool().at(400)->Queue.size(), 1u);
    EXPECT_EQ(beam->Line()->GetPosition(1), Vector3::Zero);
    EXPECT_FALSE(beam->Target());
}

class ChainTest : public CombatTest {
protected:
    // An effect object whose line sits on a child.
    LineRendererChain* Chain(bool withLine = true) {
        engine::GameObject* go = engine::GameObject::Create("ChainEffect");
        if (withLine) {
            engine::GameObject* child = engine::GameObject::Create("Line");
            child->GetTransform()->SetParent(go->GetTransform(), false);
            line = child->AddComponent<engine::LineRenderer>();
        }
        object = go;
        return go->AddComponent<LineRendererChain>();
    }
    engine::LineRenderer* line = nullptr;
    engine::Ref<engine::GameObject> object;
    const Vector3 from{0, 1, 0};
    const Vector3 to{0, 1, 10};
};

// Rate 10 at 0.02 s frames: a fifth of the rest per frame, the callback once at frame 16,
// then the component is gone and the object and its line stay.
TEST_F(ChainTest, CallsBackOnceOnArrivalThenRemovesItself) {
    LineRendererChain* chain = Chain();
    int calls = 0;
    int calledAt = 0;
    int frames = 0;
    chain->Init(from, to, 10, [&] {
        ++calls;
        calledAt = frames;
    });
    EXPECT_EQ(line->GetPosition(1), from);
    for (; frames < 30; ++frames) {
        kit.Step();
        if (frames == 0) EXPECT_NEAR(line->GetPosition(1).z, 2.0f, 1e-4f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt, 15);  // the 16th frame
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->GetComponent<LineRendererChain>());
    EXPECT_TRUE(object->GetComponentInChildren<engine::LineRenderer>());
    EXPECT_EQ(line->GetPosition(0), from);
}

TEST_F(ChainTest, WithoutACallbackItKeepsDrawingAtTheTarget) {
    LineRendererChain* chain = Chain();
    engine::Ref<LineRendererChain> alive = chain;
    chain->Init(from, to, 10, nullptr);
    kit.Step(60);
    EXPECT_TRUE(alive);
    EXPECT_LT((line->GetPosition(1) - to).SqrMagnitude(), 1e-4f);
}

TEST_F(ChainTest, WithoutALineItStaysInert) {
    engine::LogCapture log;
    LineRendererChain* chain = Chain(false);
    int calls = 0;
    chain->Init(from, to, 10, [&] { ++calls; });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LineRendererChain 的找不到LineRenderer:ChainEffect"));
    EXPECT_FALSE(chain->Inited());
    kit.Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(chain->EndPos(), from);
}

}  // namespace
