/*
 * Affects skill cool-downs by two routes that share GetAddFactor. OnCalcSkillCd answers whenever a
 * cool-down is calculated, while AfterStart pushes the same share into the hero's skill manager
 * for cool-downs already under way.
 */
#include "game/buffs/effects/BuffChangeSkillCdAttr.h"

#include <cmath>

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeSkillCdAttr) { r.Nested<BuffChangeSkillCdAttr::Param>(); }
ENGINE_REGISTER(BuffChangeSkillCdAttr::Param) { r.Field("ChangeFactor", &BuffChangeSkillCdAttr::Param::ChangeFactor); }

float BuffChangeSkillCdAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 bool noEquip) {
    HOTFIX(BuffChangeSkillCdAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // With ChangeFactor -0.1, 2 layers and -0.05 from Equip, the result is -0.25, which GetDesc
    // passes on as 0.25.
    return Equip(buffDeploy, master, noEquip) + ChangeFactor * static_cast<float>(layerCount);
}

std::string BuffChangeSkillCdAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeSkillCdAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // A reduction reads as a positive share.
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(std::fabs(GetAddFactor(buffDeploy, master, layerCount, noEquip)), 0)});
}

// The skill argument is not consulted, so every skill asked about gets the same share.
float BuffChangeSkillCdAttr::OnCalcSkillCd(CharacterSkillData* skill) {
    HOTFIX(BuffChangeSkillCdAttr, OnCalcSkillCd, skill);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffChangeSkillCdAttr::AfterStart() {
    HOTFIX(BuffChangeSkillCdAttr, AfterStart);
    BuffAttr::AfterStart();
    auto* hero = dynamic_cast<Character*>(GetMaster());
    Param* p = ParamsAs<Param>();
    // Only a Character has the skill manager used below; on other carriers the start changes no
    // running cool-down.
    if (!hero || !p) return;
    // The sign is kept here, unlike in the description, so the manager can tell a shortening share
    // from a lengthening one.
    hero->SkillMgr()->SubSkillCdPercent(
        p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, hero, Layers(), false));
}
