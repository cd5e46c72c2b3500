/*
 * Keeps each collider component paired with one collider in the physics world, named by id_, where
 * 0 means none exists yet. The first OnEnable builds it from the virtual Shape(); disabling only
 * switches it off, and destruction removes it. Setters store their value first and then pass it on
 * if an id exists, so values set earlier take effect when the collider is built. PhysicsModule
 * tracks enabled colliders to carry their transforms and layers into the world.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Collider) {
    r.Field("isTrigger", &Collider::isTrigger_);
    r.Field("center", &Collider::center_);
}
ENGINE_REGISTER_COMPONENT(BoxCollider) { r.Field("size", &BoxCollider::size_); }
ENGINE_REGISTER_COMPONENT(SphereCollider) { r.Field("radius", &SphereCollider::radius_); }
ENGINE_REGISTER_COMPONENT(CapsuleCollider) {
    r.Field("radius", &CapsuleCollider::radius_);
    r.Field("height", &CapsuleCollider::height_);
    r.Field("direction", &CapsuleCollider::direction_);
}
// Only the flag is registered here; the mesh arrives through SetMesh.
ENGINE_REGISTER_COMPONENT(MeshCollider) { r.Field("convex", &MeshCollider::convex_); }

namespace {
PhysicsWorld* WorldOf() {
    PhysicsModule* m = PhysicsModule::Current();
    return m ? &m->World() : nullptr;
}
}  // namespace

Collider* Collider::FromId(ColliderId id) {
    PhysicsWorld* w = WorldOf();
    return w ? static_cast<Collider*>(w->ColliderUserData(id)) : nullptr;
}

void Collider::OnEnable() {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m) return;
    PhysicsWorld& w = m->World();
    Transform* t = GetTransform();
    layer_ = GetGameObject()->Layer();
    if (!id_) {
        id_ = w.CreateCollider(Shape(), {t->Position(), t->Rotation()}, t->LossyScale(), layer_, isTrigger_);
        if (!id_) {
            Log::Errorf("Collider on {}: shape rejected", Name());
            return;
        }
        w.SetColliderUserData(id_, this);
        if (material_) w.SetColliderMaterial(id_, material_->desc);
    } else {
        // A disabled collider is untracked, so SyncLayers missed any layer change made meanwhile.
        w.SetColliderLayer(id_, layer_);
    }
    w.SetColliderEnabled(id_, true);
    // Tracking pushes the current pose and scale at once, which covers moves made while the
    // collider was disabled.
    m->TrackCollider(this);
    ResolveBody();
}

void Collider::OnDisable() {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m || !id_) return;
    // The id is kept, so the next OnEnable reuses this collider with its shape and material.
    m->World().SetColliderEnabled(id_, false);
    m->UntrackCollider(this);
}

void Collider::OnDestroyed() {
    PhysicsModule* m = PhysicsModule::Current();
    if (!m || !id_) return;
    m->UntrackCollider(this);
    m->World().DestroyCollider(id_);
    id_ = 0;
}

void Collider::OnParentChanged() {
    // A disabled collider can wait, since OnEnable resolves the body again.
    if (id_ && IsActiveAndEnabled()) ResolveBody();
}

// Joins the nearest body at or above this object, or stays static.
void Collider::ResolveBody() {
    PhysicsWorld* w = WorldOf();
    if (!w || !id_) return;
    // Inactive bodies are found too, and one of them leaves the collider static instead of passing
    // it to a body further up.
    Rigidbody* rb = GetComponentInParent<Rigidbody>(true);
    BodyId body = 0;
    if (rb && rb->IsActiveAndEnabled()) body = rb->EnsureBody();
    if (w->ColliderBody(id_) != body) w->AttachCollider(id_, body);
}

// Answers from the world's attachment, not from the hierarchy, so it is null until ResolveBody has
// attached a body.
Rigidbody* Collider::AttachedRigidbody() const {
    PhysicsWorld* w = WorldOf();
    if (!w || !id_) return nullptr;
    const BodyId body = w->ColliderBody(id_);
    return body ? static_cast<Rigidbody*>(w->BodyUserData(body)) : nullptr;
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (PhysicsWorld* w = WorldOf(); w && id_) w->SetColliderTrigger(id_, trigger);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = WorldOf(); w && id_) w->SetColliderShape(id_, Shape());
}

Vector3 Collider::WorldCenter() const {
    PhysicsWorld* w = WorldOf();
    if (w && id_) return w->ColliderWorldCenter(id_);
    const Transform* t = GetTransform();
    return t ? t->TransformPoint(center_) : center_;
}

// Without a collider in the world, or when the world reports no bounds, the result is a zero-size
// box at the centre.
Bounds Collider::GetBounds() const {
    PhysicsWorld* w = WorldOf();
    Vector3 min, max;
    if (w && id_ && w->ColliderBounds(id_, min, max)) return Bounds::FromMinMax(min, max);
    return Bounds(WorldCenter(), Vector3::Zero);
}

void Collider::SetMaterial(std::shared_ptr<const PhysicMaterial> material) {
    material_ = std::move(material);
    PhysicsWorld* w = WorldOf();
    // With no id yet the material is only stored, and OnEnable applies it.
    if (!w || !id_) return;
    w->SetColliderMaterial(id_, material_ ? material_->desc : w->DefaultMaterial());
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius() const {
    PhysicsWorld* w = WorldOf();
    if (w && Id()) return w->ColliderScaledRadius(Id());
    const Vector3 s = GetTransform()->LossyScale();
    // Mirrored scales count by magnitude: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Errorf("CapsuleCollider::SetDirection: axis {} is not 0, 1 or 2", axis);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

float CapsuleCollider::ScaledRadius() const {
    PhysicsWorld* w = WorldOf();
    if (w && Id()) return w->ColliderScaledRadius(Id());
    const Vector3 s = GetTransform()->LossyScale();
    // Picks the two axes across the capsule: Y and Z for direction 0, X and Z for 1, X and Y for
    // 2. Radius 0.5 along Y under scale (2, 5, 3) gives 1.5, as the 5 only stretches the length.
    const float a = direction_ == 0 ? std::fabs(s.y) : std::fabs(s.x);
    const float b = direction_ == 2 ? std::fabs(s.y) : std::fabs(s.z);
    return std::fabs(radius_) * std::max(a, b);
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d = ShapeDesc::Mesh(mesh_, convex_);
    // The mesh factory takes no centre, unlike the other shapes' factories, so it is set
    // afterwards.
    d.center = center_;
    return d;
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    // With an id present the existing collider just gets the new shape below.
    if (mesh_ && Id() == 0 && IsActiveAndEnabled()) {
        OnEnable();  // a mesh collider enabled without a mesh had nothing to build
        return;
    }
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

void SetMaterialInChildren(GameObject* root, const std::shared_ptr<const PhysicMaterial>& material) {
    if (!root) return;
    for (Collider* c : root->GetComponentsInChildren<Collider>(true)) c->SetMaterial(material);
}

}  // namespace engine
