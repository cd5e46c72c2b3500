#pragma once
// Plain values shared by the physics world and the physics components: ids,
// shape and material descriptions, force modes, query hits and events.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Ids count up from 1 in creation order and are never reused, so a stale id
// simply reads as gone. 0 is null. "Collider id" orders hits and events.
using ColliderId = uint32_t;
using BodyId = uint32_t;
using JointId = uint32_t;

// A world position and rotation (no scale).
struct Pose {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh, ConvexMesh };

// Triangles in the owning object's local space; indices three per triangle.
// Front faces wind clockwise seen from the front (left-handed frame).
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
};

// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};        // box: full extents
    float radius = 0.5f;                   // sphere, capsule
    float height = 2.0f;                   // capsule: end to end, caps included
    int axis = 1;                          // capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const MeshData> mesh;  // Mesh (static) and ConvexMesh

    static ShapeDesc Box(Vector3 center, Vector3 size) {
        ShapeDesc d;
        d.kind = ShapeKind::Box;
        d.center = center;
        d.size = size;
        return d;
    }
    static ShapeDesc Sphere(Vector3 center, float radius) {
        ShapeDesc d;
        d.kind = ShapeKind::Sphere;
        d.center = center;
        d.radius = radius;
        return d;
    }
    static ShapeDesc Capsule(Vector3 center, float radius, float height, int axis = 1) {
        ShapeDesc d;
        d.kind = ShapeKind::Capsule;
        d.center = center;
        d.radius = radius;
        d.height = height;
        d.axis = axis;
        return d;
    }
    static ShapeDesc Mesh(std::shared_ptr<const MeshData> mesh, bool convex = false) {
        ShapeDesc d;
        d.kind = convex ? ShapeKind::ConvexMesh : ShapeKind::Mesh;
        d.mesh = std::move(mesh);
        return d;
    }
};

// How two surfaces' values combine; of a pair, the higher-ranked mode wins
// (Average < Minimum < Multiply < Maximum).
enum class CombineMode : uint8_t { Average, Minimum, Multiply, Maximum };

float CombineValues(float a, CombineMode modeA, float b, CombineMode modeB);

struct MaterialDesc {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
};

enum class ForceMode : uint8_t {
    Force,           // mass-dependent, over the next step
    Acceleration,    // mass-independent, over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

// Whether a query reports trigger colliders. UseGlobal follows the world's
// setting, which is off by default.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

enum class CollisionDetection : uint8_t { Discrete, Continuous };

// One query hit. For sweeps, distance is how far the shape's centre travelled
// and point is the contact on the hit surface.
struct QueryHit {
    ColliderId collider = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// A contact between colliders a and b of an event (a < b).
struct ContactPair {
    Vector3 pointOnA;
    Vector3 pointOnB;
    Vector3 normalOnB;        // surface normal of b, pointing toward a
    float separation = 0.0f;  // negative when penetrating
};

enum class PhysicsEventKind : uint8_t { TriggerEnter, TriggerExit, ContactEnter };

struct PhysicsEvent {
    PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;
    ColliderId a = 0;  // the lower id
    ColliderId b = 0;
    std::vector<ContactPair> contacts;  // contact enter only
};

// A character joint (cone and twist) between a body and a connected body, or
// the world when connectedBody is 0. Anchor and axes are in the body object's
// local frame; limits in degrees.
struct JointDesc {
    BodyId body = 0;
    BodyId connectedBody = 0;
    Vector3 anchor;
    Vector3 axis{1.0f, 0.0f, 0.0f};  // twist axis
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    bool enableProjection = false;  // kept for content; the solver needs no projection
    bool enableCollision = false;   // whether the two bodies still collide
};

}  // namespace engine
