#pragma once
// The endless-mode entry screen, as far as the jumps open it: counted until the mode
// screens build it.

#include <functional>

class UiEndlessView {
public:
    static void Show(std::function<void()> onClose) { ++ShowCount; }
    // Opened from a task link.
    static void TaskShow() { ++TaskShowCount; }
    static inline int ShowCount = 0;
    static inline int TaskShowCount = 0;
};
