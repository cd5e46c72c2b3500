/*
 * Sets a rocket flyer up at each initialisation so that neither its animation nor gravity moves
 * it, and runs the action controller's late update after the base one.
 */
#include "game/enemies/MonsterHumanFlyRocket.h"

#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/hero/ThirdPersonController.h"

ENGINE_REGISTER_COMPONENT(MonsterHumanFlyRocket) { r.Nested<MonsterHumanFlyRocket::Param>(); }
ENGINE_REGISTER(MonsterHumanFlyRocket::Param) {}

MonsterHumanFlyRocket::Param* MonsterHumanFlyRocket::Params() const {
    HOTFIX(MonsterHumanFlyRocket, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void MonsterHumanFlyRocket::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHumanFlyRocket, InitAlways, enableRigibody);
    MonsterHuman::InitAlways(enableRigibody);
    // The parameter object and the rigid body are each optional here: where one is missing, its
    // setting is skipped.
    if (MonsterHuman::Param* p = MonsterHuman::Params()) p->bAnimationMove = false;
    if (engine::Rigidbody* body = GetRigidBody()) body->SetUseGravity(false);
}

void MonsterHumanFlyRocket::OnLateUpdate() {
    HOTFIX(MonsterHumanFlyRocket, OnLateUpdate);
    MonsterHuman::OnLateUpdate();
    ActionController()->OnLateUpdate();
}
