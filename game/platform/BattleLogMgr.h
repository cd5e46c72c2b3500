#pragma once
// The battle telemetry, as far as the combat core feeds it: counters of the mission and
// of the current wave. Header only until the platform subsystem sends them.

#include <cstdint>

class IDamageSource;

class BattleLogMgr {
public:
    // A grenade hit the local hero.
    static void OnGrenadeHit() {
        ++MissionGrenadeHits;
        ++WaveGrenadeHits;
    }
    // A shot of the local hero hit: one shot and one hit, in both records.
    static void OnHit() {
        ++MissionShotCount;
        ++MissionHitCount;
        ++WaveShotCount;
        ++WaveHitCount;
    }
    // The local hero fired one shot (a shotgun's pellets are one): the bullet count of
    // both records. Which gun fired is not told apart until the platform subsystem lands.
    static void OnShoot(IDamageSource* source) {
        ++MissionTotalBulletCount;
        ++WaveTotalBulletCount;
    }
    // The local hero's second gun of the mission, and a switch to it.
    static void OnSecondGunInit(int64_t gunItemId) { SecondGunItemId = gunItemId; }
    static void OnSecondGunSwitch() { ++SecondGunSwitchCount; }
    static inline int64_t SecondGunItemId = 0;
    static inline int32_t SecondGunSwitchCount = 0;
    static inline int32_t MissionGrenadeHits = 0;
    static inline int32_t WaveGrenadeHits = 0;
    static inline int32_t MissionShotCount = 0;
    static inline int32_t MissionHitCount = 0;
    static inline int32_t WaveShotCount = 0;
    static inline int32_t WaveHitCount = 0;
    static inline int32_t MissionTotalBulletCount = 0;
    static inline int32_t WaveTotalBulletCount = 0;
};
