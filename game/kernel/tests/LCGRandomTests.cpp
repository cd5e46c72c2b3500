// The seeded generator's sequence, its range rule and re-seeding.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "game/kernel/LCGRandom.h"

namespace {

TEST(LCGRandom, DefaultSequenceAndTheRangeRule) {
    struct Case {
        uint32_t min, max;
        std::vector<uint32_t> values;
    };
    // States of a new generator: 210985, 1898872, 17089855, 19590974.
    for (const Case& c : {Case{0, 99, {85, 72, 55, 74}}, Case{5, 10, {1, 4, 1, 2}}, Case{7, 7, {0, 0, 0, 0}},
                          // max below min: the width wraps, the state itself comes back.
                          Case{10, 5, {210985, 1898872, 17089855, 19590974}},
                          // The whole 32-bit range: a width of 2^32.
                          Case{0, UINT32_MAX, {210985, 1898872, 17089855, 19590974}}}) {
        LCGRandom r;
        std::vector<uint32_t> got;
        for (int i = 0; i < 4; ++i) got.push_back(r.Rand(c.min, c.max));
        EXPECT_EQ(got, c.values) << c.min << ".." << c.max;
        EXPECT_EQ(r.count(), 4u);
        EXPECT_EQ(r.seed(), 19590974u);
    }
}

TEST(LCGRandom, ConstructionAndReseeding) {
    LCGRandom r;
    EXPECT_EQ(r.seed(), 23442u);
    EXPECT_EQ(r.a(), 9u);
    EXPECT_EQ(r.b(), 7u);
    EXPECT_EQ(r.m(), 33554432u);
    EXPECT_EQ(r.count(), 0u);

    r.Rand(0, 99);
    r.Rand(0, 99);
    r.SetSeed(23442);
    EXPECT_EQ(r.Rand(0, 99), 85u);  // the sequence starts again ...
    EXPECT_EQ(r.seed(), 210985u);
    EXPECT_EQ(r.count(), 3u);  // ... while the count goes on

    // The product wraps in 32 bits before the reduction.
    r.seed(0x80000000u);
    r.a(3);
    r.b(1);
    r.m(1000);
    EXPECT_EQ(r.Rand(0, UINT32_MAX), (0x80000000u * 3u + 1u) % 1000u);
}

TEST(LCGRandom, ZeroModulusIsReportedNotDivided) {
    engine::LogCapture log;
    LCGRandom r;
    r.m(0);
    EXPECT_EQ(r.Rand(0, 9), 0u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "modulus"));
}

}  // namespace
