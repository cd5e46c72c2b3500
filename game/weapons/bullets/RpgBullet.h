#pragma once
// The enemy rocket: flies and hits as a travelling bullet while its model swings out on
// a sine arc (up to 2 units half-way, on the flight line at both ends), rolled by a
// random angle so that the lift goes sideways, and faces the hero it was shot at.
//
// The model's first child is the rolled node; that node's first child is the lifted one.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/weapons/bullets/Bullet.h"

class RpgBullet : public Bullet {
    ENGINE_COMPONENT(RpgBullet, Bullet)
public:
    const engine::Vector3& StartPos() const { return startPos; }
    const engine::Vector3& TargetPos() const { return targetPos; }
    // Moves the end of the arc (after Shoot: a rocket aimed at a ground point, not the hero).
    void SetTargetPos(const engine::Vector3& pos) { targetPos = pos; }
    engine::Transform* OffsetHandle() const { return offsetHandle.Get(); }

    // The lift of the model at distance d from the target of a flight D long.
    static float SwingHeight(float d, float D);

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    void OnUpdate() override;

private:
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    engine::Ref<engine::Transform> offsetHandle;
};
