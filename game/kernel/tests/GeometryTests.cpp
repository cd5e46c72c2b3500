// Vectors on the ground plane, turns about the vertical axis, triangles and ray tests.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/MathUtility.h"

namespace {

using engine::Vector3;
// A quarter turn in radians, the angle behind the expected values of the turning tests.
constexpr float kHalfPi = 1.5707964f;

// Compares component by component with an absolute tolerance, so a sine or cosine that leaves a
// tiny remainder where the expected value is 0 still passes.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Geometry, DistancesAndComparisons) {
    // Height is ignored: the steps are 3 in x and 4 in z, so the result is 5 although the points
    // lie 7 apart in y.
    EXPECT_FLOAT_EQ(MathUtility::DistanceXZ({0, 5, 0}, {3, -2, 4}), 5.0f);
    EXPECT_FLOAT_EQ(MathUtility::SqrDistanceXZ({0, 5, 0}, {3, -2, 4}), 25.0f);
    // Here z is the ignored axis: 3 in x and -4 in y give 9 + 16 = 25.
    EXPECT_FLOAT_EQ(MathUtility::SqrDistanceXY({0, 5, 0}, {3, 1, 4}), 25.0f);
    const Vector3 target{0, 0, 0}, a{1, 0, 0}, far{3, 0, 0};
    // The result has the sign a sort comparison needs: 0 for equal, -1 when the first point is
    // nearer to the target, 1 when it is farther. The overload taking a float measures one point
    // against a plain distance, here 1 and 3 against 2.
    EXPECT_EQ(MathUtility::CompareDistance(target, a, a), 0);
    EXPECT_EQ(MathUtility::CompareDistance(target, a, far), -1);
    EXPECT_EQ(MathUtility::CompareDistance(target, far, a), 1);
    EXPECT_EQ(MathUtility::CompareDistance(target, a, 2.0f), -1);
    EXPECT_EQ(MathUtility::CompareDistance(target, far, 2.0f), 1);
    // The limit lies between 3 and 4 thousandths of a unit, far wider than the millionth
    // IsVectorZero allows below.
    EXPECT_TRUE(MathUtility::VertexClose({0, 0, 0}, {0.003f, 0, 0}));
    EXPECT_FALSE(MathUtility::VertexClose({0, 0, 0}, {0.004f, 0, 0}));
    EXPECT_TRUE(MathUtility::IsVectorZero({1e-6f, 0, 0}));
    EXPECT_FALSE(MathUtility::IsVectorZero({2e-6f, 0, 0}));
}

TEST(Geometry, TurnsAboutTheVerticalAxis) {
    const Vector3 fwd{0, 0, 1};
    // The signed angle runs against RotateY: from +z to +x it is negative, while RotateY needs a
    // positive angle for that same turn. An angle from here therefore fits AntiRotateY, not
    // RotateY.
    EXPECT_NEAR(MathUtility::TowardRadianXZ(fwd, {1, 0, 0}), -kHalfPi, 1e-6f);
    EXPECT_NEAR(MathUtility::TowardRadianXZ(fwd, {-1, 0, 0}), kHalfPi, 1e-6f);
    EXPECT_EQ(MathUtility::TowardRadianXZ(fwd, fwd), 0.0f);
    ExpectNear(MathUtility::RotateY(fwd, kHalfPi), {1, 0, 0});
    ExpectNear(MathUtility::AntiRotateY(fwd, Vector3{0, 0, 0}, kHalfPi), {-1, 0, 0});
    // With two vectors the second is the pivot: the offset (0, 0, 1) turns to (1, 0, 0), and
    // adding the pivot (1, 0, 0) back gives (2, 0, 0).
    ExpectNear(MathUtility::RotateY(Vector3{1, 0, 1}, Vector3{1, 0, 0}, kHalfPi), {2, 0, 0});
    // This one takes degrees and a length: forward turns left to (-1, 0, 0), is scaled by 2 and is
    // added to the start point.
    ExpectNear(MathUtility::AntiRotateYByAngle(Vector3{0, 0, 0}, fwd, 2.0f, 90.0f), {-2, 0, 0});
    std::vector<Vector3> list{fwd, {1, 0, 0}};
    // The list overload turns the vectors in place, so the old directions are gone after the call.
    MathUtility::RotateY(list, kHalfPi);
    ExpectNear(list[0], {1, 0, 0});
    ExpectNear(list[1], {0, 0, -1});
    // The same sense as the engine's +90 degree yaw (right turn of forward).
    ExpectNear(engine::Quaternion::Euler(0, 90, 0) * fwd, MathUtility::RotateY(fwd, kHalfPi));
    // A zero vector normalises to zero: a right angle.
    EXPECT_NEAR(MathUtility::Radian({0, 0, 0}, fwd), kHalfPi, 1e-6f);
    EXPECT_NEAR(MathUtility::Angle({1, 0, 0}, {1, 0, 0}), 0.0f, 1e-4f);
}

