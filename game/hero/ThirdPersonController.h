#pragma once
// The humanoid's movement and animation controller, as far as the combat core, the
// weapons and the hero's life use it: the death fall, the crouch, the shooting, reload,
// draw and throw animations, the cover pose and the owner's life moments. Recording for
// now (every accepted fall and every animation asked, in order; the owner's moments in
// Calls; the cover pose settable); the humanoid controller itself (animator, rag-doll,
// turning, cover poses) replaces it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class ThirdPersonParam {
public:
    // The fall animations of humanoids.
    enum class EDeadActionType : int32_t { None = 0, Back = 1, Front = 2, Left = 3, Right = 4, Head = 5 };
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
