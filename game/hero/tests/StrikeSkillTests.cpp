// The called-in strikes: the missile's flight and explosion, the aircraft model's removal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/hero/Character.h"
#include "game/hero/skills/EnemyAirAttackBind.h"
#include "game/hero/skills/EnemyAirAttackMissleBind.h"

namespace {

class StrikeSkillTest : public CombatTest {};

// 22 t + 4 t² = 30 at t ≈ 1.13: the missile explodes in the first frame past its target,
// for its hero, with skill damage to what stands there.
TEST_F(StrikeSkillTest, AMissileFliesFasterAndFasterAndExplodesOncePastItsTarget) {
    Character* hero = kit.SpawnCharacter({.name = "Hero", .attack = 100});
    ASSERT_NE(hero, nullptr);
    MonsterBase* m = kit.SpawnMonster({.name = "M", .position = {0, 0, 30}, .hp = 1000});
    ASSERT_NE(m, nullptr);
    kit.recorder.Track(m);
    engine::GameObject* go = engine::GameObject::Create("missile");
    go->GetTransform()->SetPosition({0, 0, 0});
    auto* missile = go->AddComponent<EnemyAirAttackMissleBind>();
    missile->Init(hero, {0, 0, 30}, 250, 3, "");
    const engine::Ref<engine::GameObject> ref = go;
    const float start = engine::Time::GameTime();
    float positionAfterHalf = -1;
    float explodedAt = -1;
    for (int i = 0; i < 200 && ref; ++i) {
        kit.Step();
        if (positionAfterHalf < 0 && engine::Time::GameTime() - start >= 0.5f && ref)
            positionAfterHalf = ref->GetTransform()->Position().z;
        if (!ref) explodedAt = engine::Time::GameTime() - start;
    }
    ASSERT_GT(explodedAt, 0);
    EXPECT_NEAR(explodedAt, 1.13f, 0.05f);
    // Half a second in: at most 22 × 0.5 + 4 × 0.25 = 12 (the first frame stands at the start).
    EXPECT_GT(positionAfterHalf, 10.0f);
    EXPECT_LE(positionAfterHalf, 12.001f);
    const std::vector<std::string> trace = kit.recorder.Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace[0].find("M"), std::string::npos) << trace[0];
    EXPECT_NE(trace[0].find("250"), std::string::npos) << trace[0];
}

// A missile whose hero is gone still flies and goes, hurting nobody.
TEST_F(StrikeSkillTest, AMissileWithoutItsHeroStillGoes) {
    MonsterBase* m = kit.SpawnMonster({.name = "M", .position = {0, 0, 5}, .hp = 1000});
    kit.recorder.Track(m);
    engine::GameObject* go = engine::GameObject::Create("missile");
    go->AddComponent<EnemyAirAttackMissleBind>()->Init(nullptr, {0, 0, 5}, 250, 3, "");
    const engine::Ref<engine::GameObject> ref = go;
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(kit.recorder.Trace().empty());
}

class AircraftTest : public CombatTest {
protected:
    AircraftTest() {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
    }
    BundledResources resources;
};

// The bundled aircraft flies over for 3 s, then its animator reaches "Destroy" and the
// model removes itself.
TEST_F(AircraftTest, TheAircraftModelRemovesItselfAtTheEndOfItsFlyOver) {
    engine::Ref<engine::GameObject> aircraft;
    ResourcesDatabase::Load("skill/air_attack/aircraft.prefab", [&](engine::AssetPtr asset) {
        ResourcesDatabase::InstantiateX(asset, [&](engine::GameObject* go) { aircraft = go; });
    });
    for (int i = 0; i < 20 && !aircraft; ++i) kit.Step();
    ASSERT_TRUE(aircraft);
    EXPECT_NE(aircraft->GetComponent<EnemyAirAttackBind>(), nullptr);
    kit.StepSeconds(2.5f);
    EXPECT_TRUE(aircraft);
    kit.StepSeconds(1.0f);
    EXPECT_FALSE(aircraft);
}

}  // namespace
