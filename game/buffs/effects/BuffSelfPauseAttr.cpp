/*
 * Keeps the carrier's self-pause flag set from BeforeStart to BeforeRemove, with OnUpdate setting
 * it again whenever it finds it cleared. The buff keeps no state of its own and works directly on
 * the master, so each step does nothing without one.
 */
#include "game/buffs/effects/BuffSelfPauseAttr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"

ENGINE_REGISTER(BuffSelfPauseAttr) { r.Nested<BuffSelfPauseAttr::Param>(); }
ENGINE_REGISTER(BuffSelfPauseAttr::Param) { r.Field("PlayHit", &BuffSelfPauseAttr::Param::PlayHit); }

std::string BuffSelfPauseAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSelfPauseAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

void BuffSelfPauseAttr::OnUpdate() {
    HOTFIX(BuffSelfPauseAttr, OnUpdate);
    // Something else may have cleared it: the pause holds as long as the buff.
    Creature* master = GetMaster();
    if (master && !master->SelfPause()) master->SetSelfPause(true);
}

void BuffSelfPauseAttr::BeforeStart() {
    HOTFIX(BuffSelfPauseAttr, BeforeStart);
    Creature* master = GetMaster();
    if (!master) return;
    Param* p = ParamsAs<Param>();
    // The flinch is triggered before the pause is set, and only for a PlayHit of exactly 1.
    if (p && p->PlayHit == 1) master->PlayHit();
    master->SetSelfPause(true);
}

void BuffSelfPauseAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffSelfPauseAttr, BeforeRemove, bRealRemove);
    // Clears the flag whatever bRealRemove says, and without checking whether something else had
    // set it too.
    if (Creature* master = GetMaster()) master->SetSelfPause(false);
}
