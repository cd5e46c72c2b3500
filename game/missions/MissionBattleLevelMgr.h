#pragma once
// The mission's battle level, as far as the mission drives it: its start, a wave's end
// and the experience read for the resume point. Header only; nothing is levelled yet
// (experience stays 0).

#include <cstdint>
#include <vector>

class MissionBattleLevelMgr {
public:
    void Init(bool bInsert) { InitCalls.push_back(bInsert); }
    void OnWaveEnd(int32_t waveId) { EndedWaves.push_back(waveId); }
    // Adds battle experience (fromInsert: a resume, no buff picks); only summed here.
    void AddExp(int32_t exp, bool fromInsert) { CurExp += exp; }
    int32_t CurExp = 0;
    int32_t FirstLevelExp = 0;
    std::vector<bool> InitCalls;
    std::vector<int32_t> EndedWaves;
};
