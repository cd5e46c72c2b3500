#pragma once
// Animator-driven units built by hand for the enemies' tests, on a combat test kit whose
// buff table holds the three effects the movers ask about (stun 5, undead 70, born fall
// 83), and a trigger that adds a fixed move-speed bonus.
//
//   class MyTest : public MonsterUnitTest {};
//   TEST_F(MyTest, Slides) {
//       Monster* m = SpawnUnit({.animationMove = false, .speed = 2});
//       m->Move({0, 0, 1});
//   }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/Monster.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"

// A fixed answer for the unit's own move-speed bonus.
class MoveSpeedRule : public FightTriggerBase {
public:
    float bonus = 0;
    float OnCalcMoveSpeed() override { return bonus; }
};

struct UnitSpec {
    std::string name = "Unit";
    engine::Vector3 position;
    // The row's parameter: false slides the unit in code.
    bool animationMove = true;
    // False leaves the row's extra_param empty.
    bool params = true;
    float speed = 2;
    bool animator = true;
};

class MonsterUnitTest : public ::testing::Test {
protected:
    static constexpr int32_t StunBuff = 5;
    static constexpr int32_t UnDeadBuff = 70;
    static constexpr int32_t BornFallDownBuff = 83;

    MonsterUnitTest()
        : kit(CombatTest::SeedOf(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
              {{"battle/buff/buff", "id\tAttrClass\r\n5\tVertigo\r\n70\tMonsterUnDead\r\n83\tBornFallDown\r\n"}}) {
        Mission::InitFinish = true;
    }
    ~MonsterUnitTest() override { Mission::InitFinish = false; }

    // The four parameters and two states, Idle (default) and Attack.
    static std::shared_ptr<engine::AnimatorController> UnitController() {
        const std::string json =
            R"({"format":"anim/1","parameters":[)"
            R"({"name":"MoveSpeed","type":"float","default":0},{"name":"HorzSpeed","type":"float","default":0},)"
            R"({"name":"IsDead","type":"bool","default":false},{"name":"SkillAction","type":"int","default":0}],)"
            R"("layers":[{"name":"BaseLayer","weight":1,"default":"Idle","states":[)"
            R"({"name":"Idle","clip":"Empty","loop":true},{"name":"Attack","clip":"Empty","loop":true}]}],)"
            R"("clips":{"Empty":{"length":1,"loop":true}}})";
        std::string error;
        auto controller = engine::AnimatorController::Read(json, "test/unit.controller", error);
        EXPECT_TRUE(controller) << error;
        return controller;
    }

    // A Monster on its own row, facing +z, spawned as the factory spawns (FirstInit,
    // InitAlways), with the spec's parameter object and speed.
    Monster* SpawnUnit(const UnitSpec& spec) {
        std::string params;
        if (spec.params) params = spec.animationMove ? R"({"bAnimationMove":true})" : R"({"bAnimationMove":false})";
        engine::GameObject* go = UnitObject(spec.name, spec.position, params, spec.animator);
        Monster* m = StartUnit<Monster>(go, ::TeamType::Monster);
        m->SetMonsterSpeed(spec.speed);
        return m;
    }

    // A unit's object on a row of its own (the row's last one): inactive, on the Monster layer,
    // with a body capsule and, when asked, an animator of the unit parameters.
    engine::GameObject* UnitObject(const std::string& name, const engine::Vector3& position,
                                   const std::string& extraParam, bool animator, int32_t calcWaveCount = 0) {
        auto row = std::make_unique<MonsterDeploy>();
        row->name = name;
        row->extra_param = extraParam;
        row->calcWaveCount = calcWaveCount;
        rows.push_back(std::move(row));
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(Layers::Monster);
        go->GetTransform()->SetPosition(position);
        auto* body = go->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.4f);
        body->SetHeight(1.8f);
        body->SetCenter({0, 0.9f, 0});
        if (animator) go->AddComponent<engine::Animator>()->SetController(UnitController());
        return go;
    }
    // The unit of that object on the last row, started as the factory starts it (FirstInit,
    // InitAlways); the creator, when given, recorded as a summoner.
    template <class T>
    T* StartUnit(engine::GameObject* go, ::TeamType team, Creature* creator = nullptr) {
        T* m = go->AddComponent<T>();
        m->SetTeamType(team);
        m->SetLevel(1);
        m->GameEntity::SetDeploy(rows.back().get());
        m->AutoSetRuntimeId();
        if (creator) m->SetCreator(creator->UniqueId, static_cast<uint32_t>(creator->CreatureType));
        go->SetActive(true);
        m->FirstInit(false);
        m->InitAlways(false);
        return m;
    }

    static engine::Animator* AnimatorOf(Monster* m) { return m->GetGameObject()->GetComponent<engine::Animator>(); }
    static engine::Vector3 PositionOf(Monster* m) { return m->GetTransform()->Position(); }
    static void Place(Monster* m, const engine::Vector3& p) { m->GetTransform()->SetPosition(p); }

    // Rows (and the parameter objects they keep) outlive the engine (declared before the kit).
    std::vector<std::unique_ptr<MonsterDeploy>> rows;
    CombatTestKit kit;
};
