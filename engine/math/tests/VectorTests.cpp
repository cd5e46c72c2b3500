/*
 * Checks Vector2, Vector3 and Vector4: lengths and normalising, angles, interpolation,
 * projections, equality and conversions. The operator == is used where the arithmetic should come
 * out exactly, and tolerances where square roots or trigonometry round. Degenerate inputs, such as
 * zero vectors and equal points, appear beside the ordinary ones because they must give a defined
 * result instead of NaN. The frame test fixes the handedness that the signs of cross products and
 * turn angles follow.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/math/tests/Near.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

// Vectors too short to have a reliable direction normalise to zero, not to a unit vector. The
// cases place the cut-off for Vector3 between 9e-6 and 2e-5.
TEST(Vector, NormalizedBelowTheThresholdIsZero) {
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero);
    EXPECT_EQ(Vector3(0, 0, 9e-6f).Normalized(), Vector3::Zero);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right));
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector2(0, 1e-6f).Normalized(), Vector2::Zero);
    EXPECT_EQ(Vector4(1e-6f, 0, 0, 0).Normalized(), Vector4::Zero);
    EXPECT_FLOAT_EQ(Vector4(1, 2, 2, 4).Normalized().Magnitude(), 1.0f);
}

TEST(Vector, LeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right, Vector3::Up), Vector3::Forward);
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    // A turn about +Y from +Z to +X is positive (clockwise seen from above).
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward, Vector3::Left, Vector3::Up), -90.0f);
    // In two dimensions there is no axis argument: a turn from +X to +Y counts as positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right, Vector2::Up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up, Vector2::Right), -90.0f);
}

TEST(Vector, AnglesAndDistances) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward, Vector3(1, 0, 1)), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward, Vector3::Back), 180.0f);
    // A zero vector has no direction; the angle is defined as 0, avoiding a division by its
    // length.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero, Vector3::Forward), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(3, 3, 3), Vector3(3, 3, 3)), 0.0f);  // clamped, no NaN
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f);
    // The offset is (3, 4, 0), so the distance is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1, 2), Vector2(4, 6)), 5.0f);
}

TEST(Vector, LerpMoveTowardsClamp) {
    const Vector3 a(0, 0, 0), b(10, 0, -10);
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, -20));
    EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(0, 0, 10), 3.0f), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(0, 0, 10), 30.0f), Vector3(0, 0, 10));  // lands exactly
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 4), 1.0f), Vector2(0, 1));
    // With no distance left there is no direction to step in, and the point must come back
    // unchanged.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
    // The length is 10, so the vector is halved to reach 5. The shorter one below is returned as
    // it is, never stretched to the limit.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5.0f), Vector3(0, 3, 0));
}

TEST(Vector, ProjectionsReflectScaleMinMax) {
    const Vector3 v(2, 3, 4);
    // The length of the axis cancels out: 15 / 25 * 5 = 3. A zero axis would divide by zero, so
    // the next line expects the zero vector.
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 5, 0)), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero), Vector3::Zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up), Vector3(2, 0, 4));
    // The part along the normal, -1, changes sign and the rest is kept.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::Up), Vector2(1, 1));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(4, 0, -4));
    EXPECT_EQ(Vector3::Min(v, Vector3(5, 1, 4)), Vector3(2, 1, 4));
    EXPECT_EQ(Vector3::Max(v, Vector3(5, 1, 4)), Vector3(5, 3, 4));
    // The perpendicular is a quarter turn from +X towards +Y, the positive direction of the 2D
    // SignedAngle.
    EXPECT_EQ(Vector2::Perpendicular(Vector2(1, 0)), Vector2(0, 1));
}

// The operator == sees even the smallest float difference. ApproxEqual accepts a gap of about 1e-6
// but refuses 1e-5 unless the caller passes a wider tolerance.
TEST(Vector, ExactAndToleranceEqualityAreSeparate) {
    const Vector3 a(1, 2, 3), b(1, 2, 3.000001f), c(1, 2, 3.00001f);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Vector3::ApproxEqual(a, b));
    EXPECT_FALSE(Vector3::ApproxEqual(a, c));
    EXPECT_TRUE(Vector3::ApproxEqual(a, c, 1e-4f));
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2.000001f));
    EXPECT_TRUE(Vector2::ApproxEqual(Vector2(1, 2), Vector2(1, 2.000001f)));
    EXPECT_TRUE(Vector4::ApproxEqual(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.000001f)));
}

TEST(Vector, ArithmeticAndConversions) {
    Vector3 v(1, 2, 3);
    v += Vector3(1, 1, 1);
    v *= 2.0f;
    // v goes from (1, 2, 3) to (2, 3, 4) and then to (4, 6, 8), which the next four checks use
    // without changing it.
    EXPECT_EQ(v, Vector3(4, 6, 8));
    EXPECT_EQ(v / 2.0f - Vector3::One, Vector3(1, 2, 3));
    EXPECT_EQ(0.5f * v, Vector3(2, 3, 4));
    EXPECT_EQ(-v, Vector3(-4, -6, -8));
    EXPECT_EQ(v[2], 8.0f);
    // Widening a Vector2 fills z with 0, and XY drops z again.
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(1, 2, 3).XY(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f).XYZ(), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4::One), 10.0f);
}

}  // namespace
