/*
 * Gives a scene object a rigid body with throwing rules, and keeps a static registry from object
 * instance id to component. Physics_GameObject turns an effect or entity into its scene object and
 * hands over to AddMgr, GetMgr or RemoveMgr. A throw sets the body moving; OnContactEnter then
 * ends the spin and starts the settle test, which OnUpdate checks each frame until it reports
 * rest. Destruction is deferred, so a component or body may still be present while on its way out,
 * and lookups have to pass over it.
 */
#include "game/combat/entities/Physics_Mgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/GameEntity.h"
#include "game/hero/Character.h"
#include "game/kernel/Layers.h"
#include "game/kernel/MathUtility.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(Physics_Mgr) {}

namespace {

// Present and not on its way out: a component destroyed this frame is no longer handed out.
bool Live(const engine::Object* o) { return engine::IsAlive(o) && !o->IsDestroyPending(); }

// Null for a missing or dying component; the scene object calls take that null and do nothing.
engine::GameObject* ObjectOf(engine::Component* c) { return Live(c) ? c->GetGameObject() : nullptr; }

}  // namespace

// ---- Registry ----

Physics_Mgr::Registry& Physics_Mgr::GetId2Mgr() {
    HOTFIX_STATIC(Physics_Mgr, GetId2Mgr);
    if (!id2Mgr) id2Mgr = std::make_unique<Registry>();
    return *id2Mgr;
}

Physics_Mgr* Physics_Mgr::GetMgr(uint32_t instanceId) {
    HOTFIX_STATIC(Physics_Mgr, GetMgr, instanceId);
    // Reads the pointer directly, so a lookup does not create the registry.
    if (!id2Mgr) return nullptr;
    auto it = id2Mgr->find(instanceId);
    if (it == id2Mgr->end()) return nullptr;
    Physics_Mgr* mgr = it->second.Get();
    return Live(mgr) ? mgr : nullptr;
}

Physics_Mgr* Physics_Mgr::AddMgr(engine::GameObject* go) {
    HOTFIX_STATIC(Physics_Mgr, AddMgr, go);
    if (!Live(go)) return nullptr;
    const uint32_t id = go->InstanceId();
    if (Physics_Mgr* registered = GetMgr(id)) return registered;
    Physics_Mgr* mgr = nullptr;
    // A live component that is on the object but not registered, as after Clear, is adopted
    // instead of adding a second one.
    for (Physics_Mgr* own : go->GetComponents<Physics_Mgr>()) {
        if (Live(own)) {
            mgr = own;
            break;
        }
    }
    if (!mgr) mgr = go->AddComponent<Physics_Mgr>();
    mgr->Init();
    // A dead entry of the same id is replaced.
    GetId2Mgr()[id] = mgr;
    // OnDestroyed uses this id to find the entry it has to remove.
    mgr->_registeredId = id;
    return mgr;
}

void Physics_Mgr::RemoveMgr(engine::GameObject* go) {
    HOTFIX_STATIC(Physics_Mgr, RemoveMgr, go);
    if (!Live(go)) return;
    const uint32_t id = go->InstanceId();
    if (id2Mgr) {
        auto it = id2Mgr->find(id);
        if (it != id2Mgr->end()) {
            Physics_Mgr* registered = it->second.Get();
            id2Mgr->erase(it);
            if (Live(registered)) {
                // The entry is already gone, so a zero id makes OnDestroyed skip the registry,
                // where a new component may have taken the same id by then.
                registered->_registeredId = 0;
                engine::Object::Destroy(registered);
                return;
            }
        }
    }
    // Reached when no live component was registered; one unregistered component is destroyed per
    // call.
    for (Physics_Mgr* own : go->GetComponents<Physics_Mgr>()) {
        if (Live(own)) {
            engine::Object::Destroy(own);
            return;
        }
    }
}

