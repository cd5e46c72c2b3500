#pragma once
// A source of fight triggers (a creature's buffs, the hero's passives, affixes and
// skills): the one list the source keeps its current triggers in. FightTriggerMgr reads
// the list afresh at every step of most walks, so the source may add and remove triggers
// at any time; it must hand out the same list object every time.

#include "engine/core/Containers.h"

class IFightTrigger;

class IFightTriggerMgr {
public:
    virtual ~IFightTriggerMgr() = default;
    virtual engine::CheckedList<IFightTrigger*>& GetFightTriggers() = 0;
};
