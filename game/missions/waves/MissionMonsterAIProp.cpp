// The authored AI-point records of the creation events.

#include "game/missions/waves/MissionMonsterAIProp.h"

// The innermost record; its id is the only value registered.
ENGINE_REGISTER(MissionMonsterAIPointAIData) { r.Field("id", &MissionMonsterAIPointAIData::id); }

// PosGroups nests the entry record registered above.
ENGINE_REGISTER(MissionMonsterAIPoint) {
    r.Field("RegionGroup", &MissionMonsterAIPoint::RegionGroup)
        .Field("name", &MissionMonsterAIPoint::name)
        .Field("PosGroups", &MissionMonsterAIPoint::PosGroups);
}

// The outermost record: BornAI, FirstAI and RandomAI are separate lists of points, and each point
// carries its own entries.
ENGINE_REGISTER(MissionMonsterAIProp) {
    r.Field("name", &MissionMonsterAIProp::name)
        .Field("TriggerData", &MissionMonsterAIProp::TriggerData)
        .Field("BornAI", &MissionMonsterAIProp::BornAI)
        .Field("FirstAI", &MissionMonsterAIProp::FirstAI)
        .Field("RandomAI", &MissionMonsterAIProp::RandomAI);
}