void Physics_Mgr::Clear() {
    HOTFIX_STATIC(Physics_Mgr, Clear);
    if (id2Mgr) {
        // The components stay on their objects and keep working; with a zero id their later
        // destruction leaves a newly made registry alone.
        for (auto& [id, ref] : *id2Mgr)
            if (Physics_Mgr* mgr = ref.Get()) mgr->_registeredId = 0;
    }
    id2Mgr.reset();
}

// ---- The body ----

void Physics_Mgr::Init() {
    HOTFIX(Physics_Mgr, Init);
    if (_physicsRigidBody) return;
    PhysicsRigidBody();
}

engine::Rigidbody* Physics_Mgr::PhysicsRigidBody() {
    HOTFIX(Physics_Mgr, PhysicsRigidBody);
    // A body destroyed from outside reads null through the handle, so the next call finds or adds
    // another.
    if (engine::Rigidbody* body = _physicsRigidBody.Get()) return body;
    engine::GameObject* go = GetGameObject();
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    // A body already marked for destruction would vanish soon after, so it is not reused.
    if (!Live(body)) body = go->AddComponent<engine::Rigidbody>();
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    _physicsRigidBody = body;
    return body;
}

void Physics_Mgr::AddPhysicsMaterial(const std::shared_ptr<const engine::PhysicMaterial>& material) {
    HOTFIX(Physics_Mgr, AddPhysicsMaterial, material);
    engine::SetMaterialInChildren(GetGameObject(), material);
}

void Physics_Mgr::AddForce(const engine::Vector3& force, engine::ForceMode mode) {
    HOTFIX(Physics_Mgr, AddForce, force, mode);
    PhysicsRigidBody()->AddForce(force, mode);
}

void Physics_Mgr::AddExplosionForce(float force, const engine::Vector3& position, float radius, float upwardsModifier) {
    HOTFIX(Physics_Mgr, AddExplosionForce, force, position, radius, upwardsModifier);
    PhysicsRigidBody()->AddExplosionForce(force, position, radius, upwardsModifier);
}

void Physics_Mgr::SetVelocity(const engine::Vector3& velocity) {
    HOTFIX(Physics_Mgr, SetVelocity, velocity);
    PhysicsRigidBody()->SetVelocity(velocity);
}

void Physics_Mgr::AddForceParabola(const engine::Vector3& attacker, float power) {
    HOTFIX(Physics_Mgr, AddForceParabola, attacker, power);
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->Position();
    const float h = engine::Random::Range(3.0f, 4.0f);
    const engine::Vector3 aim{p.x, p.y + h, p.z};
    // With the attacker at (0, 1, 0), the body at (4, 1, 0) and h = 3, the aim is (4, 4, 0) and
    // the direction (0.8, 0.6, 0). A nearer attacker at the same height gives a steeper throw.
    const engine::Vector3 dir = MathUtility::IsVectorZero(attacker) ? (aim - p).Normalized()
                                                                    : (aim - attacker).Normalized();
    const float spread = 0.15f * power;
    // A power of 10 gives a spread of 1.5, so the impulse lies between 8.5 and 11.5.
    const float f = engine::Random::Range(power - spread, power + spread);
    // The direction was worked out from the position before this lift, so the lift does not change
    // it.
    t->SetPosition({p.x, p.y + 1, p.z});
    PhysicsRigidBody()->AddForce(dir * f, engine::ForceMode::Impulse);
}

void Physics_Mgr::AddRelativeTorqueOnFly(const engine::Vector3& torque) {
    HOTFIX(Physics_Mgr, AddRelativeTorqueOnFly, torque);
    // Only stored here; OnUpdate applies it.
    _relativeTorque = torque;
}

void Physics_Mgr::RemoveRelativeTorqueOnFly() {
    HOTFIX(Physics_Mgr, RemoveRelativeTorqueOnFly);
    _relativeTorque = engine::Vector3::Zero;
}

