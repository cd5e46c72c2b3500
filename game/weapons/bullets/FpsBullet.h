#pragma once
// The local hero's hit-scan bullet: what it hits is decided at the shot by one ray (the
// large-aim buff widens it with a box sweep toward the enemies), the hit goes through the
// hit pipeline at once, and the model then only flies, for show, to the point hit or to
// the end of its range before it goes back to its pool.
//
//   BulletFactory::CreateBullet(row->BulletId, gun, [=](BaseBullet* b) {
//       if (engine::IsAlive(b)) b->Shoot(muzzle, dir, factor);   // hits now, flies after
//   });
//
// Meant for the hero only: another master logs an error and shoots all the same.

#include <array>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/weapons/bullets/BaseBullet.h"

class FpsBullet : public BaseBullet {
    ENGINE_COMPONENT(FpsBullet, BaseBullet)
public:
    FpsBullet();

    // Obstacles, ground, enemy cover, enemies and their shields (8, 9, 11, 15, 16).
    static constexpr int32_t ShotMask = 101120;
    // Enemies and their shields (15, 16).
    static constexpr int32_t EnemyMask = 98304;
    // The length of the shot's ray, whatever the row's range.
    static constexpr float RayLength = 1000.0f;
    // The length of the large-aim sweep.
    static constexpr float SweepLength = 200.0f;
    // A hit nearer than this shows no flight.
    static constexpr float NearHit = 1.5f;
    // The longest visible flight (seconds).
    static constexpr float MaxFlightTime = 3.0f;

    void ShootImpl(const engine::Vector3& from, const engine::Vector3& toward) override;
    void OnUpdate() override;

    float EndTime() const { return _endTime; }
    const std::vector<BulletHitInfo>& HitList() const { return _hitList; }

    // ---- Shared by the hero's hit-scan kinds ----
    // The flight of a shot from start to end at the row's speed, at most 3 s (3 s for a
    // row without speed).
    static float FlightTime(const engine::Vector3& start, const engine::Vector3& end, float velocity);
    // The point the shot's aim and flight start from: the muzzle seen from the world
    // camera when the first-person view is on, else the muzzle itself.
    static engine::Vector3 ShotStart(const Creature* master, const engine::Vector3& from);
    // Where a shot's rays start and how their aim directions turn. A shot of the local hero
    // at a point of the crosshair's line (from + toward on it, beyond the muzzle) tests what
    // the crosshair shows: its rays start where that line passes the muzzle (at the muzzle's
    // depth along it) and the aim line through aimDir is turned to meet the point, so the
    // muzzle's offset from the camera adds no parallax: no cover top below the line of
    // sight, no body beside it. Any other shot, one on auto-play, or one without a crosshair
    // line starts at the muzzle unturned.
    struct ShotRay {
        engine::Vector3 origin;
        engine::Quaternion turn = engine::Quaternion::Identity;
    };
    static ShotRay RayFrom(Creature* master, const engine::Vector3& from, const engine::Vector3& toward,
                           const engine::Vector3& aimDir);
    // One frame of a hit-scan bullet's flight for show: advances both clocks, then sends the
    // bullet back to its pool at its end time (false) or moves it along its line (true).
    static bool FlyForShow(BaseBullet* bullet, const engine::Vector3& shootPos, const engine::Vector3& direction,
                           float endTime, float& runningTime, float& totalRunningTime);

protected:
    std::vector<BulletHitInfo> _hitList;
    engine::Vector3 _shootPos;
    engine::Vector3 _direction;
    float _endTime = 0;
    float _runningTime = 0;
    float _totalRunningTime = 0;
    std::array<engine::RaycastHit, 5> _canShootRaycastHits{};
};
