// Scalar helpers, determinants, the colour matrix and weighted picks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "game/kernel/MathUtility.h"

namespace {

using Rows = std::vector<MathUtility::IntRow>;

TEST(MathUtility, ConstantsKeepTheirOwnValues) {
    // One ulp below the float nearest to pi, and the shortened unit factors.
    EXPECT_EQ(MathUtility::PI, std::nextafter(3.14159274f, 0.0f));
    // The conversion factors are rounded decimals and must stay so for equal results: 180 degrees
    // gives about 3.141594, which is not the PI constant above.
    EXPECT_EQ(MathUtility::ToDegree(1.0f), 57.2958f);
    EXPECT_EQ(MathUtility::ToRadian(180.0f), 180.0f * 0.0174533f);
    // NaN is unequal even to itself, so a plain comparison could not confirm it.
    EXPECT_TRUE(std::isnan(MathUtility::nan));
    EXPECT_EQ(MathUtility::infinityVector3.y, std::numeric_limits<float>::infinity());
}

TEST(MathUtility, FloatEqualHasAnAbsoluteToleranceWithBoundsIncluded) {
    struct Case {
        float from, to;
        bool equal;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both argument orders are tried because the difference changes sign. As a float, 1.000001 is
    // about 9.5e-7 above 1 and passes; 0 against 1e-6 sits exactly on the bound. NaN fails even
    // against itself.
    for (Case c : {Case{1.0f, 1.000001f, true}, Case{1.000001f, 1.0f, true}, Case{1.0f, 1.000002f, false},
                   Case{1.000002f, 1.0f, false}, Case{0.0f, 1e-6f, true}, Case{1e-6f, 0.0f, true},
                   Case{nan, nan, false}, Case{nan, 0.0f, false}})
        EXPECT_EQ(MathUtility::FloatEqual(c.from, c.to), c.equal) << c.from << " vs " << c.to;
}

TEST(MathUtility, ClampTestsTheLowerBoundFirst) {
    struct Case {
        int64_t value, min, max, expected;
    };
    // With min 10 above max 0 the value 5 is below the lower bound and returns 10 at once; testing
    // the upper bound first would return 0.
    for (Case c :
         {Case{5, 10, 0, 10}, Case{-5, 10, 0, 10}, Case{5, 0, 10, 5}, Case{11, 0, 10, 10}, Case{INT64_MIN, 0, 1, 0}})
        EXPECT_EQ(MathUtility::Clamp(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(MathUtility, PositiveModTakesTheSignOfTheModulus) {
    struct Case {
        int32_t num, mod, expected;
    };
    // The % operator keeps the sign of the number, so the modulus is added when the signs differ:
    // -1 % 5 is -1 and becomes 4, 7 % -5 is 2 and becomes -3. INT32_MIN with -1 needs its own
    // care, because that division overflows in C++.
    for (Case c : {Case{-1, 5, 4}, Case{7, 5, 2}, Case{7, -5, -3}, Case{-7, -5, -2}, Case{-5, 5, 0}, Case{0, 3, 0},
                   Case{INT32_MIN, -1, 0}, Case{INT32_MIN, 3, 1},
                   // (rem + mod) would overflow 32 bits here.
                   Case{2147483646, 2147483647, 2147483646}})
        EXPECT_EQ(MathUtility::PositiveMod(c.num, c.mod), c.expected) << c.num << " mod " << c.mod;

    engine::LogCapture log;
    // A zero modulus answers 0 and logs an error instead of dividing. The capture is opened first
    // so that it sees the message.
    EXPECT_EQ(MathUtility::PositiveMod(3, 0), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PositiveMod"));
}

TEST(MathUtility, AbsAndLerp) {
    EXPECT_EQ(MathUtility::Abs(-3), 3);
    EXPECT_EQ(MathUtility::Abs(INT32_MIN), INT32_MIN);  // two's complement keeps it
    EXPECT_EQ(MathUtility::Abs(-2.5f), 2.5f);
    // The factor is held to 0..1: 1.5 would otherwise reach 5, and -1 would reach 0.
    EXPECT_EQ(MathUtility::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(MathUtility::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_EQ(MathUtility::Lerp(2, 4, 0.25f), 2.5f);
}

TEST(MathUtility, DeterminantsOfTwoByTwoAndFourByFour) {
    EXPECT_EQ(MathUtility::Determinant(1, 2, 3, 4), -2.0f);

    engine::Matrix4x4 m = engine::Matrix4x4::Identity;
    EXPECT_EQ(MathUtility::Det(m), 1.0f);
    // Rows 0 and 2 swapped: the sign flips.
    std::swap(m(0, 0), m(2, 0));
    // Swapping two elements per row is enough here, since columns 1 and 3 of identity rows 0 and 2
    // hold zeros in both.
    std::swap(m(0, 2), m(2, 2));
    EXPECT_EQ(MathUtility::Det(m), -1.0f);

    // A full matrix with a known determinant (-376), row by row.
    const float rows[4][4] = {{1, 3, 5, 9}, {1, 3, 1, 7}, {4, 3, 9, 7}, {5, 2, 0, 9}};
    engine::Matrix4x4 full;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) full(r, c) = rows[r][c];
    EXPECT_EQ(MathUtility::Det(full), -376.0f);
}

TEST(MathUtility, HsvMatrixRowsAndTheSharedArray) {
    // The function fills one static array and returns a reference to it, so each call overwrites
    // the previous result. Copy the rows if they must outlive the next call.
    auto& rows = MathUtility::MakeHSVTransformArray(1, 1, 1);
    EXPECT_EQ(&rows, &MathUtility::hsv);
    // Neutral input gives almost the identity: the last row keeps two terms of -0.001, and the
    // fourth column is 1 throughout.
    const float expected[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {-0.001f, -0.001f, 1, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(rows[r][c], expected[r][c], 1e-6f) << r << "," << c;

    // Hue 0 turns a full circle: the same rows up to rounding.
    auto& again = MathUtility::MakeHSVTransformArray(0, 1, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(again[r][c], expected[r][c], 1e-5f) << r << "," << c;

    // No saturation: a grey of brightness V in every row.
    auto& grey = MathUtility::MakeHSVTransformArray(0.3f, 0, 0.5f);
    // With saturation 0 the hue of 0.3 drops out. Each row holds the same brightness weights times
    // 0.5, so all three output channels are equal.
    for (int r = 0; r < 3; ++r) {
        EXPECT_FLOAT_EQ(grey[r].x, 0.299f * 0.5f);
        EXPECT_FLOAT_EQ(grey[r].y, 0.587f * 0.5f);
        EXPECT_FLOAT_EQ(grey[r].z, 0.114f * 0.5f);
        EXPECT_EQ(grey[r].w, 1.0f);
    }
}

TEST(MathUtility, RandomPickWalksTheWeightsAndReturnsTheTablesOwnRow) {
    // A fixed seed makes the draws below repeat from run to run.
    engine::Random::InitState(7);
    // When all weights are zero the first row is taken. In the second table the zero-weight row
    // must not appear in any of the 200 draws. Addresses are compared because the pick returns a
    // reference into the table, not a copy.
    const Rows zeros{{1, 0}, {2, 0}};
    const Rows second{{1, 0}, {2, 5}};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(&MathUtility::RandomPick(zeros, 1), &zeros[0]);
        EXPECT_EQ(&MathUtility::RandomPick(second, 1), &second[1]);
    }

    // Weights 1 and 3: about a quarter of the draws take the first row.
    const Rows weighted{{10, 1}, {20, 3}};
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += MathUtility::RandomPick(weighted, 1)[0] == 10;
    // One part in four of 4000 draws is 1000; the spread is about 27, so a margin of 120 leaves
    // ample room for chance.
    EXPECT_NEAR(first, 1000, 120);
}

TEST(MathUtility, RandomPickReportsBadTables) {
    engine::LogCapture log;
    // An empty table still returns a valid reference, to an empty row, so the caller must check
    // before indexing into it.
    EXPECT_TRUE(MathUtility::RandomPick(Rows{}, 1).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "empty"));

    // A row without the weight column weighs nothing; the call still answers.
    log.Clear();
    const Rows shortRow{{1}, {2, 4}};
    EXPECT_EQ(&MathUtility::RandomPick(shortRow, 1), &shortRow[1]);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "weight column 1"));
}

TEST(MathUtility, RandomPickSomeDrawsDistinctRowsWithoutReplacement) {
    engine::Random::InitState(11);
    const Rows tbl{{1, 5}, {2, 0}, {3, 1}};
    // Asking for 10 of 3 rows returns all 3, including the one with weight 0, which becomes
    // eligible once the weighted rows are used up.
    auto all = MathUtility::RandomPickSome(tbl, 1, 10);
    ASSERT_EQ(all.size(), 3u);
    // A set of addresses drops repeats, so equality with the three row addresses proves that no
    // row came back twice.
    std::set<const MathUtility::IntRow*> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct, (std::set<const MathUtility::IntRow*>{&tbl[0], &tbl[1], &tbl[2]}));

    EXPECT_EQ(MathUtility::RandomPickSome(tbl, 1, 2).size(), 2u);
    // A count of zero or below, like an empty table, gives an empty list.
    EXPECT_TRUE(MathUtility::RandomPickSome(tbl, 1, 0).empty());
    EXPECT_TRUE(MathUtility::RandomPickSome(tbl, 1, -1).empty());
    EXPECT_TRUE(MathUtility::RandomPickSome(Rows{}, 1, 3).empty());

    // Equal rows are still distinct rows: both come back.
    const Rows twins{{7, 1}, {7, 1}};
    auto both = MathUtility::RandomPickSome(twins, 1, 2);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0], both[1]);
}

}  // namespace
