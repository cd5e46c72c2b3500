/*
 * Puts a beam effect on an enemy at cast time, moves it after that enemy and deals area damage
 * around it. LogicCast picks the target and requests the effect; Update then places the effect
 * frame by frame and passes its position to UpdateDamage, which spaces the hits in time. LogicOver
 * drops the target and puts an end effect where the beam stood. The steps share _curTarget,
 * _laserEffect and _canHit, which holds back damage until the warm-up is over.
 */
#include "game/hero/skills/CharacterSkillLaser.h"

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/MathUtility.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER(CharacterSkillLaser) {
    r.Family("CharacterSkill");
    r.Nested<CharacterSkillLaser::Param>();
}
ENGINE_REGISTER(CharacterSkillLaser::Param) {
    using P = CharacterSkillLaser::Param;
    r.Field("MoveSpeed", &P::MoveSpeed);
    r.Field("DamageInterval", &P::DamageInterval);
    r.Field("Effect", &P::Effect);
    r.Field("EndEffect", &P::EndEffect);
    r.Field("DamageRadius", &P::DamageRadius);
}

// Height plays no part, since the squared distance is taken over X and Z: from the origin, an
// enemy at (0, 10, 2) scores 4 and beats one at (3, 0, 4), which scores 25.
MonsterBase* CharacterSkillLaser::FindTarget(const engine::Vector3& pos) {
    HOTFIX(CharacterSkillLaser, FindTarget, pos);
    MonsterBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (MonsterBase* m : CandidateEnemies(Master.Get())) {
        const float d = MathUtility::SqrDistanceXZ(pos, m->GetTransform()->Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = m;
        }
    }
    return best;
}

void CharacterSkillLaser::LogicCast() {
    HOTFIX(CharacterSkillLaser, LogicCast);
    CharacterSkill::LogicCast();
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!hero || !p) return;
    _canHit = false;
    _curTarget = FindTarget(hero->GetTransform()->Position());
    // The birth point is fixed at cast time and captured by value, so the callback does not need
    // the target to be alive still. With no enemy, a hero at the origin facing +Z gets (0, 0, 3).
    const engine::Vector3 birth = _curTarget
                                      ? _curTarget->GetTransform()->Position()
                                      : hero->GetTransform()->Position() + hero->GetTransform()->Forward() * 3.0f;
    CreateCastEffect(p->Effect, [this, birth](Effect* effect) {
        _laserEffect = effect;
        effect->GetTransform()->SetPosition(birth);
        effect->Play(nullptr, true);
    });
}

void CharacterSkillLaser::Update() {
    HOTFIX(CharacterSkillLaser, Update);
    CharacterSkill::Update();
    const Param* p = GetParams();
    if (!SkillData || !SkillData->InCast || !p) return;
    const float now = engine::Time::GameTime();
    // Stays on until the cast ends: after a cast at 10 s it turns on in the first frame later than
    // 12.1 s, even if the effect does not exist yet.
    if (!_canHit && now - SkillData->CastTime > WarmUpTime) _canHit = true;
    Effect* laser = _laserEffect.Get();
    if (!laser) return;
    MonsterBase* target = _curTarget.Get();
    engine::Transform* laserTransform = laser->GetTransform();
    // A target that died or went back to its pool: look again from here, standing still.
    if (!target || target->InDie() || target->InCache) {
        // The search is centred on the beam, not the hero, and is repeated each frame while it
        // finds nobody.
        _curTarget = FindTarget(laserTransform->Position());
        return;
    }
    const engine::Vector3 from = laserTransform->Position();
    const engine::Vector3 to = target->GetTransform()->Position();
    engine::Vector3 next;
    if (!_canHit) {
        next = GameUtility::GetGroundPos(to, 100, true);
    } else {
        // 0.5 is a squared distance: within about 0.71 units on the ground plane the beam stands
        // still and goes on dealing damage.
        if (MathUtility::SqrDistanceXZ(from, to) <= 0.5f) {
            UpdateDamage(from);
            return;
        }
        next = GameUtility::GetGroundPos(from + (to - from).Normalized() * (engine::Time::DeltaTime() * p->MoveSpeed),
                                         100, true);
    }
    laserTransform->SetPosition(next);
    UpdateDamage(next);
}

void CharacterSkillLaser::UpdateDamage(const engine::Vector3& pos) {
    HOTFIX(CharacterSkillLaser, UpdateDamage, pos);
    Character* hero = Master.Get();
    const Param* p = GetParams();
    if (!_canHit || !hero || !p || !SkillData || !SkillData->Deploy) return;
    const float now = engine::Time::GameTime();
    // With an interval of 0.5, a tick at 12.0 s allows the next one after 12.5 s. If that comes
    // late, at 12.8 s, the following one waits until after 13.3 s: lost time is not made up.
    if (!(now - _lastDamageTime > p->DamageInterval)) return;
    _lastDamageTime = now;
    // A hit may remove other victims or the hero, so the victims are held as references and both
    // sides are looked up again before each hit.
    std::vector<engine::Ref<Creature>> struck;
    for (Creature* c : GameUtility::FindCircleDamage<Creature>(pos, p->DamageRadius, hero)) struck.emplace_back(c);
    const int32_t hitId = SkillData->Deploy->HitId;
    for (const engine::Ref<Creature>& ref : struck) {
        Creature* c = ref.Get();
        if (!c || !Master.Get()) continue;
        c->Hit(hero, hitId, pos, GetDamageParam(), EDamageType::SkillLaser);
    }
}

void CharacterSkillLaser::LogicOver() {
    HOTFIX(CharacterSkillLaser, LogicOver);
    CharacterSkill::LogicOver();
    _canHit = false;
    _curTarget = nullptr;
    Effect* laser = _laserEffect.Get();
    if (!laser) return;
    // Read before the beam is destroyed, because the end effect is placed here.
    const engine::Vector3 endPos = laser->GetTransform()->Position();
    EffectFactory::DestroyEffect(laser, 0.1f);
    _laserEffect = nullptr;
    const Param* p = GetParams();
    if (!p) return;
    EffectFactory::CreateEffect(
        p->EndEffect,
        [endPos](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            effect->GetTransform()->SetPosition(endPos);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}
