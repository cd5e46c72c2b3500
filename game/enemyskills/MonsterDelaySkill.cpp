/*
 * Runs a timer from a successful cast and stops the skill when it ends.
 */
#include "game/enemyskills/MonsterDelaySkill.h"

#include "engine/script/Hotfix.h"

void MonsterDelaySkill::Init() {
    HOTFIX(MonsterDelaySkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    _delayTimer = DelayTimer(p ? p->DelayTime : 0);
}

bool MonsterDelaySkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterDelaySkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    _delayTimer.Reset();
    _delayTimer.Start();
    return true;
}

void MonsterDelaySkill::Update() {
    HOTFIX(MonsterDelaySkill, Update);
    MonsterSkill::Update();
    // InCast is tested first, so a timer left ended by an earlier cast cannot stop a skill that is
    // not running.
    if (InCast && _delayTimer.IsEnd()) StopSkill();
}

ENGINE_REGISTER(MonsterDelaySkill) { r.Nested<MonsterDelaySkill::Param>(); }
ENGINE_REGISTER(MonsterDelaySkill::Param) { r.Field("DelayTime", &MonsterDelaySkill::Param::DelayTime); }
