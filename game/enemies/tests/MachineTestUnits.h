#pragma once
// Flying units and ground machines built by hand on the enemies' unit fixture: a model
// with an attachment holder (aim node, six son slots, three other slots), a mesh
// renderer and an animator of the unit parameters, spawned as the factory spawns it
// (FirstInit, InitAlways); sons linked to their father as the factory links them.
//
//   class MyTest : public MachineUnitTest {};
//   TEST_F(MyTest, Guards) {
//       auto* heli = SpawnAs<MonsterHelicopter>({.name = "Heli"});
//       Monster* son = AddSon(heli, CommonSlot::SonMonster1);
//   }

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/tests/MonsterTestUnits.h"

struct MachineSpec {
    std::string name = "Machine";
    engine::Vector3 position;
    ::TeamType team = ::TeamType::Monster;
    // The row's extra_param (empty: none) and wave counting.
    std::string extraParam = R"({"bAnimationMove":false})";
    int32_t calcWaveCount = 1;
    // False: no attachment holder (the unit aims at itself, has no slots).
    bool slots = true;
    // Height of the aim node above the unit.
    float aimHeight = 1.5f;
    // Recorded as the unit's creator (a summoner).
    Creature* creator = nullptr;
};

class MachineUnitTest : public MonsterUnitTest {
protected:
    template <class T>
    T* SpawnAs(const MachineSpec& spec) {
        engine::GameObject* go = UnitObject(spec.name, spec.position, spec.extraParam, true, spec.calcWaveCount);
        Child(go, "Mesh", {})->GetGameObject()->AddComponent<engine::MeshRenderer>();
        if (spec.slots) {
            auto* bind = go->AddComponent<CommonSlotBind>();
            bind->AutoAttackAim = Child(go, "Aim", {0, spec.aimHeight, 0});
            bind->Center = Child(go, "Center", {0, 1, 0});
            bind->SonMonster = Child(go, "Son1", {-1, 1, 0});
            bind->SonMonster2 = Child(go, "Son2", {1, 1, 0});
            bind->SonMonster3 = Child(go, "Son3", {0, 1, -1});
            bind->SonMonster4 = Child(go, "Son4", {0, 2, 0});
            bind->SonMonster5 = Child(go, "Son5", {0, 3, 0});
            bind->SonMonster6 = Child(go, "Son6", {0, 4, 0});
            bind->OtherSlot1 = Child(go, "Other1", {-2, 1, 0});
            bind->OtherSlot2 = Child(go, "Other2", {2, 1, 0});
            bind->OtherSlot3 = Child(go, "Other3", {0, 1, -2});
        }
        return StartUnit<T>(go, spec.team, spec.creator);
    }

    // A unit in the father's slot, linked as the factory links a son.
    template <class S = Monster>
    S* AddSon(MonsterBase* father, CommonSlot slot) {
        S* son = SpawnAs<S>({.name = "Son", .position = father->GetTransform()->Position()});
        son->SlotId = slot;
        son->FatherMonster = father;
        father->SonMonster.emplace_back(son);
        return son;
    }

    static engine::Transform* Child(engine::GameObject* parent, const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(at);
        return go->GetTransform();
    }
    static engine::Renderer* MeshOf(MonsterBase* m) {
        return m->GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    }
    // Degrees between the unit's facing and the direction.
    static float AngleTo(MonsterBase* m, const engine::Vector3& dir) {
        return engine::Quaternion::Angle(m->GetTransform()->Rotation(), engine::Quaternion::LookRotation(dir));
    }
    // The unit's heading (yaw, degrees, -180 to 180).
    static float Yaw(MonsterBase* m) {
        const engine::Vector3 f = m->GetTransform()->Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

// The same units from rows of a monster table of their own, on the bundled models,
// spawned through the factory with their sons (the resource database runs throughout).
namespace machine_rows {
constexpr int32_t Helicopter = 401;
constexpr int32_t Robot = 402;
constexpr int32_t Truck = 403;
constexpr int32_t Pod = 404;
constexpr int32_t Core = 405;
constexpr int32_t Plane = 406;

inline std::string Table() {
    const std::string head =
        "id\tsz_name\tmodel\tentityClass\tspeed\tbornSpeed\tcalcWaveCount\tsonMonster\tjs_extra_param\r\n";
    auto row = [](int32_t id, const std::string& name, const std::string& model, const std::string& cls,
                  const std::string& sons, const std::string& params) {
        return std::to_string(id) + "\t" + name + "\t" + model + "\t" + cls + "\t2\t4\t1\t" + sons + "\t" + params +
               "\r\n";
    };
    const std::string pod = std::to_string(Pod);
    return head +
           row(Helicopter, "Helicopter", "monster/helicopter/helicopter.prefab", "MonsterHelicopter",
               pod + "," + pod + "," + pod, R"({"bAnimationMove":false})") +
           row(Robot, "Robot", "monster/robot/robot.prefab", "MonsterRobot",
               pod + "," + pod + "," + pod + "," + pod + "," + std::to_string(Core),
               R"({"bAnimationMove":false,"FirstStageMonster":[404,404,404,404]})") +
           row(Truck, "Truck", "monster/armoredcar/armoredcar.prefab", "MonsterTruck", "",
               R"({"bAnimationMove":false,"dieModel":"monster/armoredcar/armoredcar_wreck.prefab"})") +
           row(Pod, "Pod", "monster/armoredcar/turret.prefab", "Monster", "", R"({"bAnimationMove":false})") +
           row(Core, "Core", "monster/armoredcar/turret.prefab", "Monster", "", R"({"bAnimationMove":false})") +
           row(Plane, "Plane", "monster/armoredcar/armoredcar.prefab", "MonsterPlane", "",
               R"({"bAnimationMove":false})");
}
}  // namespace machine_rows

class MachineRowTest : public ::testing::Test {
protected:
    MachineRowTest()
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              {{"battle/monster/monster", machine_rows::Table()}}) {
        EXPECT_TRUE(kit.EnsureResources());
    }
    ~MachineRowTest() override { MonsterFactory::ClearAll(); }

    template <class T>
    T* SpawnRow(int32_t id, const engine::Vector3& at = {}) {
        T* unit = dynamic_cast<T*>(kit.SpawnMonsterOfRow(id, {.name = "Row" + std::to_string(id), .position = at}));
        EXPECT_TRUE(unit) << "row " << id << " of another class";
        return unit;
    }
    // Frames without game time until the father holds that many sons (at most 60).
    void AwaitSons(MonsterBase* father, size_t count) {
        const float scale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        for (int i = 0; i < 60 && father->SonMonster.size() < count; ++i) kit.Step();
        engine::Time::SetTimeScale(scale);
        EXPECT_EQ(father->SonMonster.size(), count);
    }

    CombatTestKit kit;
};
