/*
 * Flies a bullet along a straight line, computing its place each frame from the time since launch,
 * and hands what a ray touches to the base class's Hit. ReInit loads the row's motion and split
 * values, ShootImpl fixes the start points, direction and end time, and OnUpdate then moves, tests
 * and perhaps splits until BBombed is set or BShooted is cleared. A split creates further bullets
 * through the factory and launches them with the same source, team and damage factor.
 */
#include "game/weapons/bullets/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/weapons/bullets/BulletEffectAndSoundMgr.h"
#include "game/weapons/bullets/BulletFactory.h"
#include "game/weapons/bullets/ShotTrace.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BulletSlot) {
    r.Field("SlotHead", &BulletSlot::SlotHead);
    r.Field("RigidBody", &BulletSlot::RigidBody);
}

ENGINE_REGISTER_COMPONENT(Bullet) { r.Family("Bullet"); }

namespace {

// The layers a bullet tests, by its master.
constexpr int32_t NoMasterMask = 768;     // obstacles and ground
// Differs from CreatureMask in two layers: 16 is tested only for a hero's bullets, 10 only for
// those of other creatures.
constexpr int32_t HeroMask = 0x1AB00;     // 8, 9, 11, 13, 15, 16
constexpr int32_t CreatureMask = 0xAF00;  // 8, 9, 10, 11, 13, 15

}  // namespace

int32_t Bullet::HitMask(Creature* master) {
    HOTFIX_STATIC(Bullet, HitMask, master);
    if (!master) return NoMasterMask;
    return master->CreatureType == ::CreatureType::Character ? HeroMask : CreatureMask;
}

void Bullet::Init(IDamageSource* source) {
    HOTFIX(Bullet, Init, source);
    BaseBullet::Init(source);
    InitSlot(GetGameObject());
}

// Called for the bullet's own object at Init and again for a copied model, whose BulletSlot then
// supplies the tip. Without a marked tip the fallback is the bullet's transform, not the model's.
void Bullet::InitSlot(engine::GameObject* model) {
    HOTFIX(Bullet, InitSlot, model);
    BulletSlot* slot = model ? model->GetComponent<BulletSlot>() : nullptr;
    engine::Transform* head = slot ? slot->SlotHead.Get() : nullptr;
    if (!head) {
        Dbg::LogError(std::string("子弹缺少SlotBind，未配置头部，可能会有穿透现象！") +
                      (model ? model->Name() : std::string()));
        head = GetTransform();
    }
    _headTransform = head;
}

void Bullet::CopyBulletFinished(engine::GameObject* model) {
    HOTFIX(Bullet, CopyBulletFinished, model);
    BaseBullet::CopyBulletFinished(model);
    InitSlot(model);
}

engine::Transform* Bullet::GetBulletHead() {
    HOTFIX(Bullet, GetBulletHead);
    // A copied model's tip goes with that model when the bullet is pooled: the body stands in.
    engine::Transform* head = _headTransform.Get();
    return head ? head : GetTransform();
}

// Reloads the split values because a split member has its count and angle set to 0 and its flag
// raised; a reused object would otherwise keep them. Without a row the previous motion and split
// values stay.
void Bullet::ReInit(IDamageSource* source) {
    HOTFIX(Bullet, ReInit, source);
    BaseBullet::ReInit(source);
    _shootPos = Vector3::Zero;
    _shootHeadPos = Vector3::Zero;
    if (BulletDeploy* row = Deploy()) {
        _splitTiming = row->splitOpportunity;
        _splitCount = row->splitCount;
        _splitAngle = row->splitAngle;
        _splitBulletId = row->splitBulletId;
        _splitDistance = row->splitDistance;
        _splitTimeLimit = row->splitTime;
        Velocity = row->velocity;
        _acceleration = row->acceleration;
    }
    IsSplitBullet = false;
    _bSplit = false;
}

