#pragma once
// The enemy AI's battle scene, built in code on top of the hero cover scene: the ground
// reaches north to the enemies' born points, with three fighting region groups, an out
// group, and a blindage group at the hero's cover A holding two trigger groups (the
// stand positions of a close attack). Its navigation mesh is baked from its colliders.
//
//   CombatTestKit kit(seed);
//   AiBattleScene scene;
//   ASSERT_TRUE(scene.BakeNavMesh());
//   scene.MakeCurrentWave();
//   scene.Spawn(row, 0, [&](MonsterBase* unit) { ... });   // born at BornPos(0), walking
//
// Seen from above (x to the right, z up):
//
//   z 24     b0     b1     b2          born points; each born path then walks two groups south
//   z 22     o                         the out group, west
//   z 16     f0     f1     f2          fighting groups, one position each
//   z 11.5            t0  t1           trigger groups of cover A's blindage group
//   z 9      [  B  ]      [  A  ]      the hero covers
//   z 4   ##########                   obstacle wall
//   z 0         S

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/enemies/ai/MonsterAiParam.h"

namespace engine {
class GameObject;
class NavGraph;
}  // namespace engine
class Mission;
class MissionBaseRegionGroup;
class MissionBlindageRegionGroup;
class MonsterBase;

class AiBattleScene {
public:
    static constexpr int32_t BornCount = 3;

    AiBattleScene();
    AiBattleScene(const AiBattleScene&) = delete;
    AiBattleScene& operator=(const AiBattleScene&) = delete;

    // Bakes the mesh of all ground, the wall and the cover blocks and hands it to a graph
    // on a new object: the graph, or null (a test failure).
    engine::NavGraph* BakeNavMesh();
    // Makes the scene's wave (with its blindage group) the current one.
    void MakeCurrentWave() { covers.MakeCurrentWave(); }
    // The bundled row's mission made the active scene with its own frame off (the test
    // drives the enemy-fire limiter's phase itself) and its initialisation counted done:
    // the mission, or null (a test failure) without the row.
    Mission* StartMission(int32_t missionId);

    // Where a unit of born path i (0 to BornCount - 1) is spawned.
    engine::Vector3 BornPos(int32_t i) const;
    // The born list of path i: two one-position groups leading south from the born point.
    RegionGroupListPtr BornList(int32_t i) const;

    // Spawns a unit of the row through the factory at born point i (level 1, normal,
    // the monsters' team); once it is answered, gives its AI owner the born list i, the
    // fighting and out lists (destroyPathOnDie false), the row's AI columns, and starts its
    // born walk before calling done. A unit without an AI owner is handed over as it is.
    void Spawn(int32_t row, int32_t born, std::function<void(MonsterBase*)> done);

    // The hero's covers, wall and the first ground.
    HeroCoverScene covers;
    engine::GameObject* farGround = nullptr;
    std::vector<std::vector<MissionBaseRegionGroup*>> born;
    RegionGroupListPtr fight;
    RegionGroupListPtr out;
    MissionBlindageRegionGroup* blindage = nullptr;
    engine::NavGraph* graph = nullptr;
};
