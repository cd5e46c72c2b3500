/*
 * Supplies two-float value arithmetic for 2D work, with the value operators returning new vectors
 * and the compound ones editing in place. Length-based helpers build on SqrMagnitude, so limits
 * can be compared as squares and a root is taken only where a real length is needed. Normalized,
 * Angle and MoveTowards test for zero length before they divide, while operator/ divides without a
 * check. Angles come out in degrees.
 */
#pragma once
// 2D vector: UI positions, sizes, stick input, screen points.

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only declared here, because Vector2 is still incomplete inside its own body; the inline
    // constexpr definitions below the struct supply the values.
    static const Vector2 Zero, One, Up, Down, Left, Right;

    // Index 0 is x and any other value, even 2 or -1, gives y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 b) {
        x += b.x;
        y += b.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 b) {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides both components by the old x. A zero s yields infinities or
    // NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use ApproxEqual for results of arithmetic.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive counter-clockwise (from +X toward +Y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the sign: Right to Up gives 1 * 1 - 0 * 0 = 1, hence +90,
        // and Up to Right gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Expects a unit normal. Direction (1, -1) on normal (0, 1) has dot -1, so f = 2 and the
    // result is (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Each component within tolerance (bounds included).
    static bool ApproxEqual(Vector2 a, Vector2 b, float tolerance = Mathf::ApproxTolerance) {
        return Mathf::ApproxEqual(a.x, b.x, tolerance) && Mathf::ApproxEqual(a.y, b.y, tolerance);
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector2 Vector2::Up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::Down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::Left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::Right{1.0f, 0.0f};

inline Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > Mathf::NormalizeEpsilon ? *this / mag : Zero;
}

inline float Vector2::Angle(Vector2 from, Vector2 to) {
    // One root serves both lengths. The cutoff applies to their product, not to each length
    // separately.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sq = to.SqrMagnitude();
    // Covers arrival and also keeps the division below away from zero length. From (0, 0) to (3,
    // 4) with a step of 2, 25 > 4, so the result is (0.6, 0.8) * 2 = (1.2, 1.6).
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sq) * maxDistanceDelta;
}

inline Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
    return v;
}

}  // namespace engine
