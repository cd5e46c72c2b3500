#pragma once
// A mission event that throws boxes (enemy units) into the scene, as far as the units use it until the missions
// subsystem builds it: a unit of the event tells it of its death (recorded).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MonsterBase;

class MissionThrowBoxEvent : public engine::Component {
    ENGINE_COMPONENT(MissionThrowBoxEvent, engine::Component)
public:
    void OnMonsterDestroy(MonsterBase* unit) { Destroyed.emplace_back(unit); }
    std::vector<engine::Ref<MonsterBase>> Destroyed;
};
