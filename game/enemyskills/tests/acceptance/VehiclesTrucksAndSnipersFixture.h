#pragma once
// The battle of the vehicle, truck and sniper phases: the humanoid attacks' battle (mission
// 1, the hero at cover A of the AI battle scene, bundled tables and templates, controlled
// clock, seeded random) with a destructible cover for the hero, whose pieces record the
// hits they take.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/enemyskills/tests/acceptance/AttacksFixture.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/objects/FracturedObject.h"

class VehiclesTrucksAndSnipers : public HumanoidAndZombieAttacks {
protected:
    // A destructible cover of `count` pieces side by side across the line from `from` to the
    // hero, `ahead` short of the hero, each piece a box on the hero's cover layer.
    FracturedObject* DestructibleCover(const engine::Vector3& from, float ahead, int count) {
        engine::GameObject* root = engine::GameObject::Create("DestructibleCover");
        auto* object = root->AddComponent<FracturedObject>();
        object->MaxHp = object->CurrHp = 1000;
        const engine::Vector3 heroAt = hero->Center();
        engine::Vector3 toHero = heroAt - from;
        toHero.y = 0;
        toHero = toHero.Normalized();
        const engine::Vector3 side = engine::Vector3::Cross(engine::Vector3::Up, toHero);
        const engine::Vector3 centre = heroAt - toHero * ahead;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Piece");
            go->SetLayer(engine::Layers::CoverChr);
            go->GetTransform()->SetParent(root->GetTransform(), false);
            const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * PieceWidth;
            go->GetTransform()->SetPosition(engine::Vector3(centre.x, 0, centre.z) + side * offset +
                                            engine::Vector3(0, PieceHeight / 2, 0));
            go->GetTransform()->SetRotation(engine::Quaternion::LookRotation(toHero));
            go->AddComponent<engine::BoxCollider>()->SetSize({PieceWidth, PieceHeight, 0.2f});
            pieces.push_back(go->AddComponent<FracturedChunk>());
            pieces.back()->FracturedObjectSource = object;
        }
        return object;
    }

    static constexpr float PieceWidth = 0.5f;
    static constexpr float PieceHeight = 4;
    std::vector<FracturedChunk*> pieces;
};
