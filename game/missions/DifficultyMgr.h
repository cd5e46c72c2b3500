#pragma once
// The enemies' base numbers and a mission's dynamic difficulty. In balance group B (every
// device), and always in the endless and versus modes, an enemy's base hit points and
// attack come from the per-level tables; in group A they are computed from the hero's
// strength against the mission's reference strength, eased by the player's failures and
// shifted by the rewarded ads of the run.
//
//   MonsterProp prop = DifficultyMgr::GetMonsterProp(level, false);
//   auto d = DifficultyMgr::GetDifficultyDeploy(0);   // the active mission's record
//
// Stateless; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/config/MissionDeploy.h"

class MonsterProp {
public:
    int64_t HP = 0;
    int64_t ATK = 0;
};

class DifficultyMgr {
public:
    // An enemy's base hit points and attack for its level (a new record each call); a
    // level outside the table's rows takes the nearest row. showDebug is not used.
    static MonsterProp GetMonsterProp(int32_t level, bool showDebug);
    // Replaces GetMonsterProp's answer while set (tests of the attribute set-up).
    static inline std::function<MonsterProp(int32_t level)> MonsterPropSource;

    // The dynamic difficulty of the mission (0: the active one), a new record; without the
    // mission's difficulty rows a record whose factors are all 1 (logged).
    static std::unique_ptr<DifficultyDeploy> GetDifficultyDeploy(int32_t missionId);
    // The anchor-interpolated record for a strength ratio, after the ad shift.
    static std::unique_ptr<DifficultyDeploy> GetDeploy(float ratio, const MissionDifficultyDeploy* row);
    // Called at each mission end; changes nothing.
    static void UpdatePlayerLevel(const MissionDeploy* missionDeploy, bool bPassedAll);
    // Always the empty text.
    static std::string GetDebugString(int32_t missionId);
};
