#pragma once
// The hit and death reactions of creatures: the effect where a hit lands and, at a
// death, the death effect, the push that throws the body and the fall. Rows come from
// the hit table by hit id; the hit pipeline rate-limits PlayHit and calls PlayDie once
// per death.
//
//   CreatureHit::PlayHit(hitId, victim, attacker, EDamageType::Bullet, impactPoint);
//   CreatureHit::PlayDie(hitId, victim, attacker, EDamageType::Bullet, impactPoint);

#include <cstdint>

#include "engine/math/Vector3.h"

class Creature;
class CreatureHitDeploy;
class IHuman;
class MonsterZombie;
enum class EDamageType : int32_t;

class CreatureHit {
public:
    // The hit id of explosions.
    static constexpr int32_t DefaultExplosionHitId = 1001;

    // The hit effect of the row of hitId at attackPos.
    static void PlayHit(int32_t hitId, Creature* beHitter, Creature* attacker, EDamageType damageType,
                        const engine::Vector3& attackPos);
    // The death effect, the push and the fall of the row of hitId (0: no reaction but a
    // plain fall).
    static void PlayDie(int32_t hitId, Creature* beHitter, Creature* attacker, EDamageType damageType,
                        const engine::Vector3& attackPos);

    // The unit direction in which the hit pushes the creature: horizontal from the attack
    // point towards the creature's centre, lifted by offsetY before normalising. Hits of a
    // shooter (normal, bullet and damage-over-time types) count from the creature's surface
    // on the attacker's side; the rest from attackPos itself.
    static engine::Vector3 GetAttackDir(Creature* beHitter, Creature* attacker, EDamageType damageType,
                                        const engine::Vector3& attackPos, float offsetY);

    static void PlayHitEffect(CreatureHitDeploy* deploy, Creature* creature, const engine::Vector3& attackPos,
                              const engine::Vector3& attackDir);
    static void PlayDieEffect(CreatureHitDeploy* deploy, Creature* creature);

    // The falls: of a humanoid (through its controller), of a zombie (through its
    // animation manager) and of any other creature (its AddDieForce).
    static void PlayDieHuman(int32_t hitId, IHuman* human, Creature* attacker, const engine::Vector3& dieForce,
                             const engine::Vector3& attackPos);
    static void PlayDieZombie(int32_t hitId, MonsterZombie* zombie, Creature* attacker, const engine::Vector3& dieForce,
                              const engine::Vector3& attackPos);
    static void PlayDieNormal(Creature* beHitter, const engine::Vector3& dieForce);

private:
    static CreatureHitDeploy* GetRow(int32_t hitId);
    static void LogMissing(int32_t hitId);
};
