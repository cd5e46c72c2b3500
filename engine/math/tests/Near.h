#pragma once
// Tolerance assertions that print both values on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace mathtest {

inline std::string Str(const engine::Vector3& v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

inline std::string Str(const engine::Quaternion& q) {
    std::ostringstream s;
    s << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
    return s.str();
}

inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-5f) {
    if (engine::Vector3::ApproxEqual(a, b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " vs " << Str(b);
}

// Angle in degrees between two rotations, precise for small angles too
// (Quaternion::Angle rounds anything under about 0.16 degrees to 0).
inline float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    const engine::Quaternion d = engine::Quaternion::Inverse(a.Normalized()) * b.Normalized();
    const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(double(d.w))) * 57.29577951308232);
}

// Same rotation (q and -q alike), within tolerance degrees.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float toleranceDegrees = 1e-2f) {
    const float angle = AngleBetween(a, b);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Str(a) << " vs " << Str(b) << ": " << angle << " degrees apart";
}

}  // namespace mathtest
