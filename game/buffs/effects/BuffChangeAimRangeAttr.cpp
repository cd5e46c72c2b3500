/*
 * Widens the aim radius when the buff starts on the local hero and takes the same amount off when
 * it is removed. The radius lives in AimTarget, outside this effect, so nothing is saved here:
 * adding and subtracting must stay a matched pair. CheckValid guards both directions.
 */
#include "game/buffs/effects/BuffChangeAimRangeAttr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/Dbg.h"
#include "game/weapons/fps/AimTarget.h"

ENGINE_REGISTER(BuffChangeAimRangeAttr) { r.Nested<BuffChangeAimRangeAttr::Param>(); }
ENGINE_REGISTER(BuffChangeAimRangeAttr::Param) { r.Field("AimRadius", &BuffChangeAimRangeAttr::Param::AimRadius); }

std::string BuffChangeAimRangeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeAimRangeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffChangeAimRangeAttr::BeforeStart() {
    HOTFIX(BuffChangeAimRangeAttr, BeforeStart);
    Creature* master = GetMaster();
    // Another carrier only causes a log entry, and its radius stays as it was.
    if (master && master->CheckIsSelf()) AddAimRadius();
    else Dbg::LogError("BuffChangeAimRangeAttr 只能给主角加！");
}

void BuffChangeAimRangeAttr::AfterRemoved() {
    HOTFIX(BuffChangeAimRangeAttr, AfterRemoved);
    RemoveAimRadius();
}

// Adds to the current value instead of setting one, so changes made elsewhere survive: a radius of
// 2 with AimRadius 0.5 becomes 2.5.
void BuffChangeAimRangeAttr::AddAimRadius() {
    HOTFIX(BuffChangeAimRangeAttr, AddAimRadius);
    Param* p = ParamsAs<Param>();
    if (p && CheckValid()) AimTarget::AimRadius(AimTarget::AimRadius() + p->AimRadius);
}

// Subtracts the amount instead of restoring a stored radius: 2.5 goes back to 2. AimRadius must be
// the same as at the start for the two to cancel out.
void BuffChangeAimRangeAttr::RemoveAimRadius() {
    HOTFIX(BuffChangeAimRangeAttr, RemoveAimRadius);
    Param* p = ParamsAs<Param>();
    if (p && CheckValid()) AimTarget::AimRadius(AimTarget::AimRadius() - p->AimRadius);
}

bool BuffChangeAimRangeAttr::CheckValid() {
    HOTFIX(BuffChangeAimRangeAttr, CheckValid);
    auto* human = dynamic_cast<IHuman*>(GetMaster());
    return human && human->CheckIsSelf();
}
