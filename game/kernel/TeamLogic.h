#pragma once
// The team damage rules: may an attacker of one team damage an entity of another.
// Built from the team rule table ("battle/rule/teamLogic"), one row per attacking team.

#include <array>
#include <cstdint>

class GameEntity;

class TeamLogic {
public:
    // Reads the team rule table (the table registry must be ready); a missing table is
    // logged and lets no team damage any.
    TeamLogic();

    // True when attacker is null; else whether the rules hold 1 for (attacker's team,
    // entity's team).
    bool GetDamageRule(const GameEntity* attacker, const GameEntity* entity) const;

private:
    std::array<std::array<int32_t, 4>, 4> rules_{};
};
