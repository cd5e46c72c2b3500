/*
 * Runs a beam from its launch to its return to the pool. Shoot stores the target, start and aim
 * point before the base launch, which reaches ShootImpl to reset the clock and collapse the line
 * onto the start; OnUpdate then moves the far end, strikes on arrival and redraws. The start is
 * followed every frame while the aim point stays fixed, so a target that walks away is still
 * struck when the end reaches the old point. SetLine does nothing without a LineRenderer, so such
 * a beam still hits, unseen.
 */
#include "game/weapons/bullets/LineRendererBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/weapons/bullets/BulletFactory.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(LineRendererBullet) {
    r.Family("Bullet");
    r.Nested<LineRendererBullet::Param>();
}
ENGINE_REGISTER(LineRendererBullet::Param) { r.Field("HitEffect", &LineRendererBullet::Param::HitEffect); }

namespace {

// Within this distance (squared) the far end has arrived.
constexpr float ArriveSqrDistance = 0.09f;

}  // namespace

void LineRendererBullet::Init(IDamageSource* source) {
    HOTFIX(LineRendererBullet, Init, source);
    BaseBullet::Init(source);
    engine::LineRenderer* line = GetGameObject()->GetComponent<engine::LineRenderer>();
    _lineRenderer = line;
    if (!line) {
        Dbg::LogError("LineRendererBullet 的子弹特效中找不到LineRenderer:" +
                      (Deploy() ? Deploy()->model : std::string()));
        return;
    }
    line->useWorldSpace = true;
    // SetLine writes points 0 and 1, so the line needs at least two.
    if (line->PositionCount() < 2) line->SetPositionCount(2);
}

void LineRendererBullet::ReInit(IDamageSource* source) {
    HOTFIX(LineRendererBullet, ReInit, source);
    BaseBullet::ReInit(source);
    _endPos = Vector3::Zero;
    NeedSplit = false;
    Velocity = Deploy() ? Deploy()->velocity : 0.0f;
}

void LineRendererBullet::Shoot(engine::Transform* start, Creature* target, const Vector3& targetPos, float factor) {
    HOTFIX(LineRendererBullet, Shoot, start, target, targetPos, factor);
    _target = target;
    _start = start;
    _targetPos = targetPos;
    if (!engine::IsAlive(start)) {
        // Nothing to draw from: the frame step would send it back anyway.
        Dbg::LogError("LineRendererBullet shot without a start");
        BulletFactory::DestroyBullet(this, true);
        return;
    }
    const Vector3 from = start->Position();
    // The base launch runs ShootImpl once: a second run would start a second trail.
    BaseBullet::Shoot(from, targetPos - from, factor);
}

void LineRendererBullet::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(LineRendererBullet, ShootImpl, from, toward);
    // The base takes an end point here, not a direction, hence the conversion.
    BaseBullet::ShootImpl(from, from + toward * FiringRange());
    _runningTime = 0;
    // With a range of 30 and a Velocity of 10 the beam lives 3 seconds, whether or not it has
    // arrived.
    _endTime = FiringRange() / Velocity;
    _endPos = from;
    SetLine(from, from);
}

void LineRendererBullet::OnUpdate() {
    HOTFIX(LineRendererBullet, OnUpdate);
    engine::Transform* start = _start.Get();
    // Tested before BShooted, so a beam without a target or a start goes back even if it was never
    // shot.
    if (!_target.Get() || !start) {
        BulletFactory::DestroyBullet(this, true);
        return;
    }
    if (!BShooted) return;
    const float dt = engine::Time::DeltaTime();
    _runningTime += dt;
    // Comes before the move: a beam whose time runs out before it arrives goes back without
    // striking.
    if (_endTime <= _runningTime) {
        BulletFactory::DestroyBullet(this, true);
        return;
    }
    const float rate = Deploy() ? Deploy()->velocity : Velocity;
    // At a rate of 10 and a frame of 0.02 s the end covers a fifth of what is left: 10 units
    // become 8, then 6.4. It slows as it nears, which is why arrival is a distance test and not
    // equality.
    _endPos = Vector3::Lerp(_endPos, _targetPos, dt * rate);
    if ((_endPos - _targetPos).SqrMagnitude() < ArriveSqrDistance) {
        Creature* target = _target.Get();
        // The base explodes once per shot: the target is struck once.
        if (CheckCanHitCreature(target)) DoBulletBomb(nullptr, target, false);
        // A hook may have sent the bullet back or moved its start.
        if (!engine::IsAlive(this) || !BShooted) return;
        start = _start.Get();
        if (!start) return;
    }
    SetLine(start->Position(), _endPos);
}

void LineRendererBullet::SetLine(const Vector3& p0, const Vector3& p1) {
    HOTFIX(LineRendererBullet, SetLine, p0, p1);
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->SetPosition(0, p0);
    line->SetPosition(1, p1);
}

void LineRendererBullet::OnPreDestroy() {
    HOTFIX(LineRendererBullet, OnPreDestroy);
    BaseBullet::OnPreDestroy();
    _target = nullptr;
    _start = nullptr;
    // Both ends are put on one point so that the old beam is not seen when the pooled object is
    // used again.
    SetLine(Vector3::Zero, Vector3::Zero);
}

void LineRendererBullet::OnDestroyed() {
    HOTFIX(LineRendererBullet, OnDestroyed);
    BaseBullet::OnDestroyed();
    Params = nullptr;
}
