#pragma once
// An authored AI point: a region group of a spawn slot and its AI entries (carried with
// the creation event; not read in play).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/missions/MissionBaseRegionGroup.h"
#include "game/missions/waves/MissionMonsterAIPointAIData.h"

class MissionMonsterAIPoint {
    ENGINE_RECORD(MissionMonsterAIPoint)
public:
    engine::Ref<MissionBaseRegionGroup> RegionGroup;
    std::string name = "没有名字";
    std::vector<MissionMonsterAIPointAIData> PosGroups;
};
