#pragma once
// Scene queries and physics settings of the live engine.
//
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(origin, engine::Vector3::Down, &hit, 1000, engine::Layers::GroundOnly))
//       y = hit.point.y;
//   engine::RaycastHit hits[5];
//   int n = engine::Physics::RaycastNonAlloc(origin, dir, hits, 200, mask);
//
// All queries take a layer mask and the trigger rule (triggers are ignored
// unless asked). "All hits" come sorted by distance then collider id and keep
// the nearest that fit; overlaps come in ascending collider id. A collider
// holding a ray's or sweep's start is not reported; mesh back faces are not hit.
// Simulation runs in the fixed step (after the components' fixed steps), then
// trigger and contact events go out: exits first, by collider-id pair.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    Rigidbody* GetRigidbody() const;
    Transform* GetTransform() const;
};

class Physics {
public:
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = Mathf::Infinity, int32_t layerMask = Layers::DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int32_t layerMask = Layers::DefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit = nullptr,
                           float maxDistance = Mathf::Infinity, int32_t layerMask = Layers::DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::Identity,
                               float maxDistance = Mathf::Infinity, int32_t layerMask = Layers::DefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int32_t layerMask = Layers::AllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                     int32_t layerMask = Layers::AllLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Project settings.
    static void SetGravity(const Vector3& gravity);
    static Vector3 Gravity();
    static void SetLayerMatrix(const std::array<int32_t, 32>& rows);
    static void SetDefaultMaterial(const MaterialDesc& material);
    static void SetQueriesHitTriggers(bool hit);
    // The "physics" section of the project settings:
    //   {"gravity":[0,-9.81,0], "layerMatrix":[32 row masks], "queriesHitTriggers":true,
    //    "defaultMaterial":{"dynamicFriction":0.6,"staticFriction":0.6,"bounciness":0,
    //                       "frictionCombine":"Average","bounceCombine":"Maximum"}}
    // Every member is optional; a malformed one is logged and skipped (false).
    static bool ApplySettings(const nlohmann::json& section);

    // The live engine's world (created on first use); null without an engine.
    static PhysicsWorld* World();
    // The world's PhysicsWorld::QueryStamp for the mask; 0 without an engine.
    static uint64_t QueryStamp(int32_t layerMask);
};

// Per-engine physics state: the world, the transforms it follows, the fixed
// step hook. Components reach it through Current().
class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;
    static PhysicsModule* Current();

    PhysicsWorld& World() { return world_; }
    // One simulation step: transforms in, simulate, poses out, events.
    void Simulate(float dt);

    // Internal: components register the transforms they follow.
    void TrackCollider(Collider* c);
    void UntrackCollider(Collider* c);
    void TrackBody(Rigidbody* rb);
    void UntrackBody(Rigidbody* rb);
    // The enabled colliders, in order of enabling (what a renderer draws from).
    const std::vector<Collider*>& Colliders() const { return colliders_; }
    // Marks a followed transform as moved (the change channel calls it).
    void PushNow(Transform* t);

private:
    struct Followed {
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
        bool dirty = false;
    };
    void OnTransformChanged(Transform& t);
    void Flush();
    void SyncLayers();
    void Push(Transform* t, Followed& f);
    void Untrack(Transform* t);
    void Deliver(const PhysicsEvent& e);

    PhysicsWorld world_;
    std::unordered_map<Transform*, Followed> followed_;
    // Moved transforms with their entries (which stay put while the map grows); Untrack
    // takes a transform's out.
    std::vector<std::pair<Transform*, Followed*>> dirty_;
    std::vector<std::pair<Transform*, Followed*>> flushing_;  // Flush's list, kept for its room
    std::vector<Collider*> colliders_;                        // live, for the layer check
    Engine* engine_ = nullptr;
    Engine::HookId stepHook_ = 0;
    int64_t layerCheckFrame_ = -1;
    // The transform a step's pose is being written to: the world has that pose already.
    // Its descendants moved with it and are pushed like any other change.
    Transform* writingBack_ = nullptr;
    // The events being delivered, one list for each step under way (a receiver may step
    // again); kept for their room.
    std::vector<std::unique_ptr<std::vector<PhysicsEvent>>> delivering_;
    size_t deliverDepth_ = 0;
};

}  // namespace engine
