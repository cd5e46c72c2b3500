/*
 * Answers the speed query for the MonsterBase that carries the buff, choosing one of two per-layer
 * factors by the unit's intensity. Unlike its sibling for the local hero, it adds no equipment
 * bonus.
 */
#include "game/buffs/effects/BuffChangeMoveSpeedAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"

ENGINE_REGISTER(BuffChangeMoveSpeedAttr) { r.Nested<BuffChangeMoveSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffChangeMoveSpeedAttr::Param) {
    r.Field("ChangeFactor", &BuffChangeMoveSpeedAttr::Param::ChangeFactor);
    r.Field("BossFactor", &BuffChangeMoveSpeedAttr::Param::BossFactor);
}

std::string BuffChangeMoveSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeMoveSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

float BuffChangeMoveSpeedAttr::OnCalcMoveSpeed() {
    HOTFIX(BuffChangeMoveSpeedAttr, OnCalcMoveSpeed);
    auto* unit = dynamic_cast<MonsterBase*>(GetMaster());
    Param* p = ParamsAs<Param>();
    // The cast yields null both for a missing master and for a carrier that is not a MonsterBase.
    if (!unit || !p) return 0;
    // With ChangeFactor -0.2 and BossFactor -0.05, two layers give -0.4 for an ordinary unit and
    // -0.1 for a boss.
    const float factor = unit->IsIntensity(MonsterIntensity::Boss, true) ? p->BossFactor : p->ChangeFactor;
    return factor * static_cast<float>(Layers());
}

void BuffChangeMoveSpeedAttr::BeforeStart() {
    HOTFIX(BuffChangeMoveSpeedAttr, BeforeStart);
    BuffAttr::BeforeStart();
}