TEST(Geometry, TrianglesAndSegments) {
    const Vector3 t0{0, 0, 0}, t1{2, 0, 0}, t2{0, 0, 2};
    EXPECT_TRUE(MathUtility::PointInTriangle(t0, t1, t2, t0));
    // The point (1, 5, 0) counts as inside because its height plays no part and edges belong to
    // the triangle.
    EXPECT_TRUE(MathUtility::PointInTriangle(t0, t1, t2, {1, 5, 0}));  // on an edge, off the plane
    // The long edge is the line x + z = 2; this point sums to 2.02 and falls just outside.
    EXPECT_FALSE(MathUtility::PointInTriangle(t0, t1, t2, {1.01f, 0, 1.01f}));
    EXPECT_FALSE(MathUtility::PointInTriangle(t0, t0, t0, t0));  // zero area holds nothing
    // A point inside or on the triangle gives -1, not 0, so a caller must test the sign before
    // using the result as a length. The outside point below lies 1 unit from the edge t0-t1.
    EXPECT_EQ(MathUtility::Distance(t0, t1, t2, t1), -1.0f);
    EXPECT_NEAR(MathUtility::Distance(t0, t1, t2, {1, 0, -1}), 1.0f, 1e-6f);
    EXPECT_TRUE(MathUtility::Intersect(0, 0, 2, 0, 1, -1, 1, 1));
    EXPECT_TRUE(MathUtility::Intersect(0, 0, 2, 0, 2, 0, 3, 5));   // touching at an end
    EXPECT_FALSE(MathUtility::Intersect(0, 0, 2, 0, 0, 1, 2, 1));  // parallel
    // Corner order decides which way the normal faces: t0, t2, t1 gives (0, 0, 2) x (2, 0, 0),
    // which points up. The distance to the plane is then the height, 3 for a point at y = 3.
    const engine::Vector4 plane = MathUtility::PlaneFromPoints(t0, t2, t1);
    EXPECT_NEAR(plane.y, 1.0f, 1e-6f);
    EXPECT_NEAR(MathUtility::Distance(plane, {5, 3, 5}), 3.0f, 1e-6f);
    // These corners span the plane y = z, so dropping a point at z = 0.5 straight down must land
    // at y = 0.5, whatever its starting height of 9.
    const Vector3 slope0{0, 0, 0}, slope1{0, 1, 1}, slope2{1, 0, 0};
    EXPECT_NEAR(MathUtility::VerticalProject(slope0, slope1, slope2, {0.5f, 9, 0.5f}).y, 0.5f, 1e-5f);
    EXPECT_NEAR(
        MathUtility::VerticalProject(MathUtility::PlaneFromPoints(slope0, slope1, slope2), Vector3{0.5f, 9, 0.5f}).y,
        0.5f, 1e-5f);
}

