#pragma once
// The endless-mode entry screen, as far as the jumps open it: counted until the mode
// screens build it. Opening refreshes the endless day, as the screen does.

#include <functional>

#include "game/modes/EndlessMgr.h"

class UiEndlessView {
public:
    static void Show(std::function<void()> onClose) {
        ++ShowCount;
        EndlessMgr::Refresh(nullptr);
    }
    // Opened from a task link.
    static void TaskShow() { ++TaskShowCount; }
    static inline int ShowCount = 0;
    static inline int TaskShowCount = 0;
};
