/*
 * Gives the hero more skill charges in two ways: OnGetSkillExtraMaxLayer reports a higher limit
 * whenever it is asked, and AfterStart hands out charges once per start. The limit follows the
 * current layers, while the handout uses the bare ExtraLayer.
 */
#include "game/buffs/effects/BuffExtraSkillAttr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillMgr.h"

ENGINE_REGISTER(BuffExtraSkillAttr) { r.Nested<BuffExtraSkillAttr::Param>(); }
ENGINE_REGISTER(BuffExtraSkillAttr::Param) { r.Field("ExtraLayer", &BuffExtraSkillAttr::Param::ExtraLayer); }

int32_t BuffExtraSkillAttr::Param::GetExtraLayer(int32_t layerCount) {
    HOTFIX(BuffExtraSkillAttr::Param, GetExtraLayer, layerCount);
    return layerCount * ExtraLayer;
}

std::string BuffExtraSkillAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffExtraSkillAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {std::to_string(GetExtraLayer(layerCount))});
}

// The skill argument is not looked at, so each skill gets the same raise: an ExtraLayer of 1 with
// 3 layers adds 3 to the limit, while a start grants 1 charge.
int32_t BuffExtraSkillAttr::OnGetSkillExtraMaxLayer(CharacterSkillData* skill) {
    HOTFIX(BuffExtraSkillAttr, OnGetSkillExtraMaxLayer, skill);
    Param* p = ParamsAs<Param>();
    return p ? p->GetExtraLayer(Layers()) : 0;
}

void BuffExtraSkillAttr::AfterStart() {
    HOTFIX(BuffExtraSkillAttr, AfterStart);
    BuffAttr::AfterStart();
    // Only a Character has a skill manager to fill here; on another carrier the grant is skipped
    // without an error.
    auto* hero = dynamic_cast<Character*>(GetMaster());
    Param* p = ParamsAs<Param>();
    if (!hero || !p) return;
    // The grant is per start, not per layer.
    hero->SkillMgr()->AddSkillCastLayer(p->ExtraLayer);
}
