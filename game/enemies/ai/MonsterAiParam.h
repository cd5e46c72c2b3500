#pragma once
// The AI parameters of one enemy unit, shared by its AI owner, the action-group machine
// and both workers: its skills, the region groups it walks in each phase, and the move
// and group columns of its row.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

class MissionBaseRegionGroup;

// A phase's region groups in walking order; a missing list (null) is nothing to walk.
using RegionGroupList = std::vector<engine::Ref<MissionBaseRegionGroup>>;
using RegionGroupListPtr = std::shared_ptr<const RegionGroupList>;

class MonsterAiParam {
public:
    // Skill index to skill row id, in the skill table's order.
    engine::OrderedMap<int32_t, int32_t> Skills;
    RegionGroupListPtr Born;
    RegionGroupListPtr Random;
    RegionGroupListPtr Out;
    RegionGroupListPtr Close;
    int32_t MoveCondition = 0;
    // Seconds a unit stays at a reached point before its next group move (where waited).
    float MoveConditionValue = 0;
    // Seconds between two starts of special action groups.
    float SpecialCd = 0;
    // The move mode of the fighting phase (EMonsterMoveMode).
    int32_t MoveMode = 0;
    std::vector<int32_t> BornAiGroup;
    std::vector<int32_t> BornSpecialAiGroup;
    std::vector<int32_t> SpecialAiGroup;
    std::vector<int32_t> NormalAiGroup;
};
