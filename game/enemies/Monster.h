#pragma once
// The enemy unit that is not a humanoid (vehicles, robots, drones, planes, animals,
// thrown boxes): the movement facade of MonsterBase given a body through one small
// animator controller. The row's bAnimationMove decides whether the animation moves the
// unit or the code slides it at MonsterSpeed times the speed factor.
//
//   monster->Move(dir);                       // the path mover, every frame
//   monster->TurnToTarget(toEnemy);           // RotationSpeed degrees per second
//   monster->AnimatorMgr()->PlayAnimation("Attack");

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "game/enemies/MonsterActionMgr.h"
#include "game/enemies/MonsterBase.h"

enum class EDamageType : int32_t;

class Monster : public MonsterBase {
    ENGINE_COMPONENT(Monster, MonsterBase)
public:
    // The base of the parameter classes of several derived units; adds nothing.
    class Param : public MonsterBase::Param {
        ENGINE_TYPE(Param, MonsterBase::Param)
    };

    Monster();
    ~Monster() override;

    // Whether the unit may turn at all (subclasses switch it).
    bool CanMoveTurn = true;

    // The unit's parameter object as a Monster.Param; null when it is of another class.
    Param* Params() const;
    // The animator controller, made on first use.
    MonsterActionMgr* AnimatorMgr();

    void OnPreDestroy() override;
    void OnSelfPauseChange(bool b) override;
    bool InMove() override;
    bool CanMove() override;
    bool CanTurn() override;
    void TurnToTarget(const engine::Vector3& lookToward) override;
    void TurnToTargetImmediate(const engine::Vector3& lookToward) override;
    void OnLateUpdate() override;
    void OnEnterDie(EDamageType type) override;
    void PlayAnimation(const std::string& stateName) override;
    void Move(const engine::Vector3& toward) override;
    void StopMove() override;
    // The death pose hook.
    virtual void InDead(EDamageType type);

private:
    std::unique_ptr<MonsterActionMgr> _animatorMgr;
};
