#pragma once
// Whether the mission plays itself. Header only and settable until the missions
// subsystem builds auto-play.

class MissionAutoPlayMgr {
public:
    static bool IsAutoPlay() { return AutoPlay; }
    static inline bool AutoPlay = false;
};
