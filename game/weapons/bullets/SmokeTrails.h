#pragma once
// The two trail behaviours a tracer or bullet trail effect can carry (named by the rows'
// ballistic class): a one-off smoke puff where the bullet is, and a rocket's smoke trail
// that follows its travelling bullet and is removed once the bullet is gone.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/bullets/IRunnable.h"

class Bullet;
class Effect;

class SmokeGlobalMuzzleFlash : public engine::Component, public IRunnable {
    ENGINE_COMPONENT(SmokeGlobalMuzzleFlash, engine::Component)
public:
    void Run(BaseBullet* bullet, Effect* effect) override;
};

class SmokeHuoJianTong : public engine::Component, public IRunnable {
    ENGINE_COMPONENT(SmokeHuoJianTong, engine::Component)
public:
    static constexpr float MinEndFlyTime = 0.05f;

    void Run(BaseBullet* bullet, Effect* effect) override;
    // Seconds the effect stays after the trail is removed (0: at once).
    virtual float DelayRemoveTime() { return 0; }
    // The extra flight after the bullet is gone: the trail knows no distance beyond its
    // bullet, so this is 0 (the trail is removed as soon as its bullet is gone).
    float GetEndFlyTime(float velocity);
    void OnUpdate() override;
    bool Destroyed() const { return _destroyed; }

private:
    void CompensationFlight();
    void Remove();

    engine::Ref<Bullet> _bullet;
    engine::Ref<engine::Transform> _selfTransform;
    float _bulletVelocity = 0;
    bool _bulletDestroy = false;
    float _endFlyTime = 0;
    engine::Ref<Effect> _effect;
    bool _destroyed = false;
    bool _running = false;
};
