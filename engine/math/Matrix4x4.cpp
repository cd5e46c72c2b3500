/*
 * Builds transform and projection matrices, inverts and multiplies them, and applies them to
 * points and directions. Inverse and Determinant share one set of 2x2 minors, while LookAt goes
 * through TRS, whose column layout Rotation and LossyScale read back. Results are built in new
 * objects, so the operands are never modified.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

// 2x2 minors of the top two rows (s) and of the bottom two rows (c): the
// determinant and every cofactor are sums of their products.
struct Minors {
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    float det;

    // s0 to s5 take the column pairs 01, 02, 03, 12, 13, 23 of rows 0 and 1, and c0 to c5 the same
    // pairs of rows 2 and 3. The determinant pairs each s with the c of the two remaining columns,
    // so s0 goes with c5 and s1 with c4.
    explicit Minors(const Matrix4x4& a) {
        s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
        det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // q must be of unit length, as it is not normalised here. A quarter turn about y has y = w =
    // 0.7071, so yy = wy = 1 and the first column becomes (0, 0, -1) * s.x: the x axis turns to
    // -z.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Each scale factor multiplies a whole column, which is what makes scale act before rotation.
    return Matrix4x4({(1.0f - (yy + zz)) * s.x, (xy + wz) * s.x, (xz - wy) * s.x, 0.0f},
                     {(xy - wz) * s.y, (1.0f - (xx + zz)) * s.y, (yz + wx) * s.y, 0.0f},
                     {(xz + wy) * s.z, (yz - wx) * s.z, (1.0f - (xx + yy)) * s.z, 0.0f}, {p.x, p.y, p.z, 1.0f});
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    // Makes clip w equal to -z, so the later divide shrinks distant points. With zNear = 1 and
    // zFar = 3 the z row is -2 * z - 3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // The object's +Z axis ends up pointing at to, whereas Perspective and Ortho expect what is in
    // front at negative z. When from equals to, LookRotation gives the identity and only the
    // translation remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const Minors k(a);
    const float s0 = k.s0, s1 = k.s1, s2 = k.s2, s3 = k.s3, s4 = k.s4, s5 = k.s5;
    const float c0 = k.c0, c1 = k.c1, c2 = k.c2, c3 = k.c3, c4 = k.c4, c5 = k.c5;
    const float det = k.det;
    if (det == 0.0f) return Zero;
    const float inv = 1.0f / det;
    // The reciprocal of a tiny denormal determinant overflows to infinity, and a NaN determinant
    // passes the test above; both end here. There is no tolerance, so a uniform scale of 0.001
    // (determinant about 1e-9) still inverts.
    if (!std::isfinite(inv)) return Zero;

    Matrix4x4 b;
    // Each entry b(i, j) is the cofactor of a(j, i) over the determinant, with the indices
    // swapped. Columns 0 and 1 therefore use the c minors and columns 2 and 3 the s minors. For a
    // diagonal of 2, 4, 5, 1, c5 = 5 and det = 40, so b(0, 0) = 4 * 5 / 40 = 0.5.
    b(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
    b(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
    b(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
    b(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
    b(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
    b(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
    b(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
    b(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
    b(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
    b(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
    b(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
    b(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
    b(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
    b(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
    b(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
    b(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
    return b;
}

float Matrix4x4::Determinant() const { return Minors(*this).det; }

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    const float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    const float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    const float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    // A point whose w sum is 0 has no finite image and gives infinities or NaN; under Perspective
    // these are the points with z = 0.
    const float w = 1.0f / (a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3));
    return {x * w, y * w, z * w};
}

// Agrees with MultiplyPoint only while the bottom row is (0, 0, 0, 1), which holds for TRS and
// Ortho but not for Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Normalising the columns removes the scale. Column 0 is not read, since LookRotation rebuilds it
// from the other two, so a mirror along x leaves no trace in the result.
Quaternion Matrix4x4::Rotation() const {
    const Vector3 up = GetColumn(1).XYZ().Normalized();
    const Vector3 forward = GetColumn(2).XYZ().Normalized();
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const {
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    const Matrix4x4& a = *this;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

// No divide by w follows. A v.w of 1 applies the translation column and 0 leaves it out.
Vector4 Matrix4x4::operator*(const Vector4& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Compares values, not bits: 0 equals -0, and a matrix holding a NaN differs even from itself.
bool Matrix4x4::operator==(const Matrix4x4& b) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != b.m[i]) return false;
    return true;
}

}  // namespace engine
