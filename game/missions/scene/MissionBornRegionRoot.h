#pragma once
// The hero's born path of a wave: its direct children in order, the last the end of the
// path; and how the hero reaches his first cover from there.

#include <cstdint>

#include "engine/core/Enum.h"
#include "game/hero/Character.h"
#include "game/missions/scene/MissionBaseRegionRoot.h"

// ENTER_COVER_TYPE is the hero's (Character.h), read by his scripted cover move.
ENGINE_ENUM(ENTER_COVER_TYPE, AUTO, RUN_COVER, SLID, JUMP_ROLL)

class MissionBornRegionRoot : public MissionBaseRegionRoot {
    ENGINE_COMPONENT(MissionBornRegionRoot, MissionBaseRegionRoot)
public:
    ENTER_COVER_TYPE EnterCoverType = ENTER_COVER_TYPE::AUTO;

    // A set type as it is; for AUTO, by the distance from the path's end to the wave's first
    // hero area: below 2 RUN_COVER, below 5 JUMP_ROLL, else SLID (RUN_COVER without one).
    ENTER_COVER_TYPE GetEnterCoverType();
};
