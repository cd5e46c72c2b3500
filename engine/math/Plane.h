#pragma once
// Plane of the points p with Dot(normal, p) + distance == 0.

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal;         // unit length
    float distance = 0.0f;  // signed distance of the origin from the plane, along -normal

    constexpr Plane() = default;
    // Through point, facing normal (normalised here).
    Plane(const Vector3& normal, const Vector3& point)
        : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}
    Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    // Through three points; the normal is Cross(b - a, c - a), normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane Flipped() const {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }

    // Where the ray meets the plane. True only for a hit in front of the origin
    // (enter > 0); enter is still set for one behind it (negative), and is 0 for
    // a ray parallel to the plane, which meets nothing.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
