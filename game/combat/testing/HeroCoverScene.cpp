/*
 * Builds a ground slab, a wall and two identical covers as engine objects, then ties the covers to
 * a wave record held by the scene itself. The constructor does all the building; making the wave
 * current, switching the triggers and baking the mesh are separate steps a test takes as it needs
 * them. The bake reads the same box colliders that were built for physics, so paths and collisions
 * share one geometry. The destructor takes the wave back from the wave manager, which holds only a
 * pointer to it.
 */
#include "game/combat/testing/HeroCoverScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/objects/SceneCover.h"

namespace {

engine::GameObject* Block(const char* name, const engine::Vector3& at, const engine::Vector3& size, int32_t layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    ColliderUtility::SetEntityMaterial(box, EntityMaterial::Concrete);
    return go;
}

// Takes the parent's layer as it is at the call, so the parent's layer has to be set first. The
// offset is set after parenting and so counts from the parent.
engine::Transform* Child(engine::GameObject* parent, const char* name, const engine::Vector3& local) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(parent->Layer());
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    go->GetTransform()->SetLocalPosition(local);
    return go->GetTransform();
}

void BuildCover(HeroCoverScene::Cover& c, const char* name, const engine::Vector3& at) {
    c.root = engine::GameObject::Create(name);
    c.root->SetLayer(Layers::CoverChr);
    c.root->GetTransform()->SetPosition(at);
    c.body = c.root->AddComponent<engine::BoxCollider>();
    // Raised by half its height, so the block spans y 0 to 1 while the root stays at floor level.
    c.body->SetCenter({0, 0.5f, 0});
    c.body->SetSize({2.0f, 1.0f, 0.5f});
    ColliderUtility::SetEntityMaterial(c.body, EntityMaterial::Concrete);
    c.lowLeftPos = Child(c.root, "LowLeftPos", {-0.6f, 0, -0.8f});
    c.lowRightPos = Child(c.root, "LowRightPos", {0.6f, 0, -0.8f});
    engine::Transform* trigger = Child(c.root, "Trigger", {0, 0, 0});
    c.trigger = trigger->GetGameObject()->AddComponent<engine::BoxCollider>();
    c.trigger->SetTrigger(true);
    // Spans x -1.3 to 1.3 and z -1.5 to -0.1 from the root, which holds both stand points (x -0.6
    // and 0.6, z -0.8).
    c.trigger->SetCenter({0, 1.0f, -0.8f});
    c.trigger->SetSize({2.6f, 2.0f, 1.4f});
    // Static colliders make no trigger pairs with each other: the body makes the pair
    // whether or not the walker carries one.
    c.root->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    c.cover = c.root->AddComponent<SceneCover>();
    c.cover->WaveId = HeroCoverScene::CoverWaveId;
    c.cover->CreatureType = ::CreatureType::Character;
    c.cover->LowLeftPos = c.lowLeftPos;
    c.cover->LowRightPos = c.lowRightPos;
    // The ends of the cover, for its direction along the block.
    c.cover->ChrLeft1 = c.lowLeftPos;
    c.cover->ChrRight2 = c.lowRightPos;
}

}  // namespace

engine::Vector3 HeroCoverScene::Cover::StandPos(bool inLeft) const {
    NO_HOTFIX;  // test kit
    return (inLeft ? lowLeftPos : lowRightPos)->Position();
}

engine::Vector3 HeroCoverScene::Cover::Facing() const {
    NO_HOTFIX;  // test kit
    return root->GetTransform()->Forward();
}

HeroCoverScene::HeroCoverScene() {
    // Centred half its height below zero, so the walking surface is y = 0. It reaches x -8 to 8
    // and z -2 to 14, leaving gaps of 2 and 5 at the wall's west and east ends.
    ground = Block("HeroCoverGround", {0, -0.5f, 6.0f}, {16.0f, 1.0f, 16.0f}, Layers::Ground);
    wall = Block("HeroCoverWall", {-1.5f, 1.0f, 4.0f}, {9.0f, 2.0f, 0.4f}, Layers::Obstacle);
    BuildCover(a, "HeroCoverA", {2.0f, 0, 9.0f});
    BuildCover(b, "HeroCoverB", {-2.0f, 0, 9.0f});
    wave.WaveId = CoverWaveId;
    // Points at a member of this same object, so a copied scene would still refer to the first
    // one's root.
    wave.BlindageObjectRoot = &coverRoot;
    coverRoot.SceneCovers = {engine::Ref<SceneCover>(a.cover), engine::Ref<SceneCover>(b.cover)};
}

HeroCoverScene::~HeroCoverScene() {
    NO_HOTFIX;  // test kit
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // The wave dies with the scene, so the manager must not keep its address. A wave that someone
    // else made current since then is left in place.
    if (waves->CurWave == &wave) waves->CurWave = nullptr;
}

void HeroCoverScene::MakeCurrentWave() {
    NO_HOTFIX;  // test kit
    MissionWaveMgr::WaveMgr()->CurWave = &wave;
}

void HeroCoverScene::SetCoverTriggers(bool enabled) {
    NO_HOTFIX;  // test kit
    a.trigger->SetEnabled(enabled);
    b.trigger->SetEnabled(enabled);
}

engine::NavGraph* HeroCoverScene::BakeNavMesh() {
    NO_HOTFIX;  // test kit
    engine::NavGeometry geometry;
    // The triggers sit on child objects, so the lookup on a cover's root finds its solid block.
    for (engine::GameObject* go : {ground, wall, a.root, b.root})
        geometry.AddCollider(*go->GetComponent<engine::BoxCollider>());
    engine::NavData data;
    std::string error;
    if (!engine::BakeNavData(geometry, engine::NavSettings{}, data, error)) {
        // Records the failure without stopping the test, so the caller has to check for null.
        ADD_FAILURE() << "the hero cover scene's mesh did not bake: " << error;
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create("HeroCoverNavGraph");
    graph = go->AddComponent<engine::NavGraph>();
    if (!graph->SetNavData(data)) {
        ADD_FAILURE() << "the hero cover scene's mesh was refused";
        graph = nullptr;
    }
    return graph;
}
