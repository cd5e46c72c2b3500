/*
 * Sends a humanoid into cover and holds the cast while it settles. Cast makes the attempt once; on
 * success the timer runs and Update ends the skill with it.
 */
#include "game/enemyskills/MonsterHumanEnterCoverSkill.h"

#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

void MonsterHumanEnterCoverSkill::Init() {
    HOTFIX(MonsterHumanEnterCoverSkill, Init);
    MonsterHumanSkill::Init();
    ShootTimer = DelayTimer(HoldTime);
}

bool MonsterHumanEnterCoverSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanEnterCoverSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (Human()->CheckAndEnterCover()) {
        ShootTimer.Reset();
        ShootTimer.Start();
    } else {
        // Without cover the skill ends at once and the timer is not started, yet Cast still
        // returns true, so a caller cannot tell from the result whether cover was taken.
        StopSkill();
    }
    return true;
}

void MonsterHumanEnterCoverSkill::Update() {
    HOTFIX(MonsterHumanEnterCoverSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterHumanEnterCoverSkill::StopSkill() {
    HOTFIX(MonsterHumanEnterCoverSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanEnterCoverSkill) { r.Nested<MonsterHumanEnterCoverSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanEnterCoverSkill::Param) {}
