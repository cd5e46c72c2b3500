/*
 * Turns one launch into a chain of hits: DoBounce counts the call, picks the nearest other monster
 * around the hit point and calls Shoot again on the same object. _currBounce and
 * _firstDamageFactor carry the chain from shot to shot, so ReInit has to clear the counter before
 * the bullet serves a new flight. The damage overrides give its records their own type and number
 * colour.
 */
#include "game/weapons/bullets/BounceBullet.h"
#include "game/ui/battle/UiHurtNumberX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/MathUtility.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BounceBullet) {
    r.Family("Bullet");
    r.Nested<BounceBullet::Param>();
}
ENGINE_REGISTER(BounceBullet::Param) {
    r.Field("BounceCount", &BounceBullet::Param::BounceCount);
    r.Field("Radius", &BounceBullet::Param::Radius);
    r.Field("DamageFacPerBounce", &BounceBullet::Param::DamageFacPerBounce);
}

void BounceBullet::ReInit(IDamageSource* source) {
    HOTFIX(BounceBullet, ReInit, source);
    Bullet::ReInit(source);
    // The saved first factor needs no reset, because the first bounce overwrites it before it is
    // read.
    _currBounce = 0;
}

EDamageType BounceBullet::GetDamageType() {
    HOTFIX(BounceBullet, GetDamageType);
    return EDamageType::BounceBullet;
}

void BounceBullet::OnGetDamageParam(DamageParam* param) {
    HOTFIX(BounceBullet, OnGetDamageParam, param);
    Bullet::OnGetDamageParam(param);
    if (param) param->HurtNumberColor = UiHurtNumberX::ExtraBulletColor;
}

bool BounceBullet::DoBounce(const BulletHitInfo* hitInfo, Creature* creature) {
    HOTFIX(BounceBullet, DoBounce, hitInfo, creature);
    const int32_t k = ++_currBounce;
    auto* param = dynamic_cast<Param*>(Params);
    Creature* master = MasterCreature();
    // With BounceCount 3, calls k = 1 and k = 2 may shoot again and k = 3 returns false, which
    // makes three hits.
    if (!hitInfo || !param || !master || k >= param->BounceCount) return false;

    const Vector3 at = hitInfo->HitPoint;
    auto* hitUnit = dynamic_cast<MonsterBase*>(creature);
    MonsterBase* next = nullptr;
    // Compared with squared distances, so the search starts from 1000 units; on a tie the earlier
    // candidate stays.
    float nearest = 1000000.0f;
    for (MonsterBase* candidate : GameUtility::FindCircleDamage<MonsterBase>(at, param->Radius, master)) {
        if (candidate == creature) continue;
        // Son units are never chosen; and a candidate whose father is the hit creature is
        // skipped, which with no hit creature (father and hit both none) skips them all.
        MonsterBase* father = candidate->FatherMonster.Get();
        if (father || father == creature) continue;
        if (hitUnit && std::find(candidate->SonMonster.begin(), candidate->SonMonster.end(),
                                 engine::Ref<MonsterBase>(hitUnit)) != candidate->SonMonster.end())
            continue;
        const float d = MathUtility::SqrDistance(at, candidate->GetTransform()->Position());
        if (d < nearest) {
            nearest = d;
            next = candidate;
        }
    }
    if (!next) return false;

    Vector3 aim = next->Center();
    const float h = aim.y - next->GetTransform()->Position().y;
    // A centre 1 unit above the target's position gives an aim height between 0.5 and 1.5 units
    // above it.
    aim.y += engine::Random::Range(-h / 2, h / 2);
    float factor = 0;
    // Later factors are powers applied to the saved factor, not to the previous shot's: a first
    // factor of 1 with DamageFacPerBounce 0.5 gives 1, 0.5 and 0.25 for k = 1, 2 and 3.
    if (k == 1) {
        factor = DamageFactor;
        _firstDamageFactor = factor;
    } else {
        factor = _firstDamageFactor * std::pow(param->DamageFacPerBounce, static_cast<float>(k - 1));
    }
    const Vector3 from = GetTransform()->Position();
    Shoot(from, aim - from, factor);
    return true;
}
