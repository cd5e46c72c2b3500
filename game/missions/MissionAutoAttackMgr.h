#pragma once
// The auto-attack of auto-play: every 0.1 s of game time it picks the nearest enemy the camera
// or the hero's head can see, hands the battle camera an aim point on its head or chest, sets
// the gun's hit chance from the gun type's row, and starts and stops fire with fixed delays:
// 0.5 s of fire count before the first pull, 0.7 s of stop count once firing is impossible.
// Sniper and charge guns fire bursts of 0.15 s, each followed by the stop and fire counts.
//
//   MissionAutoPlayMgr::Update();  // the mission's frame ticks MissionAutoAttackMgr::Update
//   gun->HitRateMgr()->GetShootToward(toward, MissionAutoAttackMgr::nearestMonster.Get());

#include <cstdint>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/MonsterBase.h"

class Character;

class MissionAutoAttackMgr {
public:
    static constexpr float updateInterval = 0.1f;
    static constexpr float stopFireDelay = 0.7f;
    static constexpr float starFireDelay = 0.5f;
    static constexpr float burstSeconds = 0.15f;

    // Game time of the last target choice.
    static inline float lastUpdateTime = 0;
    // The current target, or null.
    static inline engine::Ref<MonsterBase> nearestMonster;
    // Game time at which the stop, respectively fire, count started; -1 while not counting.
    static inline float readyStopFireTime = -1;
    static inline float readyStarFireTime = -1;
    // The master gun's clip count when the head-or-chest choice was last made.
    static inline int32_t lastBulletCount = 0;
    static inline bool AimHead = false;
    // Firing is allowed only while game time is below it (float maximum: no limit).
    static inline float forceStopFireTime = 0;
    // A burst limit is set for the current burst.
    static inline bool bSetForceStopFire = false;

    // Per mission frame while auto-play runs: the target choice when due, then fire control.
    static void Update();
    // The unit's first head collider, or its centre without one.
    static engine::Vector3 GetMonsteHeadPos(MonsterBase* monster);
    // The unit's chest aim slot, or its centre without one.
    static engine::Vector3 GetMonsterPrethoracicPos(MonsterBase* monster);
    // Back to the state of a fresh process (the statics outlive missions).
    static void Reset();

private:
    static void ChooseTarget(Character* hero);
    static bool IsValidTarget(Character* hero, MonsterBase* monster);
    static void LogicUpdate(Character* hero);
    static void UpdateFire(Character* hero);
};
