#pragma once
// A mission event that spawns enemy units, as far as the units and the wave conditions
// use it until the missions subsystem builds it: a unit of the event tells it of its
// death (recorded); whether all its enemies are dead and the group it chose are set by
// whoever drives it.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/IMissionPointSelect.h"
#include "game/missions/waves/MissionBaseEvent.h"

class MonsterBase;

class MissionCreateMonsterEvent : public MissionBaseEvent, public IMissionPointSelect {
    ENGINE_COMPONENT(MissionCreateMonsterEvent, MissionBaseEvent)
public:
    void OnMonsterDestroy(MonsterBase* unit) {
        Destroyed.emplace_back(unit);
        if (DieAction) DieAction(unit);
    }
    // Run for each unit of the event that dies (the wave root binds its own).
    std::function<void(MonsterBase*)> DieAction;
    std::vector<engine::Ref<MonsterBase>> Destroyed;

    // Every enemy of the event has been created and has died.
    bool AllDie = false;
    bool IsAllDie() const { return AllDie; }
    // The monster group the event selected, or null.
    MonsterGroupData* SelectedGroup = nullptr;
    MonsterGroupData* GetSelectMonsterGroupData() override { return SelectedGroup; }
};
