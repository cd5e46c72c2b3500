/*
 * Checks the scalar helpers of Mathf: wrapping of angles and ranges, interpolation, the two float
 * comparisons and the damped smoothing functions. Most tests compare one call with a value worked
 * out by hand. The damping tests run a loop instead, feeding the returned position and the
 * velocity, which the function updates through a reference, into the next step. They therefore
 * check properties of the whole motion, such as no overshoot and arrival, not single values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace {

namespace Mathf = engine::Mathf;

// The result is the signed shortest turn. A tie at exactly half a turn comes out as +180: both
// -180 and 540 from 0 give 180, while 181 already gives -179.
TEST(Mathf, DeltaAngleStaysInMinus180To180) {
    struct Case {
        float current, target, expected;
    } cases[] = {
        {0, 180, 180}, {0, -180, 180}, {0, 181, -179}, {0, 179.5f, 179.5f}, {10, 370, 0},
        {350, 10, 20}, {10, 350, -20}, {0, 540, 180},  {-720, 90, 90},      {90, -90, 180},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
}

// Repeat wraps into [0, length), so -0.5 becomes 1.5 and the length itself becomes 0. PingPong
// runs up and back with period 2 * length: 3 is one step back from 2, and 4.5 is 0.5 into the
// second period.
TEST(Mathf, RepeatPingPongAndSignKeepingFmod) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(2.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.5f, 2.0f), 0.5f);
    // The remainder keeps the dividend's sign: a negative scroll stays in (-1, 0].
    EXPECT_FLOAT_EQ(Mathf::Fmod(-2.25f, 1.0f), -0.25f);
    EXPECT_FLOAT_EQ(Mathf::Fmod(2.25f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Fmod(-3.0f, 1.0f), 0.0f);
}

TEST(Mathf, InterpolationAndMoveTowards) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // An empty range has no meaningful fraction; the expected 0 rules out a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // Angles turn the short way through 360.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    // The turn from 350 to 10 is +20, so halfway is 360. The result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

TEST(Mathf, ApproximatelyIsRelativeApproxEqualIsTheGamesAbsoluteTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));

    EXPECT_TRUE(Mathf::ApproxEqual(1.0f, 1.000001f));
    // As floats the two values lie about 9.5e-7 and 2.0e-6 above 1, so these lines pin the
    // tolerance between them.
    EXPECT_FALSE(Mathf::ApproxEqual(1.0f, 1.000002f));
    EXPECT_FALSE(Mathf::ApproxEqual(NAN, NAN));
}

struct DampCase {
    float from, to, smoothTime, dt, maxSpeed;
};

const DampCase DampCases[] = {
    {0, 10, 0.3f, 1 / 60.0f, Mathf::Infinity}, {10, 0, 0.3f, 1 / 60.0f, Mathf::Infinity},
    {0, 1, 0.05f, 1 / 30.0f, Mathf::Infinity}, {0, 1, 0.0f, 1 / 60.0f, Mathf::Infinity},  // held to 1e-4
    {-5, 5, 1.0f, 0.5f, Mathf::Infinity},      {0, 100, 0.2f, 0.1f, Mathf::Infinity},
    {0, 100, 0.5f, 1 / 60.0f, 20.0f},          {3, 3.001f, 0.1f, 1 / 60.0f, Mathf::Infinity},
};

TEST(Mathf, SmoothDampNeverOvershootsAndArrives) {
    for (const DampCase& c : DampCases) {
        float current = c.from, velocity = 0.0f;
        // Multiplying by the direction lets the same two comparisons serve rising and falling
        // cases.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        // Velocity must carry over between steps. ASSERT ends the test at the first bad step,
        // instead of repeating the failure up to 2000 times.
        for (int i = 0; i < 2000; ++i) {
            const float previous = current;
            current = Mathf::SmoothDamp(current, c.to, velocity, c.smoothTime, c.dt, c.maxSpeed);
            ASSERT_LE((current - c.to) * direction, 0.0f) << "step " << i << " from " << c.from;
            ASSERT_GE((current - previous) * direction, 0.0f) << "moved backwards at step " << i;
            ASSERT_TRUE(std::isfinite(velocity));
        }
        EXPECT_NEAR(current, c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float current = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 60; ++i) current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.5f, 1 / 60.0f, 20.0f);
    EXPECT_GT(current, 5.0f);
    EXPECT_LE(current, 20.0f);  // one second at no more than 20 per second
}

TEST(Mathf, SmoothDampAtRestWithZeroFrameTimeKeepsAFiniteVelocity) {
    float velocity = 0.0f;
    // With a zero time step, dividing a movement of 0 by dt would give NaN, which the velocity
    // comparison below would catch.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 2.0f, velocity, 0.3f, 0.0f), 1.0f);  // paused: no movement
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float current = 350.0f, velocity = 0.0f;
    // The target 10 is approached as 370, the equivalent nearest to 350, so the angle grows past
    // 360 without wrapping.
    for (int i = 0; i < 600; ++i) {
        current = Mathf::SmoothDampAngle(current, 10.0f, velocity, 0.2f, 1 / 60.0f);
        ASSERT_GE(current, 350.0f);  // up through 360, never down through 180
        ASSERT_LE(current, 370.0f);  // and never past the target
    }
    EXPECT_NEAR(current, 370.0f, 1e-3f);
}

}  // namespace