TEST(Geometry, RayAgainstTrianglesEitherWinding) {
    const Vector3 a{-1, 0, -1}, b{1, 0, -1}, c{0, 0, 1};
    const Vector3 origin{0, 1, 0};
    struct Case {
        Vector3 dir;
        Vector3 p0, p1, p2;
        float t;
    };
    // The result is a multiple of the direction, not a length: from y = 1 with a step of -2 the
    // plane y = 0 is reached at 0.5. Both corner orders hit, and -1 stands for a miss, including a
    // plane behind the origin.
    const Case cases[] = {
        {{0, -2, 0}, a, b, c, 0.5f},
        {{0, -2, 0}, a, c, b, 0.5f},
        {{0, 2, 0}, a, b, c, -1.0f},
        {{1, 0, 0}, a, b, c, -1.0f},  // parallel
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(MathUtility::Raycast(origin, k.dir, k.p0, k.p1, k.p2), k.t);
    // Within a millionth of the doubled area beyond an edge still hits.
    const Vector3 e0{0, 0, 0}, e1{1, 0, 0}, e2{0, 0, 1};
    // The doubled area is 1 here, so the slack is a millionth: 1e-7 outside the edge passes, 1e-3
    // does not.
    EXPECT_GE(MathUtility::Raycast({0.5f, 1, -1e-7f}, {0, -1, 0}, e0, e1, e2), 0.0f);
    EXPECT_EQ(MathUtility::Raycast({0.5f, 1, -1e-3f}, {0, -1, 0}, e0, e1, e2), -1.0f);

    // Mesh: the nearest of two stacked quads' triangles; an incomplete last triple ignored.
    const std::vector<Vector3> verts{a, b, c, {-1, -1, -1}, {1, -1, -1}, {0, -1, 1}};
    // The lower triangle is listed first. Stopping at the first hit would answer 2, so the
    // expected 1 shows that the whole list is searched.
    const std::vector<int32_t> tris{3, 4, 5, 0, 1, 2, 0, 1};
    EXPECT_FLOAT_EQ(MathUtility::Raycast(origin, {0, -1, 0}, verts, tris), 1.0f);
    EXPECT_EQ(MathUtility::Raycast(origin, {0, -1, 0}, verts, std::vector<int32_t>{0, 1}), -1.0f);

    // Beside a single triangle: the distance to where the ray crosses its plane.
    const std::vector<Vector3> one{e0, e1, e2};
    const std::vector<int32_t> oneTri{0, 1, 2};
    EXPECT_EQ(MathUtility::Raycast({2, 3, 0}, {0, -1, 0}, one, oneTri), -1.0f);
    // Unlike Raycast, the answer is a true distance: the direction has length 2, yet the result is
    // 3 and not 1.5.
    EXPECT_NEAR(MathUtility::RaycastNearest({2, 3, 0}, {0, -2, 0}, one, oneTri), 3.0f, 1e-5f);
    EXPECT_EQ(MathUtility::RaycastNearest({2, 3, 0}, {0, 1, 0}, one, oneTri), -1.0f);
    EXPECT_EQ(MathUtility::RaycastNearest({2, 3, 0}, {0, -1, 0}, one, {}), -1.0f);
}

TEST(Geometry, RectBoundsInTheRootSpace) {
    // The engine is created before the first RectTransform and, as a local, lives until the end of
    // the test.
    engine::Engine eng;
    engine::RectTransform* root = engine::RectTransform::Create("Root");
    root->SetSizeDelta({200, 80});
    // Measured in its own space, the 200 by 80 rectangle lies evenly around its origin: x from
    // -100, y up to 40.
    const engine::Bounds own = MathUtility::CalculateRelativeRectTransformSelfBounds(root, root);
    EXPECT_NEAR(own.Min().x, -100, 1e-3f);
    EXPECT_NEAR(own.Max().y, 40, 1e-3f);
    engine::RectTransform* child = engine::RectTransform::Create("Child", root);
    child->SetSizeDelta({10, 10});
    child->SetLocalPosition({50, 0, 0});
    // The child's bounds come back in root coordinates: centre 50, half width 5, so 45 to 55.
    const engine::Bounds b = MathUtility::CalculateRelativeRectTransformSelfBounds(root, child);
    EXPECT_NEAR(b.Min().x, 45, 1e-3f);
    EXPECT_NEAR(b.Max().x, 55, 1e-3f);
    // A missing child yields bounds of zero size, so the caller gets a usable value without
    // checking first.
    const engine::Bounds none = MathUtility::CalculateRelativeRectTransformSelfBounds(root, nullptr);
    EXPECT_EQ(none.Size(), Vector3(0, 0, 0));
}

}  // namespace
