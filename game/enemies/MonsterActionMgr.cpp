/*
 * Turns a Monster's orders into writes to its animator and keeps the move direction between
 * frames. DoMove stores the direction, sets the move parameters and turns the unit; OnLateUpdate
 * later reads the stored direction to slide a unit that its animation does not move, until
 * StopMove sets it to zero. The dead mark shuts out bool and integer writes, so Dead and Reset
 * depend on the order of their steps, while float writes and state plays still go through.
 */
#include "game/enemies/MonsterActionMgr.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/Monster.h"
#include "game/hero/ControllerRig.h"
#include "game/hero/ThirdPersonController.h"

// Without a master the hash table stays empty, and ParamHash then answers 0 for every parameter.
MonsterActionMgr::MonsterActionMgr(Monster* master) : _master(master) {
    if (!master) return;
    engine::GameObject* go = master->GetGameObject();
    Animator = go->GetComponentInChildren<engine::Animator>(true);
    _animatorParamString.resize(ParamCount);
    // The enum value is the index into the table, so the values must run from 0 without gaps and
    // ParamCount must grow with them.
    for (int32_t v = 0; v < ParamCount; ++v)
        _animatorParamString[v] = engine::Animator::StringToHash(engine::EnumName(static_cast<EAnimatorParam>(v)));
    // The model's "FootStep" events play the unit's footstep sound.
    AnimatorEvent = controllerrig::AttachAnimatorEvent(go, master);
    _dead = false;
}

int32_t MonsterActionMgr::ParamHash(EAnimatorParam param) const {
    HOTFIX(MonsterActionMgr, ParamHash, param);
    // A negative value turns into a huge one as size_t, so the single comparison covers both ends
    // of the range.
    const auto v = static_cast<size_t>(param);
    return v < _animatorParamString.size() ? _animatorParamString[v] : 0;
}

void MonsterActionMgr::PlayAnimation(const std::string& stateName) {
    HOTFIX(MonsterActionMgr, PlayAnimation, stateName);
    if (engine::Animator* anim = Animator.Get()) anim->Play(stateName);
}

void MonsterActionMgr::DoMove(const engine::Vector3& toward) {
    HOTFIX(MonsterActionMgr, DoMove, toward);
    _moveToward = toward;
    Monster* unit = _master.Get();
    if (!unit) return;
    engine::Transform* t = unit->GetTransform();
    // Read before the turn below: the first frame of a move toward the back is a step
    // backwards. Zero counts as negative.
    const engine::Vector3 local = t->InverseTransformPoint(t->Position() + toward);
    // Example: a unit facing +z is told to move along (0, 0, -1). Local z is -1, so MoveSpeed is
    // -1, and local x is 0, so HorzSpeed is -1 as well.
    SetFloat(EAnimatorParam::MoveSpeed, local.z > 0 ? 1.0f : -1.0f);
    SetFloat(EAnimatorParam::HorzSpeed, local.x > 0 ? 1.0f : -1.0f);
    // A unit that may not turn keeps its facing, and MoveSpeed stays at -1 for as long as it moves
    // toward its back.
    if (unit->CanTurn()) unit->TurnToTargetImmediate(toward);
}

void MonsterActionMgr::StopMove() {
    HOTFIX(MonsterActionMgr, StopMove);
    _moveToward = engine::Vector3();
    SetFloat(EAnimatorParam::MoveSpeed, 0);
    SetFloat(EAnimatorParam::HorzSpeed, 0);
}

void MonsterActionMgr::OnLateUpdate() {
    HOTFIX(MonsterActionMgr, OnLateUpdate);
    Monster* unit = _master.Get();
    if (!unit || _moveToward == engine::Vector3()) return;
    // The row's defaults (no parameter object) let the animation move the unit.
    const MonsterBase::Param* params = unit->MonsterBase::Params();
    // The parameters are read through MonsterBase because Monster's own Params answers null for an
    // object of another class, which would pass here for a unit moved by its animation.
    if (!params || params->bAnimationMove) return;
    controllerrig::WalkByCode(unit, _moveToward);
}

void MonsterActionMgr::Dead() {
    HOTFIX(MonsterActionMgr, Dead);
    if (_dead) return;
    // Must come before the mark is set, since SetBool drops its write once the unit is dead.
    SetBool(EAnimatorParam::IsDead, true);
    _dead = true;
}

void MonsterActionMgr::SetDead(bool b) {
    HOTFIX(MonsterActionMgr, SetDead, b);
    _dead = b;
}

void MonsterActionMgr::Reset() {
    HOTFIX(MonsterActionMgr, Reset);
    // The mark goes first, or SetBool would ignore the write that takes the animator out of its
    // death pose.
    _dead = false;
    SetBool(EAnimatorParam::IsDead, false);
    StopMove();
}

void MonsterActionMgr::SetFloat(EAnimatorParam param, float value) {
    HOTFIX(MonsterActionMgr, SetFloat, param, value);
    if (engine::Animator* anim = Animator.Get()) anim->SetFloat(ParamHash(param), value);
}

void MonsterActionMgr::SetBool(EAnimatorParam param, bool value) {
    HOTFIX(MonsterActionMgr, SetBool, param, value);
    if (_dead) return;
    if (engine::Animator* anim = Animator.Get()) anim->SetBool(ParamHash(param), value);
}

void MonsterActionMgr::SetInteger(EAnimatorParam param, int32_t value, bool banNet) {
    HOTFIX(MonsterActionMgr, SetInteger, param, value, banNet);
    if (_dead) return;
    engine::Animator* anim = Animator.Get();
    if (!anim) return;
    const int32_t hash = ParamHash(param);
    if (anim->GetInteger(hash) != value) anim->SetInteger(hash, value);
}
