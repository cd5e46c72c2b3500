#pragma once
// A mission event that throws boxes (enemy units) into the scene, as far as the units use it until the missions
// subsystem builds it: a unit of the event tells it of its death (recorded), and a box that
// goes of one box fewer alive.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MonsterBase;

class MissionThrowBoxEvent : public engine::Component {
    ENGINE_COMPONENT(MissionThrowBoxEvent, engine::Component)
public:
    void OnMonsterDestroy(MonsterBase* unit) { Destroyed.emplace_back(unit); }
    std::vector<engine::Ref<MonsterBase>> Destroyed;

    // Thrown boxes still alive (the event counts its throws up).
    int32_t AliveBoxCount = 0;
    // One thrown box fewer is alive; the count never drops below 0.
    void OnBoxDestroyed() {
        ++BoxDestroyedCalls;
        if (AliveBoxCount > 0) --AliveBoxCount;
    }
    int32_t BoxDestroyedCalls = 0;
    // No thrown box is left alive.
    bool IsAllDestroyed() const { return AliveBoxCount <= 0; }
};
