#pragma once
// Turns one hit into its consequences: refusal, the victim's and the attacker's hooks,
// the damage, the number, the hit reaction (at most one per 0.03 s per creature), stun,
// and the death. Also holds the dying state and performs every death (InDie is the one
// test of "dying or dead"). Reached only through Creature::Hit, and from CureHp.

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/kernel/RelayInterval.h"

class Creature;
class DamageParam;
enum class EDamageType : int32_t;

class CreatureHitMgr {
public:
    explicit CreatureHitMgr(Creature* master) : _master(master) {}

    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* damageParam,
              EDamageType damageType);
    void LogicHit(DamageParam* damageParam, Creature* attacker);
    void CheckEnterDie(Creature* attacker, int32_t hitId, std::optional<engine::Vector3> atkPos,
                       DamageParam* damageParam, EDamageType damageType);
    void LogicDie(Creature* attacker, int32_t dieHitId, const engine::Vector3& attackPos, DamageParam* damageParam,
                  EDamageType damageType, bool banHit, bool fromWaveEnd);
    void SelfDie(int32_t dieId, bool banHit, bool fromWaveEnd);
    void DirectDie(EDamageType damageType, bool banHitEffect);
    void DoCreatureHit(DamageParam* hurtInfo, Creature* attacker);
    void MakeVertigoDamage(DamageParam* damageParam);
    void Reset();
    void Reborn() { _inDie = false; }
    void OnPreDestroy() { Reset(); }
    void OnUpdate() {}

    bool InDie() const { return _inDie; }
    // The creature credited with the last death (the creature itself for its own).
    Creature* Killer() const { return _killer.Get(); }

private:
    Creature* _master;
    engine::Ref<Creature> _killer;
    bool _inDie = false;
    RelayInterval _creatureHitInterval{0.03f};
};
