/*
 * Checks the easing curves at their exact ends and at sampled points. The first test walks the
 * enum by value, so a curve listed before Ease::Count is covered without an edit here; the second
 * needs a row per point.
 */
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Evaluate;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(engine::EaseName(e));
        // Exact equality matters: ValueOf::Apply writes the stored start or end only when eased is
        // exactly 0 or 1.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Out of range inputs clamp.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
    }
}

TEST(Easing, TableOfPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and Out rows mirror each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},   {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EaseName(c.ease) << " at " << c.t);
        // The tolerance absorbs float rounding; a failing row doesn't stop the later ones.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
