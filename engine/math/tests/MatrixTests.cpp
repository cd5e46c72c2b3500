/*
 * Checks Matrix4x4 construction, inversion, multiplication, projections and look-at by sending
 * known points through the matrices. The expected points are worked out by hand from the
 * convention that matrices act on column vectors, with the rightmost factor applied first. Results
 * that pass through trigonometry or division are compared with a tolerance, by Near for vectors
 * and NearMatrix for whole matrices. Values that should be copied or stay untouched are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/tests/Near.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // Walks the flat storage and stops at the first element out of tolerance, so the failure
    // message names one index, not a row and column.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(1, 1, 2));
    // Forward (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and moved to (3, 2, 3). Another
    // order would give a different point.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Forward), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Forward), Vector3(3, 2, 3)));
    // A vector is scaled and rotated but not translated, so this is the same result without (1, 2,
    // 3).
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward), Vector3(2, 0, 0)));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(Near(m.LossyScale(), Vector3(1, 1, 2)));
    EXPECT_TRUE(mathtest::SameRotation(m.Rotation(), Quaternion::Euler(0, 90, 0), 1e-3f));
    EXPECT_EQ(m(0, 3), 1.0f);  // (row, column): translation sits in the last column
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST(Matrix4x4, InverseRoundTrips) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},        {{1, -2, 3}, {30, 45, 60}, {1, 1, 1}},
        {{-100, 5, 250}, {0, 270, 0}, {2, 2, 2}}, {{0.5f, 0.25f, -8}, {89, 10, 170}, {0.5f, 3, 1.5f}},
        {{3, 3, 3}, {10, 20, 30}, {-1, 1, 1}},  // mirrored
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 10}};
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.Inverse();
        // Both orders are checked, as the inverse has to cancel the matrix from either side.
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::Identity, 1e-5f)) << mathtest::Str(c.position);
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::Identity, 1e-5f)) << mathtest::Str(c.position);
        for (const Vector3& p : points) EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: 0.5 * 3 * 1.5 = 2.25, and -1 for the mirrored case.
        EXPECT_NEAR(m.Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
    // A general (projective) matrix inverts too; a singular one gives zero.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(p * p.Inverse(), Matrix4x4::Identity, 1e-4f));
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero);
}

TEST(Matrix4x4, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0), Vector3::One);
    const Matrix4x4 b = Matrix4x4::Scale(Vector3(2, 2, 2));
    const Vector3 p(0, 1, 1);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // b doubles (0, 1, 1) to (0, 2, 2), then a yaws it to (2, 2, 0) and shifts x by 1.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), Vector3(3, 2, 0)));
    EXPECT_EQ(a * Matrix4x4::Identity, a);
    const Matrix4x4 t = a.Transpose();
    EXPECT_EQ(t(3, 0), a(0, 3));
    EXPECT_EQ(t.Transpose(), a);
    const Vector4 h = a * Vector4(0, 0, 1, 0);  // w = 0: a direction, not moved
    EXPECT_TRUE(Near(h.XYZ(), Vector3::Right));
}

TEST(Matrix4x4, PerspectiveProjectsAKnownPoint) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 10);
    // View space looks down -Z: x, y divided by depth, z mapped to [-1, 1] over [near, far].
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(0.5f, 0.25f, -2)), Vector3(0.25f, 0.125f, 1.0f / 9.0f)));
    // Depth is not linear between the planes: with near 1 and far 10, a depth of 2 already lands
    // at 1/9, past the middle of the range.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1)).z, -1.0f, 1e-6f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -10)).z, 1.0f, 1e-6f);
    EXPECT_TRUE(Near(p.MultiplyPoint(Vector3(1, 1, -1)), Vector3(1, 1, -1)));  // corner of the near plane at 90 degrees
    // An aspect of 2 makes the view twice as wide, so x = 1 at depth 1 reaches only half way to
    // the edge.
    const Matrix4x4 wide = Matrix4x4::Perspective(90, 2, 1, 10);
    EXPECT_NEAR(wide.MultiplyPoint(Vector3(1, 1, -1)).x, 0.5f, 1e-6f);
    // The plain product skips the divide by w, which here holds the depth, 2.
    const Vector4 clip = p * Vector4(0.5f, 0.25f, -2, 1);
    EXPECT_FLOAT_EQ(clip.w, 2.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(2, 1, -0.1f)), Vector3(1, 1, -1)));
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(-2, -1, -100)), Vector3(-1, -1, 1), 1e-5f));
    // Without a perspective divide depth stays linear: 50.05 is midway between 0.1 and 100 and
    // maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint(Vector3(1, 0.5f, -50.05f)), Vector3(0.5f, 0.5f, 0), 1e-5f));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from(1, 2, 3), to(1, 2, 10);
    const Matrix4x4 m = Matrix4x4::LookAt(from, Vector3(5, 2, 3), Vector3::Up);
    // The target lies along +X from the origin point, so local +Z becomes +X and two units ahead
    // of (1, 2, 3) is (3, 2, 3).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3(0, 0, 2)), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up), Vector3::Up));
    // Looking straight along +Z with up as +Y needs no rotation, which leaves a pure translation.
    EXPECT_TRUE(NearMatrix(Matrix4x4::LookAt(from, to, Vector3::Up), Matrix4x4::Translate(from), 1e-6f));
}

}  // namespace
