/*
 * Puts a second unit on a human enemy's hat slot when the buff starts. BeforeStart looks up the
 * row of monsterId and has the carrier create that unit as its son; a failed check ends it
 * silently.
 */
#include "game/buffs/effects/BuffHatAttr.h"

#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterHuman.h"

ENGINE_REGISTER(BuffHatAttr) { r.Nested<BuffHatAttr::Param>(); }
ENGINE_REGISTER(BuffHatAttr::Param) { r.Field("monsterId", &BuffHatAttr::Param::monsterId); }

std::string BuffHatAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                        int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffHatAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? Format(buffDeploy->desc, {}) : std::string();
}

void BuffHatAttr::BeforeStart() {
    HOTFIX(BuffHatAttr, BeforeStart);
    auto* unit = dynamic_cast<MonsterHuman*>(GetMaster());
    Param* p = ParamsAs<Param>();
    if (!unit || !p) return;
    MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(p->monsterId);
    if (!row) return;
    // The slot needs an object on this carrier's model to hold the unit. The same HatSlotIndex
    // serves for this check and for the creation, so both must change together.
    if (!unit->GetCommSlotObj(unit->GetCommonSlotById(HatSlotIndex))) return;
    unit->CreateSonMonster(row, engine::Vector3::Zero, HatSlotIndex);
}
