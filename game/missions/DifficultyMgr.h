#pragma once
// The dynamic difficulty, as far as the enemy attributes and the enemy shooting limiter
// read it: the base values of an enemy of a level, and the difficulty record of a mission.
// Settable until the missions subsystem builds the real curve over the player's strength.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/config/MissionDeploy.h"

class MonsterProp {
public:
    int64_t HP = 0;
    int64_t ATK = 0;
};

class DifficultyMgr {
public:
    // The hp and attack base values of an enemy of that level (1 and 1 unless set).
    static MonsterProp GetMonsterProp(int32_t level, bool showDebug) {
        if (MonsterPropSource) return MonsterPropSource(level);
        return MonsterProp{1, 1};
    }
    static inline std::function<MonsterProp(int32_t level)> MonsterPropSource;

    // A new difficulty record of the mission (0: the active one). Until the curve is built
    // every mission gets the difficulty table's middle anchor (a player matching the
    // references); null, logged by the table, when the anchor rows are missing.
    static std::unique_ptr<DifficultyDeploy> GetDifficultyDeploy(int32_t missionId) {
        if (DifficultyDeploySource) return DifficultyDeploySource(missionId);
        return DifficultyDeploy::GetDeploy(1, 1, 1);
    }
    static inline std::function<std::unique_ptr<DifficultyDeploy>(int32_t missionId)> DifficultyDeploySource;
};
