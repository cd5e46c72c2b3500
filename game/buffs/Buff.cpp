/*
 * Carries one buff on a creature from creation to recycling: its duration and layers, its body
 * effect, and the attribute object that does the gameplay work. Create takes a buff from
 * BuffFactory and starts it, Overlap restarts its time and may add a layer, and Remove takes
 * everything down and hands the buff back to the factory. Progress is either worked out live from
 * the time of the list that ticks the buff or read from a stored value, so code that changes the
 * start time or duration first saves what is being shown.
 */
#include "game/buffs/Buff.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/BuffDynamicParam.h"
#include "game/buffs/BuffFactory.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/Pool.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/fps/FpsArmsMgr.h"

ENGINE_REGISTER(Buff) {}

Buff::Buff() = default;

Buff::Buff(BuffDeploy* buffDeploy) : Deploy(buffDeploy) {
    _effectEnable = true;
    _removed = false;
    _isFinish = false;
    ValidCount = 0;
    InitBuffAttr();
}

// Remove sets DynamicParam to null after freeing it, so a buff that was properly removed does not
// free it a second time here.
Buff::~Buff() {
    // A buff dropped while its overrides are still held gives them back.
    if (DynamicParam) Pool::Free(DynamicParam);
    DynamicParam = nullptr;
}

void Buff::InitBuffAttr() {
    HOTFIX(Buff, InitBuffAttr);
    if (!Deploy) return;
    BuffAttr = CreatBuffAttr(Deploy->AttrClass, Deploy->AttrParam);
}

::BuffAttr* Buff::CreatBuffAttr(EBuffAttrType buffAttrClass, const std::string& buffAttrParam) {
    HOTFIX(Buff, CreatBuffAttr, buffAttrClass, buffAttrParam);
    // An empty parameter means the buff has no attribute object, and this comes before the class
    // check, so such a buff logs no error even with class none.
    if (buffAttrParam.empty()) return nullptr;
    if (buffAttrClass == EBuffAttrType::none) {
        engine::Log::Error("BuffAttrClass 未在枚举中声明？ 查BuffDeploy， buffId：" +
                           std::to_string(Deploy ? Deploy->id : 0));
        return nullptr;
    }
    // _ownedAttr holds the object; the returned pointer is only a view of it and goes stale when
    // another is created here.
    _ownedAttr = ::BuffAttr::Create(this, buffAttrClass, buffAttrParam);
    return _ownedAttr.get();
}

Buff* Buff::Create(float startTime, int32_t idxBuff, BuffDeploy* deploy, Creature* par, Creature* caster,
                   int64_t atkValue, BuffDynamicParam* dParam) {
    HOTFIX_STATIC(Buff, Create, startTime, idxBuff, deploy, par, caster, atkValue, dParam);
    Buff* buff = BuffFactory::CreateBuff(idxBuff, deploy, par, caster, atkValue, dParam);
    if (buff) buff->Start(startTime);
    return buff;
}

// Sets the per-use state again, so values from an earlier use don't leak in. _isFinish and the
// start time are left to Start.
void Buff::Init(int32_t index, Creature* par, Creature* caster, BuffDynamicParam* dParam, int64_t atkValue) {
    HOTFIX(Buff, Init, index, par, caster, dParam, atkValue);
    BuffIndex = index;
    DynamicParam = dParam;
    LayerCount = 1;
    _atkValue = atkValue;
    _removed = false;
    ValidCount = 0;
    Master = par;
    Attacker = caster;
    _carrierIsHero = par && par->CreatureType == ::CreatureType::Character;
    MaxLayerCount = Deploy ? Deploy->layerLimit : 0;
    // Master and _removed must be set by now, because the load callback destroys the effect when
    // the buff is removed or has no carrier.
    InitEffect();
    // The hero's triggers scale every buff's duration, whoever carries it.
    float factor = 0;
    if (Creature* hero = GamePlayer::ActiveCharacter()) factor = hero->Trigger()->OnGetBuffDurationFactor(par, Deploy);
    // With no active hero the factor stays 0 and the configured duration is used as it is. A
    // factor of 0.5 on 10 seconds gives 15.
    BuffDuration = (factor + 1) * (Deploy ? Deploy->duration : 0);
    // Runs last so that overrides win: a Duration override of 8 replaces the 15 and is not scaled
    // by the hero's factor.
    SetExtraParam();
}

void Buff::SetBuffDuration(float newDuration) {
    HOTFIX(Buff, SetBuffDuration, newDuration);
    // Read before the change, since live progress divides by BuffDuration. Four seconds into a
    // duration of 8 shows 0.5; read after a change to 16, it would jump to 0.25.
    const float shown = DurationProgress();
    BuffDuration = newDuration;
    RetimeListed(shown);
}

