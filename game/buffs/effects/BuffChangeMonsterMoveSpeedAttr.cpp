/*
 * Answers the monster-speed query with a layered share, but only while the carrier passes
 * CheckIsSelf. GetAddFactor holds the one formula, used by both OnCalcMonsterMoveSpeed and
 * GetDesc, so the percentage shown follows the value applied. SetExtraParam can replace the
 * configured ChangeFactor before that formula reads it.
 */
#include "game/buffs/effects/BuffChangeMonsterMoveSpeedAttr.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeMonsterMoveSpeedAttr) { r.Nested<BuffChangeMonsterMoveSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffChangeMonsterMoveSpeedAttr::Param) {
    r.Field("ChangeFactor", &BuffChangeMonsterMoveSpeedAttr::Param::ChangeFactor);
}

float BuffChangeMonsterMoveSpeedAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                          bool noEquip) {
    HOTFIX(BuffChangeMonsterMoveSpeedAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // With ChangeFactor 0.1, 3 layers and 0.05 from Equip, the sum is 0.05 + 0.3 = 0.35; a
    // negative factor slows in the same way.
    return Equip(buffDeploy, master, noEquip) + ChangeFactor * static_cast<float>(layerCount);
}

std::string BuffChangeMonsterMoveSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                           int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeMonsterMoveSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

float BuffChangeMonsterMoveSpeedAttr::OnCalcMonsterMoveSpeed() {
    HOTFIX(BuffChangeMonsterMoveSpeedAttr, OnCalcMonsterMoveSpeed);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    // Any other carrier contributes 0, so a wrongly placed buff leaves enemy speed alone.
    if (!master || !p || !master->CheckIsSelf()) return 0;
    return p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false);
}

void BuffChangeMonsterMoveSpeedAttr::SetExtraParam() {
    HOTFIX(BuffChangeMonsterMoveSpeedAttr, SetExtraParam);
    float v = 0;
    // v counts only when the read succeeds; otherwise the configured factor stays, not the 0 that
    // v starts with.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().ChangeFactor = v;
}

void BuffChangeMonsterMoveSpeedAttr::BeforeStart() {
    HOTFIX(BuffChangeMonsterMoveSpeedAttr, BeforeStart);
    BuffAttr::BeforeStart();
    Creature* master = GetMaster();
    // This only logs: the buff still starts, and OnCalcMonsterMoveSpeed does the actual refusing.
    if (!master || !master->CheckIsSelf()) engine::Log::Error("BuffChangeMonsterMoveSpeedAttr 只能给LocalCharacer用");
}
