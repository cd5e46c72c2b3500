#pragma once
// The humanoid's movement and animation controller, as far as the combat core and the
// weapons use it: the death fall, the crouch, the shooting, reload, draw and throw
// animations and the cover pose. Recording for now (every accepted fall and every
// animation asked, in order; the cover pose settable); the hero subsystem builds the
// controller itself (animator, rag-doll, turning, cover poses).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

class ThirdPersonParam {
public:
    // The fall animations of humanoids.
    enum class EDeadActionType : int32_t { None = 0, Back = 1, Front = 2, Left = 3, Right = 4, Head = 5 };
};

class Gun;
class IHuman;

class ThirdPersonController {
public:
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
    bool _pendingDieForce = false;
    bool _isDead = false;
    bool _inCrouch = false;
    engine::Vector3 _dieForce;
    std::vector<DeadRecord> _deadCalls;
};
