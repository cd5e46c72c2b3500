// The air-strike missile and the bomb a kill leaves: blast points, damage, the shared-out
// damage-over-time buffs and their merge with layers already carried.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffLayerDotAttr.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BundledResources.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/explosives/AirBombMissile.h"
#include "game/weapons/explosives/DeadBombModel.h"
#include "game/weapons/tests/BulletTestKit.h"

using engine::Vector3;

namespace {

// The buff a kill's bomb shares out: a layered debuff.
constexpr int32_t DotBuff = 9001;

class Explosives : public ::testing::Test {
protected:
    Explosives()
        : kitPtr(std::make_unique<CombatTestKit>(
              CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              std::map<std::string, std::string>{
                  {"battle/buff/buff", "id\tcoverType\tBuffType\tduration\tlayerLimit\r\n" + std::to_string(DotBuff) +
                                           "\tOverlap\tDeBuff\t10\t5\r\n"}})),
          kit(*kitPtr) {
        hero = kit.SpawnHero({.name = "Hero", .position = {0, 0, 20}});
        kit.Step();
    }
    MonsterBase* Enemy(const char* name, Vector3 at, TeamType team = TeamType::Monster) {
        MonsterBase* m = kit.SpawnMonster({.name = name, .position = at, .team = team});
        kit.recorder.Track(m);
        return m;
    }
    // A falling missile built as its model is: a capsule with a rigid body.
    AirBombMissile* Missile(bool withBody = true) {
        engine::GameObject* go = engine::GameObject::Create("Missile");
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(1.2f);
        auto* missile = go->AddComponent<AirBombMissile>();
        missile->Collider = capsule;
        if (withBody) missile->RigidBody = go->AddComponent<engine::Rigidbody>();
        return missile;
    }
    // The effects made with that name.
    std::vector<Effect*> Made(const std::string& name) {
        std::vector<Effect*> out;
        for (size_t i = 0; i < kit.effectsCreated.size(); ++i)
            if (kit.effectsCreated[i] == name && kit.effects[i]) out.push_back(kit.effects[i].Get());
        return out;
    }
    std::vector<std::string> Hits() { return Lines(kit.recorder.Trace(), "hit "); }

    std::unique_ptr<CombatTestKit> kitPtr;
    CombatTestKit& kit;
    TestCreature* hero = nullptr;
};

// ---- Air strike ----

// The bundled missile falls from its spawn height and blasts at its first contact: every
// creature within the radius takes the attack (type 20, the hit id given), the blast plays
// there, the missile goes.
TEST_F(Explosives, MissileBlastsAtItsFirstContact) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Enemy("Inside", {6, 0, 5});
    Enemy("Outside", {5, 0, 9.5f});
    kit.Step();
    engine::Ref<AirBombMissile> missile;
    ResourcesDatabase::Load("explosives/air_bomb_missile.prefab", [&](engine::AssetPtr asset) {
        if (engine::GameObject* go = ResourcesDatabase::Instantiate(asset))
            missile = go->GetComponent<AirBombMissile>();
    });
    for (int i = 0; i < 20 && !missile; ++i) kit.Step();
    ASSERT_TRUE(missile);
    ASSERT_TRUE(missile->RigidBody);
    missile->Init(hero, 500, 3, "effect/bomb/air", {5, 0, 5}, 3, 10);
    EXPECT_EQ(missile->GetTransform()->Position(), Vector3(5, 10, 5));
    for (int i = 0; i < 200 && missile; ++i) kit.Step();
    EXPECT_FALSE(missile);
    const std::vector<Effect*> blasts = Made("effect/bomb/air");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->GetTransform()->Position().y, 0, 0.05f);
    EXPECT_NEAR(blasts[0]->GetTransform()->Position().x, 5, 0.3f);
    EXPECT_TRUE(blasts[0]->DestroyOnNotalive());
    EXPECT_TRUE(blasts[0]->withSound);
    const std::vector<std::string> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(Has(hits[0], "hit Inside by=Hero type=20"));
    EXPECT_TRUE(Has(hits[0], "id=3"));
}

// A missile falling onto the wall's top blasts there, not on the ground below.
TEST_F(Explosives, MissileTouchingAWallFirstBlastsThere) {
    AirBombMissile* missile = Missile();
    missile->Init(hero, 500, 3, "effect/bomb/air", {3, 0, -10}, 2, 10);
    engine::Ref<AirBombMissile> alive = missile;
    for (int i = 0; i < 200 && alive; ++i) kit.Step();
    EXPECT_FALSE(alive);
    const std::vector<Effect*> blasts = Made("effect/bomb/air");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_NEAR(blasts[0]->GetTransform()->Position().y, 4, 0.05f);
}

