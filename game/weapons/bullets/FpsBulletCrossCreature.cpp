/*
 * Runs three physics queries along one line: a long one that only tells the model where to fly,
 * one for the stopper within firing range, and one for the creatures in front of it. ShootImpl
 * gathers creatures and stopper in _hitList, sends a copy through Hit in one call and then starts
 * the show flight. OnUpdate lets FpsBullet::FlyForShow move or recycle the model and plays the
 * effects whose due times ShootImpl stored in _bombInfo.
 */
#include "game/weapons/bullets/FpsBulletCrossCreature.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/FpsBullet.h"
#include "game/weapons/bullets/ShotTrace.h"
#include "game/weapons/fps/AimTarget.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(FpsBulletCrossCreature) {
    r.Family("Bullet");
    r.Nested<FpsBulletCrossCreature::Param>();
}
ENGINE_REGISTER(FpsBulletCrossCreature::Param) { r.Field("DelayBomb", &FpsBulletCrossCreature::Param::DelayBomb); }

FpsBulletCrossCreature::FpsBulletCrossCreature() = default;

void FpsBulletCrossCreature::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(FpsBulletCrossCreature, ShootImpl, from, toward);
    if (!MasterIsSelf())
        Dbg::LogError("配置错误，FpsBullet是能给主角使用，怪请用Bullet，ID：" +
                      std::to_string(Deploy() ? Deploy()->id : 0));
    Creature* master = MasterCreature();
    Vector3 end = from + toward * FiringRange();
    const Vector3 start = FpsBullet::ShotStart(master, from);
    const Vector3 aimDir = (end - start).Normalized();
    // The rays start on the crosshair's line (FpsBullet::RayFrom).
    const FpsBullet::ShotRay ray = FpsBullet::RayFrom(master, from, toward, aimDir);
    const Vector3 origin = ray.origin;
    const Vector3 dir = ray.turn * aimDir;

    // Where the model flies to: whatever the long ray meets first.
    engine::RaycastHit hit;
    const bool hasHit = engine::Physics::Raycast(origin, dir, &hit, FpsBullet::RayLength, FpsBullet::ShotMask,
                                                 engine::QueryTriggers::Ignore);
    if (hasHit) end = hit.point;
    ShotTrace::Send(start, end, hasHit ? hit.collider : nullptr, GetGameObject()->Layer());

    // The stopper within range: nothing behind it is pierced.
    float reach = std::numeric_limits<float>::max();
    bool hasObstacle = false;
    BulletHitInfo obstacle;
    engine::RaycastHit stop;
    if (engine::Physics::Raycast(origin, dir, &stop, FiringRange(), StopperMask, engine::QueryTriggers::Ignore)) {
        // Measured from the ray's origin, not from start, because the creature query begins there
        // too: a wall 12 units from the origin ends that query at 12.
        reach = Vector3::Distance(origin, stop.point);
        hasObstacle = true;
        obstacle.Collider = stop.collider;
        obstacle.HitPoint = stop.point;
        obstacle.HitNormal = stop.normal;
        obstacle.HitHead = false;
    }

    const float r = AimTarget::AimRadius();
    // With large aim the box sweep takes the place of the thin ray, unlike in FpsBullet, where it
    // only competes with it. Both forms fill the same buffer, and n is the number of entries
    // written.
    const int n = r > 0 ? engine::Physics::BoxCastNonAlloc(origin, Vector3(r, r, r), dir, _canShootRaycastHits,
                                                           engine::Quaternion::Identity, reach, CreatureMask,
                                                           engine::QueryTriggers::Ignore)
                        : engine::Physics::RaycastNonAlloc(origin, dir, _canShootRaycastHits, reach, CreatureMask,
                                                           engine::QueryTriggers::Ignore);

    // One head flag, read once, applies to all creature records of this shot; the stopper's record
    // keeps false.
    const bool head = MobileOperator::TargetIsHead;
    _hitList.clear();
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& h = _canShootRaycastHits[static_cast<size_t>(i)];
        if (!engine::IsAlive(h.collider)) continue;
        Creature* creature = GameEntity::GetGameEntityByCollider<Creature>(h.collider, true);
        // A collider without a creature is still recorded; only creatures that are dying, pooled
        // or not open to damage from this master are dropped.
        if (creature && (creature->InDie() || creature->InCache || !GameUtility::CanDamage<Creature>(master, creature)))
            continue;
        BulletHitInfo info;
        info.Collider = h.collider;
        info.HitPoint = h.point;
        info.HitNormal = h.normal;
        info.HitHead = head;
        _hitList.push_back(info);
    }
    // Added last so that the creatures come before the stopper in the list.
    if (hasObstacle) _hitList.push_back(obstacle);

    // The records are copied out: a hit's hooks may fire this bullet again.
    const std::vector<BulletHitInfo> touched = _hitList;
    Hit(touched, false, true);
    // The hit's effects can destroy the bullet; the flight below must not start then.
    if (!engine::IsAlive(this)) return;
    BattleLogMgr::OnShoot(DamageSource());

    BaseBullet::ShootImpl(start, end);
    _runningTime = 0;
    _totalRunningTime = 0;
    _endTime = FpsBullet::FlightTime(start, end, Deploy() ? Deploy()->velocity : 0.0f);
    _shootPos = GetTransform()->Position();
    _direction = (end - start).Normalized();

    // Cleared first, or a reused bullet would still hold the effects of its previous flight. Due
    // times are absolute: a shot at game time 20 with delays 0.1 and 0.2 stores 20.1 and 20.2.
    // Without a Param the list stays empty.
    _bombInfo.clear();
    if (const auto* p = dynamic_cast<const Param*>(Params)) {
        const float now = engine::Time::GameTime();
        for (float d : p->DelayBomb) _bombInfo.push_back({now + d, false});
    }
}

void FpsBulletCrossCreature::OnUpdate() {
    HOTFIX(FpsBulletCrossCreature, OnUpdate);
    if (!BShooted) return;
    // Once the flight ends, the remaining effects are dropped: in a flight of 0.15 s a delay of
    // 0.2 never plays.
    if (!FpsBullet::FlyForShow(this, _shootPos, _direction, _endTime, _runningTime, _totalRunningTime)) return;

    const float now = engine::Time::GameTime();
    for (BombInfo& bomb : _bombInfo) {
        // The flag makes each entry play once per flight. After a long frame several entries can
        // fall due together and play at the same position.
        if (now > bomb.Time && !bomb.Bombed) {
            bomb.Bombed = true;
            PlayCrossEffect(GetTransform()->Position());
        }
    }
}

void FpsBulletCrossCreature::PlayCrossEffect(const Vector3& position) {
    HOTFIX(FpsBulletCrossCreature, PlayCrossEffect, position);
    if (BombEffect.empty()) return;
    // The callback may run after the bullet is gone, so it holds a Ref and not a bare pointer.
    engine::Ref<FpsBulletCrossCreature> self = this;
    EffectFactory::CreateEffect(
        BombEffect,
        [self, position](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            FpsBulletCrossCreature* bullet = self.Get();
            // A pooled bullet's object can still be alive, hence the separate InCache test. The
            // effect that arrived is then destroyed, as nobody else would take it over.
            if (!bullet || !engine::IsAlive(bullet->GetGameObject()) || bullet->InCache) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            // Uses the position captured when the effect was requested, even if the model has
            // flown on since.
            effect->GetGameObject()->GetTransform()->SetPosition(position);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}
