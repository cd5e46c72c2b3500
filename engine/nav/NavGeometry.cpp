/*
 * Turns colliders and plain shapes into one world-space triangle list for the navigation baker.
 * FromColliders filters the physics module's colliders and hands each to AddCollider, which reads
 * its placement and describes it as a ShapeDesc; AddShape then cuts that into triangles. Solids
 * pass through AddFacing, which settles the winding, while meshes go to AddTriangle with the
 * winding they came with. AddTriangle is where all triangles end up, so it alone keeps vertices,
 * indices, areas and bounds in step.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

// Round shapes are approximated finely enough for 0.1 m cells without
// drowning the baker in triangles.
constexpr int RingSegments = 16;
// Bands from equator to pole, so each spans 90 / 4 = 22.5 degrees. A sphere of ordinary size comes
// to 8 bands of 32 triangles, less the 32 flat ones at the poles: 224.
constexpr int HalfStacks = 4;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// A ring of points around the local Y axis at height y with radius r.
Vector3 RingPoint(int i, float r, float y) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / RingSegments;
    return {r * std::cos(a), y, r * std::sin(a)};
}

}  // namespace

NavGeometry NavGeometry::FromColliders(int32_t layerMask, const Bounds* within, const Scene* scene) {
    NavGeometry g;
    Engine* engine = Engine::Current();
    PhysicsModule* physics = engine ? engine->FindModule<PhysicsModule>() : nullptr;
    if (!physics) return g;  // no collider was ever enabled
    // The physics module lists every enabled collider of an active object: no walk over
    // the scenes' objects (a wave start rebuilds tiles mid-fight).
    for (Collider* c : physics->Colliders()) {
        GameObject* go = c->GetGameObject();
        if (!c->Enabled() || c->IsTrigger() || !go || !go->ActiveInHierarchy()) continue;
        if (!Layers::Contains(layerMask, go->Layer())) continue;
        if (scene && go->GetScene() != scene) continue;
        // Picks whole colliders: one that reaches into the box adds all its triangles, so the
        // bounds of the result can be larger than `within`.
        if (within && !c->GetBounds().Intersects(*within)) continue;
        g.AddCollider(*c);
    }
    return g;
}

int NavGeometry::AddVertex(const Vector3& v) {
    // The first vertex replaces the default box instead of growing it. Otherwise the origin would
    // count as a point, and geometry from x = 100 to 110 would report bounds from 0 to 110.
    if (areas_.empty() && vertices_.empty()) bounds_ = Bounds(v, Vector3::Zero);
    else bounds_.Encapsulate(v);
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavGeometry::AddIndexed(int a, int b, int c, NavArea area) {
    triangles_.push_back(a);
    triangles_.push_back(b);
    triangles_.push_back(c);
    areas_.push_back(area);
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, NavArea area) {
    // Tested before any vertex is stored, so a rejected triangle leaves no unused vertices and NaN
    // or infinity never reaches the bounds.
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    AddIndexed(ia, ib, ic, area);
}

// Swapping b and c negates the cross product, which turns the face round without moving it.
// `outward` needs no unit length, as only the sign of the dot product counts; at exactly zero the
// given order stays.
void NavGeometry::AddFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward,
                            NavArea area) {
    // Up-facing for the baker is Cross(b - a, c - a) pointing up.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) AddTriangle(a, c, b, area);
    else AddTriangle(a, b, c, area);
}

void NavGeometry::AddShape(const ShapeDesc& shape, const Pose& pose, const Vector3& scale, NavArea area) {
    if (!Finite(pose.position) || !Finite(scale)) return;
    const Vector3 centre = pose.position + pose.rotation * Vector3::Scale(shape.center, scale);
    // Does not scale: each case below has to scale its local points itself before placing them.
    auto place = [&](const Vector3& local) { return centre + pose.rotation * local; };

    switch (shape.kind) {
        case ShapeKind::Box: {
            const Vector3 h = Vector3::Scale(shape.size, scale) * 0.5f;
            Vector3 p[8];
            // The bits of i choose the signs: i = 5 (binary 101) is +x, -y, +z. A negative scale
            // swaps corners, but needs no mirror handling because AddFacing works from the placed
            // positions.
            for (int i = 0; i < 8; ++i)
                p[i] = place({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
            // Each face as its four corners; outward is away from the centre.
            static constexpr int Faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
            for (const auto& f : Faces) {
                const Vector3 mid = (p[f[0]] + p[f[1]] + p[f[2]] + p[f[3]]) * 0.25f;
                const Vector3 out = mid - centre;
                AddFacing(p[f[0]], p[f[1]], p[f[2]], out, area);
                AddFacing(p[f[0]], p[f[2]], p[f[3]], out, area);
            }
            break;
        }
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: {
            // A capsule along local Y: two hemispheres joined by a cylinder; a sphere
            // is the same with no cylinder.
            float r, half;
            Quaternion axisTurn = Quaternion::Identity;
            if (shape.kind == ShapeKind::Sphere) {
                r = shape.radius * std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
                half = 0.0f;
            } else {
                const int axis = std::clamp(shape.axis, 0, 2);
                const float along = std::fabs(scale[axis]);
                r = shape.radius * (axis == 0   ? MaxAbs(scale.y, scale.z)
                                    : axis == 1 ? MaxAbs(scale.x, scale.z)
                                                : MaxAbs(scale.x, scale.y));
                // Half the length of the straight part: height 2, radius 0.5 and scale 1 give 1 -
                // 0.5 = 0.5. A capsule no taller than its diameter gets 0 and is built as a
                // sphere.
                half = std::max(0.0f, shape.height * along * 0.5f - r);
                if (axis == 0) axisTurn = Quaternion::Euler(0, 0, 90);
                if (axis == 2) axisTurn = Quaternion::Euler(90, 0, 0);
            }
            // The negated test also catches a NaN radius, for which r > 0 is false.
            if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(half)) return;
            // Rings from the bottom pole to the top pole, each with the point of the
            // core segment it bulges out from.
            struct Ring {
                float y, radius, core;
            };
            std::vector<Ring> rings;
            for (int k = 0; k <= HalfStacks; ++k) {
                const float phi = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * k / HalfStacks;
                rings.push_back({-half + r * std::sin(phi), r * std::cos(phi), -half});
            }
            // With a straight part, both hemispheres give an equator ring and the band between the
            // two is the cylinder. Without one the rings would coincide, so the upper is left out.
            for (int k = half > 0.0f ? 0 : 1; k <= HalfStacks; ++k) {
                const float phi = Mathf::PI * 0.5f * k / HalfStacks;
                rings.push_back({half + r * std::sin(phi), r * std::cos(phi), half});
            }
            for (size_t s = 0; s + 1 < rings.size(); ++s) {
                const Ring &lo = rings[s], &hi = rings[s + 1];
                // Outward is measured from the core segment, not the shape's centre. In a
                // hemisphere band both cores are equal; in the cylinder band -half and half
                // average to 0, so `out` points straight sideways.
                const Vector3 core = place(axisTurn * Vector3{0, (lo.core + hi.core) * 0.5f, 0});
                for (int i = 0; i < RingSegments; ++i) {
                    const int j = (i + 1) % RingSegments;
                    const Vector3 a = place(axisTurn * RingPoint(i, lo.radius, lo.y));
                    const Vector3 b = place(axisTurn * RingPoint(j, lo.radius, lo.y));
                    const Vector3 c = place(axisTurn * RingPoint(j, hi.radius, hi.y));
                    const Vector3 d = place(axisTurn * RingPoint(i, hi.radius, hi.y));
                    const Vector3 out = (a + b + c + d) * 0.25f - core;
                    // Next to a pole one of the two triangles has no area.
                    if (Vector3::Cross(b - a, c - a).SqrMagnitude() > 1e-14f) AddFacing(a, b, c, out, area);
                    // The limit applies to the squared length, so it means a cross product of
                    // 1e-7. An exact zero test could miss flat triangles, as rounding leaves pole
                    // rings a tiny radius.
                    if (Vector3::Cross(c - a, d - a).SqrMagnitude() > 1e-14f) AddFacing(a, c, d, out, area);
                }
            }
            break;
        }
        case ShapeKind::Mesh:
        case ShapeKind::ConvexMesh: {
            if (!shape.mesh) return;
            const MeshData& m = *shape.mesh;
            // A mirror (an odd number of negative scale axes) turns the winding over.
            const bool mirrored = ((scale.x < 0) != (scale.y < 0)) != (scale.z < 0);
            // A mesh may be open and have no clear outside, so its own winding decides instead of
            // AddFacing. Scale (-1, 1, 1) mirrors, so two corners are swapped; (-1, -1, 1) is a
            // half turn and they are not. A triangle with an index out of range is skipped alone.
            const int n = static_cast<int>(m.vertices.size());
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const int32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
                const Vector3 a = place(Vector3::Scale(m.vertices[i0], scale));
                const Vector3 b = place(Vector3::Scale(m.vertices[i1], scale));
                const Vector3 c = place(Vector3::Scale(m.vertices[i2], scale));
                if (mirrored) AddTriangle(a, c, b, area);
                else AddTriangle(a, b, c, area);
            }
            break;
        }
    }
}

// Collider kinds not listed here, and mesh colliders without a mesh, add nothing and log nothing.
void NavGeometry::AddCollider(const Collider& collider, NavArea area) {
    const Transform* t = collider.GetTransform();
    if (!t) return;
    const Pose pose{t->Position(), t->Rotation()};
    const Vector3 scale = t->LossyScale();
    ShapeDesc shape;
    if (auto* box = collider.As<BoxCollider>()) shape = ShapeDesc::Box(box->Center(), box->Size());
    else if (auto* sphere = collider.As<SphereCollider>())
        shape = ShapeDesc::Sphere(sphere->Center(), sphere->Radius());
    else if (auto* capsule = collider.As<CapsuleCollider>())
        shape = ShapeDesc::Capsule(capsule->Center(), capsule->Radius(), capsule->Height(), capsule->Direction());
    else if (auto* mesh = collider.As<MeshCollider>()) {
        if (!mesh->Mesh()) return;
        shape = ShapeDesc::Mesh(mesh->Mesh(), mesh->Convex());
        shape.center = mesh->Center();
    } else return;
    AddShape(shape, pose, scale, area);
}

}  // namespace engine
