#pragma once
// The triangles a navigation mesh is baked from: collider shapes placed in the
// world, each triangle tagged with its area.
//
//   auto geometry = engine::NavGeometry::FromColliders(engine::Layers::ObstacleGroundCovers);
//   geometry.AddShape(engine::ShapeDesc::Box({}, {4, 1, 4}), {{0, -0.5f, 0}}, engine::Vector3::One);
//
// Shapes are placed as the physics world places them: the object's world
// position and rotation, its lossy scale on the local shape (spheres scale by
// the largest axis, capsules' radius by the larger cross axis). Faces point out
// of solids; mesh colliders keep their own winding (front faces clockwise seen
// from the front, which is what the baker takes as up-facing ground).

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/nav/NavData.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Scene;

class NavGeometry {
public:
    // Every enabled, non-trigger collider of an active object on a layer of the
    // mask, in the loaded scenes (only `scene` when given). With `within`, only
    // colliders whose bounds touch that box.
    static NavGeometry FromColliders(int32_t layerMask, const Bounds* within = nullptr, const Scene* scene = nullptr);

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area = NavArea::BasicGround);
    void AddShape(const ShapeDesc& shape, const Pose& pose, const Vector3& scale, NavArea area = NavArea::BasicGround);
    // The collider's shape at its object's current placement.
    void AddCollider(const Collider& collider, NavArea area = NavArea::BasicGround);

    // x y z per vertex; three vertex indices and one area per triangle.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    const std::vector<NavArea>& Areas() const { return areas_; }
    int VertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    bool Empty() const { return areas_.empty(); }
    // The bounds of every vertex (zero-sized at the origin when empty).
    Bounds GetBounds() const { return bounds_; }

private:
    int AddVertex(const Vector3& v);
    // Adds the triangle so that it faces along `outward` (swapping two corners
    // when it does not).
    void AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward, NavArea area);
    void AddIndexed(int a, int b, int c, NavArea area);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<NavArea> areas_;
    Bounds bounds_;
};

}  // namespace engine
