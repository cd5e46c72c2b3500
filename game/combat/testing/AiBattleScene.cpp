/*
 * Builds a small battlefield out of plain game objects: extra ground, one-position region groups
 * for walking and fighting, and a trigger pair at the hero's cover A. The constructor lays all of
 * it down at once and hooks the trigger pair into the wave that the cover scene owns. Baking then
 * turns the box colliders into a navigation graph, which the paths of spawned units rely on.
 * Spawning is asynchronous: the unit gets its paths and AI columns inside the factory's callback,
 * and only then does the test's own callback run.
 */
#include "game/combat/testing/AiBattleScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/ColliderMaterial.h"
#include "game/kernel/ColliderUtility.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/MissionBlindageRegionGroup.h"

namespace {

using engine::Vector3;

// Path i starts at (BornX[i], 0, 24), so path 2 starts at (4, 0, 24), passes its groups at z = 21
// and z = 19 and has the fighting group at (4, 0, 16) straight ahead.
constexpr float BornZ = 24.0f;
constexpr float BornX[AiBattleScene::BornCount] = {-4.0f, 0.0f, 4.0f};

// A region group object with one child region per position, in order.
MissionBaseRegionGroup* Group(const std::string& name, std::initializer_list<Vector3> points) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The list must hold at least one point, because the group object itself is placed at the
    // first.
    auto begin = points.begin();
    go->GetTransform()->SetPosition(*begin);
    auto* group = go->AddComponent<MissionBaseRegionGroup>();
    int i = 0;
    for (const Vector3& p : points) {
        engine::GameObject* child = engine::GameObject::Create(name + "/" + std::to_string(i++));
        child->GetTransform()->SetParent(go->GetTransform());
        // The position is set after the parenting and in world space, so the group's own offset
        // does not shift the child.
        child->GetTransform()->SetPosition(p);
        group->PosGroup.push_back(child->AddComponent<MissionBaseRegion>());
    }
    return group;
}

// Each call makes a new list, while the groups in it are the scene's own objects and may stand in
// several lists.
RegionGroupListPtr List(std::initializer_list<MissionBaseRegionGroup*> groups) {
    auto list = std::make_shared<RegionGroupList>();
    for (MissionBaseRegionGroup* g : groups) list->push_back(g);
    return list;
}

}  // namespace

AiBattleScene::AiBattleScene() {
    // North of the first ground (which ends at z = 14), overlapping it, top at y = 0.
    farGround = engine::GameObject::Create("AiBattleGround");
    farGround->SetLayer(Layers::Ground);
    farGround->GetTransform()->SetPosition({0, -0.5f, 20.0f});
    auto* box = farGround->AddComponent<engine::BoxCollider>();
    // Centred on z = 20 and 14 deep, the box runs from z = 13 to z = 27: one unit of overlap with
    // the first ground, and room behind the born points at z = 24.
    box->SetSize({16.0f, 1.0f, 14.0f});
    ColliderUtility::SetEntityMaterial(box, EntityMaterial::Concrete);

    // Born groups of one position each: a group of several positions is patrolled, never done.
    for (int32_t i = 0; i < BornCount; ++i) {
        const std::string name = "Born" + std::to_string(i);
        born.push_back({Group(name + "a", {{BornX[i], 0, 21.0f}}), Group(name + "b", {{BornX[i], 0, 19.0f}})});
    }
    fight = List({Group("Fight0", {{-4.0f, 0, 16.0f}}), Group("Fight1", {{0.0f, 0, 16.0f}}),
                  Group("Fight2", {{4.0f, 0, 16.0f}})});
    out = List({Group("Out", {{-6.0f, 0, 22.0f}})});

    engine::GameObject* go = engine::GameObject::Create("CoverABlindage");
    go->GetTransform()->SetPosition(covers.a.root->GetTransform()->Position());
    blindage = go->AddComponent<MissionBlindageRegionGroup>();
    blindage->Triggers = {engine::Ref<MissionBaseRegionGroup>(Group("CoverATrigger0", {{1.2f, 0, 11.5f}})),
                          engine::Ref<MissionBaseRegionGroup>(Group("CoverATrigger1", {{2.8f, 0, 11.5f}}))};
    // This replaces the wave's list of blindage groups instead of adding to it.
    covers.wave.blindageRegionGroups = {engine::Ref<MissionBlindageRegionGroup>(blindage)};
}

