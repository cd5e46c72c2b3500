#pragma once
// The mission's ambient loop, music and listener reverb, configured by the mission's
// sound record: set up in the mission's first initialisation step, started in its last,
// released when the mission is left.

#include <cstdint>

class MissionDeploy;
class MissionSoundDeploy;

class MissionSoundManager {
public:
    void Init(MissionDeploy* sceneDeploy);
    void OnMissionInitOver();
    void OnUpdate();
    void DestorySound();

    int32_t LoopAmbientsId() const { return _loopAmbientsId; }
    int32_t BgmId() const { return _bgmId; }
    MissionSoundDeploy* SoundDeploy() const { return _soundDeploy; }

private:
    int32_t _loopAmbientsId = 0;
    int32_t _bgmId = 0;
    MissionSoundDeploy* _soundDeploy = nullptr;
};
