#pragma once
// One authored AI entry of an AI point (carried with the creation event; not read in play).

#include <cstdint>

#include "engine/core/TypeInfo.h"

class MissionMonsterAIPointAIData {
    ENGINE_RECORD(MissionMonsterAIPointAIData)
public:
    int32_t id = 0;
};
