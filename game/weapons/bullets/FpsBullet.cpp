/*
 * Settles a shot in the frame it is fired and keeps the bullet afterwards only as a moving model.
 * ShootImpl casts the ray, passes the winning hit to Hit, and only then starts the flight that
 * OnUpdate advances through FlyForShow. Two starting points run side by side: the ray origin from
 * RayFrom serves the physics tests, while the point from ShotStart serves aim, distances and the
 * flight. The static helpers keep no state of their own, which lets the other hit-scan bullets
 * share them.
 */
#include "game/weapons/bullets/FpsBullet.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/ShotTrace.h"
#include "game/weapons/fps/AimTarget.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(FpsBullet) { r.Family("Bullet"); }

FpsBullet::FpsBullet() = default;

float FpsBullet::FlightTime(const Vector3& start, const Vector3& end, float velocity) {
    HOTFIX_STATIC(FpsBullet, FlightTime, start, end, velocity);
    // Constant speed is assumed: 60 units at speed 40 take 1.5 s, while 200 units would take 5 s
    // and are cut to 3 s.
    const float t = Vector3::Distance(start, end) / velocity;
    // A row without speed gives no number here (infinite or NaN): it flies the longest.
    return t < MaxFlightTime ? t : MaxFlightTime;
}

bool FpsBullet::FlyForShow(BaseBullet* bullet, const Vector3& shootPos, const Vector3& direction, float endTime,
                           float& runningTime, float& totalRunningTime) {
    HOTFIX_STATIC(FpsBullet, FlyForShow, bullet, shootPos, direction, endTime, runningTime, totalRunningTime);
    const float dt = engine::Time::DeltaTime();
    totalRunningTime += dt;
    runningTime += dt;
    // The total clock decides the end and the other clock the position. After false the bullet has
    // already been handed back, so a caller must leave it alone.
    if (endTime <= totalRunningTime) {
        BulletFactory::DestroyBullet(bullet, true);
        return false;
    }
    const BulletDeploy* row = bullet->Deploy();
    const float velocity = row ? row->velocity : 0.0f;
    const float acceleration = row ? row->acceleration : 0.0f;
    const float t = runningTime;
    // Worked out from the shot position each frame instead of being added up, so frame rate does
    // not change the path. With speed 40, acceleration 10 and t = 0.5 the model is 20 + 1.25 =
    // 21.25 units along.
    bullet->GetTransform()->SetPosition(shootPos + direction * (velocity * t + t * (acceleration * 0.5f * t)));
    return true;
}

Vector3 FpsBullet::ShotStart(const Creature* master, const Vector3& from) {
    HOTFIX_STATIC(FpsBullet, ShotStart, master, from);
    return XGameSetting::UseFps ? GameUtility::TransFpsCameraPosToWorldCameraPos(master, from) : from;
}

FpsBullet::ShotRay FpsBullet::RayFrom(Creature* master, const Vector3& from, const Vector3& toward,
                                      const Vector3& aimDir) {
    HOTFIX_STATIC(FpsBullet, RayFrom, master, from, toward, aimDir);
    ShotRay ray{from};
    engine::Transform* near = CameraMain::Near();
    // Auto-play turns the view to its target and shoots from the muzzle, as it always has.
    if (!near || !engine::IsAlive(master) || !master->CheckIsSelf() || MissionAutoPlayMgr::IsAutoPlay()) return ray;
    const Vector3 eye = near->Position();
    const Vector3 line = near->Forward();
    // How far the muzzle lies along the view line, held at 0 for a muzzle behind the eye. With the
    // eye at the origin looking along z and the muzzle at (0.2, -0.2, 0.6), depth is 0.6 and the
    // ray starts at (0, 0, 0.6).
    const float depth = std::max(0.0f, Vector3::Dot(from - eye, line));
    // Only a shot at a point of the crosshair's line beyond the muzzle's depth (what the
    // crosshair found, or its own point): one aimed elsewhere (spread, auto-play) keeps the
    // muzzle's ray.
    const Vector3 aimed = from + toward;
    const float along = Vector3::Dot(aimed - eye, line);
    // The first test drops points level with or behind the ray's start, which would give a
    // backward or zero direction. The second measures the sideways distance from the view line;
    // its tolerance grows with range to absorb rounding, about 0.051 at 50 units.
    if (along <= depth + 1e-3f || (aimed - eye - line * along).Magnitude() > 1e-3f * (1.0f + along)) return ray;
    ray.origin = eye + line * depth;
    // A rotation is returned instead of a direction so that a caller can turn several aim
    // directions alike and keep their spread.
    ray.turn = engine::Quaternion::FromToRotation(aimDir, (aimed - ray.origin).Normalized());
    return ray;
}

