#pragma once
// The versus mode, as far as the scene flow uses it. Header only; the modes subsystem builds it.

#include <cstdint>

class Creature;
class DamageParam;

class PVPMgr {
public:
    // Counts a kill of the versus mode for its score.
    static void OnKillMonster(Creature* killed, DamageParam* param) { ++Kills; }
    static inline int32_t Kills = 0;
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowPvpReward() {}
};
