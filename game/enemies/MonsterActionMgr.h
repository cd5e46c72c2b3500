#pragma once
// The animator controller of an animator-driven enemy unit: four animator parameters
// (move forward or back, move right or left, dead, skill action), the move direction
// and the code's sliding of units whose animation does not move them.
//
//   MonsterActionMgr* anim = monster->AnimatorMgr();
//   anim->DoMove(dir);                      // every frame of a path move
//   anim->SetInteger(MonsterActionMgr::EAnimatorParam::SkillAction, 2, false);
//   anim->Dead();                           // once; bool and integer writes stop
//
// A model without an animator takes every write and state play as a no-op.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
}
class Monster;
class ThirdPersonAnimatorEvent;

class MonsterActionMgr {
public:
    // The animator parameters; each name is the parameter's name in the controllers.
    enum class EAnimatorParam : int32_t { MoveSpeed = 0, HorzSpeed = 1, IsDead = 2, SkillAction = 3 };
    ENGINE_NESTED_ENUM(EAnimatorParam, MoveSpeed, HorzSpeed, IsDead, SkillAction)
    static constexpr int32_t ParamCount = 4;

    // Finds the owner's first animator, hashes the parameter names once and gives the
    // owner's animation-event relay its creature.
    explicit MonsterActionMgr(Monster* master);

    // The current move direction; zero while standing.
    const engine::Vector3& MoveToward() const { return _moveToward; }
    void SetMoveToward(const engine::Vector3& toward) { _moveToward = toward; }

    // Plays the animator state of that name.
    void PlayAnimation(const std::string& stateName);
    // Starts or continues a move along toward: the move parameters, then the unit turned
    // to face it when it may turn.
    void DoMove(const engine::Vector3& toward);
    // Standing: no direction, both move parameters 0.
    void StopMove();
    // Called by the owner's after-frame step: slides an owner whose animation does not
    // move it along the move direction.
    void OnLateUpdate();
    // The death pose, once.
    void Dead();
    // Sets the dead mark without touching the animator.
    void SetDead(bool b);
    bool IsDead() const { return _dead; }
    // Standing and alive again (the unit goes back to its pool).
    void Reset();

    void SetFloat(EAnimatorParam param, float value);
    // Ignored once dead.
    void SetBool(EAnimatorParam param, bool value);
    // Ignored once dead and when the value is already held; banNet has no effect.
    void SetInteger(EAnimatorParam param, int32_t value, bool banNet);

    // The hash of a parameter's name.
    int32_t ParamHash(EAnimatorParam param) const;

    // The first animator in the owner's hierarchy, or none.
    engine::Ref<engine::Animator> Animator;
    // The animation-event relay on the owner's object.
    engine::Ref<ThirdPersonAnimatorEvent> AnimatorEvent;

private:
    engine::Ref<Monster> _master;
    engine::Vector3 _moveToward;
    bool _dead = false;
    std::vector<int32_t> _animatorParamString;
};
