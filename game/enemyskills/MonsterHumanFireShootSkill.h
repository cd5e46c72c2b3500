#pragma once
// The flame thrower's sweeping burst (row key "HumanFireShoot"; the unit a
// MonsterHumanFireShoot): aims every frame, 0.99 s after the first aim pose sweeps the
// flame sideways (0 to +Range/2, then to -Range/2) and fires 0.05 s later, for ShootTime
// seconds. No fire limiter, no hit probability. The late fire and the sweep are not
// cancelled by a stop; they do nothing once the skill is destroyed or the unit is gone,
// pooled or spawned again.

#include <cstdint>

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanFireShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanFireShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        // Full width of the sideways sweep.
        float Range = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTimer{0.99f};
    bool bShoot = false;

private:
    void RotationMonster();
    void RotateBody(float offset);
};