engine::Vector3 Physics_Mgr::GetCharacerMoveForceResult(Character* hero, const engine::Vector3& force, float moveAdd) {
    HOTFIX_STATIC(Physics_Mgr, GetCharacerMoveForceResult, hero, force, moveAdd);
    float factor = 1;
    if (engine::IsAlive(hero) && hero->InMove()) {
        engine::Vector3 moveForward = hero->MoveForward();
        moveForward.y = 0;
        const engine::Vector3 horizontal{force.x, 0, force.z};
        // Both directions are flattened first, so slopes and upward force do not affect the angle.
        // For a hero running along +z, a force of (1, 4, 2) is about 27 degrees off; with moveAdd
        // 1.5 it becomes (1.5, 6, 3), the upward part growing as well. Exactly 45 degrees gets no
        // boost.
        if (engine::Vector3::Angle(moveForward.Normalized(), horizontal.Normalized()) < 45) factor = moveAdd;
    }
    return force * factor;
}

void Physics_Mgr::SetDelayActionParam(float delayTime, float minY, float forceActionDelayTime) {
    HOTFIX(Physics_Mgr, SetDelayActionParam, delayTime, minY, forceActionDelayTime);
    _colliderDelayTime = delayTime;
    _colliderMinY = minY;
    _forceActionDelayTime = forceActionDelayTime;
    // A zero height lets the next contact start a test, and a zero time keeps OnUpdate from
    // testing until then.
    _colliderEnterY = 0;
    _colliderEnterTime = 0;
}

void Physics_Mgr::Reset(const engine::Vector3& position) {
    HOTFIX(Physics_Mgr, Reset, position);
    engine::Rigidbody* body = PhysicsRigidBody();
    body->SetPosition(position);
    body->SetRotation(engine::Quaternion::Identity);
    body->SetVelocity(engine::Vector3::Zero);
    body->SetAngularVelocity(engine::Vector3::Zero);
    body->ResetCenterOfMass();
    body->ResetInertiaTensor();
}

void Physics_Mgr::SetRigidEnabled(bool on) {
    HOTFIX(Physics_Mgr, SetRigidEnabled, on);
    engine::Rigidbody* body = PhysicsRigidBody();
    body->SetKinematic(!on);
    body->SetUseGravity(on);
}

// ---- Contacts and the frame ----

void Physics_Mgr::OnContactEnter(const engine::ContactInfo& contact) {
    HOTFIX(Physics_Mgr, OnContactEnter, contact);
    // Set before the callbacks, so ColliderEntered already answers true inside them. It also stops
    // OnUpdate from applying the spin.
    _bColliderEnter = true;
    if (onColliderEnter) onColliderEnter(contact, this);
    // A contact may come without an object. Touching the ground also forgets the stored torque,
    // while other contacts leave it readable through RelativeTorque.
    if (contact.gameObject && contact.gameObject->Layer() == Layers::Ground) {
        _relativeTorque = engine::Vector3::Zero;
        if (onColliderEnterFootStep) onColliderEnterFootStep(contact, this);
    }
    // The settle test starts at the first contact; later ones leave a running test alone.
    if (_colliderEnterY <= 0) {
        _colliderEnterTime = engine::Time::GameTime();
        _colliderEnterY = GetTransform()->Position().y;
    }
}

void Physics_Mgr::OnUpdate() {
    HOTFIX(Physics_Mgr, OnUpdate);
    // Runs first, so a torque or settle setting changed in the callback counts in this same frame.
    if (onUpdate) onUpdate();
    if (!_bColliderEnter && !MathUtility::IsVectorZero(_relativeTorque))
        if (engine::Rigidbody* body = _physicsRigidBody.Get()) body->AddRelativeTorque(_relativeTorque);
    // A zero enter time means no test is running; a zero delay, the default, turns the test off.
    if (_colliderEnterTime > 0 && _colliderDelayTime > 0) {
        const float elapsed = engine::Time::GameTime() - _colliderEnterTime;
        if (elapsed > _colliderDelayTime) {
            const float moved = std::abs(GetTransform()->Position().y - _colliderEnterY);
            // With 0.5, 0.1 and 3 and a contact at height 2: at 0.6 seconds a height of 1.95 has
            // moved 0.05 and counts as rest. At height 1.5 the test goes on each frame, until the
            // height is back within 0.1 of 2 or more than 3 seconds have passed.
            if (moved < _colliderMinY || elapsed > _forceActionDelayTime) {
                // Cleared before the callback, so one test reports once and the callback may set
                // new parameters; a later contact starts another test.
                _colliderEnterY = 0;
                _colliderEnterTime = 0;
                if (onColliderEnterDelay) onColliderEnterDelay();
            }
        }
    }
}

