/*
 * Tags the shield's objects at creation, makes it immune to debuffs at each initialisation and
 * turns its death into a physics flight. A living shield released by its father is made to die,
 * and OnEnterDie then tells the father, detaches the shield and launches it. OnPreDestroy takes
 * the physics manager off again.
 */
#include "game/enemies/MonsterShield.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/Physics_Mgr.h"

ENGINE_REGISTER_COMPONENT(MonsterShield) {}

void MonsterShield::OnCreate() {
    HOTFIX(MonsterShield, OnCreate);
    MonsterBase::OnCreate();
    // A std::function because the lambda has to call itself by name; capturing by reference holds
    // since it runs only within this call.
    std::function<void(engine::Transform*)> tag = [&](engine::Transform* t) {
        t->GetGameObject()->SetTag(Tag);
        for (int i = 0; i < t->ChildCount(); ++i) tag(t->GetChild(i));
    };
    tag(GetTransform());
}

void MonsterShield::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterShield, InitAlways, enableRigibody);
    MonsterBase::InitAlways(enableRigibody);
    ImmuneMgr()->Set(EImmuneState::DeBuff, true);
    _animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
}

void MonsterShield::UnBindFatherMonster(MonsterBase* father) {
    HOTFIX(MonsterShield, UnBindFatherMonster, father);
    // A shield already dying is not killed a second time.
    if (InDie()) return;
    MonsterBase::UnBindFatherMonster(father);
    // Let go of, the shield drops dead.
    HitMgr()->SelfDie(0, false, false);
}

void MonsterShield::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterShield, OnEnterDie, type);
    // Fetched before the base death step, so the later unbinding does not depend on what that step
    // does to the link.
    MonsterBase* father = FatherMonster.Get();
    if (father) father->OnSonMonsterDie();
    MonsterBase::OnEnterDie(type);
    // It leaves its bearer's slot, so the bearer's moves (and its parking) no longer carry it.
    if (father) UnBind(false);
    Physics_Mgr* physics = Physics_GameObject::AddPhysicsMgr(this);
    if (!physics) return;
    physics->mass(FlyMass);
    physics->AddRelativeTorqueOnFly(FlyTorque);
    // An impulse changes speed by impulse over mass, here 20 / 10 = 2 units per second upward, so
    // a change to FlyMass also changes the launch.
    physics->AddForce(engine::Vector3::Up * FlyUpImpulse, engine::ForceMode::Impulse);
}

void MonsterShield::OnPreDestroy() {
    HOTFIX(MonsterShield, OnPreDestroy);
    MonsterBase::OnPreDestroy();
    Physics_GameObject::RemovePhysicsMgr(this);
}
