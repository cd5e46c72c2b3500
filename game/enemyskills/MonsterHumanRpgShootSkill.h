#pragma once
// The rocket gunner's shot (row key "HumanRpgShoot"): a rocket every 0.99 s of aim pose,
// each a creature the hero can shoot down (row 99999, HpPer of the unit's hit points),
// for ShootTime seconds from the first; the first rocket that explodes ends the skill.
// The rocket in flight is kept under "RpgBullet2".

#include "engine/math/Vector3.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanRpgShootSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanRpgShootSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        int32_t BulletId = 50021;
        float ShootTime = 0;
        float HpPer = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float WarnSeconds = 0.99f;
    // Aim offset from the unit's position, in world axes.
    static constexpr engine::Vector3 AimOffset{0.5f, 1.5f, 0.0f};

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    // Asks the factory for one rocket and launches it when it arrives.
    void LogicShootBullet();

    DelayTimer WarnTime{WarnSeconds};
    DelayTimer ShootTimer;
    engine::Vector3 _toward;
};
