#pragma once
// An enemy unit's skill set, as far as the moving units read it: whether the skill being
// cast forbids the unit to turn. Header only; the enemy skills subsystem builds the rest.

class MonsterBase;

class MonsterSkillMgr {
public:
    explicit MonsterSkillMgr(MonsterBase* master) {}

    // While set, the unit may not turn.
    bool SkillLockDir = false;
};
