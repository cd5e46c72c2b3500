/*
 * Supplies four-float arithmetic in which w is an ordinary component: it counts in lengths,
 * distances, dot products and interpolation, and nothing here divides by it. Conversions to and
 * from Vector3 add or drop w. The compound operators go through the value operators, so each
 * formula is written once. Normalized and MoveTowards test for zero length before dividing.
 */
#pragma once
// 4D vector: homogeneous points, shader parameters, packed rectangles.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    // w defaults to 0, which in homogeneous use marks a direction that translation does not move;
    // pass 1 for a point. Explicit, so no Vector3 gains a w unnoticed.
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}

    static const Vector4 Zero, One;

    // Drops w without dividing by it, so a projected point needs its perspective divide done by
    // the caller.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    // Indices 0 to 2 select x, y and z; any other value, negative ones included, gives w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5.
    Vector4 Normalized() const {
        const float mag = Magnitude();
        // Vector4() is all zero through the member defaults. As an example, (2, 2, 2, 2) has
        // length 4 and becomes 0.5 in each component.
        return mag > Mathf::NormalizeEpsilon ? *this / mag : Vector4();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(const Vector4& b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // The whole sum is built before the assignment, so b may alias this vector. The other compound
    // operators follow the same pattern.
    constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use ApproxEqual for results of arithmetic.
    constexpr bool operator==(const Vector4&) const = default;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Includes the w difference. Two homogeneous points compare as positions only when their w
    // values agree.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // Clamping t keeps the result between a and b; use LerpUnclamped to run past either end.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sq = to.SqrMagnitude();
        // Returning target itself makes arrival exact, so a caller stepping repeatedly can compare
        // with ==. The zero test also guards the division below when the step is negative.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        // The step is shared across all four components: from zero to (1, 1, 1, 1) with a step of
        // 1, the distance is 2 and each component moves 0.5.
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // When a comparison is false the value comes from b, so a NaN in a is replaced by b's
    // component while a NaN in b is kept. Max behaves the same way.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    // Each component within tolerance (bounds included).
    static bool ApproxEqual(const Vector4& a, const Vector4& b, float tolerance = Mathf::ApproxTolerance) {
        return Mathf::ApproxEqual(a.x, b.x, tolerance) && Mathf::ApproxEqual(a.y, b.y, tolerance) &&
               Mathf::ApproxEqual(a.z, b.z, tolerance) && Mathf::ApproxEqual(a.w, b.w, tolerance);
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
