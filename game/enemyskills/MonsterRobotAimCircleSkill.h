#pragma once
// The robot's aim circle (row key "RobotAimCircle"): as the helicopter's, but when the
// first slot's unit is dead it refuses and drops the attack group that led here; it turns
// the robot, draws its line from slot SonMonster6 and plays "rocket" when it stops.

#include "game/enemyskills/MonsterHelicopterAimCircleSkill.h"

class MonsterRobot;

class MonsterRobotAimCircleSkill : public MonsterHelicopterAimCircleSkill {
    ENGINE_TYPE(MonsterRobotAimCircleSkill, MonsterHelicopterAimCircleSkill)
public:
    class Param : public MonsterHelicopterAimCircleSkill::Param {
        ENGINE_TYPE(Param, MonsterHelicopterAimCircleSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void StopSkill() override;
    engine::Transform* GetRangeParent() override;

    void RemoveEffect();

    engine::Ref<MonsterRobot> _robot;
    bool _canSkill = false;
};
