/*
 * Adds to the claw strike through the DelayAction hook alone, which the parent calls right after
 * the shot and before it stops the skill.
 */
#include "game/enemyskills/MonsterZombieTankAttackSkill.h"

#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/EffectFactory.h"

void MonsterZombieTankAttackSkill::DelayAction() {
    HOTFIX(MonsterZombieTankAttackSkill, DelayAction);
    if (const Param* p = Params()) ShakeCamera(p->ShakeSec, p->ShakeRadius);
    // Without a live unit SlotPosition would give a default vector, and the blast would play
    // there.
    if (!engine::IsAlive(master.Get())) return;
    EffectFactory::PlayAt(StrikeEffect, SlotPosition(CommonSlot::OtherSlot1));
}

ENGINE_REGISTER(MonsterZombieTankAttackSkill) { r.Nested<MonsterZombieTankAttackSkill::Param>(); }
// DelayTime and Sounds are registered with the parent's Param.
ENGINE_REGISTER(MonsterZombieTankAttackSkill::Param) {
    r.Field("ShakeSec", &MonsterZombieTankAttackSkill::Param::ShakeSec);
    r.Field("ShakeRadius", &MonsterZombieTankAttackSkill::Param::ShakeRadius);
}