void Buff::SetExtraParam() {
    HOTFIX(Buff, SetExtraParam);
    float duration = 0;
    if (BuffDynamicParam::ReadBuffParam(DynamicParam, EBuffParam::Duration, duration)) BuffDuration = duration;
    int32_t maxLayers = 0;
    if (BuffDynamicParam::ReadBuffParam(DynamicParam, EBuffParam::MaxLayerCount, maxLayers)) MaxLayerCount = maxLayers;
}

void Buff::Start(float startTime) {
    HOTFIX(Buff, Start, startTime);
    _removed = false;
    _isFinish = false;
    const float shown = DurationProgress();
    _timeStart = startTime;
    RetimeListed(shown);
    // The attribute object's parameters are reset before the overrides are applied, and both
    // happen before BeforeStart. AfterStart is not called from here; the caller has to do it
    // separately.
    if (BuffAttr) {
        BuffAttr->ResetParams();
        BuffAttr->SetExtraParam();
        BuffAttr->BeforeStart();
    }
    ShowBuffTips();
}

void Buff::AfterStart() {
    HOTFIX(Buff, AfterStart);
    if (BuffAttr) BuffAttr->AfterStart();
}

void Buff::ShowBuffTips() { HOTFIX(Buff, ShowBuffTips); }

void Buff::TickHeroView() {
    HOTFIX(Buff, TickHeroView);
    Creature* master = Master.Get();
    if (master && master->CreatureType == ::CreatureType::Character) {
        if (auto* hero = dynamic_cast<Character*>(master)) {
            ::FpsArmsMgr* arms = hero->FpsArmsMgr();
            _inFps = arms && arms->InFps;
        }
        // Passes the current wish back in, only so that a changed _inFps reaches the effect.
        EnableAllEffect(_effectEnable);
    }
}

void Buff::Overlap(float startTime, BuffDynamicParam* dParam) {
    HOTFIX(Buff, Overlap, startTime, dParam);
    // A limit below 1 counts as 1, so such a buff never stacks and an overlap only restarts its
    // time.
    const int32_t limit = MaxLayerCount < 1 ? 1 : MaxLayerCount;
    const float shown = DurationProgress();
    _timeStart = startTime;
    RetimeListed(shown);
    if (LayerCount >= limit) return;
    // The attribute object is taken off at the old layer count and put on again at the new one, so
    // the count must change between the two halves. False tells it that the buff itself stays.
    if (BuffAttr) {
        BuffAttr->BeforeRemove(false);
        BuffAttr->AfterRemoved();
    }
    LayerCount += 1;
    if (BuffAttr) {
        BuffAttr->BeforeStart();
        BuffAttr->AfterStart();
    }
    ShowBuffTips();
}

void Buff::Remove() {
    HOTFIX(Buff, Remove);
    // Set before any callback runs, the flag makes a repeated or nested call do nothing, so the
    // parameters are freed and the buff recycled once.
    if (_removed) return;
    _removed = true;
    // A removed buff keeps showing the progress of its last tick.
    KeepProgress(DurationProgress());
    DestroyBodyEffect();
    PlayRemoveEffect();
    if (BuffAttr) BuffAttr->BeforeRemove(true);
    if (Creature* master = Master.Get()) master->BuffMgr()->OnEventRemoveBuff(this);
    if (BuffAttr) {
        BuffAttr->AfterRemoved();
        BuffAttr->OnDestroy();
    }
    if (DynamicParam) Pool::Free(DynamicParam);
    DynamicParam = nullptr;
    // Not listed any more, even where the carrier was gone and could not unlist it.
    _listedIn = nullptr;
    // Must stay last: from here on the buff belongs to the factory.
    BuffFactory::Recycle(this);
}

float Buff::DurationProgress() const {
    HOTFIX(Buff, DurationProgress);
    // While the walk ticks the buff from its array, the value follows from the walk's time.
    if (float tickTime = 0; _listedIn && _listedIn->TickedLive(this, tickTime))
        return BuffDuration != 0 ? (tickTime - _timeStart) / BuffDuration : 0;
    return _progress;
}

void Buff::KeepProgress(float progress) {
    HOTFIX(Buff, KeepProgress, progress);
    _progress = progress;
    if (_listedIn) _listedIn->HoldProgress(this);
}

void Buff::RetimeListed(float shownProgress) {
    HOTFIX(Buff, RetimeListed, shownProgress);
    // An unlisted buff has no live progress to preserve, so its stored value stays untouched.
    if (!_listedIn) return;
    KeepProgress(shownProgress);
    _listedIn->RefreshTick(this);
}