void Bullet::Shoot(const Vector3& from, const Vector3& toward, float damageFactor) {
    HOTFIX(Bullet, Shoot, from, toward, damageFactor);
    // The base launch runs ShootImpl once: a second run would start a second trail.
    BaseBullet::Shoot(from, toward, damageFactor);
}

// Here the second argument is a direction, while the base launch takes an end point, hence the
// conversion before the base call. A Shoot-timed split goes first and works from the arguments, as
// _shootPos and _direction are not yet set for this launch.
void Bullet::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(Bullet, ShootImpl, from, toward);
    if (_splitTiming == SplitOpportunity::Shoot) BulletSplit(from, toward);
    const Vector3 end = from + toward * FiringRange();
    BaseBullet::ShootImpl(from, end);
    InitEndTime();
    // Read back after the base launch, so that the flight starts from where the body and tip
    // really are.
    _shootPos = GetTransform()->Position();
    _shootHeadPos = GetBulletHead()->Position();
    _direction = (end - from).Normalized();
    _bPlayedFlySound = false;
}

void Bullet::InitEndTime() {
    HOTFIX(Bullet, InitEndTime);
    _runningTime = 0;
    _totalRunningTime = 0;
    // The acceleration is not part of the end time.
    _endTime = FiringRange() / Velocity;
}

void Bullet::OnUpdate() {
    HOTFIX(Bullet, OnUpdate);
    if (!BShooted || BBombed) return;
    if (!_bPlayedFlySound) {
        EffectMgr()->PlayFlySound(0.2f);
        _bPlayedFlySound = true;
    }
    UpdateMoveTween();
    // The move can explode the bullet, pool it or destroy it, so its state is checked again before
    // a split.
    if (!engine::IsAlive(this) || !BShooted || BBombed) return;
    // Only the flight-time and distance splits are checked in flight.
    if (!_bSplit && (_splitTiming == SplitOpportunity::FlyTime || _splitTiming == SplitOpportunity::Distance))
        UpdateSplit();
}

void Bullet::UpdateMoveTween() {
    HOTFIX(Bullet, UpdateMoveTween);
    const float t = _runningTime;
    const float d = Velocity * t + _acceleration * t * t / 2.0f;
    const Vector3 end = _shootHeadPos + _direction * d;
    // The node cached at creation (one load fewer than through the scene object).
    engine::Transform* self = TransForm();
    // Where the body is: where this step placed it, unless it (or a parent) moved since.
    const Vector3 start = self->HasChanged() ? self->Position() : _currentPos;
    const std::vector<BulletHitInfo>& touched = GetDamageUnit(start, end);
    if (!touched.empty()) {
        // The flight was seen; what it hit is shown with the line it came along.
        ShotTrace::Send(_shootPos, touched.front().HitPoint, touched.front().Collider, GetGameObject()->Layer());
        if (Hit(touched, true, false) || !engine::IsAlive(this)) return;
        // A wall (or other obstacle) explosion sent the bullet back to its pool.
        if (BBombed || !BShooted) return;
    }
    _currentPos = _shootPos + _direction * d;
    self->SetPosition(_currentPos);
    // Cleared after the bullet's own move, so that next frame the flag reports only moves made by
    // something else and _currentPos can serve as the start.
    self->SetHasChanged(false);
    const float dt = engine::Time::DeltaTime();
    _runningTime += dt;
    _totalRunningTime += dt;
    // Out of flight time: it explodes with no hit record and no creature.
    if (_endTime <= _totalRunningTime) DoBulletBomb(nullptr, nullptr, true);
}

// The ray follows _direction; end only sets its length. The result holds one record at most and
// lives in a member list that the next call clears, so use it before testing again. HitCreature
// stays null here.
std::vector<BulletHitInfo>& Bullet::GetDamageUnit(const Vector3& start, const Vector3& end) {
    HOTFIX(Bullet, GetDamageUnit, start, end);
    _bulletHitInfoList.clear();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(start, _direction, &hit, (end - start).Magnitude(), HitMask(MasterCreature()),
                                 engine::QueryTriggers::Ignore)) {
        BulletHitInfo info;
        info.Collider = hit.collider;
        info.HitPoint = hit.point;
        info.HitNormal = hit.normal;
        _bulletHitInfoList.push_back(info);
    }
    return _bulletHitInfoList;
}

