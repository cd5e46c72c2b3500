#pragma once
// Rule records: the attribute constants, the fight-number weights (single rows, key 1)
// and the team damage rules.

#include <cstdint>

#include "engine/core/TypeInfo.h"
#include "game/kernel/Conditionable.h"

// Attribute constants. Table "battle/rule/attrConst", one row (id 1).
class AttrConstDeploy : public Conditionable {
    ENGINE_TYPE(AttrConstDeploy, Conditionable)
public:
    int32_t id = 0;
    float CirtDamage = 0;

    // The row with key 1.
    static AttrConstDeploy* Inst();
};

// Weights of the fight number. Table "ui/role/fight_number", one row (id 1).
class FightNumberDeploy : public Conditionable {
    ENGINE_TYPE(FightNumberDeploy, Conditionable)
public:
    int32_t id = 0;
    float HpScore = 0;
    float ReduceScore = 0;
    float AtkScore = 0;
    float NormalHpDivAtk = 0;

    // The row with key 1.
    static FightNumberDeploy* Deploy();
};

// Whether a team may damage each team (1 = yes), one row per attacking team.
// Table "battle/rule/teamLogic".
class TeamLogicRuleDeploy : public Conditionable {
    ENGINE_TYPE(TeamLogicRuleDeploy, Conditionable)
public:
    int32_t TypeInt = 0;
    int32_t Monster = 0;
    int32_t Other = 0;
    int32_t Self = 0;
    int32_t EnemyPlayer = 0;
};
