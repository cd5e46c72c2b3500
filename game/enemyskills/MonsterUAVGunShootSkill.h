#pragma once
// The drone's gun (row key "UAVGunShoot"): fires at once for ShootTime seconds, no warning
// and no turn of the gun (the drone turns itself towards its target).

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterGun;

class MonsterUAVGunShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterUAVGunShootSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        // Gun row of the gun made when the slot has none.
        int32_t GunId = 0;
        float HitRate = 1;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer;
    engine::Ref<MonsterGun> Gun;
};
