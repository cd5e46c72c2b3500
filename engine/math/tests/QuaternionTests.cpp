/*
 * Checks how Quaternion builds, composes, reads back and interpolates rotations. Since q and -q
 * describe the same rotation, and different Euler angles can too, most results are compared
 * through SameRotation or by turning a vector, not component by component. Exact comparison is
 * kept for cases that should return a fixed value or an input unchanged, such as the identity for
 * a zero axis. Tables of cases cover the awkward inputs: poles, parallel vectors, opposite
 * directions and zero lengths.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/tests/Near.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;
namespace Mathf = engine::Mathf;

TEST(Quaternion, TurnDirections) {
    // Positive yaw turns +Z toward +X, positive pitch tilts +Z down, positive roll turns +X toward +Y.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up) * Vector3::Forward, Vector3::Right));
    // A pitch of 30 turns Forward into (0, -sin 30, cos 30), that is (0, -0.5, 0.866).
    EXPECT_TRUE(Near(Quaternion::Euler(30, 0, 0) * Vector3::Forward, Vector3(0, -0.5f, 0.8660254f)));
    EXPECT_TRUE(Near(Quaternion::Euler(-30, 0, 0) * Vector3::Forward, Vector3(0, 0.5f, 0.8660254f)));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right, Vector3::Up));
    // The axis need not have unit length; only its direction counts.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3(0, 5, 0)) * Vector3::Forward, Vector3::Right));
    // A zero axis has no direction to turn about, so the result is the identity despite the angle
    // of 90.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero), Quaternion::Identity);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
    const float x = 20, y = 130, z = -40;
    // The rightmost factor acts first, so this rolls, then pitches, then yaws. Three unlike angles
    // are used so that a swapped order gives a different rotation.
    const Quaternion composed = Quaternion::AngleAxis(y, Vector3::Up) * Quaternion::AngleAxis(x, Vector3::Right) *
                                Quaternion::AngleAxis(z, Vector3::Forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed, 1e-3f));
    // q1 * q2 applies q2 first.
    const Quaternion a = Quaternion::Euler(0, 90, 0), b = Quaternion::Euler(90, 0, 0);
    const Vector3 v(0.3f, -0.2f, 0.9f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Near((a * b) * Vector3::Forward, Vector3::Down));  // pitched down, then yawed: still down
    // Here the yaw comes first and takes Forward to Right. That is the pitch axis itself, so the
    // pitch leaves it in place.
    EXPECT_TRUE(Near((b * a) * Vector3::Forward, Vector3::Right));
}

// Euler angles are not unique, so each case lists the triple expected back. Negative angles return
// with a full turn added: (-10, -20, -30) reads back as (350, 340, 330).
TEST(Quaternion, EulerRoundTrips) {
    struct Case {
        Vector3 in, out;  // out: the read-back, each in [0, 360)
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},       {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{0, 360, 0}, {0, 0, 0}},           {{-10, -20, -30}, {350, 340, 330}},
        {{10, 350, 5}, {10, 350, 5}},  {{80, 120, 200}, {80, 120, 200}},   {{300, 200, 100}, {300, 200, 100}},
        {{100, 0, 0}, {80, 180, 180}},  // past the pole: the same rotation, pitch back in range
        {{89, 10, 20}, {89, 10, 20}},  {{89.9f, 30, 40}, {89.9f, 30, 40}}, {{-89.9f, 30, 40}, {270.1f, 30, 40}},
        {{90, 30, 0}, {90, 30, 0}},     // at a pole yaw takes everything
        {{90, 30, 20}, {90, 10, 0}},    // looking straight down only yaw - roll counts
        {{270, 30, 20}, {270, 50, 0}},  // straight up: yaw + roll
        {{-90, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Comparing by the shortest turn lets a read-back just under 360 match an expected 0;
            // a plain difference would be almost 360.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-2f)
                << "axis " << i << " of " << mathtest::Str(c.in) << " read back " << mathtest::Str(e);
        }
        // The angles must also rebuild the same rotation, whichever triple was chosen to express
        // it.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << mathtest::Str(c.in);
    }
}

// Near a pole yaw and roll turn about almost the same axis, so small rounding can shift a lot of
// angle from one to the other. Only the rebuilt rotation is therefore compared, not the angles.
// The pitches approach both poles from close by, hit one exactly and pass beyond it.
TEST(Quaternion, EulerReadBackKeepsTheRotationNearThePoles) {
    const float pitches[] = {89.0f, 89.99f, 89.999f, 89.9999f, 90.0f, 90.001f, -89.999f, -89.9999f, 269.99f, 135.0f};
    const float yaws[] = {0.0f, 30.0f, 123.4f, 359.9f, -200.0f};
    const float rolls[] = {0.0f, 40.0f, -77.0f, 180.0f};
    for (float pitch : pitches)
        for (float yaw : yaws)
            for (float roll : rolls) {
                const Quaternion q = Quaternion::Euler(pitch, yaw, roll);
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 1e-3f))
                    << pitch << ", " << yaw << ", " << roll;
            }
}

TEST(Quaternion, LookRotation) {
    struct Case {
        Vector3 forward, up;
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -3}, {0, 1, 0}},
        {{1, -1, 2}, {0, 1, 0}}, {{0, 1, 0}, {0, 1, 0}},  // up along forward: shortest turn from +Z
        {{0, -1, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}}, {{0.2f, 0.3f, -0.5f}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The quaternion must come out with unit length even for inputs of other lengths, such as
        // forward (0, 0, -3).
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward, c.forward.Normalized())) << mathtest::Str(c.forward);
        // Local up leans toward the requested up (unless they are parallel to forward).
        const Vector3 side = Vector3::Cross(c.up, c.forward);
        // The cross product vanishes when up is parallel to forward. The requested up then says
        // nothing about roll, so the two checks below would have no meaning.
        if (side.SqrMagnitude() > 1e-6f) {
            EXPECT_GT(Vector3::Dot(q * Vector3::Up, c.up), 0.0f);
            // Being perpendicular to side keeps local up in the plane of forward and the requested
            // up, so there is no extra roll. The check above picks the half of that plane.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::Up, side), 0.0f, 1e-5f);
        }
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right), Quaternion::Euler(0, 90, 0), 1e-3f));
    // Euler(30, 60, 0) has no roll, so its forward direction alone is enough to recover the whole
    // rotation.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Quaternion::Euler(30, 60, 0) * Vector3::Forward),
                             Quaternion::Euler(30, 60, 0), 1e-3f));
    // A zero forward is no rotation at all.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, 2}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -1, 0}},    {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized())) << mathtest::Str(c.from);
        // Many rotations carry one direction to another, differing by a spin about the target.
        // Matching the angle between the vectors requires the shortest of them, also for parallel
        // inputs (0 degrees) and opposite ones (180 degrees).
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // Half a turn between horizontal opposites goes about up, keeping up.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward, Vector3::Back) * Vector3::Up, Vector3::Up));
    // A zero vector has no direction to turn from, so the result is the identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero, Vector3::Up), Quaternion::Identity);
}

TEST(Quaternion, SlerpWithAZeroInputTakesTheOther) {
    const Quaternion zero;  // default: all zero, not identity
    EXPECT_EQ(zero, Quaternion(0, 0, 0, 0));
    const Quaternion b = Quaternion::Euler(10, 70, 0);
    // The weight 0.3 plays no part when one input is zero: the other is returned whole, on
    // whichever side it stands.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(zero, b, 0.3f), b, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, zero, 0.3f), b, 1e-3f));
    EXPECT_EQ(Quaternion::Slerp(zero, zero, 0.5f), Quaternion::Identity);
    // The surviving input has length 2, so this shows that it is scaled to unit length before
    // being returned.
    const Quaternion s = Quaternion::Slerp(zero, Quaternion(0, 2, 0, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-6f);  // normalised
}

TEST(Quaternion, SlerpInterpolatesOnTheShortArc) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // Slerp clamps the weight to [0, 1], so 2 stops at the end and -1 at the start. SlerpUnclamped
    // carries on past it: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity, yaw90, 2.0f), yaw90, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity, yaw90, -1.0f), Quaternion::Identity, 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity, yaw90, 2.0f),
                             Quaternion::Euler(0, 180, 0), 1e-2f));
    // q and -q are the same rotation: nothing to interpolate.
    const Quaternion minusYaw90(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
    // The dot product of these two is -1. Unless one sign is flipped first, the halfway blend of
    // opposite quaternions would cancel to zero.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(yaw90, minusYaw90, 0.5f), yaw90, 1e-3f));
    // At the midpoint the normalised linear blend meets the spherical one by symmetry. At other
    // weights inside the range the two can differ slightly, so 0.5 is the weight to compare at.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f));
    // Nearly equal inputs take the linear path without dividing by sin(0).
    const Quaternion tiny = Quaternion::Euler(0, 0.001f, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::Identity, tiny, 0.5f), Quaternion::Euler(0, 0.0005f, 0), 1e-3f));
}

TEST(Quaternion, AngleInverseRotateTowards) {
    const Quaternion q = Quaternion::Euler(25, 80, -15);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The sign of the quaternion must not count, or the same rotation would be reported as a full
    // turn away from itself.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity, 1e-3f));
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));

    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity, Quaternion::RotateTowards(Quaternion::Identity, to, 30)), 30.0f,
                1e-2f);
    // The step of 100 exceeds the 90 degrees left, so the target is returned exactly, without
    // overshoot. Equal inputs, with no angle left to divide by, return it too.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity, to, 100), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);

    float angle;
    Vector3 axis;
    Quaternion::AngleAxis(60, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    // The axis reads back with unit length, (0, 0, -1), not as the (0, 0, -2) that was passed in.
    EXPECT_TRUE(Near(axis, Vector3::Back));
    EXPECT_EQ(Quaternion::Normalize(Quaternion()), Quaternion::Identity);
}

}  // namespace
