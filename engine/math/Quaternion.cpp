#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr float SqrLength(const Quaternion& q) { return Quaternion::Dot(q, q); }

bool IsZero(const Quaternion& q) { return SqrLength(q) < Mathf::NormalizeEpsilon * Mathf::NormalizeEpsilon; }

constexpr Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Rotation whose matrix has the given orthonormal columns (right-handed basis
// in the algebraic sense: right == Cross(up, forward)).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Take the largest diagonal term as the pivot to keep the square root well away from zero.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Degrees into [0, 360); a tiny negative value must not round up to 360.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a + 0.0f;  // no -0
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float mag = axis.Magnitude();
    if (mag < Mathf::NormalizeEpsilon) return Identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ, multiplied out.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalize(*this);
    // The rotation matrix R = Ry * Rx * Rz, only the terms needed.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float r00 = 1.0f - 2.0f * (yy + zz), r01 = 2.0f * (xy - wz), r02 = 2.0f * (xz + wy);
    const float r10 = 2.0f * (xy + wz), r11 = 1.0f - 2.0f * (xx + zz), r12 = 2.0f * (yz - wx);
    const float r20 = 2.0f * (xz - wy), r21 = 2.0f * (yz + wx), r22 = 1.0f - 2.0f * (xx + yy);

    // Row 1 is (cos(x) sin(z), cos(x) cos(z), -sin(x)); column 2 is
    // (sin(y) cos(x), -sin(x), cos(y) cos(x)).
    const float cosX = std::sqrt(r10 * r10 + r11 * r11);
    float pitch, yaw, roll;
    if (cosX < 1e-5f) {
        // At a pole only yaw - roll (or yaw + roll) is defined: put it all in yaw.
        const float sinX = r12 < 0.0f ? 1.0f : -1.0f;
        pitch = sinX * (Mathf::PI * 0.5f);
        yaw = std::atan2(sinX * r01, r00);
        roll = 0.0f;
    } else {
        pitch = std::atan2(-r12, cosX);
        yaw = std::atan2(r02, r22);
        // Roll from Ry(yaw)^T * R = Rx * Rz, whose row 0 is (cos(z), -sin(z), 0):
        // consistent with the yaw found, even near the poles where yaw is noisy.
        const float cy = std::cos(yaw), sy = std::sin(yaw);
        roll = std::atan2(-(cy * r01 - sy * r21), cy * r00 - sy * r20);
    }
    return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg), Wrap360(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    if (q.w < 0.0f) q = Negated(q);
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    axis = s < 1e-6f ? Vector3::Right : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero) return Identity;
    Vector3 r = Vector3::Cross(upwards, f);
    const float rLength = r.Magnitude();
    if (rLength < 1e-6f) return FromToRotation(Vector3::Forward, f);
    r /= rLength;
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero || b == Vector3::Zero) return Identity;
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about an axis across a, about up where possible.
        Vector3 axis = Vector3::Up - a * Vector3::Dot(a, Vector3::Up);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Right - a * Vector3::Dot(a, Vector3::Right);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // For unit a and b, (a x b, 1 + a.b) is the half-angle rotation, unnormalised.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    if (IsZero(a)) return Normalize(b);  // identity when both are zero
    if (IsZero(b)) return Normalize(a);
    const Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = Dot(from, to);
    if (cosine < 0.0f) {
        to = Negated(to);
        cosine = -cosine;
    }
    float wa, wb;
    if (cosine > 0.9995f) {
        // Nearly the same: the arc is a line and sin(theta) would be ~0.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosine);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(
        {from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb, from.w * wa + to.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion to = Dot(a, b) < 0.0f ? Negated(b) : b;
    const float s = 1.0f - t;
    return Normalize({a.x * s + to.x * t, a.y * s + to.y * t, a.z * s + to.z * t, a.w * s + to.w * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = SqrLength(q);
    if (n == 0.0f) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(SqrLength(q));
    if (mag < Mathf::NormalizeEpsilon) return Identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    const float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
    const float xx = x * x2, yy = y * y2, zz = z * z2;
    const float xy = x * y2, xz = x * z2, yz = y * z2;
    const float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

}  // namespace engine
