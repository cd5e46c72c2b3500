#pragma once
// The hit and death reactions of creatures (effects, pushes, falls). Only the entry
// points are here; the reactions themselves come later, so both do nothing yet.

#include <cstdint>

#include "engine/math/Vector3.h"

class Creature;
enum class EDamageType : int32_t;

class CreatureHit {
public:
    // The hit id of explosions.
    static constexpr int32_t DefaultExplosionHitId = 1001;

    static void PlayHit(int32_t hitId, Creature* victim, Creature* attacker, EDamageType type,
                        const engine::Vector3& attackPos) {}
    static void PlayDie(int32_t dieHitId, Creature* victim, Creature* attacker, EDamageType type,
                        const engine::Vector3& attackPos) {}
};