// One that touches nothing for 10 s goes without a blast, releasing its warning effect; a
// contact before Init does nothing.
TEST_F(Explosives, MissileTouchingNothingIsRemovedAfterTenSeconds) {
    AirBombMissile* missile = Missile(false);
    missile->OnEnterGround({0, 0, 0});
    EXPECT_TRUE(Made("effect/bomb/air").empty());
    Effect* warn = engine::GameObject::Create("Warn")->AddComponent<Effect>();
    engine::Ref<engine::GameObject> warnObject = warn->GetGameObject();
    missile->SetWarnEffect(warn);
    missile->Init(hero, 500, 3, "effect/bomb/air", {30, 50, 30}, 2, 10);
    engine::Ref<AirBombMissile> alive = missile;
    kit.StepSeconds(9.9f);
    EXPECT_TRUE(alive);
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(warnObject);
    EXPECT_TRUE(Made("effect/bomb/air").empty());
}

// A missile whose master was destroyed hurts no one; its blast still plays.
TEST_F(Explosives, MissileOfADestroyedMasterBlastsWithoutDamage) {
    Enemy("Inside", {6, 0, 5});
    TestCreature* caller = kit.SpawnHero({.name = "Caller", .position = {20, 0, 20}});
    kit.Step();
    AirBombMissile* missile = Missile();
    missile->Init(caller, 500, 3, "effect/bomb/air", {5, 0, 5}, 3, 10);
    engine::Object::Destroy(caller->GetGameObject());
    engine::Ref<AirBombMissile> alive = missile;
    for (int i = 0; i < 200 && alive; ++i) kit.Step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Made("effect/bomb/air").size(), 1u);
    EXPECT_TRUE(Hits().empty());
}

// ---- Bomb of a kill ----

struct Override {
    float damageFactor = 0;
    float interval = 0;
    float duration = 0;
};
Override OverridesOf(const BuffAddRecorder::AddedBuff& added) {
    Override o;
    EXPECT_TRUE(added.DynamicParam);
    if (!added.DynamicParam) return o;
    EXPECT_TRUE(added.DynamicParam->ReadBuffParam(EBuffParam::Duration, o.duration));
    EXPECT_TRUE(added.DynamicParam->ReadBuffAttrParam(EBuffAttrType::LayerDot, EBuffAttrParam::Interval, o.interval));
    EXPECT_TRUE(
        added.DynamicParam->ReadBuffAttrParam(EBuffAttrType::LayerDot, EBuffAttrParam::DamageFactor, o.damageFactor));
    return o;
}

DeadBombModel* Bomb() { return engine::GameObject::Create("DeadBomb")->AddComponent<DeadBombModel>(); }

// Armed with no enemy it waits; once three enemies live each gets the buff, whose ticks over
// the whole duration add up to 1000 / 3 = 333 (33.3 per 0.5 s tick over 5 s). Allies are
// left out; the blast plays at the bomb, within half a unit of where it was left.
TEST_F(Explosives, KillBombSharesItsDamageOutOnceEnemiesExist) {
    BuffAddRecorder adds;
    DeadBombModel* bomb = Bomb();
    bomb->Init(hero, "effect/bomb/dead", {2, 0, 2}, 1, 1000, DotBuff, 5, 0.5f);
    const Vector3 at = bomb->GetTransform()->Position();
    EXPECT_LE(std::abs(at.x - 2), 0.5f);
    EXPECT_LE(std::abs(at.z - 2), 0.5f);
    EXPECT_EQ(at.y, 0);
    engine::Ref<DeadBombModel> alive = bomb;
    kit.StepSeconds(3);
    EXPECT_TRUE(alive);
    Enemy("Ally", {0, 0, 0}, TeamType::Self);
    kit.Step(3);
    EXPECT_TRUE(alive);

    // Spawning takes frames: the bomb is held until all three stand.
    bomb->SetEnabled(false);
    std::vector<MonsterBase*> enemies = {Enemy("E1", {50, 0, 50}), Enemy("E2", {-40, 0, 0}), Enemy("E3", {3, 0, 3})};
    bomb->SetEnabled(true);
    kit.Step(2);
    EXPECT_FALSE(alive);
    const float f0 = 0.5f * (333.0f / 5.0f) / 1000.0f;
    for (MonsterBase* e : enemies) {
        const std::vector<BuffAddRecorder::AddedBuff>& added = adds.Of(e);
        ASSERT_EQ(added.size(), 1u) << e->Name();
        EXPECT_EQ(added[0].BuffId, DotBuff);
        EXPECT_EQ(added[0].Caster.Get(), hero);
        EXPECT_EQ(added[0].AtkValue, 1000);
        const Override o = OverridesOf(added[0]);
        EXPECT_FLOAT_EQ(o.damageFactor, f0);
        EXPECT_FLOAT_EQ(o.interval, 0.5f);
        EXPECT_FLOAT_EQ(o.duration, 5);
        EXPECT_NEAR(1000 * o.damageFactor * (o.duration / o.interval), 333, 1e-3f);
    }
    const std::vector<Effect*> blasts = Made("effect/bomb/dead");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->GetTransform()->Position(), at);
}

