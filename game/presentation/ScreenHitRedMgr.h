#pragma once
// The hit-red screen overlay of a mission, as far as the mission drives it. Header only
// and recording until the screen effects are built.

#include <cstdint>

class ScreenHitRedMgr {
public:
    void OnUpdate() { ++UpdateCount; }
    void OnMissionInitOver() { ++InitOverCount; }
    void OnDestroy() { ++DestroyCount; }

    int32_t UpdateCount = 0;
    int32_t InitOverCount = 0;
    int32_t DestroyCount = 0;
};
