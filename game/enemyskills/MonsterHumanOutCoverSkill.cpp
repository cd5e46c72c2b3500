/*
 * Takes the unit out of cover and then stays in cast for HoldTime, which Update watches through
 * ShootTimer. A unit that is not in cover is stopped inside Cast with the timer left alone, yet
 * the cast still returns true.
 */
#include "game/enemyskills/MonsterHumanOutCoverSkill.h"

#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

void MonsterHumanOutCoverSkill::Init() {
    HOTFIX(MonsterHumanOutCoverSkill, Init);
    MonsterHumanSkill::Init();
    ShootTimer = DelayTimer(HoldTime);
}

bool MonsterHumanOutCoverSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanOutCoverSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    IHuman* human = Human();
    if (human->StateMgr()->Has(EChrState::InCover)) {
        human->OutCover();
        // Reset before Start, so a repeated cast holds for the full time again.
        ShootTimer.Reset();
        ShootTimer.Start();
    } else {
        StopSkill();
    }
    return true;
}

void MonsterHumanOutCoverSkill::Update() {
    HOTFIX(MonsterHumanOutCoverSkill, Update);
    MonsterHumanSkill::Update();
    // Once the skill has stopped, the timer's state no longer matters.
    if (!InCast) return;
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterHumanOutCoverSkill::StopSkill() {
    HOTFIX(MonsterHumanOutCoverSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanOutCoverSkill) { r.Nested<MonsterHumanOutCoverSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanOutCoverSkill::Param) {}
