#pragma once
// The cover root of one wave: the wave's covers and fracturing objects, gathered by the
// authoring step. Each time the wave is switched to (DoReset) it gives the wave's covers
// their hit points, places the covers shared by all waves for this wave's hero areas (a
// hero cover within 2 units of an area, an enemy cover up to 30 units, hidden beyond),
// and resets the objects' shields.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"

class FracturedObject;
class MissionWaveDeploy;

class MissionBlindageObjectRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionBlindageObjectRoot, MissionBaseRegionRoot)
public:
    // Every cover below the root, in hierarchy order (hidden ones included).
    std::vector<engine::Ref<SceneCover>> SceneCovers;
    std::vector<engine::Ref<FracturedObject>> ChrFracturedObjects;
    std::vector<engine::Ref<FracturedObject>> MonsterFracturedObjects;

    void OnStart() override;
    void UpdateData() override;

    void DoReset();
    void ResetWaveCover();
    void ResetCover(SceneCover* cover, float minDis, const engine::Vector3& disPos);
    // The hero's extra cover shield (0 without a hero).
    float GetChrBuffAddShieldFac() const;
    void RefreshChrCoverShield();

    // A shared cover farther than this from every hero area of the wave is hidden.
    static constexpr float SharedCoverRange = 30.0f;
    // A shared cover nearer than this to a hero area serves the hero.
    static constexpr float HeroCoverRange = 2.0f;

private:
    // The hit points of the object for the cover's side, the wave's row (null: factors 1)
    // and the hero covers' factor.
    static void SetCoverHp(FracturedObject* obj, const SceneCover* cover, const MissionWaveDeploy* wave,
                           float chrFactor);
    MissionWaveRoot* Wave();
};
