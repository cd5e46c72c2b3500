#pragma once
// The local hero's piercing hit-scan bullet: one shot passes through every enemy on its
// line up to the first wall, ground or enemy cover within range, each hit in full, nearest
// first, and explodes at that stopper. The model then flies for show, and may play the
// row's explosion effect at its own position at the configured delays.
//
//   row param: {"DelayBomb":[0.1,0.2]}    (optional; seconds after the shot)
//
// At most 10 colliders count per shot (the result buffer).

#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/weapons/bullets/BaseBullet.h"

class FpsBulletCrossCreature : public BaseBullet {
    ENGINE_COMPONENT(FpsBulletCrossCreature, BaseBullet)
public:
    class Param : public BaseBullet::Param {
        ENGINE_TYPE(Param, BaseBullet::Param)
    public:
        // Seconds after the shot at which the effect plays at the bullet (may be empty).
        std::vector<float> DelayBomb;
    };
    // One delayed effect of the current flight.
    class BombInfo {
    public:
        // Game time at which it is due.
        float Time = 0;
        bool Bombed = false;
    };

    // Walls, ground and enemy cover (8, 9, 11): where the piercing stops.
    static constexpr int32_t StopperMask = 2816;
    // The creature layers (13, 15, 16).
    static constexpr int32_t CreatureMask = 106496;

    FpsBulletCrossCreature();

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    void OnUpdate() override;
    // Shows the row's explosion effect at position (no damage).
    void PlayCrossEffect(const engine::Vector3& position);

    float EndTime() const { return _endTime; }
    const std::vector<BulletHitInfo>& HitList() const { return _hitList; }
    const std::vector<BombInfo>& Bombs() const { return _bombInfo; }

protected:
    std::vector<BulletHitInfo> _hitList;
    engine::Vector3 _shootPos;
    engine::Vector3 _direction;
    float _endTime = 0;
    float _runningTime = 0;
    float _totalRunningTime = 0;
    std::array<engine::RaycastHit, 10> _canShootRaycastHits{};
    std::vector<BombInfo> _bombInfo;
};
