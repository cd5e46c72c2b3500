#pragma once
// Axis-aligned box: centre and half-size (extents).

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to include the point / the box.
    constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    constexpr void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount on every axis (half on each side).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Faces count as inside.
    constexpr bool Contains(const Vector3& p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, Min()), Max()); }
    constexpr float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

    // Whether the ray meets the box at or beyond its origin. distance is where it
    // enters, along the ray: negative when the origin is inside the box, 0 on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float unused;
        return IntersectRay(ray, unused);
    }

    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
