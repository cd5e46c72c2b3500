#pragma once
// The tracked rocket (row key "TrackAimRpg"): 1 s of attack warning while the unit's gun
// turns towards the hero at 360 degrees per second, then a rocket the hero can shoot down
// (row 99999, HpPer of the unit's hit points) from the MainGun slot towards the hero; the
// skill ends ShootTime seconds after the launch or at the rocket's explosion.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterGun;

class MonsterTrackAimRpgSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterTrackAimRpgSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        int32_t BulletId = 50021;
        float ShootTime = 0;
        float HpPer = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t FallbackGunRow = 2006;
    static constexpr float TurnSpeed = 360;
    // The launch line starts this far above the unit's position.
    static constexpr float AimRise = 2;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;

    // Requests the rocket from the bullet factory; no bullet stops the skill.
    void LogicShootBullet();
    void TurnGun();
    void TurnToTarget(const engine::Vector3& lookToward);

    DelayTimer ShootTimer;
    DelayTimer WarnTime{1.0f};
    engine::Ref<MonsterGun> Gun;
};
