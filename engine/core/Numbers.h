#pragma once
// Number conversions whose results the game depends on bit for bit.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Float to 64-bit integer truncating toward zero, defined everywhere:
// NaN gives 0 and values beyond the range saturate (what phone CPUs do).
constexpr int64_t TruncToI64(float v) {
    if (v != v) return 0;
    if (v >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}
constexpr int64_t TruncToI64(double v) {
    if (v != v) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Float to 32-bit integer truncating toward zero; NaN gives 0, the rest saturates.
constexpr int32_t TruncToI32(double v) {
    if (v != v) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Round to nearest, ties to even (banker's rounding), as the runtime's Math.Round.
inline double RoundHalfEven(double v) {
    double r = std::round(v);  // ties away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}
inline float RoundHalfEven(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v))); }
inline int32_t RoundHalfEvenToInt(double v) { return TruncToI32(RoundHalfEven(v)); }

// Two's-complement 32-bit arithmetic without undefined behaviour on overflow.
constexpr int32_t WrapToI32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
// True when the 64-bit value fits a 32-bit integer unchanged.
constexpr bool FitsI32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace engine
