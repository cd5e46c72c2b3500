#pragma once
// Shared by the bullet tests: rows built in code, bullets made without the factory, the
// colliders of the kit's scene and of its creatures, and trace filters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/BulletDeploy.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/Bullet.h"

class BulletRows {
public:
    BulletDeploy* Row(int32_t id, float bombRange = 0) {
        auto row = std::make_unique<BulletDeploy>();
        row->id = id;
        row->scale = 1;
        row->velocity = 10;
        row->firingRange = 50;
        row->bombRange = bombRange;
        row->hitId = 1;
        row->hitHeadId = 2;
        row->InCoverFc = 0.5f;
        row->InCrouchFc = 0.25f;
        row->BreakForce = 10;
        rows_.push_back(std::move(row));
        return rows_.back().get();
    }

private:
    std::vector<std::unique_ptr<BulletDeploy>> rows_;
};

// A bullet of row on a model with a tip 0.25 ahead (no model: a bare object).
template <class T>
T* MakeBullet(BulletDeploy* row, IDamageSource* source, bool withSlot = true) {
    engine::GameObject* go = engine::GameObject::Create("bullet_" + std::to_string(row->id));
    if (withSlot) {
        engine::GameObject* tip = engine::GameObject::Create("SlotHead");
        tip->GetTransform()->SetParent(go->GetTransform(), false);
        tip->GetTransform()->SetLocalPosition({0, 0, 0.25f});
        go->AddComponent<BulletSlot>()->SlotHead = tip->GetTransform();
    }
    T* bullet = go->AddComponent<T>();
    bullet->SetDeploy(row);
    bullet->Init(source);
    // The creator gives the bullet its team.
    if (auto* c = dynamic_cast<Creature*>(source)) bullet->SetTeamType(c->TeamType);
    return bullet;
}

inline engine::Collider* Body(Creature* c) { return c->GetGameObject()->GetComponent<engine::Collider>(); }
inline engine::Collider* Head(Creature* c) { return c->HeadColliders().at(0); }
inline engine::Collider* SceneCollider(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Collider>();
}

inline BulletHitInfo Touch(engine::Collider* collider, engine::Vector3 point, bool head = false) {
    BulletHitInfo info;
    info.Collider = collider;
    info.HitPoint = point;
    info.HitNormal = {0, 0, 1};
    info.HitHead = head;
    return info;
}

// The trace lines that start with prefix.
inline std::vector<std::string> Lines(const std::vector<std::string>& trace, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : trace)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}
inline bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }
