#pragma once
// The humanoid's movement and animation controller, as far as the combat core, the
// weapons and the hero's life use it: the death fall, the crouch, the shooting, reload,
// draw and throw animations, the cover pose and the owner's life moments. Recording for
// now (every accepted fall and every animation asked, in order; the owner's moments in
// Calls; the cover pose settable); the humanoid controller itself (animator, rag-doll,
// turning, cover poses) replaces it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/hero/IHuman.h"

class ThirdPersonParam {
public:
    // The fall animations of humanoids.
    enum class EDeadActionType : int32_t { None = 0, Back = 1, Front = 2, Left = 3, Right = 4, Head = 5 };
    // [hero cover actions: stand-in, see the block in ThirdPersonController] The one-shot
    // full-body actions the hero's cover moves play.
    enum class EFullActionType : int32_t {
        None = 0,
        RollRight = 2,
        RollLeft = 3,
        Slid = 6,
        JumpRoll = 7,
        RunCoverR = 8
    };
};

namespace engine {
class Rigidbody;
}
class Gun;
class IHuman;

class ThirdPersonController {
public:
    explicit ThirdPersonController(IHuman* human = nullptr) : _human(human) {}

    // ---- The owner's moments (recorded in Calls, in order) ----
    // Once per created owner.
    void Init(bool enableRigibody) { Calls.push_back("Init"); }
    // At every spawn: rag-doll off, animation mode refreshed.
    void ActiveFromCache() { Calls.push_back("ActiveFromCache"); }
    void OnUpdate() { Calls.push_back("OnUpdate"); }
    void OnFixedUpdate() { Calls.push_back("OnFixedUpdate"); }
    void OnAnimatorMove() { Calls.push_back("OnAnimatorMove"); }
    void OnAnimatorIK(int layerIndex) { Calls.push_back("OnAnimatorIK"); }
    // Back to the living, standing state.
    void Reset() {
        Calls.push_back("Reset");
        _isDead = false;
        _pendingDieForce = false;
    }
    // Leaves the dead state where the owner lies.
    void Resurgence() {
        Calls.push_back("Resurgence");
        _isDead = false;
        _pendingDieForce = false;
    }
    void OnDestroy() { Calls.push_back("OnDestroy"); }
    // Walking: the move input given, and its end.
    void OnMove(const engine::Vector3& toward, float moveForce) {
        Calls.push_back("OnMove");
        _inMove = moveForce >= 0.8f;
    }
    void OnStopMove() {
        Calls.push_back("OnStopMove");
        _inMove = false;
    }
    // The move input's magnitude is at least 0.8.
    bool InMove() const { return _inMove; }
    // Empties the queue of timed moves without running their callbacks.
    void ClearTimedMoves() { Calls.push_back("ClearTimedMoves"); }
    // The cover pose and its end.
    void EnterCover(bool coverL, const engine::Vector3& forward, const engine::Vector3& standPos) {
        Calls.push_back("EnterCover");
        NearCover = true;
        CoverInLeft = coverL;
    }
    void EndCover() {
        Calls.push_back("EndCover");
        NearCover = false;
    }
    // Crouching: sets, respectively clears, the owner's InCrouch bit.
    void EnterCrouch();
    void EndCrouch();
    // The rigid body on the owner's root object, or null.
    engine::Rigidbody* GetRigidBody();
    std::vector<std::string> Calls;

    // ---- [hero cover actions: stand-in] What the hero's walking and cover moves ask of
    // the controller, under the controller's own names: the move command, the queue of
    // scripted moves, full-body actions and the cover side. The full-body actions and the
    // animator's cover values are recorded; the humanoid controller replaces the block. ----
    // One scripted position move.
    struct MoveToPosData {
        engine::Vector3 TargetPos;
        bool InMove = true;
        float MoveSpeed = 0;
        std::function<void()> CallBack;
        float StartTime = 0;
    };
    // A move command (the hero passes its move force and 1).
    void OnMove(float moveForce, float speedMultiple) {
        Calls.push_back("OnMove");
        _inMove = moveForce >= 0.8f;
    }
    // Queues a move toward pos at the interpolation rate, respectively over moveTime (the
    // rate is the horizontal distance over the time).
    void MoveToPos(const engine::Vector3& pos, float moveSpeed, std::function<void()> callBack) {
        _moveToPosList.push_back({pos, true, moveSpeed, std::move(callBack), engine::Time::GameTime()});
    }
    void MoveToPosByTime(const engine::Vector3& pos, float moveTime, std::function<void()> callBack) {
        const engine::Vector3 from = OwnerPosition();
        const float dx = pos.x - from.x, dz = pos.z - from.z;
        MoveToPos(pos, std::sqrt(dx * dx + dz * dz) / moveTime, std::move(callBack));
    }
    // Serves the oldest move: the owner moves toward its target by frame delta x rate; it
    // ends after 2 s or within 0.05 m (horizontally), running its callback once.
    void UpdateMoveToPos() {
        if (_moveToPosList.empty()) return;
        engine::Transform* owner = _human ? _human->TransForm() : nullptr;
        MoveToPosData& move = _moveToPosList.front();
        if (owner) {
            const float t = std::clamp(engine::Time::DeltaTime() * move.MoveSpeed, 0.0f, 1.0f);
            owner->SetPosition(engine::Vector3::Lerp(owner->Position(), move.TargetPos, t));
        }
        const engine::Vector3 at = OwnerPosition();
        const float dx = move.TargetPos.x - at.x, dz = move.TargetPos.z - at.z;
        if (engine::Time::GameTime() - move.StartTime <= 2.0f && dx * dx + dz * dz >= 0.0025f) return;
        move.InMove = false;
        std::function<void()> callBack = std::move(move.CallBack);
        _moveToPosList.erase(_moveToPosList.begin());
        if (callBack) callBack();
    }
    // Cancels every queued move, running their callbacks.
    void ClearMoveToPos() {
        std::vector<MoveToPosData> moves = std::move(_moveToPosList);
        _moveToPosList.clear();
        for (MoveToPosData& move : moves)
            if (move.CallBack) move.CallBack();
    }
    // The queue itself, oldest first.
    std::vector<MoveToPosData>& MoveToPosList() { return _moveToPosList; }
    void PlayFullBodyAction(ThirdPersonParam::EFullActionType t, float speed) { FullBodyActions.push_back(t); }
    // The animator's cover side (1 left, 0 right) and its near-cover pose.
    void SetCoverLeft(bool b) { AnimCoverLeft = b ? 1.0f : 0.0f; }
    void SetNearCover(bool b) { AnimNearCover = b; }
    std::vector<ThirdPersonParam::EFullActionType> FullBodyActions;
    float AnimCoverLeft = 0;
    bool AnimNearCover = false;

private:
    engine::Vector3 OwnerPosition() const {
        engine::Transform* owner = _human ? _human->TransForm() : nullptr;
        return owner ? owner->Position() : engine::Vector3();
    }
    std::vector<MoveToPosData> _moveToPosList;

public:
    // ---- [hero cover actions: end of the stand-in block] ----

    // One fall the controller took.
    struct DeadRecord {
        bool hitHead = false;
        engine::Vector3 force;
        ThirdPersonParam::EDeadActionType deadType = ThirdPersonParam::EDeadActionType::None;
    };

    // Nothing when already dead; otherwise marks the controller dead with the fall type
    // and keeps the force for the fall.
    void PlayDead(bool hitHead, const engine::Vector3& force, ThirdPersonParam::EDeadActionType deadType);

    bool IsDead() const { return _isDead; }
    // The force kept for the fall (zero before a death).
    const engine::Vector3& DieForce() const { return _dieForce; }
    // Every fall taken, in order.
    const std::vector<DeadRecord>& DeadCalls() const { return _deadCalls; }

    // Crouching (behind a cover or not).
    bool InCrouch() const { return _inCrouch; }
    void SetInCrouch(bool b) { _inCrouch = b; }

    // ---- Weapons ----
    // Keeps the shooting animation running while set.
    bool ShootLoop = false;
    // One shot animation.
    void ShootOnce() { ++ShootOnceCount; }
    // The reload animation at the speed; ends it.
    void Reload(float speed) { ReloadSpeeds.push_back(speed); }
    void CancelReload() { ++CancelReloadCount; }
    // The draw animation of the gun at the speed.
    void PlayTakeoutGun(Gun* gun, float speed) { TakeoutSpeeds.push_back(speed); }
    // The throw action.
    void ThrowObject() { ++ThrowObjectCount; }
    // Turns toward the direction (its vertical part dropped) at the speed, without
    // smoothing when ignoreLerp; a zero direction is ignored. Recorded: the turning
    // itself comes with the hero subsystem.
    void TurnToTarget(const engine::Vector3& direction, bool ignoreLerp, float turnSpeed) {
        const engine::Vector3 flat(direction.x, 0, direction.z);
        if (flat.x == 0 && flat.z == 0) return;
        TurnDirection = flat;
        TurnIgnoreLerp = ignoreLerp;
        TurnSpeed = turnSpeed;
        ++TurnCount;
    }
    // Seconds from the start of the throw action to the release: 0.55 in cover, else 0.3.
    float GetThrowWaitTime() const { return NearCover ? 0.55f : 0.3f; }
    // In the physics step after a death force was set: hands the force once to the
    // human's DieDropGun, then clears it (the rag-doll push comes with the hero subsystem).
    void FixUpdateDieForce(IHuman* human);

    // The cover pose, the side of the cover and whether aiming has left the pose.
    bool NearCover = false;
    bool CoverInLeft = false;
    bool IsOutCover = false;

    int ShootOnceCount = 0;
    int CancelReloadCount = 0;
    int ThrowObjectCount = 0;
    int TurnCount = 0;
    engine::Vector3 TurnDirection;
    bool TurnIgnoreLerp = false;
    float TurnSpeed = 0;
    std::vector<float> ReloadSpeeds;
    std::vector<float> TakeoutSpeeds;

private:
    IHuman* _human = nullptr;
    bool _inMove = false;
    bool _pendingDieForce = false;
    bool _isDead = false;
    bool _inCrouch = false;
    engine::Vector3 _dieForce;
    std::vector<DeadRecord> _deadCalls;
};
