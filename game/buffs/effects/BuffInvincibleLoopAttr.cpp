/*
 * Switches the carrier between open and invincible on a game-time cycle. BeforeStart sets the
 * first start, OnUpdate opens and closes the window, and BeforeHitMe cancels hits while the flag
 * is up. The buff's effects are switched with the same flag, so they follow the protection.
 */
#include "game/buffs/effects/BuffInvincibleLoopAttr.h"

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffInvincibleLoopAttr) { r.Nested<BuffInvincibleLoopAttr::Param>(); }
ENGINE_REGISTER(BuffInvincibleLoopAttr::Param) {
    r.Field("InvincibleSec", &BuffInvincibleLoopAttr::Param::InvincibleSec);
    r.Field("Interval", &BuffInvincibleLoopAttr::Param::Interval);
}

float BuffInvincibleLoopAttr::Param::GetInvincibleSec(int32_t layerCount) {
    HOTFIX(BuffInvincibleLoopAttr::Param, GetInvincibleSec, layerCount);
    return InvincibleSec * static_cast<float>(layerCount);
}

std::string BuffInvincibleLoopAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInvincibleLoopAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {engine::ToString(GetInvincibleSec(layerCount))});
}

bool BuffInvincibleLoopAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                         EDamageType damageType) {
    HOTFIX(BuffInvincibleLoopAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    // Between windows the hit goes through unchanged.
    if (!_inInvincible) return false;
    if (damageParam) {
        // Emptied before the number is created, so it is made from zero figures.
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
    }
    UiHurtNumberX::CreateHurtNumber(GetMaster(), attackPos, damageParam);
    return true;
}

void BuffInvincibleLoopAttr::SetExtraParam() {
    HOTFIX(BuffInvincibleLoopAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
    // Each value is replaced only if its own read succeeds, so one can be overridden without the
    // other.
    if (ReadDynamicParam(EBuffAttrParam::Sec, v)) EditParams<Param>().InvincibleSec = v;
}

void BuffInvincibleLoopAttr::BeforeStart() {
    HOTFIX(BuffInvincibleLoopAttr, BeforeStart);
    // The first window waits 3 seconds whatever Interval is.
    _nextInvincibleStartTime = engine::Time::GameTime() + 3.0f;
}

void BuffInvincibleLoopAttr::OnUpdate() {
    HOTFIX(BuffInvincibleLoopAttr, OnUpdate);
    Param* p = ParamsAs<Param>();
    if (!p) return;
    const float now = engine::Time::GameTime();
    if (now > _nextInvincibleStartTime) {
        // Interval runs from start to start, not from the end of a window: Interval 10 with
        // InvincibleSec 2 and 2 layers gives 4 seconds of protection and about 6 without.
        _nextInvincibleStartTime = now + p->Interval;
        // Layers are read when the window opens, so a layer added later counts from the next
        // window.
        _nextInvicibleResetTime = now + p->GetInvincibleSec(Layers());
        _inInvincible = true;
        UiHurtNumberX::CreateBuffTips(GetMaster(), G::R("护盾启动"), engine::Color::Green, 0, 0);
    }
    // Tested after the opening step: if a new window starts just as the old one runs out, the
    // reset time has already moved on and protection does not drop.
    if (_inInvincible && now > _nextInvicibleResetTime) _inInvincible = false;
    // Passed on at each update, not only when the flag changes.
    if (MasterBuff) MasterBuff->EnableAllEffect(_inInvincible);
}
