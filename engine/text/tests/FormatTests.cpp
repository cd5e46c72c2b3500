/*
 * Checks composite formatting, default texts of values and integer parsing against tables of
 * expected results. The table rows pair an input with the exact text or number wanted, and
 * expectations rather than assertions let a loop go on after a mismatch, so one run shows all the
 * wrong rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Format.h"

namespace {

using engine::Format;

TEST(Format, CompositeTable) {
    // The product stays a float on purpose: its tiny excess must vanish in the default text but
    // show up under "R", as DefaultTextsOfValues checks.
    const float f30 = 0.3f * 100;  // 30.0000019 in single precision
    struct Row {
        std::string got;
        const char* want;
    };
    // Formatting happens while this array is built; the loop below only compares. Some rows need
    // working out: 1.05 - 1 is slightly more than 0.05, and rounding to 15 digits before the
    // pattern gives 5, hence "05%". In "{0:0,}" the trailing comma divides by 1000, so 1234567
    // becomes 1234.567 and then 1235. Placeholders without a matching argument stay in the text as
    // written.
    const Row rows[] = {
        // default texts
        {Format("{0}", f30), "30"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 3.0), "3"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", 1e-5f), "1E-05"},
        {Format("{0}", 12345678.0f), "1.234568E+07"},
        {Format("{0}|{1}", 1e15, 123456789012345.0), "1E+15|123456789012345"},
        {Format("{0}{1}{2}", 'x', std::numeric_limits<int64_t>::min(), "你好"), "x-9223372036854775808你好"},
        {Format("{0}", std::nan("")), "NaN"},
        // standard specifiers
        {Format("{0:0.0}", f30), "30.0"},
        {Format("{0:f2}|{0:F0}", 2.5), "2.50|3"},
        {Format("{0:d2}:{1:d2}:{2:D2}", 1, 2, 100), "01:02:100"},
        {Format("{0:d2}", -5), "-05"},
        {Format("{0:N0}|{1:N2}", 1234567, -1234.5), "1,234,567|-1,234.50"},
        {Format("{0:P1}", 0.1234), "12.3 %"},
        {Format("{0:x}|{1:X}", 255, int32_t{-1}), "ff|FFFFFFFF"},
        {Format("{0:d2}", 1.5f), "1.5"},  // an integer specifier on a float: default text
        // custom patterns
        {Format("{0:0.00}|{1:0.00}", 2.675, 9.995), "2.68|10.00"},  // 15 digits, then half away from zero
        {Format("{0}H {1:00}M", 1, 2), "1H 02M"},
        {Format("{0:00000}", 42), "00042"},
        {Format("SCORE+{0:00%}|{1:00%}", 1.05 - 1, 1.2 - 1), "SCORE+05%|20%"},
        {Format("{0:0}|{1:0}", 7.5f, -0.4), "8|0"},
        {Format("{0:#,##0}|{1:#,##0}", 1234567.891, 0), "1,234,568|0"},
        {Format("{0:0.##}|{1:0.##}|{2:#.##}", 1.0, 1.5, 0.5), "1|1.5|.5"},
        {Format("{0:0,}", 1234567), "1235"},
        {Format("{0:0.00}", -0.001), "0.00"},
        {Format("{0:00}", -3), "-03"},
        // escapes, repeats, indexes, alignment, strays
        {Format("{{{0}}} {{}}", 7), "{7} {}"},
        {Format("{0}{0}{1}|{1}-{0}", "a", "b"), "aab|b-a"},
        {Format("{0} and {2}", 1, 2), "1 and {2}"},
        {Format("a{b}c} {x} {", 1), "a{b}c} {x} {"},
        {Format("{0}"), "{0}"},
        {Format("[{0,5}|{1,-4}|{2,3}]", 42, "ab", "你好"), "[   42|ab  | 你好]"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(Format, DefaultTextsOfValues) {
    // The argument's type sets the precision: one third has 7 digits as a float and 16 as a
    // double. Negative zero loses its sign.
    EXPECT_EQ(engine::ToString(0.3f * 100), "30");
    EXPECT_EQ(engine::ToString(0.1f), "0.1");
    EXPECT_EQ(engine::ToString(1.0f / 3), "0.3333333");
    EXPECT_EQ(engine::ToString(-0.0f), "0");
    EXPECT_EQ(engine::ToString(0.0001), "0.0001");
    EXPECT_EQ(engine::ToString(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(engine::ToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(engine::ToString(std::numeric_limits<double>::max()), "1.7976931348623157E+308");
    EXPECT_EQ(engine::ToString(true), "True");
    EXPECT_EQ(engine::FormatValue(0.3f * 100, "R"), "30.000002");
    // The "E2" specifier pads the exponent to three digits, while the default text uses at least
    // two, as in "1E-05".
    EXPECT_EQ(engine::FormatValue(1234.5678, "E2"), "1.23E+003");
}

TEST(Format, IntegerParsing) {
    struct Row {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Rows that must fail carry the value 0, because the loop also runs ParseInt32OrZero on them.
    // White space is accepted around a number but not inside it, and 2147483648 fails for being
    // one above INT32_MAX.
    const Row rows[] = {
        {"42", true, 42},
        {" -17\t", true, -17},
        {"+7", true, 7},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"1 2", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Row& r : rows) {
        int32_t v = -1;
        EXPECT_EQ(engine::TryParseInt32(r.text, v), r.ok) << r.text;
        // After a failed parse the content of v is left unchecked, so callers should not rely on
        // it.
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
        EXPECT_EQ(engine::ParseInt32OrZero(r.text), r.value) << r.text;
    }
    EXPECT_EQ(engine::ParseInt64OrZero("-9223372036854775808"), INT64_MIN);
    // One above INT64_MAX: overflow yields 0, neither a wrapped nor a clamped number.
    EXPECT_EQ(engine::ParseInt64OrZero("9223372036854775808"), 0);
}

}  // namespace
