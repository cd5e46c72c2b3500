#pragma once
// The travelling bullet: after launch it moves every frame along a straight line with a
// constant acceleration, tests the stretch it covered since the last frame, explodes
// when the flight time for its range has passed, and may split once into a fan.
//
//   BulletFactory::CreateBullet(id, gun, [=](BaseBullet* b) {
//       if (auto* bullet = dynamic_cast<Bullet*>(b)) bullet->Shoot(muzzle, dir, 1.0f);
//   });
//
// Each frame the tested stretch runs from where the body was placed last frame to where
// the tip (the model's BulletSlot) will be at the new time, so a model without a marked
// tip tests a shorter stretch and can pass through thin colliders.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/weapons/bullets/BaseBullet.h"

namespace engine {
class Rigidbody;
}

// Marks the tip of a bullet model (set in the model).
class BulletSlot : public engine::Component {
    ENGINE_COMPONENT(BulletSlot, engine::Component)
public:
    engine::Ref<engine::Transform> SlotHead;
    // Nothing here reads it.
    engine::Ref<engine::Rigidbody> RigidBody;
};

class Bullet : public BaseBullet {
    ENGINE_COMPONENT(Bullet, BaseBullet)
public:
    // When a bullet splits.
    enum class SplitOpportunity : int32_t { None = 0, Shoot = 1, FlyTime = 2, Distance = 3 };
    ENGINE_NESTED_ENUM(SplitOpportunity, None, Shoot, FlyTime, Distance)

    float Velocity = 0;
    // Made by a split: never splits itself.
    bool IsSplitBullet = false;

    void SetVelocity(float v) { Velocity = v; }
    void SetAcceleration(float a) { _acceleration = a; }
    void SetDirection(const engine::Vector3& d) { _direction = d; }
    const engine::Vector3& Direction() const { return _direction; }
    float EndTime() const { return _endTime; }
    float RunningTime() const { return _runningTime; }
    bool HasSplit() const { return _bSplit; }

    // The tip of the model's BulletSlot; the bullet's own transform (and an error) without one.
    void InitSlot(engine::GameObject* model);
    // The hit test of one stretch: the nearest hit of one ray on the master's layers.
    std::vector<BulletHitInfo>& GetDamageUnit(const engine::Vector3& start, const engine::Vector3& end);
    // The layers a bullet of this master tests.
    static int32_t HitMask(Creature* master);
    // The fan angle of split member i (degrees about the vertical axis).
    static float SplitAngle(int32_t i, int32_t fanSize, float step);

    engine::Transform* GetBulletHead() override;
    void Init(IDamageSource* source) override;
    void ReInit(IDamageSource* source) override;
    void CopyBulletFinished(engine::GameObject* model) override;
    void Shoot(const engine::Vector3& from, const engine::Vector3& toward, float damageFactor) override;
    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    // The frame's move and hit test.
    virtual void UpdateMoveTween();

    void OnUpdate() override;
    void OnDestroyed() override;

protected:
    void InitEndTime();
    void UpdateSplit();
    void BulletSplit(const engine::Vector3& pos, const engine::Vector3& dir);

    engine::Ref<engine::Transform> _headTransform;
    float _acceleration = 0;
    engine::Vector3 _direction;
    float _runningTime = 0;
    float _totalRunningTime = 0;
    float _endTime = 0;
    engine::Vector3 _shootPos;
    engine::Vector3 _shootHeadPos;
    engine::Vector3 _currentPos;
    bool _bPlayedFlySound = false;
    std::vector<BulletHitInfo> _bulletHitInfoList;
    bool _bSplit = false;
    SplitOpportunity _splitTiming = SplitOpportunity::None;
    int32_t _splitCount = 0;
    float _splitAngle = 0;
    int32_t _splitBulletId = 0;
    float _splitDistance = 0;
    float _splitTimeLimit = 0;
};
