#pragma once
// Placement and hierarchy of a scene object: parent, ordered children, local
// position/rotation/scale, and world values derived through cached matrices.
//
//   t->SetParent(slot, false);            // keep local values (bind into a slot)
//   t->SetParent(nullptr);                // keep the world placement (unbind)
//   t->Find("Body/Head")                  // descendants, inactive ones included
//   t->TransformPoint({0, 1, 0})          // local -> world, with scale
//
// World matrices are cached; moving a transform dirties its subtree, and the
// subtree's watched transforms notify their change channels (physics moves
// bodies, UI relayouts). Conventions are engine/math's: left-handed, Y up,
// Euler degrees applied Z, then X, then Y.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space : uint8_t { World, Self };

class Transform : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    // ---- Hierarchy ----
    Transform* Parent() const { return parent_; }
    // keepWorld: the world placement stays and the local values change; otherwise
    // the local values stay. Appended as the last child. False (logged) for a
    // parent inside this subtree or a destroyed one. Fires OnParentChanged in the
    // subtree and enable/disable where the hierarchy's activity changes.
    bool SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root() const;
    // True for this transform and its descendants.
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (logged) out of range
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A child by name, or a path of names ("a/b/c") among the descendants,
    // inactive ones included; null when absent.
    Transform* Find(std::string_view path) const;
    // Every child becomes a root of this object's scene, keeping its world
    // placement. Immediate.
    void DetachChildren();
    // A stamp that changes whenever a transform or a component is added to, removed
    // from or reordered within this subtree; lists gathered over the subtree stay
    // valid while it holds. Activity changes do not change it.
    uint64_t StructureStamp() const { return structureStamp_; }
    // Gives this transform and its ancestors a new stamp.
    void TouchStructure();

    // ---- Local values ----
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // ---- World values ----
    Vector3 Position() const { return LocalToWorld().GetPosition(); }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // World scale as the length of each world axis (skew and mirrors are lost).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    // SetForward faces +Z along the direction (+Y kept up); SetRight and SetUp turn
    // that axis onto it by the shortest turn. A zero direction is ignored.
    void SetForward(const Vector3& direction);
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);

    // Faces +Z toward the point, +Y leaning toward up; nothing when at the point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up) { LookAt(target.Position(), worldUp); }
    // Euler degrees (Z, X, Y order) about the local or world axes.
    void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    // Turns the placement about a world axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);

    // Local -> world: points (full), directions (rotation only), vectors (rotation
    // and scale); the Inverse forms go world -> local.
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorld().MultiplyVector(v); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    const Matrix4x4& LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }

    // ---- Change tracking ----
    // Set whenever this transform's world placement changes; cleared by its reader.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) {
        hasChanged_ = changed;
        if (!changed) Unsettle();
    }

    // A channel is a listener for transforms that watch it, called (on the main
    // thread) each time a watched transform's world matrix is dirtied. Up to 32
    // channels per process; returns -1 when full. Channels live for the process.
    using ChangeListener = std::function<void(Transform&)>;
    static int AddChangeChannel(ChangeListener listener);
    void Watch(int channel, bool watch = true);
    bool Watches(int channel) const { return channel >= 0 && channel < 32 && (watchMask_ >> channel) & 1u; }

    Transform() = default;
    ~Transform() override;

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    // Clears settled_ here and above: the subtree again needs a full walk when dirtied.
    void Unsettle();
    void RemoveFromParentList();
    static uint64_t NextStructureStamp();
    // Sets local values from a world placement under the current parent.
    void SetWorld(const Vector3& p, const Quaternion& q, const Vector3& lossyScale);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity;
    Vector3 localScale_ = Vector3::One;
    mutable Matrix4x4 world_ = Matrix4x4::Identity;
    mutable Quaternion worldRotation_ = Quaternion::Identity;
    uint64_t structureStamp_ = NextStructureStamp();
    uint32_t watchMask_ = 0;
    mutable bool dirty_ = true;
    bool hasChanged_ = true;
    // Set by a walk that left the whole subtree dirty and changed with nothing watching
    // in it; while dirty_ stays set, dirtying it again changes nothing.
    bool settled_ = false;
};

}  // namespace engine
