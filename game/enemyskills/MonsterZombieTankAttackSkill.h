#pragma once
// The heavy zombie's strike (row key "ZombieTankAttack"): the claw strike, and at the
// strike the camera shakes and the ground blast "effect/explode/zadi01.prefab" plays at
// the unit's OtherSlot1.

#include "game/enemyskills/MonsterZombieAttackSkill.h"

class MonsterZombieTankAttackSkill : public MonsterZombieAttackSkill {
    ENGINE_TYPE(MonsterZombieTankAttackSkill, MonsterZombieAttackSkill)
public:
    class Param : public MonsterZombieAttackSkill::Param {
        ENGINE_TYPE(Param, MonsterZombieAttackSkill::Param)
    public:
        float ShakeSec = 0;
        float ShakeRadius = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr const char* StrikeEffect = "effect/explode/zadi01.prefab";

    void DelayAction() override;
};
