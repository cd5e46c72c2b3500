/*
 * Rolls a chance on each query for a shot and, on success, schedules one extra bullet from the
 * same gun. OnCheckShootExtraBullet decides at once, while the ammunition is paid and the bullet
 * fired later in the delayed call. SetExtraParam can override the chance and the bullet row, and
 * GetDpsLimitFactor reports the layered chance separately.
 */
#include "game/buffs/effects/BuffShootExtraBulletAttr.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"

ENGINE_REGISTER(BuffShootExtraBulletAttr) { r.Nested<BuffShootExtraBulletAttr::Param>(); }
ENGINE_REGISTER(BuffShootExtraBulletAttr::Param) {
    r.Field("Prob", &BuffShootExtraBulletAttr::Param::Prob);
    r.Field("BulletId", &BuffShootExtraBulletAttr::Param::BulletId);
    r.Field("DamageFactor", &BuffShootExtraBulletAttr::Param::DamageFactor);
}

float BuffShootExtraBulletAttr::Param::GetProb(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               bool noEquip) {
    HOTFIX(BuffShootExtraBulletAttr::Param, GetProb, buffDeploy, master, layerCount, noEquip);
    // The bonus is added once and not per layer: a bonus of 0.05 with Prob 0.1 at 3 layers gives
    // 0.35.
    return Equip(buffDeploy, master, noEquip) + Prob * static_cast<float>(layerCount);
}

std::string BuffShootExtraBulletAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffShootExtraBulletAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetProb(buffDeploy, master, layerCount, noEquip), 0)});
}

bool BuffShootExtraBulletAttr::OnCheckShootExtraBullet(Gun* gun) {
    HOTFIX(BuffShootExtraBulletAttr, OnCheckShootExtraBullet, gun);
    Param* p = ParamsAs<Param>();
    if (!p || !gun) return false;
    const float prob = p->GetProb(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
    // Ids below 1 mean that there is no bullet to fire, so the roll is skipped.
    if (p->BulletId < 1) return false;
    if (!(prob > engine::Random::Value())) return false;
    // A FireRate of 0.2 gives a delay of 0.1 s, while 0.6 would give 0.3 and is held to 0.2.
    const float delay = std::min(0.5f * gun->FireRate(), 0.2f);
    // A delayed call, not a routine on the gun: the shot that empties the clip may throw the
    // gun and hide it before this is asked, and a hidden gun cannot host a routine. The gun
    // and its pool are checked when the call runs.
    engine::Ref<Gun> ref(gun);
    // Copied to locals so that the delayed call touches neither this buff nor its parameters,
    // which may be gone by then.
    const int32_t bulletId = p->BulletId;
    const float damageFactor = p->DamageFactor;
    engine::Tweens::DelayedCall(delay, [ref, bulletId, damageFactor] {
        Gun* g = ref.Get();
        // The order matters: CostClipBullet comes last, so a round is taken only when the gun is
        // still there and out of the pool, and a refused payment cancels the shot.
        if (!g || g->InCache || !g->ClipMgr()->CostClipBullet()) return;
        g->GunShootBase(bulletId, damageFactor, {}, 0, nullptr);
    });
    // Reports that the roll succeeded, not that a bullet left the gun; the delayed call can still
    // give up.
    return true;
}

float BuffShootExtraBulletAttr::GetDpsLimitFactor() {
    HOTFIX(BuffShootExtraBulletAttr, GetDpsLimitFactor);
    Param* p = ParamsAs<Param>();
    // Uses the plain layered Prob, without the equipment bonus that GetProb adds and without
    // DamageFactor.
    return p ? p->Prob * static_cast<float>(Layers()) : 0;
}

void BuffShootExtraBulletAttr::SetExtraParam() {
    HOTFIX(BuffShootExtraBulletAttr, SetExtraParam);
    float prob = 0;
    if (ReadDynamicParam(EBuffAttrParam::Prob, prob)) EditParams<Param>().Prob = prob;
    int32_t bullet = 0;
    if (ReadDynamicParam(EBuffAttrParam::BulletId, bullet)) EditParams<Param>().BulletId = bullet;
}
