/*
 * Stuns enemies for as long as the buff lasts. AfterStart chooses by the carrier's class: it halts
 * a humanoid or a zombie and switches its AI off, or gives the buff up for anything else.
 * AfterRemoved reverses the AI switch and plays the closing action, so the two must stay paired,
 * or a carrier would keep standing without its AI.
 */
#include "game/buffs/effects/BuffVertigoAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ZombieActionMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/ThirdPersonController.h"

ENGINE_REGISTER(BuffVertigoAttr) { r.Nested<BuffVertigoAttr::Param>(); }
ENGINE_REGISTER(BuffVertigoAttr::Param) {}

std::string BuffVertigoAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                            int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffVertigoAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffVertigoAttr::AfterStart() {
    HOTFIX(BuffVertigoAttr, AfterStart);
    BuffAttr::AfterStart();
    Creature* master = GetMaster();
    if (!master) return;
    if (auto* human = dynamic_cast<MonsterHuman*>(master)) {
        // Movement and skill are stopped explicitly, besides the AI being switched off, so what
        // was already under way ends too.
        human->AutoMoveMgr()->StopMove();
        human->SkillMgr()->StopSkill();
        if (MonsterAiMgr* ai = human->AiMgr()) ai->SetEnable(false);
        if (ThirdPersonController* c = human->ActionController())
            c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::Vertigo1, 1.0f);
        return;
    }
    auto* zombie = dynamic_cast<MonsterZombie*>(master);
    // A zombie without a Deploy row counts as stunnable; only a row with the excluded id falls
    // through to the removal below.
    if (zombie && !(zombie->Deploy() && zombie->Deploy()->id == UnstunnableZombieRow)) {
        zombie->SkillMgr()->StopSkill();
        if (MonsterAiMgr* ai = zombie->AiMgr()) ai->SetEnable(false);
        if (ZombieActionMgr* anim = zombie->AnimatorMgr()) anim->PlayFullBodyAction("Vertigo1");
        return;
    }
    // No stun for this carrier: the buff goes at once (its removal step still runs).
    if (MasterBuff && MasterBuff->Deploy) master->BuffMgr()->RemoveBuffById(MasterBuff->Deploy->id);
}

void BuffVertigoAttr::AfterRemoved() {
    HOTFIX(BuffVertigoAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    Creature* master = GetMaster();
    // There is no null check because dynamic_cast on a null pointer gives null, so a missing
    // carrier skips both branches. Only the AI is brought back; the stopped move and skill are not
    // resumed here.
    if (auto* human = dynamic_cast<MonsterHuman*>(master)) {
        if (MonsterAiMgr* ai = human->AiMgr()) ai->SetEnable(true);
        if (ThirdPersonController* c = human->ActionController())
            c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::Vertigo2, 1.0f);
    } else if (auto* zombie = dynamic_cast<MonsterZombie*>(master)) {
        if (MonsterAiMgr* ai = zombie->AiMgr()) ai->SetEnable(true);
        if (ZombieActionMgr* anim = zombie->AnimatorMgr()) anim->PlayFullBodyAction("Vertigo2");
    }
}

void BuffVertigoAttr::OnEnterDie() {
    HOTFIX(BuffVertigoAttr, OnEnterDie);
    // Only the visible effect goes here, ahead of the buff's removal; the AI is left as it is,
    // since switching it on belongs to AfterRemoved.
    if (MasterBuff) MasterBuff->DestroyBodyEffect();
}
