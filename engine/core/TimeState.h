#pragma once
// Internal: the clock state the frame loop advances. Not for game code.

#include <cstdint>

#include "engine/core/Time.h"

namespace engine {

struct Time::State {
    int64_t gameMicros = 0;
    int64_t deltaMicros = 0;
    int64_t unscaledMicros = 0;
    int64_t unscaledDeltaMicros = 0;
    int64_t fixedDeltaMicros = 20000;
    int64_t fixedTimeMicros = 0;   // game time at the current fixed step
    int64_t fixedAccumulator = 0;  // scaled micros not yet consumed by fixed steps
    int64_t maxDeltaMicros = 333333;
    float timeScale = 1.0f;
    double scaleRemainder = 0.0;  // sub-microsecond part of scaled deltas
    bool inFixedStep = false;
    bool fast = true;  // fast mode: no wall clock
    int64_t wallStartMicros = 0;
};

}  // namespace engine
