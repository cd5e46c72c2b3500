/*
 * Runs a one-step skill: the cast restarts a timer, the update polls it while the cast is running,
 * and the buff step then ends the cast itself. The unit is looked up and tested again at that
 * step, because it may have died during the delay.
 */
#include "game/enemyskills/MonsterAddBuffSkill.h"

#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/MonsterBase.h"

void MonsterAddBuffSkill::Init() {
    HOTFIX(MonsterAddBuffSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    // Missing parameters give a zero delay.
    DelayTimer = ::DelayTimer(p ? p->Delay : 0);
}

bool MonsterAddBuffSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterAddBuffSkill, Cast, skillData);
    MonsterSkill::Cast(skillData);
    DelayTimer.Reset();
    DelayTimer.Start();
    return true;
}

void MonsterAddBuffSkill::Update() {
    HOTFIX(MonsterAddBuffSkill, Update);
    MonsterSkill::Update();
    if (InCast && DelayTimer.IsEnd()) DelayFinish();
}

void MonsterAddBuffSkill::DelayFinish() {
    HOTFIX(MonsterAddBuffSkill, DelayFinish);
    const Param* p = Params();
    MonsterBase* unit = master.Get();
    if (p && engine::IsAlive(unit)) {
        if (p->buffId > 0) unit->BuffMgr()->Add(p->buffId, unit, 0, nullptr);
        else if (p->buffId < 0) unit->BuffMgr()->RemoveBuffById(-p->buffId);
    }
    // Stands outside the test, so the cast is also stopped when the parameters are missing or the
    // unit is dead.
    StopSkill();
}

ENGINE_REGISTER(MonsterAddBuffSkill) { r.Nested<MonsterAddBuffSkill::Param>(); }
ENGINE_REGISTER(MonsterAddBuffSkill::Param) {
    r.Field("Delay", &MonsterAddBuffSkill::Param::Delay);
    r.Field("buffId", &MonsterAddBuffSkill::Param::buffId);
}
