#pragma once
// A mission event that spawns enemy units, as far as the units use it until the missions
// subsystem builds it: a unit of the event tells it of its death (recorded).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MonsterBase;

class MissionCreateMonsterEvent : public engine::Component {
    ENGINE_COMPONENT(MissionCreateMonsterEvent, engine::Component)
public:
    void OnMonsterDestroy(MonsterBase* unit) { Destroyed.emplace_back(unit); }
    std::vector<engine::Ref<MonsterBase>> Destroyed;
};
