#pragma once
// The side an entity fights on; it indexes the team damage rules (TeamLogic).

#include <cstdint>

enum class TeamType : int32_t { Monster = 0, Other = 1, Self = 2, EnemyPlayer = 3 };
