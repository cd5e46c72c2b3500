#pragma once
// The hero's command facade: the one entry through which the touch and keyboard input,
// the HUD's reload button, the mission's auto-attack and the developer keys command the
// player's hero. Every command checks that the hero can be controlled and its own
// preconditions; a refused command is dropped silently, nothing is queued.
//
//   Operator::SetAiming(hero, true);
//   Operator::StartShoot(hero);
//
// Apart from the kind of input source in use the facade holds no state.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "game/hero/EquipedDataBase.h"

class Character;

// The kind of input source the mission installed.
enum class EOperator : int32_t {
    Mobile = 0,  // touch
    Pc = 1,      // keyboard and mouse
};

class Operator {
public:
    // Set by the mission when it installs its input source; Mobile until then.
    static inline EOperator CurOperator = EOperator::Mobile;

    // The hero exists and is neither dying nor dead.
    static bool CanControlCharacter(Character* chr);
    // Presses the held gun's fire button and marks the hero as shooting.
    static void StartShoot(Character* chr);
    // Lowers the gun and releases the trigger; not while auto-play is on.
    static void StopShootAndHoldingGun(Character* chr);
    // Releases the trigger when the hero is marked as shooting, dying or not; aiming goes on.
    static void StopShoot(Character* chr);
    // Walks toward the direction; a zero direction is ignored (it does not stop a move).
    static void StartMove(Character* chr, const engine::Vector3& direction, float moveForce);
    static void StopMove(Character* chr);
    // Takes out the slot's gun, unless a gun change is already under way.
    static void SwitchGun(Character* chr, EEquipSlot slot);
    // Reloads the held gun by hand when the state allows it and the gun is neither
    // reloading nor a heat-clip gun.
    static void Reload(Character* chr);
    // Off ends aiming; on starts it only when the state allows aiming.
    static void SetAiming(Character* chr, bool on);
};
