/*
 * Runs a cycle on the game clock in which the damage share, the second music channel and the scene
 * effect go on and off together. OnUpdate compares the clock with _nextPlayTime and _nextStopTime
 * and calls PlayBgm or StopBgm, and _playing is the state the damage hook reads. The scene effect
 * comes through a callback that may find its play already over, so each request carries a number
 * to check.
 */
#include "game/buffs/effects/BuffReduceDamagePlayBgmAttr.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffReduceDamagePlayBgmAttr) { r.Nested<BuffReduceDamagePlayBgmAttr::Param>(); }
ENGINE_REGISTER(BuffReduceDamagePlayBgmAttr::Param) {
    r.Field("Interval", &BuffReduceDamagePlayBgmAttr::Param::Interval);
    r.Field("Factor", &BuffReduceDamagePlayBgmAttr::Param::Factor);
    r.Field("ContTime", &BuffReduceDamagePlayBgmAttr::Param::ContTime);
    r.Field("SoundId", &BuffReduceDamagePlayBgmAttr::Param::SoundId);
    r.Field("SceneEffect", &BuffReduceDamagePlayBgmAttr::Param::SceneEffect);
}

namespace {
// The first play comes this long after a start (and after every stacked layer).
constexpr float FirstPlayDelay = 3.0f;
}  // namespace

float BuffReduceDamagePlayBgmAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       bool noEquip) {
    HOTFIX(BuffReduceDamagePlayBgmAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor;
}

float BuffReduceDamagePlayBgmAttr::Param::GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffReduceDamagePlayBgmAttr::Param, GetContTime, buffDeploy, master, layerCount);
    // Multiplied in 64 bits, so a large layer count cannot overflow int32 before the conversion to
    // float.
    return static_cast<float>(static_cast<int64_t>(layerCount) * ContTime);
}

std::string BuffReduceDamagePlayBgmAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                        int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffReduceDamagePlayBgmAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {BuffEffectText::Number(Interval),
                                     XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0),
                                     BuffEffectText::Number(GetContTime(buffDeploy, master, layerCount))});
}

double BuffReduceDamagePlayBgmAttr::OnCalcReduceDmgPercent(DamageParam* damageParam) {
    HOTFIX(BuffReduceDamagePlayBgmAttr, OnCalcReduceDmgPercent, damageParam);
    if (!_playing) return 0.0;
    // Only a monster attacker can be turned away here; a hit without a damageParam, or from
    // another kind of creature, still gets the share.
    if (damageParam) {
        auto* monster = dynamic_cast<MonsterBase*>(damageParam->Attacker());
        if (monster && monster->IsIntensity(MonsterIntensity::Boss, true)) return 0.0;
    }
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0.0;
}

void BuffReduceDamagePlayBgmAttr::SetExtraParam() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

void BuffReduceDamagePlayBgmAttr::BeforeStart() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, BeforeStart);
    BuffAttr::BeforeStart();
    // Only the next play is put off. A play already running keeps its stop time, so a layer added
    // meanwhile does not lengthen it.
    _nextPlayTime = engine::Time::GameTime() + FirstPlayDelay;
}

void BuffReduceDamagePlayBgmAttr::OnUpdate() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, OnUpdate);
    BuffAttr::OnUpdate();
    const float now = engine::Time::GameTime();
    Param* p = ParamsAs<Param>();
    if (now > _nextPlayTime) {
        // The next attempt is due whether or not this one starts the music.
        _nextPlayTime = now + (p ? p->Interval : 0.0f);
        // An attempt that falls within a play is dropped, not queued. With Interval 10 and 12 s of
        // music from second 3, the attempt at 13 does nothing, the music stops at 15 and the next
        // play comes at 23.
        if (!_playing) PlayBgm();
    }
    // The stop time stays set after a stop, so the _playing check is what keeps StopBgm from
    // running again on every later frame.
    if (_nextStopTime > 0 && now > _nextStopTime && _playing) StopBgm();
}

void BuffReduceDamagePlayBgmAttr::PlayBgm() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, PlayBgm);
    Param* p = ParamsAs<Param>();
    Sound::PauseMusic(true);
    Sound::PlayMusic2(p ? p->SoundId : 0, true, 1.0f, "");
    Sound::PauseMusic2(false);
    _playing = true;
    // The length is fixed from the layers of this moment: ContTime 5 and 2 layers give 10 s.
    const float cont = p ? p->GetContTime(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers()) : 0.0f;
    _nextStopTime = engine::Time::GameTime() + cont;
    Creature* master = GetMaster();
    // The position is taken once at the start of the play; nothing here moves the effect after the
    // carrier.
    PlaySceneEffect(master ? master->TransForm()->Position() : engine::Vector3{});
}

void BuffReduceDamagePlayBgmAttr::StopBgm() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, StopBgm);
    _playing = false;
    Sound::PauseMusic(false);
    // The second channel is only paused between plays; AfterRemoved stops it outright.
    Sound::PauseMusic2(true);
    DestroySceneEffect();
}

void BuffReduceDamagePlayBgmAttr::PlaySceneEffect(const engine::Vector3& pos) {
    HOTFIX(BuffReduceDamagePlayBgmAttr, PlaySceneEffect, pos);
    // Drops the effect of an earlier play first, so no more than one is held. This raises the
    // counter too: from 4 it goes to 5, and the new request becomes 6.
    DestroySceneEffect();
    Param* p = ParamsAs<Param>();
    if (!p || p->SceneEffect.empty()) return;
    // The callback must not capture this, which may be gone when the effect arrives. The weak
    // handle tells whether the object still exists, and the number whether its request is still
    // the latest.
    std::weak_ptr<BuffReduceDamagePlayBgmAttr*> alive = _alive;
    const uint64_t request = ++_effectRequest;
    EffectFactory::CreateEffect(
        p->SceneEffect,
        [alive, request, pos](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            std::shared_ptr<BuffReduceDamagePlayBgmAttr*> self = alive.lock();
            // Gone, stopped or asked again meanwhile: the music it was for is over.
            if (!self || (*self)->_effectRequest != request) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            (*self)->_sceneEffect = effect;
            effect->GetTransform()->SetPosition(pos);
        },
        false, std::nullopt, false);
}

void BuffReduceDamagePlayBgmAttr::DestroySceneEffect() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, DestroySceneEffect);
    // Raised even when no effect is held, since one may still be on its way: request 6 then finds
    // 7 on arrival and is destroyed.
    ++_effectRequest;
    if (Effect* held = _sceneEffect.Get()) EffectFactory::DestroyEffect(held, 0);
    _sceneEffect = nullptr;
}

void BuffReduceDamagePlayBgmAttr::AfterRemoved() {
    HOTFIX(BuffReduceDamagePlayBgmAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    // The main music is resumed only if a play had paused it, so a removal between plays leaves a
    // pause made elsewhere alone.
    if (_playing) Sound::PauseMusic(false);
    Sound::StopMusic2();
    _playing = false;
    DestroySceneEffect();
}
