#pragma once
// An area object of a mission (a burning patch, a mine field): an enemy unit that deals
// its attack to what stands in it. As far as the summoning affixes use it; the missions
// subsystem builds the rest.

#include <cstdint>

#include "game/enemies/MonsterBase.h"

class Doodad : public MonsterBase {
    ENGINE_COMPONENT(Doodad, MonsterBase)
public:
    // The attack the area deals, set by whoever summons it.
    void SetAtk(int64_t atk) { Atk = atk; }
    int64_t Atk = 0;
};
