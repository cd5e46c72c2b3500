#pragma once
// The battle HUD, as far as the mission loads it. Header only until the HUD is built:
// the load ends at once and leaves the monster-info button ready.

#include <cstdint>

#include "engine/core/Routine.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"

class MissionDeploy;

class UiMissionView {
public:
    static engine::Routine LoadMissionUi(MissionDeploy* deploy) {
        ++LoadCount;
        UIMonsterInfoBtn::Ready = true;
        co_return;
    }
    static inline int LoadCount = 0;
    // The battle camera has moved this frame (counted until the HUD follows it).
    static void AfterCameraUpdate() { ++AfterCameraUpdateCount; }
    // Closes the HUD views it opened (none yet).
    static void CloseAll() {}
    static inline int64_t AfterCameraUpdateCount = 0;
};
