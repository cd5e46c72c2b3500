/*
 * Keeps a unit busy for a set time: Cast restarts the timer and Update stops the skill once it has
 * ended. It calls MonsterSkill directly, not the humanoid base, and so asks nothing of a human.
 */
#include "game/enemyskills/MonsterHumanCoverSnipeSkill.h"

#include "engine/script/Hotfix.h"

void MonsterHumanCoverSnipeSkill::Init() {
    HOTFIX(MonsterHumanCoverSnipeSkill, Init);
    MonsterSkill::Init();
    // A row without parameters gives a timer of length 0.
    _delayTimer = DelayTimer(Params() ? Params()->ShootTime : 0);
}

bool MonsterHumanCoverSnipeSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanCoverSnipeSkill, Cast, skillData);
    MonsterSkill::Cast(skillData);
    _delayTimer.Reset();
    _delayTimer.Start();
    return true;
}

void MonsterHumanCoverSnipeSkill::Update() {
    HOTFIX(MonsterHumanCoverSnipeSkill, Update);
    MonsterSkill::Update();
    if (_delayTimer.IsEnd()) StopSkill();
}

ENGINE_REGISTER(MonsterHumanCoverSnipeSkill) { r.Nested<MonsterHumanCoverSnipeSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanCoverSnipeSkill::Param) {
    r.Field("ShootTime", &MonsterHumanCoverSnipeSkill::Param::ShootTime);
}
