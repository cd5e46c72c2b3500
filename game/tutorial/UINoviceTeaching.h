#pragma once
// The novice teaching overlay, as far as the scene flow uses it. Header only and counting
// for now; the tutorial subsystem builds it.

#include <cstdint>

class UINoviceTeaching {
public:
    static void Show() { ++ShowCount; }
    static inline int ShowCount = 0;
    // Set while an enemy's skill count-down runs over its head.
    static inline bool showGrenade = false;

    // The steps of the in-mission teaching; End once it is over.
    enum class ENoviceStep : int32_t { None = 0, End = 7 };
    static ENoviceStep GetCurrentStep() { return CurrentStep; }
    static inline ENoviceStep CurrentStep = ENoviceStep::End;
    // Read by the roll buttons; nothing sets it.
    static inline bool bBanRollBtn = false;
};
