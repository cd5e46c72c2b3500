#pragma once
// The mission's reward budget, as far as the enemy units use it until the missions
// subsystem builds it: the gold picked from monsters (kept, never below 0, announced on
// the bus) and the gold budget of a wave (the answers a test or the mission sets).

#include <cstdint>
#include <map>

#include "game/kernel/GameEventCenter.h"

class MissionDropMgr {
public:
    // Gold picked up from enemies so far.
    int64_t MonsterGold = 0;
    // The gold budget per wave id; a wave without an entry (and wave 0) has none.
    std::map<int32_t, int64_t> WaveGold;

    // Adds (or, negative, takes away) monster gold; the total never goes below 0. Sends
    // "OnPickMonsterGold" with the new total.
    void AddMonsterGold(int64_t gold) {
        MonsterGold += gold;
        if (MonsterGold < 0) MonsterGold = 0;
        GameEventCenter::Send("OnPickMonsterGold", MonsterGold);
    }
    // The gold budget of the wave curWaveCount of totalWaveCount waves.
    int64_t GetTotalGoldByWaveCount(int32_t curWaveCount, int32_t totalWaveCount) const {
        if (curWaveCount < 1 || totalWaveCount < 1) return 0;
        auto it = WaveGold.find(curWaveCount);
        return it == WaveGold.end() ? 0 : it->second;
    }
};
