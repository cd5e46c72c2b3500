#pragma once
// The queue of automatic reward pop-ups, as far as the start-up code uses it. A stand-in
// until the progress subsystem lands: nothing is queued; the ticks are counted.

#include <cstdint>
#include <functional>

class AutoRewardMgr {
public:
    // Idle while a mission runs or a loading view shows; else starts the next pop-up.
    static void Update() {
        ++updates;
        if (OnUpdate) OnUpdate();
    }

    static inline int64_t updates = 0;
    // Called by every tick when set (tests see the order of the world tick).
    static inline std::function<void()> OnUpdate;
};
