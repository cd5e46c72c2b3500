/*
 * Supplies a reload-speed share for guns that match the configured type. The query filters by type
 * first and then uses GetAddFactor, which GetDesc also calls, so text and effect share one
 * formula. Both the share and the type can be replaced by dynamic parameters in SetExtraParam.
 */
#include "game/buffs/effects/BuffChangeReloadSpeedAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeReloadSpeedAttr) { r.Nested<BuffChangeReloadSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffChangeReloadSpeedAttr::Param) {
    r.Field("ChangeFactor", &BuffChangeReloadSpeedAttr::Param::ChangeFactor);
    r.Field("GunType", &BuffChangeReloadSpeedAttr::Param::GunType);
}

float BuffChangeReloadSpeedAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     bool noEquip) {
    HOTFIX(BuffChangeReloadSpeedAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // For example, ChangeFactor 0.05 at 4 layers with 0.1 from Equip gives 0.1 + 0.2 = 0.3.
    return Equip(buffDeploy, master, noEquip) + ChangeFactor * static_cast<float>(layerCount);
}

std::string BuffChangeReloadSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeReloadSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

// The manual flag does not affect the answer: manual and other reloads get the same share.
float BuffChangeReloadSpeedAttr::OnCalcReloadSpeedFactor(::GunType gunType, bool manual) {
    HOTFIX(BuffChangeReloadSpeedAttr, OnCalcReloadSpeedFactor, gunType, manual);
    Param* p = ParamsAs<Param>();
    if (!p) return 0;
    // A type of 1 or more answers for that gun type only.
    if (p->GunType >= 1 && p->GunType != static_cast<int32_t>(gunType)) return 0;
    // Passing false for noEquip keeps the equipment bonus in the applied value; GetDesc instead
    // follows its caller's choice.
    return p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
}

void BuffChangeReloadSpeedAttr::SetExtraParam() {
    HOTFIX(BuffChangeReloadSpeedAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().ChangeFactor = v;
    int32_t type = 0;
    // The two reads are independent, so a buff may override the type and keep its configured
    // factor, or the reverse.
    if (ReadDynamicParam(EBuffAttrParam::GunType, type)) EditParams<Param>().GunType = type;
}
