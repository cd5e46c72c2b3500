#pragma once
// The humanoid's movement and animation controller, as far as the combat core uses it:
// the death fall and the crouch. Recording for now (every accepted fall, in order); the
// hero subsystem builds the controller itself (animator, rag-doll, turning, cover poses).

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

class ThirdPersonParam {
public:
    // The fall animations of humanoids.
    enum class EDeadActionType : int32_t { None = 0, Back = 1, Front = 2, Left = 3, Right = 4, Head = 5 };
};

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

private:
    bool _isDead = false;
    bool _inCrouch = false;
    engine::Vector3 _dieForce;
    std::vector<DeadRecord> _deadCalls;
};
