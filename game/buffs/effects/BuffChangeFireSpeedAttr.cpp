/*
 * Answers the fire-speed query with a layered bonus that can be limited to one gun type. The gun
 * type is checked first, and a mismatch contributes 0; a match goes on to GetAddFactor, which
 * combines equipment and layers. The buff keeps no timers or applied amounts, so there is nothing
 * to undo when it ends.
 */
#include "game/buffs/effects/BuffChangeFireSpeedAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeFireSpeedAttr) { r.Nested<BuffChangeFireSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffChangeFireSpeedAttr::Param) {
    r.Field("ChangeFactor", &BuffChangeFireSpeedAttr::Param::ChangeFactor);
    r.Field("GunType", &BuffChangeFireSpeedAttr::Param::GunType);
}

float BuffChangeFireSpeedAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   bool noEquip) {
    HOTFIX(BuffChangeFireSpeedAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // A ChangeFactor of 0.1 at 3 layers gives about 0.3, with the equipment bonus added once on
    // top rather than per layer.
    return Equip(buffDeploy, master, noEquip) + ChangeFactor * static_cast<float>(layerCount);
}

std::string BuffChangeFireSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeFireSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return std::string();
}

float BuffChangeFireSpeedAttr::OnCalcFireSpeedFactor(::GunType gunType) {
    HOTFIX(BuffChangeFireSpeedAttr, OnCalcFireSpeedFactor, gunType);
    Param* p = ParamsAs<Param>();
    if (!p) return 0;
    // A type of 1 or more answers for that gun type only.
    if (p->GunType >= 1 && p->GunType != static_cast<int32_t>(gunType)) return 0;
    // Reached when the configured type is 0 or less, or equals the gun's. With GunType 2, a gun
    // whose enum value is 3 has already left with 0, equipment bonus included.
    return p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
}

void BuffChangeFireSpeedAttr::SetExtraParam() {
    HOTFIX(BuffChangeFireSpeedAttr, SetExtraParam);
    float v = 0;
    // The dynamic key is FireSpeedFactor, while the field it fills is ChangeFactor. The gun type
    // below is read on its own, so either can be overridden without the other.
    if (ReadDynamicParam(EBuffAttrParam::FireSpeedFactor, v)) EditParams<Param>().ChangeFactor = v;
    int32_t type = 0;
    if (ReadDynamicParam(EBuffAttrParam::GunType, type)) EditParams<Param>().GunType = type;
}
