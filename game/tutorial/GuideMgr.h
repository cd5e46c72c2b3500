#pragma once
// The tutorial, as far as the scene flow uses it. Header only; the tutorial subsystem builds it.

#include <cstdint>

class GuideMgr {
public:
    // True exactly for mission 1.
    static bool BShowNoviceTeaching(int32_t missionId) { return missionId == 1; }
};
