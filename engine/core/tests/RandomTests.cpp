/*
 * Checks the generator's exact output and the edges of its ranges. Random draws from static state,
 * so the tests that use it seed it first with InitState, while a Xoshiro128 object carries its own
 * state and can serve as a reference.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

using engine::Random;
using engine::Xoshiro128;

// Frozen: seasons, endless rounds and lucky guns rely on these exact draws.
TEST(Random, GoldenSequenceForSeed) {
    Xoshiro128 g(12345);
    const uint32_t expected[] = {0x1eea3cc1, 0x1a40a62e, 0xfc4cd240, 0xdffc5b56, 0xeac8a83d, 0x4f8da78f};
    for (uint32_t e : expected) EXPECT_EQ(g.Next(), e);

    // Random must stay in step with a separate generator seeded alike; one extra draw on either
    // side would shift all later values.
    Random::InitState(0);
    Xoshiro128 same(0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 1000), same.Range(0, 1000));
}

TEST(Random, RangesAtTheirEdges) {
    Random::InitState(7);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range gives its first argument, as an empty one does. Otherwise the integer upper
    // bound is exclusive, so 3 to 4 can only give 3.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3, 4), 3);
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = Random::Range(2.0f, 4.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 4.0f);
    }
    // Full 32-bit span does not overflow.
    int v = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

// The top 24 bits all set must give exactly 1.0: both ends of [0, 1] occur.
TEST(Random, FloatReachesOneForCraftedState) {
    // Odd factors have inverses modulo 2^32, so the multiplications by 9 and 5 can be undone to
    // find the state word that yields the wanted output.
    constexpr uint32_t inv9 = 0x38E38E39u, inv5 = 0xCCCCCCCDu;
    static_assert(9u * inv9 == 1u && 5u * inv5 == 1u);
    uint32_t rotated = 0xFFFFFFFFu * inv9;                // rotl(s1 * 5, 7)
    uint32_t product = (rotated >> 7) | (rotated << 25);  // s1 * 5
    Xoshiro128 g;
    g.SetState({1, product * inv5, 3, 4});
    EXPECT_EQ(g.NextFloat01(), 1.0f);
    g.SetState({1, 0, 3, 4});
    EXPECT_EQ(g.NextFloat01(), 0.0f);
}

TEST(Random, SpherePoints) {
    Random::InitState(99);
    for (int i = 0; i < 200; ++i) {
        auto in = Random::InsideUnitSphere();
        EXPECT_LE(in.x * in.x + in.y * in.y + in.z * in.z, 1.0f);
        auto on = Random::OnUnitSphere();
        EXPECT_NEAR(on.x * on.x + on.y * on.y + on.z * on.z, 1.0f, 1e-5f);
    }
}

}  // namespace
