/*
 * Saves the carrier from death, then shields it for a short time and re-arms after a longer one.
 * Two fields hold the state: _canUndead says whether a save is ready, and _prevUnDeadTime holds
 * the time of the last save, with 0 for none. OnCheckUnDead spends the save, BeforeHitMe reads
 * both fields to cancel hits, and OnUpdate restores the ready state.
 */
#include "game/buffs/effects/BuffUnDeadAttr.h"

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/hero/Character.h"
#include "game/presentation/Sound.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffUnDeadAttr) { r.Nested<BuffUnDeadAttr::Param>(); }
ENGINE_REGISTER(BuffUnDeadAttr::Param) {
    r.Field("Interval", &BuffUnDeadAttr::Param::Interval);
    r.Field("InvincibleSec", &BuffUnDeadAttr::Param::InvincibleSec);
    r.Field("SoundId", &BuffUnDeadAttr::Param::SoundId);
}

std::string BuffUnDeadAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                           int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffUnDeadAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {engine::ToString(Interval)});
}

bool BuffUnDeadAttr::OnCheckUnDead() {
    HOTFIX(BuffUnDeadAttr, OnCheckUnDead);
    if (!_canUndead) return false;
    // Both fields change together: the time starts the hit-free window and the re-arm wait, and
    // the cleared flag refuses a second save meanwhile.
    _prevUnDeadTime = engine::Time::GameTime();
    _canUndead = false;
    Param* p = ParamsAs<Param>();
    if (p && p->SoundId > 0) Sound::PlayUiAudioOneShot(p->SoundId);
    Creature* master = GetMaster();
    UiHurtNumberX::CreateBuffTips(master, G::R("不屈意志"), engine::Color::Green, 0, 0);
    if (auto* hero = dynamic_cast<Character*>(master)) hero->PlayRebornEffect();
    return true;
}

bool BuffUnDeadAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                 EDamageType damageType) {
    HOTFIX(BuffUnDeadAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    if (_canUndead || !(_prevUnDeadTime > 0)) return false;
    Param* p = ParamsAs<Param>();
    const float invincibleSec = p ? p->InvincibleSec : 0;
    // With InvincibleSec 3 and a save at 100, hits up to 103 are cancelled. Without parameters the
    // window is 0 long.
    if (engine::Time::GameTime() - _prevUnDeadTime > invincibleSec) return false;
    if (damageParam) {
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
    }
    // Called after the zeroing, so the number is made from the cleared values.
    UiHurtNumberX::CreateHurtNumber(GetMaster(), attackPos, damageParam);
    return true;
}

void BuffUnDeadAttr::SetExtraParam() {
    HOTFIX(BuffUnDeadAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
}

void BuffUnDeadAttr::BeforeStart() {
    HOTFIX(BuffUnDeadAttr, BeforeStart);
    // Arming also closes a running hit-free window, because BeforeHitMe lets hits through while a
    // save is ready.
    _canUndead = true;
}

void BuffUnDeadAttr::OnUpdate() {
    HOTFIX(BuffUnDeadAttr, OnUpdate);
    Param* p = ParamsAs<Param>();
    const float interval = p ? p->Interval : 0;
    // With Interval 60 and a save at 100, the first update after 160 arms it again. An Interval
    // shorter than InvincibleSec therefore cuts the window short.
    if (!_canUndead && engine::Time::GameTime() - _prevUnDeadTime > interval) {
        _canUndead = true;
        _prevUnDeadTime = 0;
    }
}
