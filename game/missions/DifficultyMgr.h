#pragma once
// The dynamic difficulty, as far as the enemy attributes read it: the base values of an
// enemy of a level. Settable until the missions subsystem builds the real curve.

#include <cstdint>
#include <functional>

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
};
