#include "game/hero/ThirdPersonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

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

void ThirdPersonController::EnterCrouch() {
    HOTFIX(ThirdPersonController, EnterCrouch);
    Calls.push_back("EnterCrouch");
    _inCrouch = true;
    if (_human) _human->StateMgr()->Set(EChrState::InCrouch, true);
}

void ThirdPersonController::EndCrouch() {
    HOTFIX(ThirdPersonController, EndCrouch);
    Calls.push_back("EndCrouch");
    _inCrouch = false;
    if (_human) _human->StateMgr()->Set(EChrState::InCrouch, false);
}

engine::Rigidbody* ThirdPersonController::GetRigidBody() {
    HOTFIX(ThirdPersonController, GetRigidBody);
    engine::Transform* t = _human ? _human->TransForm() : nullptr;
    return t ? t->GetGameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}
