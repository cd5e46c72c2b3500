#pragma once
// The mission's sound, as far as the mission drives it: made with the mission, started
// with its record, ticked every frame, told when the mission is ready and released on
// leaving. Header only and recording until the mission sound is built.

#include <cstdint>

class MissionDeploy;

class MissionSoundManager {
public:
    void Init(MissionDeploy* deploy) {
        InitDeploy = deploy;
        ++InitCount;
    }
    void OnUpdate() { ++UpdateCount; }
    void OnMissionInitOver() { ++InitOverCount; }
    void DestorySound() { ++DestroyCount; }

    MissionDeploy* InitDeploy = nullptr;
    int32_t InitCount = 0;
    int32_t UpdateCount = 0;
    int32_t InitOverCount = 0;
    int32_t DestroyCount = 0;
};
