#pragma once
// A mission event that spawns several groups of enemy units at once, as far as the units use it until the missions
// subsystem builds it: a unit of the event tells it of its death (recorded).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MonsterBase;

class MissionCreateMultiMonsterEvent : public engine::Component {
    ENGINE_COMPONENT(MissionCreateMultiMonsterEvent, engine::Component)
public:
    void OnMonsterDestroy(MonsterBase* unit) {
        Destroyed.emplace_back(unit);
        if (DieAction) DieAction(unit);
    }
    // Run for each unit of the event that dies (the wave root binds its own).
    std::function<void(MonsterBase*)> DieAction;
    std::vector<engine::Ref<MonsterBase>> Destroyed;
    // Every enemy of the event has been created and has died (set by whoever drives it).
    bool AllDie = false;
    bool IsAllDie() const { return AllDie; }
};
