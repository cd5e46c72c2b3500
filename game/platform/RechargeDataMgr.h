#pragma once
// The purchase record, as far as the start-up code uses it. A stand-in until the
// platform subsystem lands: the registration time is kept in memory.

#include <cstdint>

#include "engine/core/Log.h"

class RechargeDataMgr {
public:
    // Records the registration time once (the real one synchronises server time first).
    static void InitRegTime() {
        if (regTimeSet) return;
        regTimeSet = true;
        engine::Log::Info("RechargeDataMgr.InitRegTime");
    }

    static inline bool regTimeSet = false;
};
