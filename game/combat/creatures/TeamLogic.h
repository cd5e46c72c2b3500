#pragma once
// The team damage rules: may an attacker of one team damage an entity of another.
// Built from the team rule table ("battle/rule/teamLogic"): one row per attacking team
// (key TypeInt), one column per target team named like its TeamType value.

#include <cstdint>
#include <vector>

class GameEntity;

class TeamLogic {
public:
    // Runs Init (the table registry must be ready).
    TeamLogic();

    // Builds the n x n matrix, n the table's row count; the columns are found by team
    // name, so a new team is an enumeration value, a column and a row. A missing table
    // or row is logged and leaves its cells 0.
    void Init();

    // True when attacker is null; false for a null target or a team outside the
    // matrix; else whether cell [attacker's team, target's team] is 1.
    bool GetDamageRule(const GameEntity* attacker, const GameEntity* target) const;

private:
    std::vector<std::vector<int32_t>> _array;
};
