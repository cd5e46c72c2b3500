#pragma once
// A street mission's reward budget while it is played, and the rewards of its end: gold
// granted at each wave end by the gold table, gold picked up from enemies, and three item
// pools whose per-wave increments accumulate as fractions and are drawn by weight at the
// end. The endless, versus and box-shooting modes leave it empty.
//
//   drops->Init(streetMissionId);                 // the mission's start
//   drops->OnWaveEnd(waveId, totalWaveCount);     // each wave end
//   std::vector<ItemIconData> got = drops->GetNormalRewards();

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/progress/ItemIconData.h"

class MissionItemDropDeploy;
class MissionGoldDropDeploy;
class MissionExpDropDeploy;

class MissionDropMgr {
public:
    void Init(int32_t streetMissionId);
    // Each add keeps its total at 0 or above and announces it ("OnBattleChangeGold",
    // "OnPickMonsterGold").
    void AddTotalGold(int64_t gold);
    void AddMonsterGold(int64_t gold);
    void SetItemGiveCount(const std::vector<float>& counts);
    void SetItemGiveCount2(const std::vector<float>& counts);
    void SetItemGiveCount3(const std::vector<float>& counts);
    void OnWaveEnd(int32_t waveId, int32_t totalWaveCount);
    // The gold grant of wave curWaveCount of totalWaveCount waves.
    int64_t GetTotalGoldByWaveCount(int32_t curWaveCount, int32_t totalWaveCount) const;
    // Copies of the pools' per-wave increments; null without the row or the array.
    std::optional<std::vector<float>> GetOneWaveItemGiveCount() const;
    std::optional<std::vector<float>> GetOneWaveItemGiveCount2() const;
    std::optional<std::vector<float>> GetOneWaveItemGiveCount3() const;
    std::vector<ItemIconData> GetNormalRewards() const;
    // The first-completion rewards; null unless this is the player's first play of it.
    std::optional<std::vector<ItemIconData>> GetFirstPassReward() const;
    int32_t GetPassPlayerExp() const;
    void OnDestroy();

    // The street mission's rows (null when missing).
    const MissionItemDropDeploy* _itemDropDeploy = nullptr;
    const MissionGoldDropDeploy* _goldDropDeploy = nullptr;
    const MissionExpDropDeploy* _expDropDeploy = nullptr;
    int32_t _streetMissionId = 0;
    bool _isFirstPlay = false;

    int64_t TotalAddGold = 0;
    int64_t MonsterGold = 0;
    std::optional<std::vector<float>> ItemWaveGiveCount;
    std::optional<std::vector<float>> ItemWaveGiveCount2;
    std::optional<std::vector<float>> ItemWaveGiveCount3;
};
