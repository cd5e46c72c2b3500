#include "game/hero/ThirdPersonController.h"

#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"

void ThirdPersonController::PlayDead(bool hitHead, const engine::Vector3& force,
                                     ThirdPersonParam::EDeadActionType deadType) {
    HOTFIX(ThirdPersonController, PlayDead, hitHead, force, deadType);
    if (_isDead) return;
    _isDead = true;
    _dieForce = force;
    _pendingDieForce = true;
    _deadCalls.push_back({hitHead, force, deadType});
}

void ThirdPersonController::FixUpdateDieForce(IHuman* human) {
    HOTFIX(ThirdPersonController, FixUpdateDieForce, human);
    if (!_pendingDieForce) return;
    _pendingDieForce = false;
    if (human) human->DieDropGun(_dieForce);
}
