#pragma once
// The aimed burst (row key "AimShoot"): 1 s of attack warning, then the trigger of the
// unit's monster gun held for ShootTime seconds at HitRate; the gun is stepped only while
// the skill casts.

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterGun;

class MonsterAimShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterAimShootSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    // Gun row of the gun made when the MainGun slot holds none.
    static constexpr int32_t FallbackGunRow = 2006;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    // Also releases the trigger: a burst cut short must not fire in the next warning.
    void StopSkill() override;

    DelayTimer ShootTimer;
    DelayTimer WarnTime{1.0f};
    engine::Ref<MonsterGun> Gun;
};
