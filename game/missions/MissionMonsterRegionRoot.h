#pragma once
// The root of a wave's monster regions (its groups and triggers), as far as the wave
// conditions use it: whether a wave has one. The missions subsystem builds the regions.

#include "game/missions/waves/MissonBaseEditor.h"

class MissionMonsterRegionRoot : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionMonsterRegionRoot, MissonBaseEditor)
};
