#pragma once
// 4x4 matrix, column-major: element (row, col) is m[col * 4 + row], and a
// matrix times a column vector transforms it. Transforms compose right to
// left: (A * B) * p == A * (B * p).
//
// Projections follow the usual GL clip space: a view space that looks down -Z,
// clip x, y, z each in [-w, w].

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};  // column-major

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 Identity, Zero;

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) {
        m[r] = v.x;
        m[4 + r] = v.y;
        m[8 + r] = v.z;
        m[12 + r] = v.w;
    }

    // Translation, then rotation, then scale applied to a point (p' = T * R * S * p).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::Identity, Vector3::One); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::Zero, q, Vector3::One); }
    static Matrix4x4 Scale(const Vector3& v) { return TRS(Vector3::Zero, Quaternion::Identity, v); }
    // vertical field of view in degrees; aspect = width / height.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The transform of an object standing at from and facing to (object to
    // world; its inverse is the view matrix of a camera there).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    // General inverse; a singular matrix gives Zero.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (ignores the bottom row; fast path for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    // Parts of a TRS matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Quaternion Rotation() const;
    // Length of each axis column (the sign of a mirror is not recovered).
    Vector3 LossyScale() const;

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& b) const;
};

inline constexpr Matrix4x4 Matrix4x4::Identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::Zero{};

}  // namespace engine
