/*
 * Switches the father's head collider off on binding and back on when the helmet dies before its
 * father. The helmet's own death then unbinds it, while a dying father's unbinding causes the
 * helmet's death instead. The physics manager added for the fall is removed in OnPreDestroy.
 */
#include "game/enemies/MonsterHelmet.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/Physics_Mgr.h"

ENGINE_REGISTER_COMPONENT(MonsterHelmet) {}

void MonsterHelmet::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHelmet, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    ImmuneMgr()->Set(EImmuneState::DeBuff, true);
}

void MonsterHelmet::BindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHelmet, BindFatherMonster, father);
    MonsterBase::BindFatherMonster(father);
    father->EnableHeadCollider(false);
}

// OnEnterDie calls this only for a living father, and the self-death below needs a dying one, so
// the two never call each other in a circle.
void MonsterHelmet::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterHelmet, UnBindFatherMonster, father);
    MonsterBase::UnBindFatherMonster(father);
    // A helmet falls with its father (without a hit reaction).
    if (father && father->InDie()) HitMgr()->SelfDie(0, true, false);
}

void MonsterHelmet::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHelmet, OnEnterDie, type);
    MonsterBase* father = FatherMonster.Get();
    if (father && !father->InDie()) {
        // Shot off: the head is a target again.
        father->EnableHeadCollider(true);
        UnBindFatherMonster(father);
    }
    MonsterBase::OnEnterDie(type);
    Physics_GameObject::AddPhysicsMgr(this);
}

void MonsterHelmet::AddDieForce(const engine::Vector3& dieForce) {
    HOTFIX(MonsterHelmet, AddDieForce, dieForce);
    MonsterBase::AddDieForce(dieForce);
    Physics_Mgr* physics = Physics_GameObject::AddPhysicsMgr(this);
    if (!physics) return;
    // Set before the impulse, whose effect on speed is divided by the mass: an impulse of 50 on
    // mass 10 adds a speed of 5.
    physics->mass(FallMass);
    physics->AddForce(dieForce, engine::ForceMode::Impulse);
    physics->AddRelativeTorqueOnFly(FallTorque);
}

void MonsterHelmet::OnPreDestroy() {
    HOTFIX(MonsterHelmet, OnPreDestroy);
    MonsterBase::OnPreDestroy();
    Physics_GameObject::RemovePhysicsMgr(this);
}
