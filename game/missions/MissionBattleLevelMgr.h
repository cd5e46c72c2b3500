#pragma once
// The hero's level inside a mission: it starts at 1 and rises with the experience of kills
// and wave ends, each level gained granting one more pick of the buff choice. A wave hands
// out the experience that brings the hero to the level its row asks for by its end.
//
//   mission->BattleLevelMgr()->Init(false);          // level 1, one pick
//   mission->BattleLevelMgr()->AddExp(40, false);    // a kill
//   int32_t share = mgr->GetWaveSumExp(waveId);      // the wave's monsters split it
//
// The endless mode has no battle level. Experience is capped at the level of the mission's
// highest wave goal. Main thread only.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "game/config/MissionDeploy.h"
#include "game/config/TableT.h"

class Mission;

class MissionBattleLevelMgr {
public:
    explicit MissionBattleLevelMgr(Mission* mission);

    // The mission's wave rows in table order; none in an endless mission or without rows.
    std::optional<std::vector<MissionWaveDeploy*>> ExpTable;
    // The level rows; empty in an endless mission.
    TableT<BattleLevelDeploy> LevelTable;
    // The experience gathered in this mission, and the level it gives.
    int32_t CurExp = 0;
    int32_t CurLevel = 0;

    // The experience of level 1 (0 in an endless mission or without its row).
    int32_t FirstLevelExp();
    // Level 0; a new run (not resumed) then takes level 1's experience and its pick.
    // Nothing in the endless, versus and box-shooting modes.
    void Init(bool bInsert);
    // Adds experience up to the cap; a level change grants picks unless resuming.
    void AddExp(int32_t add, bool fromInsert);
    // The id of the last level row whose experience CurExp reaches (0 below the first).
    int32_t GetLevleByExp();
    // Grants one pick per level gained.
    void LevelChange(int32_t oldLv, int32_t newLv);
    // The experience the monsters of the wave share between them.
    int32_t GetWaveSumExp(int32_t waveId);
    // Tops the experience up to the wave's goal level.
    void OnWaveEnd(int32_t waveId);

private:
    // The experience of that level, or null (logged once per level) without its row.
    const int32_t* LevelExp(int32_t level);
    // The first wave row of that wave number, or null.
    MissionWaveDeploy* WaveRow(int32_t waveId) const;

    Mission* _mission = nullptr;
    bool endless_ = false;
    std::set<int32_t> missingLevels_;
};
