#pragma once
// The battle telemetry, as far as the combat core feeds it: counters of the mission and
// of the current wave. Header only until the platform subsystem sends them.

#include <cstdint>

class BattleLogMgr {
public:
    // A grenade hit the local hero.
    static void OnGrenadeHit() {
        ++MissionGrenadeHits;
        ++WaveGrenadeHits;
    }
    static inline int32_t MissionGrenadeHits = 0;
    static inline int32_t WaveGrenadeHits = 0;
};
