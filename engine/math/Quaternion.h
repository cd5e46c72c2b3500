#pragma once
// Rotation quaternion (x, y, z, w).
//
// Conventions: q1 * q2 applies q2 first, then q1. Euler angles are degrees,
// applied about Z, then X, then Y (q = qY * qX * qZ): roll, then pitch, then
// yaw. A positive yaw turns +Z toward +X (clockwise seen from above); a positive
// pitch tilts +Z down.
//
// A default-constructed quaternion is all zero, not the identity (code that
// keeps a "no rotation yet" value relies on it); Slerp treats a zero input as
// "take the other one".

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion Identity;

    // Rotation of angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler angles (degrees, each in [0, 360)) that Euler() maps back to this
    // rotation. At the poles (pitch +-90) the split between yaw and roll is
    // arbitrary; the rotation itself is kept.
    Vector3 EulerAngles() const;
    // Angle in degrees and unit axis; identity gives 0 about +X.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Rotation whose +Z faces forward and whose +Y leans toward upwards. A zero
    // forward gives identity (silently: this module logs nothing); an up parallel
    // to forward falls back to the shortest turn from +Z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up);
    // Shortest rotation turning direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations (0 when within 1e-6 in dot).
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1], result
    // normalised. A zero a gives b and a zero b gives a (identity when both are).
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // from turned toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // The inverse rotation (conjugate over the squared length).
    static Quaternion Inverse(const Quaternion& q);
    // Unit length; a (near) zero quaternion gives identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // Composition: (a * b) * v == a * (b * v).
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates a point (for a unit quaternion).
    Vector3 operator*(const Vector3& v) const;

    // Exact comparison; ApproxEqual or Angle for results of arithmetic.
    constexpr bool operator==(const Quaternion&) const = default;
    // Each component within tolerance (bounds included); q and -q are not equal here.
    static bool ApproxEqual(const Quaternion& a, const Quaternion& b, float tolerance = Mathf::ApproxTolerance) {
        return Mathf::ApproxEqual(a.x, b.x, tolerance) && Mathf::ApproxEqual(a.y, b.y, tolerance) &&
               Mathf::ApproxEqual(a.z, b.z, tolerance) && Mathf::ApproxEqual(a.w, b.w, tolerance);
    }
};

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