// An effect class other than the layered damage-over-time one, for the merge test.
class PlainAttr : public BuffAttr {};

// A target already carrying two layers of the buff half-way through (factor 0.1) gets
// (f0 + 0.5 x 0.1 x 2) / 3; no layers or another effect kind keep f0.
TEST_F(Explosives, KillBombMergesWithLayersAlreadyCarried) {
    BuffAddRecorder adds;
    BuffLayerDotAttr::Param dotParam;
    dotParam.DamageFactor = 0.1f;
    BuffLayerDotAttr dot;
    dot.Params = &dotParam;
    PlainAttr plain;
    struct Case {
        const char* name;
        int32_t layers;
        BuffAttr* attr;
        bool merged;
    };
    const Case cases[] = {{"Layered", 2, &dot, true}, {"NoLayers", 0, &dot, false}, {"Plain", 2, &plain, false}};
    std::vector<MonsterBase*> enemies;
    for (const Case& c : cases) {
        MonsterBase* e = Enemy(c.name, {static_cast<float>(enemies.size()) * 3, 0, 0});
        e->BuffMgr()->Add(DotBuff, hero, 0, nullptr);
        Buff* carried = e->BuffMgr()->GetBuffById(DotBuff);
        ASSERT_TRUE(carried);
        carried->LayerCount = c.layers;
        // Half-way through its 10 s (the buffs' update reckons the progress from the start).
        carried->Start(engine::Time::GameTime() - 5);
        carried->BuffAttr = c.attr;
        enemies.push_back(e);
    }
    DeadBombModel* bomb = Bomb();
    bomb->Init(hero, "effect/bomb/dead", {0, 0, 0}, 0, 900, DotBuff, 5, 0.5f);
    kit.Step(2);
    const float f0 = 0.5f * (300.0f / 5.0f) / 900.0f;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const std::vector<BuffAddRecorder::AddedBuff>& added = adds.Of(enemies[i]);
        ASSERT_EQ(added.size(), 2u) << cases[i].name;
        const float expected = cases[i].merged ? (f0 + 0.5f * 0.1f * 2) / 3 : f0;
        // The frames up to the blast add a few thousandths to the progress.
        EXPECT_NEAR(OverridesOf(added[1]).damageFactor, expected, 2e-4f) << cases[i].name;
    }
    // The lent effect objects go out of scope with the test: the buffs drop them first.
    for (MonsterBase* e : enemies)
        if (Buff* carried = e->BuffMgr()->GetBuffById(DotBuff)) carried->BuffAttr = nullptr;
}

// A total damage or buff duration of 0 or less would divide by zero: logged, no buff, the
// bomb is spent.
TEST_F(Explosives, KillBombWithoutDamageOrDurationAddsNoBuff) {
    BuffAddRecorder adds;
    MonsterBase* e = Enemy("E", {3, 0, 3});
    struct Case {
        int64_t total;
        float duration;
    };
    for (Case c : {Case{0, 5}, Case{1000, 0}, Case{-5, 5}}) {
        engine::LogCapture log;
        DeadBombModel* bomb = Bomb();
        bomb->Init(hero, "effect/bomb/dead", {0, 0, 0}, 0, c.total, DotBuff, c.duration, 0.5f);
        engine::Ref<DeadBombModel> alive = bomb;
        kit.Step(2);
        EXPECT_FALSE(alive) << c.total << " " << c.duration;
        EXPECT_TRUE(adds.Of(e).empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "DeadBombModel"));
    }
}

}  // namespace
