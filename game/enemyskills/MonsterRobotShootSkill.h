#pragma once
// The robot's two arm guns (row key "RobotShoot"): waits for an open enemy-fire phase, then
// 1.2 s of attack warning with the animator's SkillAction at Gun, then a ShootTime burst
// from both arm guns whose sons live; each gun falls silent alone when its son dies, and
// both sons gone end the skill and drop the attack group that cast it.

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class Gun;
class MonsterGun;
class MonsterRobot;

class MonsterRobotShootSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterRobotShootSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float ShootTime = 0;
        float HitRate = 0;
        int32_t LeftSon = 201;
        int32_t LeftSlot = 101;
        int32_t RightSon = 202;
        int32_t RightSlot = 102;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr int32_t GunRow = 2016;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    // The MonsterGun at that common slot (or its children), made there when missing.
    MonsterGun* CreateGun(int32_t slot);
    // One frame of the arm gun worked by the son in that slot.
    void GunUpdate(int32_t sonSlot, ::Gun* gun);

    engine::Ref<MonsterRobot> _robot;
    DelayTimer _shootTimer;
    DelayTimer _warnTime{1.2f};
    engine::Ref<MonsterGun> _leftGun;
    engine::Ref<MonsterGun> _rightGun;
    bool _shootEnd = false;

private:
    bool BothSonsGone();
    void StartWarning();
    void SetSkillAction(int32_t value);
};
