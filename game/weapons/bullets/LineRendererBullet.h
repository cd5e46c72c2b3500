#pragma once
// A beam: a line from a start transform (a hand, a muzzle) whose far end runs toward a
// fixed point on a target creature and strikes the creature once on arrival. The line
// stays drawn until FiringRange / Velocity seconds after the shot, then the bullet goes
// back to its pool (at once when the target or the start is gone).
//
//   BulletFactory::CreateBullet(chainRowId, gun, [=](BaseBullet* b) {
//       if (auto* beam = dynamic_cast<LineRendererBullet*>(b)) beam->Shoot(hand, enemy, point, factor);
//   });
//
// The far end closes frame time x the row's velocity of the remaining distance each
// frame (all of it from a frame of 1 / velocity seconds on).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "game/combat/creatures/Creature.h"
#include "game/weapons/bullets/BaseBullet.h"

class LineRendererBullet : public BaseBullet {
    ENGINE_COMPONENT(LineRendererBullet, BaseBullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Nothing reads it yet.
        std::string HitEffect;
    };

    // Approach rate of the far end; the row's velocity at every ReInit.
    float Velocity = 0;

    float RunningTime() const { return _runningTime; }
    float EndTime() const { return _endTime; }
    const engine::Vector3& EndPos() const { return _endPos; }
    const engine::Vector3& TargetPos() const { return _targetPos; }
    Creature* Target() const { return _target.Get(); }
    engine::LineRenderer* Line() const { return _lineRenderer.Get(); }

    // The one way to fire it: from start toward targetPos on target.
    void Shoot(engine::Transform* start, Creature* target, const engine::Vector3& targetPos, float factor);
    using BaseBullet::Shoot;

    void OnPreDestroy() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void Init(IDamageSource* source) override;
    void ReInit(IDamageSource* source) override;
    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    EDamageType GetDamageType() override { return EDamageType::LineRendererBullet; }

private:
    void SetLine(const engine::Vector3& p0, const engine::Vector3& p1);

    float _runningTime = 0;
    float _endTime = 0;
    engine::Vector3 _endPos;
    engine::Ref<Creature> _target;
    engine::Ref<engine::Transform> _start;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Vector3 _targetPos;
};
