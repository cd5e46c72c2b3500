/*
 * Builds up bonus damage while bullets keep hitting the same creature. BeforeBulletHitEnemy raises
 * or restarts _curDamageUpFactor, and OnCheckAddDamage turns it into damage. The fire button
 * handlers record in _lastStopFireTime when firing stopped, and OnUpdate clears the bonus once the
 * pause is too long.
 */
#include "game/buffs/effects/BuffFocusFireAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffFocusFireAttr) { r.Nested<BuffFocusFireAttr::Param>(); }
ENGINE_REGISTER(BuffFocusFireAttr::Param) {
    r.Field("OneBulletDamageUp", &BuffFocusFireAttr::Param::OneBulletDamageUp);
    r.Field("StopSec", &BuffFocusFireAttr::Param::StopSec);
    r.Field("Limit", &BuffFocusFireAttr::Param::Limit);
}

float BuffFocusFireAttr::Param::GetLimit(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip) {
    HOTFIX(BuffFocusFireAttr::Param, GetLimit, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Limit * static_cast<float>(layerCount);
}

std::string BuffFocusFireAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffFocusFireAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetLimit(buffDeploy, master, layerCount, noEquip), 0)});
}

int64_t BuffFocusFireAttr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(BuffFocusFireAttr, OnCheckAddDamage, hurtValue, d, behitter);
    Creature* master = GetMaster();
    if (!master) return 0;
    // The bonus is based on the carrier's GetFireRateDmg, not on hurtValue, and is cut to a whole
    // number: a factor of 0.25 on 150 gives 37.5, so 37.
    return engine::TruncToI64(_curDamageUpFactor * static_cast<float>(master->GetFireRateDmg()));
}

void BuffFocusFireAttr::BeforeBulletHitEnemy(BaseBullet* bullet, Creature* hitCreature, const BulletHitInfo* hitInfo) {
    HOTFIX(BuffFocusFireAttr, BeforeBulletHitEnemy, bullet, hitCreature, hitInfo);
    BuffAttr::BeforeBulletHitEnemy(bullet, hitCreature, hitInfo);
    // The first bullet on a new target only marks it and earns nothing. With 0.1 per bullet and a
    // limit of 0.25, successive hits on one creature leave the factor at 0, 0.1, 0.2 and 0.25.
    if (hitCreature != _curHitCreature.Get()) {
        _curDamageUpFactor = 0;
        _curHitCreature = hitCreature;
        return;
    }
    Param* p = ParamsAs<Param>();
    if (!p) return;
    _curDamageUpFactor += p->OneBulletDamageUp;
    // Read again at each counted hit, so a change in layers or equipment moves the cap from the
    // next such hit on.
    const float limit = p->GetLimit(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
    if (_curDamageUpFactor > limit) _curDamageUpFactor = limit;
}

void BuffFocusFireAttr::OnPressFireButton(Gun* gun) {
    HOTFIX(BuffFocusFireAttr, OnPressFireButton, gun);
    // 0 means that no release is pending, so pressing again in time keeps the bonus.
    _lastStopFireTime = 0;
}

void BuffFocusFireAttr::OnReleaseFireButton(Gun* gun) {
    HOTFIX(BuffFocusFireAttr, OnReleaseFireButton, gun);
    _lastStopFireTime = engine::Time::GameTime();
}

void BuffFocusFireAttr::SetExtraParam() {
    HOTFIX(BuffFocusFireAttr, SetExtraParam);
    float v = 0;
    // The dynamic ChangeFactor replaces the step per bullet; StopSec and Limit stay as configured.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().OneBulletDamageUp = v;
}

void BuffFocusFireAttr::OnUpdate() {
    HOTFIX(BuffFocusFireAttr, OnUpdate);
    Param* p = ParamsAs<Param>();
    const float stop = p ? p->StopSec : 0.0f;
    // With a StopSec of 2 and a release at second 10, a press at 11.5 keeps the bonus; otherwise
    // the first update after 12 clears it. The marked creature stays, so the next bullet on it
    // counts as a further hit at once.
    if (_lastStopFireTime > 0 && engine::Time::GameTime() - _lastStopFireTime > stop) {
        _lastStopFireTime = 0;
        _curDamageUpFactor = 0;
    }
}
