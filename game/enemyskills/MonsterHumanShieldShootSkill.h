#pragma once
// The shield bearer's burst (row key "HumanShieldShoot"): the shield pose and exposed
// head, the wait for an open fire phase, a 0.9 s warning, then the skill fires the held
// gun itself at the gun's fire rate for ShootTime seconds, holds the pose ShootEndTime
// seconds and stops.

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class Gun;
class MonsterShieldHuman;

class MonsterHumanShieldShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanShieldShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
        // Seconds the shield pose is held after the fire.
        float ShootEndTime = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTime{0.9f};
    DelayTimer ShootEndTime;

private:
    void StartShoot();
    void Shoot();

    engine::Ref<Gun> _masterGun;
    engine::Ref<MonsterShieldHuman> _shieldHuman;
    // Game time of the last shot; kept from one burst to the next.
    float _timeLastShoot = 0;
};
