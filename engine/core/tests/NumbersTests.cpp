/*
 * Checks number helpers whose results are fixed for inputs where plain C++ arithmetic or casts are
 * undefined or less strict. Truncation saturates at the integer limits and turns NaN into 0,
 * rounding sends ties to the even neighbour, and the Wrap functions keep the low 32 bits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Numbers.h"

namespace {

TEST(Numbers, TruncToI64IsDefinedEverywhere) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int64_t out;
    };
    const Case cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {0.0f, 0},
        {-0.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {inf, INT64_MAX},
        {-inf, INT64_MIN},
        {1e30f, INT64_MAX},
        {-1e30f, INT64_MIN},
        {16777217.0f, 16777216},  // single precision is kept: the float already rounded
    };
    for (const Case& c : cases) EXPECT_EQ(engine::TruncToI64(c.in), c.out) << c.in;
    EXPECT_EQ(engine::TruncToI32(3e9), INT32_MAX);
    EXPECT_EQ(engine::TruncToI32(-7.5), -7);
}

TEST(Numbers, RoundHalfEven) {
    struct Case {
        double in, out;
    };
    // Only exact ties go to the even side: 2.5 gives 2, while 2.5001 gives 3. Zero and negative
    // zero compare equal, so the sign of a zero result is not checked.
    const Case cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, -0}, {-1.5, -2},
                          {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}};
    for (const Case& c : cases) EXPECT_EQ(engine::RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(engine::RoundHalfEvenToInt(3.5), 4);
}

TEST(Numbers, WrappingArithmetic) {
    EXPECT_EQ(engine::WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(engine::WrapSub(INT32_MIN, 1), INT32_MAX);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(engine::WrapMul(65536, 65536), 0);
    EXPECT_EQ(engine::WrapNeg(INT32_MIN), INT32_MIN);
    EXPECT_EQ(engine::WrapToI32(0x1'0000'0005LL), 5);
    EXPECT_EQ(engine::WrapToI32(-1LL), -1);
    EXPECT_TRUE(engine::FitsI32(INT32_MIN));
    EXPECT_FALSE(engine::FitsI32(int64_t(INT32_MAX) + 1));
}

}  // namespace
