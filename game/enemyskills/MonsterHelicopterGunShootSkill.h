#pragma once
// The helicopter's door gun (row key "HelicopterGunShoot"): refused without an enemy or
// while the son at SonSlot is gone; 1 s of attack warning with the gun pitched down 70
// degrees, then a ShootTime burst while unit and gun turn towards the enemy (the gun at
// AngleSpeed degrees per second). Stops at once when the gunner son is gone.

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class Creature;
class MonsterGun;

class MonsterHelicopterGunShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterHelicopterGunShootSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
        int32_t AngleSpeed = 0;
        int32_t SonSlot = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t GunRow = 2013;
    static constexpr float CastPitch = 70;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // True when the son working the gun (first son in that slot) is unregistered or dying,
    // or no son has that slot.
    bool CheckStopSkill(int32_t sonSlot);
    // Looks at the enemy's centre, then pitched to CastPitch.
    void TurnGun();
    // One frame's turn towards the unit's aim point at AngleSpeed.
    void TurnToTarget();

    engine::Ref<Creature> TargeCreature;
    DelayTimer ShootTimer;
    DelayTimer WarnTime{1.0f};
    engine::Ref<MonsterGun> Gun;
};
