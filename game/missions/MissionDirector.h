#pragma once
// A node of the wave script that gathers the conditions and events below it and names
// itself after the number of enemies they will create, so the size of a script part reads
// in the editing tool.

#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseCondition;
class MissionBaseEvent;

class MissionDirector : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionDirector, MissonBaseEditor)
public:
    std::vector<engine::Ref<MissionBaseCondition>> ConditionList;
    std::vector<engine::Ref<MissionBaseEvent>> EventList;

    void UpdateData() override;
};