// Runs after the move, so a split starts from this frame's position. A limit of 0 or less turns
// its timing off.
void Bullet::UpdateSplit() {
    HOTFIX(Bullet, UpdateSplit);
    if (_bSplit) return;
    switch (_splitTiming) {
        case SplitOpportunity::Distance:
            if (_splitDistance > 0 && (_currentPos - _shootPos).Magnitude() > _splitDistance)
                BulletSplit(_currentPos, _direction);
            break;
        case SplitOpportunity::FlyTime:
            if (_splitTimeLimit > 0 && _runningTime > _splitTimeLimit) BulletSplit(_currentPos, _direction);
            break;
        default: break;
    }
}

float Bullet::SplitAngle(int32_t i, int32_t fanSize, float step) {
    HOTFIX_STATIC(Bullet, SplitAngle, i, fanSize, step);
    // In an odd fan the middle place is left to the splitting bullet: fan size 3 and step 10 give
    // +10 for i = 0 and -10 for i = 1.
    if (fanSize % 2 == 1) {
        const float a = step * static_cast<float>(1 + i / 2);
        return i % 2 == 1 ? -a : a;
    }
    float r = step * static_cast<float>((i + 1) / 2 + 1);
    if (i % 2 == 1) r = -r;
    return r >= 0 ? r - step / 2.0f : r + step / 2.0f;
}

void Bullet::BulletSplit(const Vector3& pos, const Vector3& dir) {
    HOTFIX(Bullet, BulletSplit, pos, dir);
    if (IsSplitBullet || !NeedSplit || _splitCount < 1 || _bSplit) return;
    // Set before anything is created, so one flight splits once.
    _bSplit = true;
    const int32_t ownId = Deploy() ? Deploy()->id : 0;
    const int32_t id = _splitBulletId >= 1 ? _splitBulletId : ownId;
    // With its own id the splitting bullet is one member of the fan.
    const int32_t fan = (_splitBulletId == 0 || _splitBulletId == ownId) ? _splitCount + 1 : _splitCount;
    const Vector3 forward = dir.Normalized();
    // Copied for the callback, which may run after this bullet has been pooled or launched again.
    // The source travels as a link, so one destroyed meanwhile reads absent.
    const ::TeamType team = TeamType;
    const float factor = DamageFactor;
    const MasterLink source = MasterDamageSource;
    for (int32_t i = 0; i < _splitCount; ++i) {
        const Vector3 toward = engine::Quaternion::Euler(0, SplitAngle(i, fan, _splitAngle), 0) * forward;
        BulletFactory::CreateBullet(id, DamageSource(), [pos, toward, team, factor, source](BaseBullet* made) {
            auto* bullet = engine::IsAlive(made) ? dynamic_cast<Bullet*>(made) : nullptr;
            // Only a travelling bullet can take the split settings; anything else goes back to the
            // factory.
            if (!bullet) {
                BulletFactory::DestroyBullet(made, true);
                return;
            }
            bullet->SetMasterDamageSource(source);
            bullet->SetTeamType(team);
            // Must precede Shoot: a row that splits at launch does so inside it, and each member
            // would fan out again.
            bullet->_splitCount = 0;
            bullet->_splitAngle = 0;
            bullet->IsSplitBullet = true;
            bullet->Shoot(pos, toward, factor);
        });
    }
}

void Bullet::OnDestroyed() {
    HOTFIX(Bullet, OnDestroyed);
    BaseBullet::OnDestroyed();
    // Only the pointer is dropped; the parameters are not freed here.
    Params = nullptr;
}