void FpsBullet::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(FpsBullet, ShootImpl, from, toward);
    if (!MasterIsSelf())
        Dbg::LogError("配置错误，FpsBullet是能给主角使用，怪请用Bullet，ID：" +
                      std::to_string(Deploy() ? Deploy()->id : 0));
    Creature* master = MasterCreature();
    // Rays and sweeps start on the crosshair's line (RayFrom); aim, distances and the flight at start.
    Vector3 end = from + toward * FiringRange();
    const Vector3 start = ShotStart(master, from);
    const Vector3 aimDir = (end - start).Normalized();
    const ShotRay ray = RayFrom(master, from, toward, aimDir);
    const Vector3 origin = ray.origin;
    const Vector3 dir = ray.turn * aimDir;

    engine::RaycastHit hit;
    bool hasHit = engine::Physics::Raycast(origin, dir, &hit, RayLength, ShotMask, engine::QueryTriggers::Ignore);

    if (const float r = AimTarget::AimRadius(); r > 0) {
        // Distances are squared on both sides of the later comparison. With no ray hit the limit
        // is the largest float, so a valid sweep candidate wins.
        const float d = hasHit ? MathUtility::SqrDistance(start, hit.point) : std::numeric_limits<float>::max();
        const int n = engine::Physics::BoxCastNonAlloc(origin, Vector3(r, r, r), dir, _canShootRaycastHits,
                                                       engine::Quaternion::Identity, SweepLength, EnemyMask,
                                                       engine::QueryTriggers::Ignore);
        const engine::RaycastHit* best = nullptr;
        float bestAngle = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            const engine::RaycastHit& candidate = _canShootRaycastHits[static_cast<size_t>(i)];
            if (!engine::IsAlive(candidate.collider)) continue;
            Creature* creature = GameEntity::GetGameEntityByCollider<Creature>(candidate.collider, true);
            if (!engine::IsAlive(creature) || creature->InDie() || creature->InCache) continue;
            if (Layers::IsObstacleLayer(candidate.collider->GetGameObject())) continue;
            if (!GameUtility::CanDamage<Creature>(master, creature)) continue;
            // Among the candidates the one whose center lies closest to the aim direction wins,
            // not the nearest. The buffer limits the choice to five colliders.
            const float angle = Vector3::Angle(creature->Center() - origin, dir);
            if (angle < bestAngle) {
                bestAngle = angle;
                best = &candidate;
            }
        }
        // Only a nearer hit of the sweep replaces the ray's (a wall in front stays hit).
        if (best && MathUtility::SqrDistance(start, best->point) < d) {
            hit = *best;
            hasHit = true;
        }
    }

    BattleLogMgr::OnShoot(DamageSource());
    ShotTrace::Send(start, hasHit ? hit.point : end, hasHit ? hit.collider : nullptr, GetGameObject()->Layer());
    _hitList.clear();
    if (hasHit) {
        BulletHitInfo info;
        info.Collider = hit.collider;
        info.HitPoint = hit.point;
        info.HitNormal = hit.normal;
        // The crosshair's own head test of this frame decides, not the collider met.
        info.HitHead = MobileOperator::TargetIsHead;
        _hitList.push_back(info);
        Hit(_hitList, false, false);
        // The hit's effects can destroy this bullet, so no member may be touched before this
        // check.
        if (!engine::IsAlive(this)) return;
        if (Vector3::Distance(start, hit.point) < NearHit) {
            BulletFactory::DestroyBullet(this, true);
            return;
        }
        // Shortens the flight to the point hit; FlightTime and the direction below both depend on
        // it.
        end = hit.point;
    }

    BaseBullet::ShootImpl(start, end);
    _runningTime = 0;
    _totalRunningTime = 0;
    _endTime = FlightTime(start, end, Deploy() ? Deploy()->velocity : 0.0f);
    // Read after the base call, so the flight is measured from where the model stands once the
    // shot has begun.
    _shootPos = GetTransform()->Position();
    _direction = (end - start).Normalized();
}

void FpsBullet::OnUpdate() {
    HOTFIX(FpsBullet, OnUpdate);
    if (!BShooted) return;
    // The result can be ignored because nothing here touches the bullet afterwards.
    FlyForShow(this, _shootPos, _direction, _endTime, _runningTime, _totalRunningTime);
}
