#pragma once
// The humanoid enemy's plain burst (row key "HumanShoot"): wait for an open enemy-fire
// phase (asked again every 0.2 s of real time), aim and show the attack warning, wait
// 0.99 s from the aim pose, fire for ShootTime seconds, stop. Refused while the unit
// reloads or the fire limiter bans it; the unit's reload stops it.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        // Hit probability given to the held gun (1 or more: every shot to the aim point).
        float HitRate = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTime{0.99f};
    // Cast, waiting for the fire phase to open.
    bool waiting = false;

private:
    void StartShoot();
};
