/*
 * Wraps the helicopter's aim circle, which does the casting and stopping proper, in conditions of
 * the robot's own. Cast first checks the unit in the first son slot; if that fails, it ends the
 * AI's attack group and takes it off the normal list. _canSkill links Cast to StopSkill, so the
 * closing animation belongs to an accepted cast.
 */
#include "game/enemyskills/MonsterRobotAimCircleSkill.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterActionMgr.h"
#include "game/enemies/MonsterRobot.h"
#include "game/enemies/ai/AIActionGroup.h"
#include "game/enemies/ai/AIActionGroupMgr.h"
#include "game/enemies/ai/AttackAIActionList.h"
#include "game/enemies/ai/MonsterAiMgr.h"

void MonsterRobotAimCircleSkill::Init() {
    HOTFIX(MonsterRobotAimCircleSkill, Init);
    MonsterHelicopterAimCircleSkill::Init();
    _robot = dynamic_cast<MonsterRobot*>(master.Get());
}

bool MonsterRobotAimCircleSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterRobotAimCircleSkill, Cast, skillData);
    MonsterRobot* robot = _robot.Get();
    if (!robot) return false;
    const Param* p = Params();
    // Only the front entry of SonSlots is checked; with an empty list or no Param the decision is
    // left to the base cast.
    if (p && !p->SonSlots.empty() && !CheckCastSkill(p->SonSlots.front())) {
        RemoveEffect();
        // The attack group that needs the dead unit is never picked again.
        ::MonsterAiMgr* ai = robot->AiMgr();
        AIActionGroupMgr* groups = ai ? ai->_aiActionGroupMgr.get() : nullptr;
        AttackAIActionList* attack = groups ? groups->AttackAiActionList() : nullptr;
        if (AIActionGroup* group = attack ? attack->actionGroup() : nullptr) {
            // The list holds shared pointers and may own the last one, so End has to run before
            // the erase.
            group->End();
            std::erase_if(groups->NormalList,
                          [group](const std::shared_ptr<AIActionGroup>& g) { return g.get() == group; });
        }
        return false;
    }
    if (!MonsterHelicopterAimCircleSkill::Cast(skillData)) return false;
    if (Creature* hero = robot->GetMaxhatredEnemy())
        robot->TurnToTarget(hero->Center() - robot->GetTransform()->Position());
    _canSkill = true;
    return true;
}

void MonsterRobotAimCircleSkill::StopSkill() {
    HOTFIX(MonsterRobotAimCircleSkill, StopSkill);
    MonsterHelicopterAimCircleSkill::StopSkill();
    if (!_canSkill) return;
    // Cleared so that a second stop without a new cast returns above and does not replay the
    // animation.
    _canSkill = false;
    if (MonsterRobot* robot = _robot.Get(); engine::IsAlive(robot)) robot->AnimatorMgr()->PlayAnimation("rocket");
}

engine::Transform* MonsterRobotAimCircleSkill::GetRangeParent() {
    HOTFIX(MonsterRobotAimCircleSkill, GetRangeParent);
    MonsterBase* unit = master.Get();
    return unit ? unit->GetCommonSlot(CommonSlot::SonMonster6) : nullptr;
}

void MonsterRobotAimCircleSkill::RemoveEffect() {
    HOTFIX(MonsterRobotAimCircleSkill, RemoveEffect);
    MonsterHelicopterAimCircleSkill::RemoveEffect();
}

ENGINE_REGISTER(MonsterRobotAimCircleSkill) { r.Nested<MonsterRobotAimCircleSkill::Param>(); }
ENGINE_REGISTER(MonsterRobotAimCircleSkill::Param) {}
