#pragma once
// The small scene of the hero's walk-into-cover tests, built in code on top of a combat
// test kit's world, and its navigation mesh baked from the scene's own colliders.
//
//   CombatTestKit kit(seed);
//   HeroCoverScene scene;                      // ground, wall, covers A and B
//   ASSERT_TRUE(scene.BakeNavMesh());          // the path finder is active from now on
//   Character* hero = kit.SpawnCharacter({.position = HeroCoverScene::HeroStart});
//   hero->AutoMovedMgr()->StartAutoMove(scene.a.StandPos(false), done);
//
// Seen from above (x to the right, z up; the enemies are to the north, +z):
//
//   z 9      [  B  ]      [  A  ]        hero covers of wave 1, roots at x = -2 and x = 2
//   z 8.2     l   r        l   r         their low stand points, inside their triggers
//   z 4   ##########                     obstacle wall from x = -6 to x = 3
//   z 0         S                        HeroStart
//
// The straight line from HeroStart to either cover crosses the wall, so a path there
// bends round the wall's east end. B lies on the left of a hero standing in A by the
// game's side test (GameUtility::CheckForwardInLeftOrRight with the facing +z: -x is on
// the left), and A on the right of a hero in B.
//
// The ground stops at z = -2, short of the kit's own cover and wall (farther south),
// which the mesh leaves out.
//
// The covers are scene covers of wave 1 listed in the scene's wave root; their triggers
// carry kinematic bodies, so a hero walking in is offered the cover. MakeCurrentWave
// makes that wave the running mission's current one, as the mission does at a wave start.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveRoot.h"

namespace engine {
class BoxCollider;
class GameObject;
class NavGraph;
class Transform;
}  // namespace engine

class HeroCoverScene {
public:
    // Where the tests spawn the hero: on the ground, south of the wall.
    static constexpr engine::Vector3 HeroStart{0.0f, 0.0f, 0.0f};
    // The wave both covers belong to.
    static constexpr int32_t CoverWaveId = 1;

    struct Cover {
        // The cover's object (CoverChr layer): the block, facing +z into the cover.
        engine::GameObject* root = nullptr;
        engine::BoxCollider* body = nullptr;
        // A trigger box behind the block holding both stand points.
        engine::BoxCollider* trigger = nullptr;
        // The low stand points, children of the root.
        engine::Transform* lowLeftPos = nullptr;
        engine::Transform* lowRightPos = nullptr;
        // The cover component on the root (its occupants, stand points and trigger rules).
        SceneCover* cover = nullptr;

        engine::Vector3 StandPos(bool inLeft) const;
        // The facing into the cover (the root's forward).
        engine::Vector3 Facing() const;
    };

    // Builds the objects in the running engine (a kit's).
    HeroCoverScene();
    ~HeroCoverScene();
    HeroCoverScene(const HeroCoverScene&) = delete;
    HeroCoverScene& operator=(const HeroCoverScene&) = delete;

    // Bakes the mesh of the ground, the wall and the two blocks (triggers left out) with
    // the default settings and hands it to a navigation graph on a new object. The graph,
    // or null (a test failure) when the bake failed.
    engine::NavGraph* BakeNavMesh();

    // Makes the scene's wave the current one of the wave manager (undone by the destructor
    // while it still is).
    void MakeCurrentWave();
    // Switches both covers' triggers (on when built); walks that are not about covers turn
    // them off, or a walk through a trigger ends where the hero is taken into the cover.
    void SetCoverTriggers(bool enabled);

    engine::GameObject* ground = nullptr;
    engine::GameObject* wall = nullptr;
    Cover a;
    Cover b;
    // Wave 1 with its cover root listing A then B.
    MissionWaveRoot wave;
    MissionBlindageObjectRoot coverRoot;
    // The graph made by BakeNavMesh, or null.
    engine::NavGraph* graph = nullptr;
};
