#pragma once
// The battle camera's modes: the values are the indexes of the rig's motors, so the rig
// template lists its motors in this order.

#include <cstdint>

#include "engine/core/Enum.h"

enum class ECameraType : int32_t {
    Fight2Run = 0,
    Run2Fight = 1,
    Run = 2,
    Fight = 3,
    Dead = 4,
    Fight2Dead = 5,
    Win = 6,
    Fight2Win = 7,
    None = 100,
};
ENGINE_ENUM(ECameraType, Fight2Run, Run2Fight, Run, Fight, Dead, Fight2Dead, Win, Fight2Win, None)
