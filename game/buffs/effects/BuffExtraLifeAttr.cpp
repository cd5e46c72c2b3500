/*
 * Grants revivals and extra maximum hit points, both scaled by the layer count. OnCheckResurgence
 * spends lives by raising ValidCount on the owning buff, and GetDisabled compares that same
 * counter with Lives. BeforeStart and BeforeRemove add and take back the hit point factor through
 * ApplyHpFactor.
 */
#include "game/buffs/effects/BuffExtraLifeAttr.h"

#include <cstdint>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/MathUtility.h"

ENGINE_REGISTER(BuffExtraLifeAttr) { r.Nested<BuffExtraLifeAttr::Param>(); }
ENGINE_REGISTER(BuffExtraLifeAttr::Param) {
    r.Field("LifeCount", &BuffExtraLifeAttr::Param::LifeCount);
    r.Field("HpFactor", &BuffExtraLifeAttr::Param::HpFactor);
    r.Field("InvincibleSec", &BuffExtraLifeAttr::Param::InvincibleSec);
}

float BuffExtraLifeAttr::Param::GetHpAddFactor(int32_t layerCount) {
    HOTFIX(BuffExtraLifeAttr::Param, GetHpAddFactor, layerCount);
    return HpFactor * static_cast<float>(layerCount);
}

int32_t BuffExtraLifeAttr::Param::GetLifeCount(int32_t layerCount) {
    HOTFIX(BuffExtraLifeAttr::Param, GetLifeCount, layerCount);
    return LifeCount * layerCount;
}

std::string BuffExtraLifeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffExtraLifeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    const int64_t originMax = master ? master->AttrMgr()->GetOriginMaxHp() : 0;
    int64_t hp = engine::TruncToI64(static_cast<double>(GetHpAddFactor(layerCount)) * static_cast<double>(originMax));
    // The text shows the size without its sign: an HpFactor of -0.25 with 2 layers on 1000 base
    // hit points gives -500, shown as 500. INT64_MIN has no positive counterpart, so it becomes
    // INT64_MAX.
    if (hp < 0) hp = hp == INT64_MIN ? INT64_MAX : -hp;
    return Format(buffDeploy->desc, {std::to_string(hp), std::to_string(GetLifeCount(layerCount))});
}

int32_t BuffExtraLifeAttr::Lives() {
    HOTFIX(BuffExtraLifeAttr, Lives);
    Param* p = ParamsAs<Param>();
    return p ? p->GetLifeCount(Layers()) : 0;
}

// A true answer uses up a life, so ask only when a revival is to follow; GetDisabled tells whether
// lives remain without spending one. With a LifeCount of 1 and 3 layers, ValidCount 0, 1 and 2
// pass and 3 is refused.
bool BuffExtraLifeAttr::OnCheckResurgence() {
    HOTFIX(BuffExtraLifeAttr, OnCheckResurgence);
    if (!MasterBuff || MasterBuff->ValidCount >= Lives()) return false;
    ++MasterBuff->ValidCount;
    return true;
}

float BuffExtraLifeAttr::GetLocalRebornInvincibleSec() {
    HOTFIX(BuffExtraLifeAttr, GetLocalRebornInvincibleSec);
    Param* p = ParamsAs<Param>();
    return p ? p->InvincibleSec : 0;
}

// Replaces HpFactor only if a dynamic value is present. It must run before BeforeStart for the new
// value to count in the hit points added there.
void BuffExtraLifeAttr::SetExtraParam() {
    HOTFIX(BuffExtraLifeAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::HpFactor, v)) EditParams<Param>().HpFactor = v;
}

// sign is 1 to add and -1 to take back. The amount is worked out anew on each call, so the two
// cancel out only if layers and HpFactor are the same both times.
void BuffExtraLifeAttr::ApplyHpFactor(float sign) {
    HOTFIX(BuffExtraLifeAttr, ApplyHpFactor, sign);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    const float h = p->GetHpAddFactor(Layers());
    if (MathUtility::FloatEqual(h, 0)) return;
    master->AttrMgr()->AddMaxHpFactor(sign * h);
}

void BuffExtraLifeAttr::BeforeStart() {
    HOTFIX(BuffExtraLifeAttr, BeforeStart);
    ApplyHpFactor(1);
}

void BuffExtraLifeAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffExtraLifeAttr, BeforeRemove, bRealRemove);
    ApplyHpFactor(-1);
}

// Without parameters Lives is 0, so a ValidCount of 0 already counts as used up; without an owning
// buff the answer is false.
bool BuffExtraLifeAttr::GetDisabled() {
    HOTFIX(BuffExtraLifeAttr, GetDisabled);
    return MasterBuff && MasterBuff->ValidCount >= Lives();
}
