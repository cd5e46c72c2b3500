/*
 * Provides a share by which monster idle time changes, made of equipment plus Factor per layer.
 * The callback computes it on each call with equipment included, while the description uses the
 * same getter and lets its caller leave equipment out. BeforeStart checks that the carrier is the
 * local hero.
 */
#include "game/buffs/effects/BuffAddMonsterIdleTimeAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddMonsterIdleTimeAttr) { r.Nested<BuffAddMonsterIdleTimeAttr::Param>(); }
ENGINE_REGISTER(BuffAddMonsterIdleTimeAttr::Param) { r.Field("Factor", &BuffAddMonsterIdleTimeAttr::Param::Factor); }

float BuffAddMonsterIdleTimeAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      bool noEquip) {
    HOTFIX(BuffAddMonsterIdleTimeAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // The sign of Factor is kept, so a negative one lowers the result: -0.1 at 3 layers without
    // equipment gives -0.3.
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffAddMonsterIdleTimeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddMonsterIdleTimeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

float BuffAddMonsterIdleTimeAttr::OnCalcAddMonsterIdleTime() {
    HOTFIX(BuffAddMonsterIdleTimeAttr, OnCalcAddMonsterIdleTime);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffAddMonsterIdleTimeAttr::BeforeStart() {
    HOTFIX(BuffAddMonsterIdleTimeAttr, BeforeStart);
    // The base class step runs first and for every carrier, whatever the check below finds.
    BuffAttr::BeforeStart();
    Creature* master = GetMaster();
    // A wrong or missing carrier gets a log entry and nothing more; the start goes on.
    if (!master || !master->CheckIsSelf()) Dbg::LogError("BuffAddMonsterIdleTimeAttr 只能给LocalCharacter使用");
}
