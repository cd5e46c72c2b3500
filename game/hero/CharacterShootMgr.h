#pragma once
// The hero's shooting front end, used by the command facade, the mission's auto-attack
// and the hero's own moves: fire, release, cancel and aim through the gun manager,
// remembering whether the fire button is held through it.
//
//   hero->ShootMgr()->StartShoot();   // the gun may still refuse; the button counts as held
//   hero->ShootMgr()->StopShoot();    // releases it (nothing when it was not held)

#include "engine/core/Ref.h"

class Character;

class CharacterShootMgr {
public:
    explicit CharacterShootMgr(Character* master);

    void StartShoot();
    // Both only when the hero still exists and the button is held through this manager.
    void StopShoot();
    void CancelShoot();
    // Straight to the gun manager: release the fire button, respectively cancel the shot.
    void LogicStopShoot();
    void LogicCancelShoot();
    void StartAiming();
    void EndAiming();

    bool ShootState() const { return _shootState; }

private:
    engine::Ref<Character> _master;
    bool _shootState = false;
};
