/*
 * Init loads the delay, Cast restarts the timer and Update waits for its end, so one object serves
 * cast after cast. The turn and the stop happen in the same update.
 */
#include "game/enemyskills/MonsterTurnToSkill.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterBase.h"

void MonsterTurnToSkill::Init() {
    HOTFIX(MonsterTurnToSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    // The :: picks the type, since inside the class the member of the same name hides it. Without
    // a Param the delay is 0.
    DelayTimer = ::DelayTimer(p ? p->Delay : 0);
}

bool MonsterTurnToSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterTurnToSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    DelayTimer.Reset();
    DelayTimer.Start();
    return true;
}

void MonsterTurnToSkill::Update() {
    HOTFIX(MonsterTurnToSkill, Update);
    MonsterSkill::Update();
    if (!InCast || !DelayTimer.IsEnd()) return;
    MonsterBase* unit = master.Get();
    Creature* enemy = engine::IsAlive(unit) ? unit->GetMaxhatredEnemy() : nullptr;
    if (enemy) {
        engine::Vector3 toward = enemy->Center() - unit->GetTransform()->Position();
        // Dropping the height keeps the turn level when the enemy stands higher or lower.
        toward.y = 0;
        unit->TurnToTargetImmediate(toward);
    }
    // Reached with or without an enemy, so the step ends even when there is nobody to turn to.
    StopSkill();
}

ENGINE_REGISTER(MonsterTurnToSkill) { r.Nested<MonsterTurnToSkill::Param>(); }
ENGINE_REGISTER(MonsterTurnToSkill::Param) { r.Field("Delay", &MonsterTurnToSkill::Param::Delay); }
