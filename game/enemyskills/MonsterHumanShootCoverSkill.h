#pragma once
// The flame thrower's burst from its cover (row key "HumanShootCover"; the unit a
// MonsterHumanFireShoot): as the sweeping burst without the sweep, the aim height and
// offset reset, and the buff BuffId on the unit while it fires (removed at every stop).

#include <cstdint>

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanShootCoverSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanShootCoverSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        int32_t BuffId = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTimer{0.99f};
    bool bShoot = false;
};
