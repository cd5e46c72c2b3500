#pragma once
// The task event bus, as far as the profile reports to it. A stand-in: an entry point
// with no listeners until the task subsystem lands (the last value is kept for tests).

#include <cstdint>

class TaskTrigger {
public:
    // The gold balance changed by add.
    static void Trigger_OnGoldChange(int64_t add) {
        ++GoldChangeCalls;
        LastGoldChange = add;
    }
    static inline int32_t GoldChangeCalls = 0;
    static inline int64_t LastGoldChange = 0;
};
