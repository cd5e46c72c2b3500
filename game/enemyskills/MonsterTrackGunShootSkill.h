#pragma once
// The truck's roof gun (row key "TrackGunShoot"): 1 s of attack warning while the gun
// turns towards the unit's aim point at 360 degrees per second, then a ShootTime burst in
// the direction it reached (a moving hero is not followed).

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterGun;

class MonsterTrackGunShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterTrackGunShootSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t GunRow = 2006;
    static constexpr float TurnSpeed = 360;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // One frame's turn towards the unit's aim point.
    void TurnGun();
    // One frame's turn of the gun towards lookToward at TurnSpeed; nothing for zero.
    void TurnToTarget(const engine::Vector3& lookToward);

    DelayTimer ShootTimer;
    DelayTimer WarnTime{1.0f};
    engine::Ref<MonsterGun> Gun;
};
