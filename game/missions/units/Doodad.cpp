/*
 * Deals periodic area damage on behalf of a summoner until its time runs out. InitAlways resets
 * the unit, finds the summoner and sets IsStart, without which OnUpdate does nothing. Each update
 * then runs ProcessDameage, which builds one damage record per victim through GetDamageParam, and
 * hands an expired unit to MonsterFactory. OnPreDestroy finally shows the effect that InitAlways
 * had loaded and kept hidden.
 */
#include "game/missions/units/Doodad.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(Doodad) { r.Nested<Doodad::Param>(); }
ENGINE_REGISTER(Doodad::Param) {
    r.Field("Interval", &Doodad::Param::Interval);
    r.Field("Radius", &Doodad::Param::Radius);
    r.Field("DestroyEffect", &Doodad::Param::DestroyEffect);
}

Doodad::Param* Doodad::Params() const {
    HOTFIX(Doodad, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void Doodad::SetAtk(int64_t atk) {
    HOTFIX(Doodad, SetAtk, atk);
    _atk = atk;
}

int64_t Doodad::GetAtk() {
    HOTFIX(Doodad, GetAtk);
    // An attack of 0 or less counts as unset: SetAtk(250) yields 250, while 0 falls back to the
    // creature's own value.
    return _atk > 0 ? _atk : Creature::GetAtk();
}

float Doodad::GetDamageFactor(Creature* enemy) {
    HOTFIX(Doodad, GetDamageFactor, enemy);
    return 1.0f;
}

DamageParam* Doodad::GetDamageParam(Creature* enemy, EDamageType& type) {
    HOTFIX(Doodad, GetDamageParam, enemy, type);
    // The type is an output: whatever the caller passed in is overwritten.
    type = EDamageType::Doodad;
    return DamageParamPool::Create(GetDamageFactor(enemy), static_cast<uint64_t>(GetAtk()), this);
}

float Doodad::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                  EDamageType type) {
    HOTFIX(Doodad, Hit, attacker, hitId, attackPos, param, type);
    // The record still goes back to its pool.
    if (param && !param->InPool) Pool::Free(param);
    return 0;
}

void Doodad::InitAlways(bool enableRigibody) {
    HOTFIX(Doodad, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    // A pooled doodad starts over.
    IsStart = false;
    Creator = nullptr;
    _destroyEffect = nullptr;
    MonsterDeploy* row = Deploy();
    // A uid of 0 means no creator, so the lookup is skipped and the unit takes the error path
    // below with IsStart still false.
    Creature* creator = CreatorUid() != 0
                            ? Creature::GetCreature(CreatorUid(), static_cast<::CreatureType>(CreatorType()))
                            : nullptr;
    if (!creator || !row) {
        Dbg::LogError("Doodad创建者为空，doodad必须要有创建者！id:" + std::to_string(row ? row->id : 0));
        return;
    }
    Creator = creator;
    // Zero lets the first damage round run on the first update instead of one interval later.
    LastDamageTime = 0;
    HitId = row->DoodadHitId;
    IsStart = true;
    _destroyTime = engine::Time::GameTime() + row->DoodadContTime;
    SetTeamType(creator->TeamType);
    Param* p = Params();
    if (p && !p->DestroyEffect.empty()) {
        EffectFactory::CreateEffect(p->DestroyEffect, [self = engine::Ref<Doodad>(this)](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            Doodad* doodad = self.Get();
            // Gone (or parked) before the effect came: it shows none.
            if (!doodad || doodad->InCache || !doodad->IsStart || doodad->_destroyEffect) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            doodad->_destroyEffect = effect;
            // Loaded ahead of time and kept inactive, so it can be shown at once when the doodad
            // goes.
            effect->GetGameObject()->SetActive(false);
        });
    }
    ImmuneMgr()->Set(EImmuneState::Aoe | EImmuneState::DontBeAuto, true);
}

void Doodad::OnUpdate() {
    HOTFIX(Doodad, OnUpdate);
    if (!IsStart) return;
    MonsterDeploy* row = Deploy();
    // A DoodadContTime of 0 or less never expires here. With 5 seconds and a start at 20, the
    // first update after 25 ends the doodad.
    const bool timeOver = row && row->DoodadContTime > 0 && _destroyTime < engine::Time::GameTime();
    // The round due in the last frame is dealt before the hand-back, while the
    // summoner's attack is still set.
    ProcessDameage();
    if (timeOver) MonsterFactory::DestroyMonster(this);
}

void Doodad::ProcessDameage() {
    HOTFIX(Doodad, ProcessDameage);
    const float now = engine::Time::GameTime();
    if (LastDamageTime > now) return;
    Param* p = Params();
    const float interval = p ? p->Interval : 1.0f;
    // Without doodad parameters the radius is 0, so no damage is dealt, but the unit still expires
    // on time.
    const float radius = p ? p->Radius : 0.0f;
    // Despite its name, this holds the time of the next round. It counts from the current frame: a
    // round at 10.02 with Interval 1 makes the next one due at 11.02, and a late frame delays the
    // rounds after it.
    LastDamageTime = now + interval;
    if (radius <= 0 || interval <= 0) return;
    Creature* creator = Creator.Get();
    if (!creator) return;
    const engine::Vector3 at = GetTransform()->Position();
    const std::vector<Creature*> victims = GameUtility::FindCircleDamage<Creature>(at, radius, creator);
    for (Creature* victim : victims) {
        if (!engine::IsAlive(victim)) continue;
        EDamageType type = EDamageType::Doodad;
        // Each victim needs its own record, because Hit may return it to the pool, as Doodad::Hit
        // does. The summoner is passed as the attacker, while the record carries the doodad and
        // its attack.
        DamageParam* damage = GetDamageParam(victim, type);
        if (damage) victim->Hit(creator, HitId, at, damage, type);
    }
}

void Doodad::OnPreDestroy() {
    HOTFIX(Doodad, OnPreDestroy);
    MonsterBase::OnPreDestroy();
    // InitAlways leaves _atk alone, so this reset keeps a reused unit from carrying over the
    // previous summoner's attack.
    _atk = 0;
    PlayDestroyEffect();
}

void Doodad::PlayDestroyEffect() {
    HOTFIX(Doodad, PlayDestroyEffect);
    Effect* effect = _destroyEffect.Get();
    // The reference is dropped before playing, so a second call shows nothing.
    _destroyEffect = nullptr;
    if (!effect) return;
    engine::Transform* t = GetTransform();
    effect->GetTransform()->SetPosition(t->Position());
    effect->GetTransform()->SetRotation(t->Rotation());
    effect->GetGameObject()->SetActive(true);
    effect->Play(nullptr, true);
    effect->AutoDestory(true);
}
