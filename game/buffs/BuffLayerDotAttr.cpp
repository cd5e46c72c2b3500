#include "game/buffs/BuffLayerDotAttr.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(BuffLayerDotAttr) { r.Nested<BuffLayerDotAttr::Param>(); }
ENGINE_REGISTER(BuffLayerDotAttr::Param) { r.Field("DamageFactor", &BuffLayerDotAttr::Param::DamageFactor); }

std::string BuffLayerDotAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffLayerDotAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

BuffLayerDotAttr::Param* BuffLayerDotAttr::LayerDotParams() const {
    HOTFIX(BuffLayerDotAttr, LayerDotParams);
    return dynamic_cast<Param*>(Params);
}
