#pragma once
// Collider components: box, sphere, capsule and mesh shapes on scene objects,
// following their transforms. A collider under a Rigidbody (on its object or a
// child without a nearer body) moves with that body; others are static.
//
//   auto* box = go->AddComponent<engine::BoxCollider>();
//   box->SetSize({0.1f, 0.2f, 1.0f});
//   box->SetCenter({0, 0, 0.2f});
//   box->SetTrigger(true);
//
// Sizes are in the object's local space; the object's lossy scale applies
// (sphere radius by the largest axis, capsule radius by the larger cross axis).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsModule;

// A surface: friction (dynamic = static here) and bounciness with their combine
// modes. Colliders copy the values when it is assigned.
class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name, float friction = 0.6f, float bounciness = 0.0f,
                            CombineMode frictionCombine = CombineMode::Average,
                            CombineMode bounceCombine = CombineMode::Average)
        : name(std::move(name)) {
        desc.dynamicFriction = desc.staticFriction = friction;
        desc.bounciness = bounciness;
        desc.frictionCombine = frictionCombine;
        desc.bounceCombine = bounceCombine;
    }
    std::string name;
    MaterialDesc desc;
};

// One contact of a contact-enter event, seen from the receiving collider.
struct ContactPoint {
    Vector3 point;   // on the other collider's surface
    Vector3 normal;  // the other collider's surface normal, toward this one
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnContactEnter receives.
struct ContactInfo {
    Collider* collider = nullptr;  // the other collider
    Collider* thisCollider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the other's body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    std::vector<ContactPoint> contacts;
};

class Collider : public Component {
    ENGINE_COMPONENT(Collider, Component)
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Scene-space centre of the shape in its object's local space.
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The centre in world space.
    Vector3 WorldCenter() const;
    Bounds GetBounds() const;

    // Copies the material's values; null returns to the project's default.
    void SetMaterial(std::shared_ptr<const PhysicMaterial> material);
    const std::shared_ptr<const PhysicMaterial>& Material() const { return material_; }

    Rigidbody* AttachedRigidbody() const;
    ColliderId Id() const { return id_; }
    // The collider of a world id (null for ids without a component).
    static Collider* FromId(ColliderId id);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;
    void OnParentChanged() override;

protected:
    Collider() = default;
    virtual ShapeDesc Shape() const = 0;
    void ShapeChanged();

    Vector3 center_;
    bool isTrigger_ = false;

private:
    friend class Rigidbody;
    friend class PhysicsModule;
    void ResolveBody();

    std::shared_ptr<const PhysicMaterial> material_;
    ColliderId id_ = 0;
    int layer_ = 0;  // the layer last given to the world
};

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    ShapeDesc Shape() const override { return ShapeDesc::Box(center_, size_); }

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Radius after the object's scale.
    float ScaledRadius() const;

protected:
    ShapeDesc Shape() const override { return ShapeDesc::Sphere(center_, radius_); }

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included.
    float Height() const { return height_; }
    void SetHeight(float height);
    // 0 X, 1 Y, 2 Z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);
    float ScaledRadius() const;

protected:
    ShapeDesc Shape() const override { return ShapeDesc::Capsule(center_, radius_, height_, direction_); }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// Static triangle mesh, or its convex hull when convex (for moving bodies).
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    const std::shared_ptr<const MeshData>& Mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    ShapeDesc Shape() const override;

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
};

// Every collider of the object and its descendants (inactive ones included)
// gets the material (the game's subtree helper).
void SetMaterialInChildren(GameObject* root, const std::shared_ptr<const PhysicMaterial>& material);

}  // namespace engine
