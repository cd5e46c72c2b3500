#pragma once
// A wave's hero areas: its direct children that carry a MissionBlindageRegionGroup, in
// child order. The enemies plan their attacks on them, the cover root places the shared
// covers by them and the hero's born path ends at the first.

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/MissionBlindageRegionGroup.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"

class MissionBlindageRegionRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionBlindageRegionRoot, MissionBaseRegionRoot)
public:
    std::vector<engine::Ref<MissionBlindageRegionGroup>> blindageRegionGroups;

    void UpdateData() override;
};
