/*
 * Steers a missile at a stored point rather than at the enemy itself. Each update refreshes that
 * point from the followed enemy, and the move step flies toward it and sets off the explosion.
 * When no enemy is found, the last point stays and the missile flies on to it.
 */
#include "game/weapons/bullets/BulletTrackMissile.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameUtility.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BulletTrackMissile) { r.Family("Bullet"); }

void BulletTrackMissile::ShootImpl(const Vector3& from, const Vector3& toward) {
    HOTFIX(BulletTrackMissile, ShootImpl, from, toward);
    Bullet::ShootImpl(from, toward);
    // Until an enemy is found it flies straight: from the origin along (0, 0, 1) with a range of
    // 50, the point is (0, 0, 50).
    _targetEnemyPos = from + toward * FiringRange();
}

void BulletTrackMissile::OnUpdate() {
    HOTFIX(BulletTrackMissile, OnUpdate);
    if (BBombed) return;
    // Refreshed before the base update, so that update works with this frame's point.
    UpdateTaraget();
    Bullet::OnUpdate();
}

void BulletTrackMissile::UpdateTaraget() {
    HOTFIX(BulletTrackMissile, UpdateTaraget);
    Creature* master = MasterCreature();
    if (!master) return;
    Creature* target = _targetEnemy.Get();
    if (!target || target->InCache || target->InDie()) {
        // Without a battle camera the master's own view stands in.
        engine::Transform* reference = master->CheckIsSelf() ? CameraMain::Near() : nullptr;
        if (!reference) reference = master->GetTransform();
        target = GameUtility::GetMinAngelMonster(reference, master, false, false);
        _targetEnemy = target;
    }
    if (target) _targetEnemyPos = target->GetTransform()->Position() + Vector3::Up * 0.2f;
}

void BulletTrackMissile::UpdateMoveTween() {
    HOTFIX(BulletTrackMissile, UpdateMoveTween);
    // Zero marks a missile that has not been shot; OnPreDestroy restores it for the pool.
    if (_targetEnemyPos == Vector3::Zero) return;
    engine::Transform* self = GetTransform();
    const Vector3 dir = (_targetEnemyPos - self->Position()).Normalized();
    // The running time is added to the speed as it is (not times the acceleration).
    const float speed = Velocity + _runningTime + 0.5f * _acceleration;
    const float dt = engine::Time::DeltaTime();
    self->SetPosition(self->Position() + dir * speed * dt);
    if (dir != Vector3::Zero) self->SetForward(dir);
    _runningTime += dt;
    _totalRunningTime += dt;
    // The distance is taken from the head after the move, not from the object's own position.
    if (_endTime <= _totalRunningTime || Vector3::Distance(GetBulletHead()->Position(), _targetEnemyPos) < 0.5f)
        DoBulletBomb(nullptr, nullptr, true);
}

void BulletTrackMissile::OnPreDestroy() {
    HOTFIX(BulletTrackMissile, OnPreDestroy);
    Bullet::OnPreDestroy();
    _targetEnemyPos = Vector3::Zero;
    _targetEnemy = nullptr;
}
