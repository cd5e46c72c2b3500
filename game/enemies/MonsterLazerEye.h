#pragma once
// A weak-point eye: every hit on it is dealt again to its father (as SonMonsterDamage by
// the hero, through the father's own defences, without a second number); destroyed, it
// ends as a MonsterGas does.

#include <cstdint>

#include "game/enemies/MonsterGas.h"

class MonsterLazerEye : public MonsterGas {
    ENGINE_COMPONENT(MonsterLazerEye, MonsterGas)
public:
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void AfterHit(Creature* attacker, DamageParam* param) override;

private:
    // Of the last hit taken.
    int32_t _hitId = 0;
    engine::Vector3 _attackPos;
};
