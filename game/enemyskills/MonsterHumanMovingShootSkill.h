#pragma once
// The humanoid enemy's burst while its AI walks it (row key "HumanMovingShoot"): refused
// while enemy fire is blocked; aims every frame, fires 0.99 s after the aim pose for
// ShootTime seconds with the gun turned at the target; a burst that ends while the unit
// still walks holds the aim without fire until the move ends.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanMovingShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanMovingShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void MoveActionFinish() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTime{0.99f};
    // The fire ended while the unit walked: aiming, not firing.
    bool RealEndShoot = false;
    bool waiting = false;

private:
    void StartShoot();
};
