/*
 * Checks the geometric shapes Bounds, Plane, Ray and Rect with small figures whose results can be
 * worked out by hand. The edge conventions get the closest attention: what counts as inside,
 * touching, parallel or behind. Ray distances come back through an output argument and are
 * measured along the normalised direction, so they are true lengths. Several tests change one
 * object step by step, so the later expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/tests/Near.h"

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Bounds, EncapsulateGrowsToCover) {
    // A box of zero size is still a point that counts: the origin stays covered, so the minimum
    // remains zero after the next call.
    Bounds b(Vector3::Zero, Vector3::Zero);
    b.Encapsulate(Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3::Zero);
    EXPECT_EQ(b.Max(), Vector3(1, 2, 3));
    EXPECT_EQ(b.center, Vector3(0.5f, 1, 1.5f));
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));  // already inside: unchanged
    EXPECT_EQ(b.Max(), Vector3(1, 2, 3));
    // The constructor takes centre and full size, so this box spans x from -3 to -1 and y and z
    // from -1 to 1.
    b.Encapsulate(Bounds(Vector3(-2, 0, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.Min(), Vector3(-3, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(1, 2, 3));
    EXPECT_EQ(b.Size(), Vector3(4, 3, 4));
    // The amount is added to the full size, one unit on each side, not two.
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), Vector3(6, 5, 6));
    EXPECT_EQ(Bounds::FromMinMax(Vector3(-1, -1, -1), Vector3(1, 3, 1)), Bounds(Vector3(0, 1, 0), Vector3(2, 4, 2)));
}

TEST(Bounds, ContainsIntersectsClosestPoint) {
    const Bounds b(Vector3::Zero, Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));  // faces are inside
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    // Each axis is clamped on its own: 5 to 1, 0.5 unchanged, -3 to -1.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0, 0)), Vector3(0.5f, 0, 0));
    // The nearest point is (1, 1, 0), leaving offsets of 3 and 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
}

// Distances run to the point where the ray enters the box. On the diagonal, 4.5 units along x take
// 4.5 * sqrt(2) along the ray. The distance is compared only on a hit, and both overloads must
// agree on whether there is one.
TEST(Bounds, IntersectRay) {
    const Bounds unit(Vector3::Zero, Vector3::One);
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    } cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.5f},
        {{-5, 0, 0}, {-1, 0, 0}, false, 0},      // pointing away
        {{0, 0, 0}, {0, 0, 1}, true, -0.5f},     // from inside: entry lies behind
        {{-5, 2, 0}, {1, 0, 0}, false, 0},       // parallel, outside the y slab
        {{-5, 0.5f, 0}, {1, 0, 0}, true, 4.5f},  // grazing the top face
        {{-5, -5, 0}, {1, 1, 0}, true, 4.5f * std::sqrt(2.0f)},
        {{-5, -3, 0}, {1, 1, 0}, false, 0},                      // diagonal miss past the corner
        {{-5, -4, 0}, {1, 1, 0}, true, 4.5f * std::sqrt(2.0f)},  // through the corner exactly
        {{0, 3, 0}, {0, -2, 0}, true, 2.5f},                     // direction normalised by the ray
    };
    for (const Case& c : cases) {
        float distance = -1;
        const Ray ray(c.origin, c.direction);
        EXPECT_EQ(unit.IntersectRay(ray, distance), c.hit) << mathtest::Str(c.origin);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << mathtest::Str(c.origin);
        }
        EXPECT_EQ(unit.IntersectRay(ray), c.hit);
    }
}

TEST(Plane, RaycastAndDistances) {
    // The arguments are a normal and a point on the plane; only the height of the point matters
    // for this normal.
    const Plane ground(Vector3(0, 3, 0), Vector3(5, 1, 5));  // y = 1, normal normalised
    EXPECT_EQ(ground.normal, Vector3::Up);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0, 4, 0)), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(0, -1, 0)), -2.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 2, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
    EXPECT_FALSE(ground.SameSide(Vector3(0, 2, 0), Vector3(0, 0, 0)));
    EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(3, 7, -2)), Vector3(3, 1, -2));
    EXPECT_EQ(ground.Flipped().GetDistanceToPoint(Vector3(0, 4, 0)), -3.0f);

    // Raycast writes the distance even when it returns false: negative for a plane behind the ray,
    // 0 for a parallel one. The return value alone tells a hit.
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(2, 6, 0), Vector3(0, -1, 0)), enter));
    EXPECT_FLOAT_EQ(enter, 5.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(2, 6, 0), Vector3(0, 1, 0)), enter));  // plane behind
    EXPECT_FLOAT_EQ(enter, -5.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(2, 6, 0), Vector3(1, 0, 0)), enter));  // parallel
    EXPECT_EQ(enter, 0.0f);
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 2, 0), Vector3(1, -1, 0)), enter));
    // The ray starts one unit above the plane and falls at 45 degrees, so it travels sqrt(2).
    EXPECT_NEAR(enter, std::sqrt(2.0f), 1e-6f);

    // Three points: the normal is Cross(b - a, c - a).
    const Plane p(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    // Cross((0, 0, 1), (1, 0, 0)) is (0, 1, 0). Swapping the last two points would turn the normal
    // downwards.
    EXPECT_TRUE(Near(p.normal, Vector3::Up));
    EXPECT_EQ(p.distance, 0.0f);
}

TEST(Ray, NormalisesItsDirection) {
    const Ray r(Vector3(1, 0, 0), Vector3(0, 0, 10));
    EXPECT_EQ(r.direction, Vector3::Forward);
    // GetPoint(3) lies 3 units along the ray; with the raw direction it would be 30.
    EXPECT_EQ(r.GetPoint(3), Vector3(1, 0, 3));
}

TEST(Rect, EdgesContainsOverlaps) {
    // The arguments are x, y, width and height, so the maximum corner is (1 + 4, 2 + 6).
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));   // minimum edges inside
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));  // maximum edges outside
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 2, 2)));  // touching only
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    // Moving the left edge keeps the right one at 5, so the width grows from 4 to 5. Setting the
    // centre instead keeps the size: x becomes 0 - 5 / 2.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-2.5f, -3, 5, 6));
}

}  // namespace
