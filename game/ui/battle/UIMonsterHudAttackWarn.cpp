#include "game/ui/battle/UIMonsterHudAttackWarn.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/EffectFactory.h"
#include "game/storage/PlayerDataMgr.h"

namespace {

template <class H>
Effect* HeldEffect(const H& held) {
    Effect* e = held.effect.Get();
    return e && !e->InCache && e->HandOutCount == held.handOut ? e : nullptr;
}

template <class H>
void RemoveHeld(H& held) {
    ++held.ticket;
    if (Effect* e = HeldEffect(held)) EffectFactory::DestroyEffect(e, 0);
    held.effect = nullptr;
}

}  // namespace

UIMonsterHudAttackWarn::UIMonsterHudAttackWarn(MonsterBase* monster) : _monster(monster) {}

UIMonsterHudAttackWarn::~UIMonsterHudAttackWarn() { *_alive = false; }

Effect* UIMonsterHudAttackWarn::WarnEffect() const {
    HOTFIX(UIMonsterHudAttackWarn, WarnEffect);
    return HeldEffect(_warnEffect);
}

Effect* UIMonsterHudAttackWarn::WeeknessEffect() const {
    HOTFIX(UIMonsterHudAttackWarn, WeeknessEffect);
    return HeldEffect(_weeknessEffect);
}

bool UIMonsterHudAttackWarn::OwnerUsable() const {
    HOTFIX(UIMonsterHudAttackWarn, OwnerUsable);
    MonsterBase* m = _monster.Get();
    return m && !m->InCache && !m->InDie();
}

void UIMonsterHudAttackWarn::ShowWarn() {
    HOTFIX(UIMonsterHudAttackWarn, ShowWarn);
    _inAttackWarn = true;
    _startAtkTime = engine::Time::GameTime();
    RemoveHeld(_warnEffect);
    Request(false, effectUrl, 1);
}

void UIMonsterHudAttackWarn::SetAtkWarnEnd() {
    HOTFIX(UIMonsterHudAttackWarn, SetAtkWarnEnd);
    _inAttackWarn = false;
    RemoveHeld(_warnEffect);
}

void UIMonsterHudAttackWarn::ShowWeeknessCircle() {
    HOTFIX(UIMonsterHudAttackWarn, ShowWeeknessCircle);
    RemoveHeld(_weeknessEffect);
    MonsterBase* m = _monster.Get();
    MonsterDeploy* row = m ? m->Deploy() : nullptr;
    const float rowScale = row ? row->WeakPointScale : 0;
    const float scale = rowScale > 0 ? rowScale : 1.0f;
    const bool unlearntGas = row && row->entityClass == "MonsterGas" && rowScale > 0 &&
                             !PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::ShowShotFireMonster);
    Request(true, unlearntGas ? weeknessPoint2 : weeknessPoint, scale);
}

void UIMonsterHudAttackWarn::Request(bool circle, const char* path, float scale) {
    HOTFIX(UIMonsterHudAttackWarn, Request, circle, path, scale);
    Held* slot = circle ? &_weeknessEffect : &_warnEffect;
    const int32_t ticket = ++slot->ticket;
    EffectFactory::CreateEffect(
        path,
        [this, slot, ticket, scale, circle, alive = _alive](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            // Its owner gone, dead or pooled, or the request replaced or ended meanwhile.
            if (!*alive || slot->ticket != ticket || !OwnerUsable()) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            slot->effect = effect;
            slot->handOut = effect->HandOutCount;
            if (circle) effect->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
            effect->Bind(_monster.Get(), circle ? CommonSlot::Center : CommonSlot::Top);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void UIMonsterHudAttackWarn::OnUpdate() {
    HOTFIX(UIMonsterHudAttackWarn, OnUpdate);
    if (_inAttackWarn && engine::Time::GameTime() - _startAtkTime > MaxWarnSeconds) _inAttackWarn = false;
}

void UIMonsterHudAttackWarn::OnEnterDie() {
    HOTFIX(UIMonsterHudAttackWarn, OnEnterDie);
    RemoveHeld(_warnEffect);
    RemoveHeld(_weeknessEffect);
}

void UIMonsterHudAttackWarn::OnPreDestroy() {
    HOTFIX(UIMonsterHudAttackWarn, OnPreDestroy);
    RemoveHeld(_warnEffect);
    RemoveHeld(_weeknessEffect);
}
