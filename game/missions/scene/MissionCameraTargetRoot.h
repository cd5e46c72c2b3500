#pragma once
// A wave's camera look-at points: every direct child, in child order.

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"
#include "game/missions/scene/MissionCameraPosData.h"

class MissionCameraTargetRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionCameraTargetRoot, MissionBaseRegionRoot)
public:
    std::vector<engine::Ref<MissionCameraPosData>> Pos;

    // Authoring: Pos from the direct children, each given a point when it lacks one.
    void UpdateData() override;
};
