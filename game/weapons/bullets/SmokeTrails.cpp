/*
 * Puts smoke effects on bullets in two ways. One component sets its object at the bullet once,
 * plays the effect and schedules its removal. The other takes a snapshot of the bullet in Run and
 * then works from OnUpdate: it follows the bullet until that is destroyed or back in its pool,
 * then releases the effect. OnUpdate does nothing before a successful Run, and flags carry the
 * state from following to removed.
 */
#include "game/weapons/bullets/SmokeTrails.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/Bullet.h"

ENGINE_REGISTER_COMPONENT(SmokeGlobalMuzzleFlash) { r.Family(IRunnable::Family); }
ENGINE_REGISTER_COMPONENT(SmokeHuoJianTong) { r.Family(IRunnable::Family); }

namespace {

// Rebuilding the rotation from the forward axis alone drops any roll the bullet has.
void PlaceAtBullet(engine::Transform* t, BaseBullet* bullet) {
    engine::Transform* b = bullet->GetGameObject()->GetTransform();
    t->SetPositionAndRotation(b->Position(), engine::Quaternion::LookRotation(b->Forward()));
}

}  // namespace

void SmokeGlobalMuzzleFlash::Run(BaseBullet* bullet, Effect* effect) {
    HOTFIX(SmokeGlobalMuzzleFlash, Run, bullet, effect);
    if (!engine::IsAlive(bullet) || !engine::IsAlive(effect)) return;
    PlaceAtBullet(GetGameObject()->GetTransform(), bullet);
    effect->Play(nullptr, true);
    effect->AutoDestory(true);
    EffectFactory::DestroyEffect(effect, 8);
}

void SmokeHuoJianTong::Run(BaseBullet* bullet, Effect* effect) {
    HOTFIX(SmokeHuoJianTong, Run, bullet, effect);
    // A bullet of another BaseBullet kind gives null here and leaves all fields untouched, so a
    // trail never started stays idle.
    auto* travelling = dynamic_cast<Bullet*>(bullet);
    if (!engine::IsAlive(travelling)) return;
    _bullet = travelling;
    _effect = effect;
    const float s = travelling->Deploy() ? travelling->Deploy()->scale : 1.0f;
    if (engine::IsAlive(effect)) effect->GetGameObject()->GetTransform()->SetLocalScale(engine::Vector3(s, s, s));
    _selfTransform = GetGameObject()->GetTransform();
    PlaceAtBullet(_selfTransform.Get(), travelling);
    // Copied now because the bullet can be gone by the time CompensationFlight needs the speed.
    _bulletVelocity = travelling->Velocity;
    _bulletDestroy = false;
    _endFlyTime = GetEndFlyTime(_bulletVelocity);
    _destroyed = false;
    _running = true;
}

float SmokeHuoJianTong::GetEndFlyTime(float velocity) {
    HOTFIX(SmokeHuoJianTong, GetEndFlyTime, velocity);
    // No distance past the bullet is known here; a time at most MinEndFlyTime counts as none.
    const float time = 0.0f;
    return time <= MinEndFlyTime ? 0.0f : time;
}

void SmokeHuoJianTong::OnUpdate() {
    HOTFIX(SmokeHuoJianTong, OnUpdate);
    if (!_running || _destroyed) return;
    if (!_bulletDestroy) {
        if (Bullet* bullet = _bullet.Get(); engine::IsAlive(bullet)) {
            if (engine::Transform* t = _selfTransform.Get()) PlaceAtBullet(t, bullet);
            // A pooled bullet can still be a live object, so InCache is tested as well.
            if (!bullet->InCache) return;
        }
        // Latched, so a pooled bullet that is fired again cannot pull this old trail along.
        _bulletDestroy = true;
    }
    CompensationFlight();
}

void SmokeHuoJianTong::CompensationFlight() {
    HOTFIX(SmokeHuoJianTong, CompensationFlight);
    if (_endFlyTime > 0) {
        const float dt = engine::Time::DeltaTime();
        _endFlyTime -= dt;
        if (engine::Transform* t = _selfTransform.Get())
            t->SetPosition(t->Position() + t->Forward() * (dt * _bulletVelocity));
        return;
    }
    Remove();
}

void SmokeHuoJianTong::Remove() {
    HOTFIX(SmokeHuoJianTong, Remove);
    // Makes OnUpdate return early from now on, so the effect is released once per Run.
    _destroyed = true;
    if (Effect* effect = _effect.Get()) EffectFactory::DestroyEffect(effect, DelayRemoveTime());
}
