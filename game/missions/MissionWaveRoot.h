#pragma once
// One wave of the running mission, as far as the combat rules read it. The missions
// subsystem builds the waves (their enemies, conditions and end).

#include <cstdint>

class MissionWaveRoot {
public:
    int32_t WaveId = 0;
    // Whole seconds the wave has lasted.
    int32_t CurrTimeSeconds = 0;
};
