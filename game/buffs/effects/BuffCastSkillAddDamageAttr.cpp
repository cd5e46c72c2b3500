/*
 * Raises the carrier's attack for a limited time after a skill cast. AfterCastSkill opens the
 * window and notes the time, OnUpdate closes it when ContTime is over, and OnCalcAtkFactor gives
 * the layered bonus only in between. All of them work through one flag, so the end takes effect at
 * the first update past the limit.
 */
#include "game/buffs/effects/BuffCastSkillAddDamageAttr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCastSkillAddDamageAttr) { r.Nested<BuffCastSkillAddDamageAttr::Param>(); }
ENGINE_REGISTER(BuffCastSkillAddDamageAttr::Param) {
    r.Field("DamageFactor", &BuffCastSkillAddDamageAttr::Param::DamageFactor);
    r.Field("ContTime", &BuffCastSkillAddDamageAttr::Param::ContTime);
}

// With DamageFactor 0.1, 3 layers and an equipment bonus of 0.05 the result is 0.35.
float BuffCastSkillAddDamageAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      bool noEquip) {
    HOTFIX(BuffCastSkillAddDamageAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

std::string BuffCastSkillAddDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCastSkillAddDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0),
                                     BuffEffectText::Number(ContTime)});
}

float BuffCastSkillAddDamageAttr::OnCalcAtkFactor() {
    HOTFIX(BuffCastSkillAddDamageAttr, OnCalcAtkFactor);
    Param* p = ParamsAs<Param>();
    // Outside the window the base class answers, so this effect adds nothing of its own.
    if (!_inDamageUp || !p) return BuffAttr::OnCalcAtkFactor();
    return p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
}

void BuffCastSkillAddDamageAttr::AfterCastSkill(CharacterSkillData* skill) {
    HOTFIX(BuffCastSkillAddDamageAttr, AfterCastSkill, skill);
    BuffAttr::AfterCastSkill(skill);
    _inDamageUp = true;
    // A cast inside an open window restarts it rather than adding time: with ContTime 5, casts at
    // 10 and 13 keep it open until 18.
    _castSkillTime = engine::Time::GameTime();
}

void BuffCastSkillAddDamageAttr::OnUpdate() {
    HOTFIX(BuffCastSkillAddDamageAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Param* p = ParamsAs<Param>();
    // Missing params count as a duration of 0, which closes an open window in this same update.
    const float cont = p ? p->ContTime : 0.0f;
    if (_inDamageUp && engine::Time::GameTime() - _castSkillTime >= cont) _inDamageUp = false;
    // Passed on at each update, so the buff's effects go on at the first update after a cast and
    // off in the update that ends the window.
    if (MasterBuff) MasterBuff->EnableAllEffect(_inDamageUp);
}

void BuffCastSkillAddDamageAttr::AfterRemoved() {
    HOTFIX(BuffCastSkillAddDamageAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    // Clears the flag so that no bonus is given after removal, even if the window had time left.
    _inDamageUp = false;
}
