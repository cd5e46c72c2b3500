/*
 * Supplies the three-float arithmetic used for positions, directions and turns in the left-handed
 * frame. Angle gives an unsigned size, and SignedAngle adds a direction by testing Cross against
 * an axis. Project finds the part of a vector along a normal and ProjectOnPlane subtracts it, so
 * the two results add back up to the input apart from rounding. Lerp clamps its parameter and
 * hands over to LerpUnclamped. Zero-length input is tested for before the divisions in Normalized,
 * Angle, MoveTowards and Project.
 */
#pragma once
// 3D vector. World frame: left-handed, +X right, +Y up, +Z forward.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0.0f) {}
    // Explicit, so a Vector2 never turns into a Vector3 silently; the caller has to name the
    // conversion and can pick z.
    constexpr explicit Vector3(Vector2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

    static const Vector3 Zero, One, Up, Down, Left, Right, Forward, Back;

    constexpr Vector2 XY() const { return {x, y}; }

    // Index 0 is x, 1 is y, and any other value falls through to z without a range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Cheaper than Magnitude for comparing lengths, provided the limit is squared too. Components
    // beyond about 1.8e19 overflow the square to infinity.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    // Each component is read before it is written and not used again, so b may be this same
    // vector: v += v doubles it.
    constexpr Vector3& operator+=(const Vector3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; use ApproxEqual for results of arithmetic.
    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) == Forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b flips the sign, and parallel inputs give zero. The length is |a| * |b|
        // * sin(angle), so the result is unit only for perpendicular unit inputs.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle signed by the turn about axis (left-hand rule: about +Y, +Z to +X is positive).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product matters, so axis need not be unit length. Forward to
        // Right has cross product (0, 1, 0), which gives +90 about Up and -90 about Down.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // t outside 0..1 extrapolates: from x = 2 to x = 4, t = 1.5 gives 5.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Component of v along onNormal (zero for a zero normal).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // A zero planeNormal makes Project return zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // normal must be unit length, because its length enters twice. Direction (1, -1, 0) on Up
    // gives (1, 1, 0), but on (0, 2, 0) f becomes 4 and y ends at 7.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0). Together with Max it yields the corners of a bounding box.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Each component within tolerance (bounds included).
    static bool ApproxEqual(const Vector3& a, const Vector3& b, float tolerance = Mathf::ApproxTolerance) {
        return Mathf::ApproxEqual(a.x, b.x, tolerance) && Mathf::ApproxEqual(a.y, b.y, tolerance) &&
               Mathf::ApproxEqual(a.z, b.z, tolerance);
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Back{0.0f, 0.0f, -1.0f};

inline Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    // The cutoff keeps a tiny length from blowing rounding noise up into an arbitrary direction.
    // Callers can receive zero and must not assume unit length.
    return mag > Mathf::NormalizeEpsilon ? *this / mag : Zero;
}

inline float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Keeps rounding from taking the ratio outside the domain of acos. (0, 2, 0) against (0, -3,
    // 0) gives -6 / 6 = -1, which is 180 degrees.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

inline Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sq = to.SqrMagnitude();
    // The sign test on maxDistanceDelta matters because squaring hides it: with a gap of 5, a step
    // of -10 would otherwise pass as 25 <= 100 and snap to the target. A negative step instead
    // moves away from it.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sq) * maxDistanceDelta;
}

inline Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return Zero;
    const float d = Dot(v, onNormal);
    // Dividing by the squared length means onNormal need not be unit. v = (3, 4, 0) on (2, 0, 0)
    // has d = 6 and sq = 4, giving x = 2 * 6 / 4 = 3 and the result (3, 0, 0).
    return {onNormal.x * d / sq, onNormal.y * d / sq, onNormal.z * d / sq};
}

inline Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    // Vectors within the limit are returned untouched, without a root or rounding. (0, 3, 4) with
    // limit 2.5 compares 25 > 6.25 and becomes (0, 1.5, 2).
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

}  // namespace engine
