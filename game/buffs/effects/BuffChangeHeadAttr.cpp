/*
 * Puts a replacement head on the carrier itself when the buff starts and takes it off once the
 * buff is removed. Both steps look the carrier up again and cast it, so no pointer is stored.
 */
#include "game/buffs/effects/BuffChangeHeadAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterHumanBase.h"

ENGINE_REGISTER(BuffChangeHeadAttr) { r.Nested<BuffChangeHeadAttr::Param>(); }
ENGINE_REGISTER(BuffChangeHeadAttr::Param) {
    r.Field("HeadPrefab", &BuffChangeHeadAttr::Param::HeadPrefab);
    r.Field("HeadDieEffect", &BuffChangeHeadAttr::Param::HeadDieEffect);
}

std::string BuffChangeHeadAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeHeadAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffChangeHeadAttr::BeforeStart() {
    HOTFIX(BuffChangeHeadAttr, BeforeStart);
    BuffAttr::BeforeStart();
    auto* unit = dynamic_cast<MonsterHumanBase*>(GetMaster());
    Param* p = ParamsAs<Param>();
    // A carrier that is not a MonsterHumanBase fails the cast, and the buff then has no visible
    // effect on it.
    if (unit && p) unit->AddHeadPrefab(p->HeadPrefab, p->HeadDieEffect);
}

void BuffChangeHeadAttr::AfterRemoved() {
    HOTFIX(BuffChangeHeadAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    // The removal does not need the params, so it depends only on the carrier's type.
    if (auto* unit = dynamic_cast<MonsterHumanBase*>(GetMaster())) unit->RemoveHeadPrefab();
}
