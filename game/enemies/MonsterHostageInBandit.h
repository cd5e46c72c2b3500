#pragma once
// A hostage carried by its bandit (a son unit at one of the bandit's slots): aiming and
// held in the slot until the bandit lets go or dies; then it runs for the exit through
// the bandit's random regions (else its out regions). Hurt as a free hostage is, but not
// left out of the target choice.

#include "game/enemies/MonsterHuman.h"

class MonsterHostageInBandit : public MonsterHuman {
    ENGINE_COMPONENT(MonsterHostageInBandit, MonsterHuman)
public:
    void InitAlways(bool enableRigibody) override;
    float Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
              EDamageType type) override;
    void BindFatherMonster(MonsterBase* father) override;
    void UnBindFatherMonster(MonsterBase* father) override;
};
