#pragma once
// The mission's lucky events between waves, as far as the mission drives them: released
// on leaving (counted). Header only until the modes subsystem builds them.

#include <cstdint>

class LuckyStoryMgr {
public:
    void OnDestroy() { ++DestroyCount; }
    int32_t DestroyCount = 0;
    // A random lucky story has been shown in this run (kept in the mission record).
    static inline bool bEnterRandomStory = false;
};
