#pragma once
// The rigid-body component of thrown and dropped things (guns, grenades, cartridge
// cases, helmets, shields, drop items, drums): one rigid body plus the game's throwing
// rules (a random lob away from an attacker, a spin until the first contact, a boost for
// throws in the hero's running direction), its contacts, and the moment a thrown thing
// has come to rest. Physics_GameObject attaches, finds and removes it.
//
//   Physics_Mgr* p = Physics_GameObject::AddPhysicsMgr(gunObject);
//   p->SetDelayActionParam(0.5f, 0.1f, 3);
//   p->onColliderEnterDelay = [gun = engine::Ref<Gun>(gun)] { ... };  // at rest
//   p->AddForceParabola(attacker->Center(), 10);
//
// The registry maps a scene object's instance id to its component through handles: an
// entry whose component is gone counts as absent, and a component leaves the registry
// when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/kernel/CommonObject.h"

namespace engine {
class GameObject;
class PhysicMaterial;
}  // namespace engine

class Character;
class Effect;
class GameEntity;
class Physics_Mgr;

using ColliderEnterDelegate = std::function<void(const engine::ContactInfo& contact, Physics_Mgr* mgr)>;

class Physics_Mgr : public CommonObject {
    ENGINE_COMPONENT(Physics_Mgr, CommonObject)
public:
    using Registry = std::unordered_map<uint32_t, engine::Ref<Physics_Mgr>>;

    // The registry, made on first use.
    static Registry& GetId2Mgr();
    // The live registered component of the object, else the object's own live component
    // (added when missing), set up and registered.
    static Physics_Mgr* AddMgr(engine::GameObject* go);
    // The live registered component of that instance id; null when absent.
    static Physics_Mgr* GetMgr(uint32_t instanceId);
    // Destroys the object's component (registered or not) and drops its entry.
    static void RemoveMgr(engine::GameObject* go);
    // Empties the registry and drops it.
    static void Clear();

    // Run on every contact.
    ColliderEnterDelegate onColliderEnter;
    // Run on every contact with an object on the ground layer.
    ColliderEnterDelegate onColliderEnterFootStep;
    // Run once the body has come to rest after a contact (SetDelayActionParam).
    std::function<void()> onColliderEnterDelay;
    // Run every frame.
    std::function<void()> onUpdate;
    bool DontDestroy = false;

    // Adds the rigid body (interpolated) when none is stored.
    void Init();
    // The stored body; else the object's body, added when missing, interpolated and stored.
    engine::Rigidbody* PhysicsRigidBody();

    float mass() { return PhysicsRigidBody()->Mass(); }
    void mass(float v) { PhysicsRigidBody()->SetMass(v); }
    float drag() { return PhysicsRigidBody()->Drag(); }
    void drag(float v) { PhysicsRigidBody()->SetDrag(v); }
    float angularDrag() { return PhysicsRigidBody()->AngularDrag(); }
    void angularDrag(float v) { PhysicsRigidBody()->SetAngularDrag(v); }
    bool useGravity() { return PhysicsRigidBody()->UseGravity(); }
    void useGravity(bool v) { PhysicsRigidBody()->SetUseGravity(v); }

    // Every collider of the object and its children gets the material.
    void AddPhysicsMaterial(const std::shared_ptr<const engine::PhysicMaterial>& material);
    void AddForce(const engine::Vector3& force, engine::ForceMode mode);
    void AddExplosionForce(float force, const engine::Vector3& position, float radius, float upwardsModifier);
    void SetVelocity(const engine::Vector3& velocity);
    // The lob: lifted one unit, then knocked along the line from the attacker to a point 3
    // to 4 units above the body, with the power ±15 %. A zero attacker throws straight up.
    void AddForceParabola(const engine::Vector3& attacker, float power);
    // A spin in the body's own axes, applied every frame until the first contact.
    void AddRelativeTorqueOnFly(const engine::Vector3& torque);
    void RemoveRelativeTorqueOnFly();
    const engine::Vector3& RelativeTorque() const { return _relativeTorque; }
    // The force times moveAdd when the hero runs within 45 degrees of its horizontal
    // direction, else the force unchanged.
    static engine::Vector3 GetCharacerMoveForceResult(Character* hero, const engine::Vector3& force, float moveAdd);
    // The settle test: after a contact, once more than delayTime seconds have passed, rest
    // is the height within minY of the contact's, or more than forceActionDelayTime
    // seconds since it. Stops a running test.
    void SetDelayActionParam(float delayTime, float minY, float forceActionDelayTime);
    // Back at the position, unrotated and still.
    void Reset(const engine::Vector3& position);
    // Dynamic with gravity, or kinematic without.
    void SetRigidEnabled(bool on);

    bool ColliderEntered() const { return _bColliderEnter; }

    void OnContactEnter(const engine::ContactInfo& contact) override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    static inline std::unique_ptr<Registry> id2Mgr;

    engine::Ref<engine::Rigidbody> _physicsRigidBody;
    bool _bColliderEnter = false;
    engine::Vector3 _relativeTorque;
    float _colliderEnterY = 0;
    float _colliderEnterTime = 0;
    float _colliderDelayTime = 0;
    float _colliderMinY = 0;
    float _forceActionDelayTime = 0;
    float _nextCheckWaitTime = 0;
    engine::Vector3 _lastPostiton;
    // The instance id this component is registered under (0: none).
    uint32_t _registeredId = 0;
};

// The front door: attaches, finds and removes the component of a scene object, an
// effect or an entity (the latter two by their scene object).
class Physics_GameObject {
public:
    static Physics_Mgr* AddPhysicsMgr(engine::GameObject* go);
    static Physics_Mgr* AddPhysicsMgr(Effect* effect);
    static Physics_Mgr* AddPhysicsMgr(GameEntity* entity);
    static void RemovePhysicsMgr(engine::GameObject* go);
    static void RemovePhysicsMgr(Effect* effect);
    static void RemovePhysicsMgr(GameEntity* entity);
    static Physics_Mgr* GetPhysicsMgr(engine::GameObject* go);
};
