#pragma once
// One consumable on the pre-battle screen's offer (ItemCount: how many the player owns) or
// chosen for a fight and kept in the mission record (ItemCount: how many are used, 1).

#include <cstdint>

#include "engine/core/TypeInfo.h"

class ConsumeData {
    ENGINE_RECORD(ConsumeData)
public:
    int32_t ItemId = 0;
    int64_t ItemCount = 0;
};
