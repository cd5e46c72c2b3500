#pragma once
// The queue of automatic reward pop-ups, as far as the start-up code uses it. A stand-in
// until the progress subsystem lands: nothing is queued; the ticks are counted.

#include <cstdint>

class AutoRewardMgr {
public:
    // Idle while a mission runs or a loading view shows; else starts the next pop-up.
    static void Update() { ++updates; }

    static inline int64_t updates = 0;
};
