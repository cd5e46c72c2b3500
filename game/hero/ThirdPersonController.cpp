#include "game/hero/ThirdPersonController.h"

#include "engine/script/Hotfix.h"

void ThirdPersonController::PlayDead(bool hitHead, const engine::Vector3& force,
                                     ThirdPersonParam::EDeadActionType deadType) {
    HOTFIX(ThirdPersonController, PlayDead, hitHead, force, deadType);
    if (_isDead) return;
    _isDead = true;
    _dieForce = force;
    _deadCalls.push_back({hitHead, force, deadType});
}
