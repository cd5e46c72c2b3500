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
        auto row = std::make_unique<MonsterDeploy>();
        row->name = spec.name;
        row->extra_param = spec.extraParam;
        row->calcWaveCount = spec.calcWaveCount;
        rows.push_back(std::move(row));
        engine::GameObject* go = engine::GameObject::Create(spec.name);
        go->SetActive(false);
        go->SetLayer(Layers::Monster);
        go->GetTransform()->SetPosition(spec.position);
        auto* body = go->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.4f);
        body->SetHeight(1.8f);
        body->SetCenter({0, 0.9f, 0});
        go->AddComponent<engine::Animator>()->SetController(UnitController());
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
        T* m = go->AddComponent<T>();
        m->SetTeamType(spec.team);
        m->SetLevel(1);
        m->GameEntity::SetDeploy(rows.back().get());
        m->AutoSetRuntimeId();
        if (spec.creator) m->SetCreator(spec.creator->UniqueId, static_cast<uint32_t>(spec.creator->CreatureType));
        go->SetActive(true);
        m->FirstInit(false);
        m->InitAlways(false);
        return m;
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