void Physics_Mgr::OnDestroyed() {
    HOTFIX(Physics_Mgr, OnDestroyed);
    // Leave the registry, unless another component has taken the id since.
    if (_registeredId != 0 && id2Mgr) {
        auto it = id2Mgr->find(_registeredId);
        if (it != id2Mgr->end() && it->second.Id() == Id()) id2Mgr->erase(it);
    }
    _registeredId = 0;
    // The body goes with the component, unless a newer component of the object took it
    // over (this one was removed and another added in the same frame).
    if (engine::Rigidbody* body = _physicsRigidBody.Get()) {
        bool shared = false;
        for (Physics_Mgr* other : GetGameObject()->GetComponents<Physics_Mgr>())
            if (other != this && Live(other) && other->_physicsRigidBody == body) shared = true;
        if (!shared) engine::Object::Destroy(body);
    }
    _physicsRigidBody.Reset();
    CommonObject::OnDestroyed();
}

// ---- Front door ----

Physics_Mgr* Physics_GameObject::AddPhysicsMgr(engine::GameObject* go) {
    HOTFIX_STATIC(Physics_GameObject, AddPhysicsMgr, go);
    if (!Live(go)) return nullptr;
    // Repeated calls give the same component while it lives, with its settings and callbacks
    // untouched.
    if (Physics_Mgr* mgr = Physics_Mgr::GetMgr(go->InstanceId())) return mgr;
    return Physics_Mgr::AddMgr(go);
}

Physics_Mgr* Physics_GameObject::AddPhysicsMgr(Effect* effect) {
    HOTFIX_STATIC(Physics_GameObject, AddPhysicsMgr, effect);
    // A null or dying effect becomes a null object, and the result is null.
    return AddPhysicsMgr(ObjectOf(effect));
}

Physics_Mgr* Physics_GameObject::AddPhysicsMgr(GameEntity* entity) {
    HOTFIX_STATIC(Physics_GameObject, AddPhysicsMgr, entity);
    return AddPhysicsMgr(ObjectOf(entity));
}

void Physics_GameObject::RemovePhysicsMgr(engine::GameObject* go) {
    HOTFIX_STATIC(Physics_GameObject, RemovePhysicsMgr, go);
    Physics_Mgr::RemoveMgr(go);
}

void Physics_GameObject::RemovePhysicsMgr(Effect* effect) {
    HOTFIX_STATIC(Physics_GameObject, RemovePhysicsMgr, effect);
    // The effect must still be live: once it is being destroyed its object is no longer reached,
    // and the call does nothing.
    Physics_Mgr::RemoveMgr(ObjectOf(effect));
}

void Physics_GameObject::RemovePhysicsMgr(GameEntity* entity) {
    HOTFIX_STATIC(Physics_GameObject, RemovePhysicsMgr, entity);
    Physics_Mgr::RemoveMgr(ObjectOf(entity));
}

Physics_Mgr* Physics_GameObject::GetPhysicsMgr(engine::GameObject* go) {
    HOTFIX_STATIC(Physics_GameObject, GetPhysicsMgr, go);
    // Only looks, never adds: a component that is on the object but not registered reads as null.
    return Live(go) ? Physics_Mgr::GetMgr(go->InstanceId()) : nullptr;
}