Vector3 AiBattleScene::BornPos(int32_t i) const {
    NO_HOTFIX;  // test kit
    return {BornX[i], 0, BornZ};
}

RegionGroupListPtr AiBattleScene::BornList(int32_t i) const {
    NO_HOTFIX;  // test kit
    return List({born[i][0], born[i][1]});
}

engine::NavGraph* AiBattleScene::BakeNavMesh() {
    NO_HOTFIX;  // test kit
    engine::NavGeometry geometry;
    // Every object listed here must carry a BoxCollider, since the component is dereferenced
    // unchecked. A new obstacle has to join this list, or the mesh will run straight through it.
    for (engine::GameObject* go : {covers.ground, farGround, covers.wall, covers.a.root, covers.b.root})
        geometry.AddCollider(*go->GetComponent<engine::BoxCollider>());
    engine::NavData data;
    std::string error;
    if (!engine::BakeNavData(geometry, engine::NavSettings{}, data, error)) {
        ADD_FAILURE() << "the AI battle scene's mesh did not bake: " << error;
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create("AiBattleNavGraph");
    graph = go->AddComponent<engine::NavGraph>();
    if (!graph->SetNavData(data)) {
        ADD_FAILURE() << "the AI battle scene's mesh was refused";
        // The member is cleared so that a refused graph is returned as null, like a failed bake.
        graph = nullptr;
    }
    return graph;
}

void AiBattleScene::Spawn(int32_t row, int32_t bornPath, std::function<void(MonsterBase*)> done) {
    NO_HOTFIX;  // test kit
    RegionGroupListPtr bornList = BornList(bornPath);
    // The callback holds shared pointers and not the scene, so the lists stay alive until the
    // factory answers. The fighting and out lists are shared by all units spawned here; the born
    // list is new for each.
    RegionGroupListPtr fightList = fight;
    RegionGroupListPtr outList = out;
    MonsterFactory::CreateMonster(row, ::TeamType::Monster, 1, MonsterIntensity::Normal, BornPos(bornPath), nullptr,
                                  false, [bornList, fightList, outList, done = std::move(done)](MonsterBase* unit) {
                                      if (unit) {
                                          if (MonsterAiMgr* ai = unit->AiMgr()) {
                                              // The paths and the row's AI columns go in before
                                              // StartBorn, which sets the unit walking. If the
                                              // factory hands over null, this block is skipped and
                                              // done still runs, with null.
                                              ai->SetMovePoints(bornList, fightList, outList, false);
                                              ai->SetAIParam(unit->Deploy());
                                              ai->StartBorn();
                                          }
                                      }
                                      if (done) done(unit);
                                  });
}

Mission* AiBattleScene::StartMission(int32_t missionId) {
    NO_HOTFIX;  // test kit
    MissionDeploy* row = TableMgr::GetDeploy<MissionDeploy>(missionId);
    if (!row) {
        ADD_FAILURE() << "no mission row " << missionId;
        return nullptr;
    }
    auto* mission = engine::GameObject::Create("Mission")->AddComponent<Mission>();
    mission->SetMissionDeploy(row);
    EXPECT_EQ(Mission::ActiveMission(), mission) << "the active scene from its creation";
    // Only the mission's own frame step is off. InitFinish is set by hand because the hero's frame
    // step runs only while it is true.
    mission->SetEnabled(false);
    Mission::InitFinish = true;
    return mission;
}