void Buff::BindToCarrier(Effect* effect) {
    HOTFIX(Buff, BindToCarrier, effect);
    Creature* master = Master.Get();
    if (!master || !engine::IsAlive(effect)) return;
    engine::Transform* slot = master->GetCommonSlot(Deploy ? Deploy->effectSlot : CommonSlot::None);
    engine::Transform* t = effect->GetTransform();
    t->SetParent(slot, false);
    t->SetLocalPositionAndRotation(engine::Vector3{0, 0, 0}, engine::Quaternion::Identity);
}

void Buff::InitEffect() {
    HOTFIX(Buff, InitEffect);
    // One load at a time: a buff set up again while its effect is loading starts no second load,
    // and the arriving effect is bound to the carrier it has by then.
    if (!Deploy || Deploy->effect.empty() || _bLoadingEffect) return;
    _bLoadingEffect = true;
    std::weak_ptr<Buff*> alive = _alive;
    EffectFactory::CreateEffect(
        Deploy->effect,
        [alive](Effect* effect) {
            std::shared_ptr<Buff*> self = alive.lock();
            if (!self) {  // the buff was dropped by its pool while loading
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            Buff* buff = *self;
            // Cleared before the early returns below, so a failed load does not block later ones.
            buff->_bLoadingEffect = false;
            if (!engine::IsAlive(effect)) return;
            if (buff->_removed || !buff->Master) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            if (Effect* old = buff->_bodyEffect.Get()) EffectFactory::DestroyEffect(old, 0);
            buff->_bodyEffect = effect;
            buff->BindToCarrier(effect);
            effect->GetGameObject()->SetActive(buff->_effectEnable && !buff->_inFps);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void Buff::DestroyBodyEffect() {
    HOTFIX(Buff, DestroyBodyEffect);
    if (Effect* effect = _bodyEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    _bodyEffect = nullptr;
}

void Buff::PlayRemoveEffect() {
    HOTFIX(Buff, PlayRemoveEffect);
    if (!Deploy || Deploy->removeEffect.empty() || !Master) return;
    std::weak_ptr<Buff*> alive = _alive;
    engine::Ref<Creature> carrier = Master;
    const uint64_t uid = carrier->UniqueId;
    const CommonSlot slotName = Deploy->effectSlot;
    // The callback captures the carrier, its id and the slot rather than the buff, because Remove
    // recycles the buff while this effect may still be loading.
    EffectFactory::CreateEffect(
        Deploy->removeEffect,
        [carrier, uid, slotName](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            Creature* master = carrier.Get();
            if (!master || master->UniqueId != uid) {  // the carrier is gone or spawned again
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            engine::Transform* t = effect->GetTransform();
            t->SetParent(master->GetCommonSlot(slotName), false);
            t->SetLocalPositionAndRotation(engine::Vector3{0, 0, 0}, engine::Quaternion::Identity);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void Buff::EnableAllEffect(bool b) {
    HOTFIX(Buff, EnableAllEffect, b);
    // The wish is remembered even with no effect loaded; the load callback applies it on arrival.
    // First-person view hides the effect whatever the wish.
    _effectEnable = b;
    if (Effect* effect = _bodyEffect.Get()) effect->GetGameObject()->SetActive(_effectEnable && !_inFps);
}

Effect* Buff::GetBodyEffect() {
    HOTFIX(Buff, GetBodyEffect);
    return _bodyEffect.Get();
}

int64_t Buff::GetSourceAtk() {
    HOTFIX(Buff, GetSourceAtk);
    // A positive attack value given at creation wins over the caster's current one. Without
    // either, the result is 0.
    if (_atkValue > 0) return _atkValue;
    Creature* caster = Attacker.Get();
    return caster ? caster->GetAtkSource() : 0;
}

float Buff::GetDpsAddFactor() {
    HOTFIX(Buff, GetDpsAddFactor);
    // Only buffs configured without a positive duration count. The test reads the configuration,
    // not BuffDuration, so an override does not change the answer.
    if (!Deploy || Deploy->duration > 0 || !BuffAttr) return 0;
    return BuffAttr->GetDpsLimitFactor();
}

float Buff::GetHpAddFactor() {
    HOTFIX(Buff, GetHpAddFactor);
    if (!Deploy || Deploy->duration > 0 || !BuffAttr) return 0;
    return BuffAttr->GetHpLimitFactor();
}

std::string Buff::GetDebugStr() {
    HOTFIX(Buff, GetDebugStr);
    if (!Deploy) return std::string();
    std::string text = Deploy->GetDesc(LayerCount, false);
    std::erase(text, '\n');
    return text;
}

void Buff::OnEnterDie() {
    HOTFIX(Buff, OnEnterDie);
    if (BuffAttr) BuffAttr->OnEnterDie();
}

bool Buff::Disabled() {
    HOTFIX(Buff, Disabled);
    return BuffAttr && BuffAttr->GetDisabled();
}
