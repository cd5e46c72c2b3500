/*
 * Calls in a unit for the carrier's team each time the buff's start step runs. BeforeStart leads
 * straight to TrySummon, which passes the request to MonsterFactory and keeps no link to the unit,
 * so nothing here removes it later.
 */
#include "game/buffs/effects/BuffSummonMonsterAttr.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterFactory.h"

ENGINE_REGISTER(BuffSummonMonsterAttr) { r.Nested<BuffSummonMonsterAttr::Param>(); }
ENGINE_REGISTER(BuffSummonMonsterAttr::Param) { r.Field("MonsterId", &BuffSummonMonsterAttr::Param::MonsterId); }

std::string BuffSummonMonsterAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSummonMonsterAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(MonsterId);
    // An id without a table row gives an empty name, and the rest of the text is still built.
    return Format(buffDeploy->desc, {row ? row->name : std::string(), std::to_string(maxLayerCount)});
}

void BuffSummonMonsterAttr::BeforeStart() {
    HOTFIX(BuffSummonMonsterAttr, BeforeStart);
    BuffAttr::BeforeStart();
    TrySummon();
}

void BuffSummonMonsterAttr::TrySummon() {
    HOTFIX(BuffSummonMonsterAttr, TrySummon);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // The height offset is along the world's y axis, whatever way the carrier is turned.
    const engine::Vector3 at = master->GetTransform()->Position() + engine::Vector3(0, 3, 0);
    // The arrival callback is empty because no later step needs the unit.
    MonsterFactory::CreateMonster(p->MonsterId, master->TeamType, 1, MonsterIntensity::Normal, at, master, true,
                                  [](MonsterBase*) {});
}
