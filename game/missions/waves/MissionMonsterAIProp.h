#pragma once
// The authored AI points of one spawn slot of a creation event, by phase (carried with
// the event; not read in play).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/missions/waves/MissionMonsterAIPoint.h"
#include "game/missions/waves/MonsterTriggerData.h"

class MissionMonsterAIProp {
    ENGINE_RECORD(MissionMonsterAIProp)
public:
    std::string name = "没有名字";
    engine::Ref<MonsterTriggerData> TriggerData;
    std::vector<MissionMonsterAIPoint> BornAI;
    std::vector<MissionMonsterAIPoint> FirstAI;
    std::vector<MissionMonsterAIPoint> RandomAI;
};
