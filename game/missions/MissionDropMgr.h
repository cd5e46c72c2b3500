#pragma once
// The mission's reward budget, as far as the enemy units use it until the missions
// subsystem builds it: the gold picked from monsters (kept, never below 0, announced on
// the bus) and the gold budget of a wave (the answers a test or the mission sets).

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/kernel/GameEventCenter.h"
#include "game/progress/ItemIconData.h"

class MissionDropMgr {
public:
    // The mission's start (the street mission of the record), a wave's end and the
    // release on leaving: recorded until the drop tables are built.
    void Init(int32_t streetMissionId) { InitStreetMissions.push_back(streetMissionId); }
    void OnWaveEnd(int32_t waveId, int32_t totalWaveCount) { EndedWaves.push_back({waveId, totalWaveCount}); }
    void OnDestroy() { ++DestroyCount; }
    std::vector<int32_t> InitStreetMissions;
    std::vector<std::pair<int32_t, int32_t>> EndedWaves;
    int32_t DestroyCount = 0;
    // The item drops given in the current wave, by drop group, and the gold added so far.
    int32_t ItemWaveGiveCount = 0;
    int32_t ItemWaveGiveCount2 = 0;
    int32_t ItemWaveGiveCount3 = 0;
    int64_t TotalAddGold = 0;

    // A resume's restored gold and item counts (kept as given until the tables are built).
    void AddTotalGold(int64_t gold) { TotalAddGold += gold; }
    void SetItemGiveCount(const std::vector<float>& counts) { ItemGiveCount = counts; }
    void SetItemGiveCount2(const std::vector<float>& counts) { ItemGiveCount2 = counts; }
    void SetItemGiveCount3(const std::vector<float>& counts) { ItemGiveCount3 = counts; }
    std::vector<float> ItemGiveCount;
    std::vector<float> ItemGiveCount2;
    std::vector<float> ItemGiveCount3;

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
    // The rewards of the mission's end and the player experience of a pass: the answers
    // a test or the mission sets until the drop tables are built.
    std::optional<std::vector<ItemIconData>> NormalRewards;
    std::optional<std::vector<ItemIconData>> FirstPassReward;
    int32_t PassPlayerExp = 0;
    std::optional<std::vector<ItemIconData>> GetNormalRewards() const { return NormalRewards; }
    std::optional<std::vector<ItemIconData>> GetFirstPassReward() const { return FirstPassReward; }
    int32_t GetPassPlayerExp() const { return PassPlayerExp; }

    // The gold budget of the wave curWaveCount of totalWaveCount waves.
    int64_t GetTotalGoldByWaveCount(int32_t curWaveCount, int32_t totalWaveCount) const {
        if (curWaveCount < 1 || totalWaveCount < 1) return 0;
        auto it = WaveGold.find(curWaveCount);
        return it == WaveGold.end() ? 0 : it->second;
    }
};
