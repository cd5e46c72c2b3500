#include <gtest/gtest.h>

#include "engine/text/Base64.h"
#include "engine/text/Encoding.h"
#include "engine/text/PercentEncoding.h"

namespace engine {
namespace {

Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

Bytes Cat(Bytes a, std::string_view text) {
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

const char* const Fffd = "\xEF\xBF\xBD";

TEST(Encoding, GbkLineWithChineseDecodes) {
    // "提示: ok" in GBK: 提 = CC E1, 示 = CA BE.
    const Bytes line = Cat(B({0xCC, 0xE1, 0xCA, 0xBE}), ": ok\r\n");
    EXPECT_EQ(DecodeText(line, TextEncoding::Gbk), "提示: ok\r\n");
    EXPECT_EQ(DecodeResourceText(line), "提示: ok\r\n");  // no mark: GBK
}

TEST(Encoding, InvalidGbkBecomesReplacementAndGoesOn) {
    struct Case {
        Bytes in;
        std::string out;
    };
    const Case cases[] = {
        // A lead byte before an ASCII byte that cannot trail: the ASCII survives.
        {Cat(B({'a', 0x81}), "0b"), std::string("a") + Fffd + "0b"},
        // A lead byte with an unmapped non-ASCII trail: one replacement for the pair.
        {Cat(B({0xA2, 0xA0}), "z"), std::string(Fffd) + "z"},
        // 0xFF is never a lead byte.
        {Cat(B({0xFF}), "B"), std::string(Fffd) + "B"},
        // Cut short at the end.
        {B({'x', 0xCC}), std::string("x") + Fffd},
        // Bad bytes between good characters, repeatedly.
        {B({0xCC, 0xE1, 0xFF, 0xCA, 0xBE, 0xFF}), std::string("提") + Fffd + "示" + Fffd},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeText(c.in, TextEncoding::Gbk), c.out);
}

TEST(Encoding, Utf8InvalidSequencesBecomeOneReplacementEach) {
    struct Case {
        Bytes in;
        std::string out;
    };
    const std::string f = Fffd;
    const Case cases[] = {
        {Cat(B({}), "plain 提示"), "plain 提示"},
        {B({'a', 0xC3, 'b'}), "a" + f + "b"},               // missing continuation
        {B({0xE6, 0x8F}), f},                               // truncated 3-byte: one
        {B({0xED, 0xA0, 0x80}), f + f + f},                 // encoded surrogate
        {B({0xC0, 0xAF}), f + f},                           // overlong
        {B({0xF4, 0x90, 0x80, 0x80}), f + f + f + f},       // above U+10FFFF
        {B({0xF0, 0x9F, 0x98, 0x80}), "\xF0\x9F\x98\x80"},  // valid 4-byte
        {B({0x80, 'x'}), f + "x"},                          // stray continuation
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeText(c.in, TextEncoding::Utf8), c.out);
}

TEST(Encoding, Utf16LittleEndianDecodes) {
    const std::string f = Fffd;
    EXPECT_EQ(DecodeText(B({0xD0, 0x63, 0x3A, 0x79, 'A', 0}), TextEncoding::Utf16LE), "提示A");
    EXPECT_EQ(DecodeText(B({0x3D, 0xD8, 0x00, 0xDE}), TextEncoding::Utf16LE), "\xF0\x9F\x98\x80");
    EXPECT_EQ(DecodeText(B({0x00, 0xD8, 'A', 0}), TextEncoding::Utf16LE), f + "A");  // lone high
    EXPECT_EQ(DecodeText(B({0x00, 0xDC}), TextEncoding::Utf16LE), f);                // lone low
    EXPECT_EQ(DecodeText(B({'A', 0, 'B'}), TextEncoding::Utf16LE), "A" + f);         // odd length
}

TEST(Encoding, ByteOrderMarkRules) {
    struct Case {
        Bytes in;
        TextEncoding encoding;
        std::string text;
    };
    const Case cases[] = {
        {B({0xEF, 0xBB, 0xBF}), TextEncoding::Utf8, ""},  // more than 2 bytes: UTF-8
        {Cat(B({0xEF, 0xBB, 0xBF}), "提示"), TextEncoding::Utf8, "提示"},
        // Only the first mark goes.
        {Cat(B({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF}), "a"), TextEncoding::Utf8,
         "\xEF\xBB\xBF"
         "a"},
        {B({0xFF, 0xFE}), TextEncoding::Utf16LE, ""},  // more than 1 byte: UTF-16LE
        {B({0xFF, 0xFE, 0xD0, 0x63, 0x3A, 0x79}), TextEncoding::Utf16LE, "提示"},
        {B({0xFF}), TextEncoding::Gbk, Fffd},
        {B({}), TextEncoding::Gbk, ""},
        {B({0xFE, 0xFF, 'a'}), TextEncoding::Gbk, std::string(Fffd) + "a"},  // big-endian mark: GBK
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectResourceEncoding(c.in), c.encoding);
        EXPECT_EQ(DecodeResourceText(c.in), c.text);
    }
    // Two bytes of the UTF-8 mark are not enough: read as GBK (one double-byte character).
    EXPECT_EQ(DetectResourceEncoding(B({0xEF, 0xBB})), TextEncoding::Gbk);
    EXPECT_EQ(DecodeResourceText(B({0xEF, 0xBB})), DecodeText(B({0xEF, 0xBB}), TextEncoding::Gbk));
}

TEST(Encoding, AsciiReplacesEachOtherCharacterWithQuestionMark) {
    EXPECT_EQ(ToAscii("abc 123"), "abc 123");
    EXPECT_EQ(ToAscii("提示a"), "??a");
    EXPECT_EQ(ToAscii("\xF0\x9F\x98\x80!"), "?!");  // one character, one mark
    EXPECT_EQ(ToAscii(std::string("x\xC3") + "y"), "x?y");
}

TEST(PercentEncoding, FormEncodingTable) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"~!'()", "%7E%21%27%28%29"},
        {"&=+%/?#", "%26%3D%2B%25%2F%3F%23"},
        {"提示", "%E6%8F%90%E7%A4%BA"},
        {"line\nnext", "line%0Anext"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(PercentEncode(plain), encoded) << plain;
        EXPECT_EQ(PercentDecode(encoded), plain) << encoded;
    }
    EXPECT_EQ(PercentDecode("%e6%8f%90"), "提");  // lower-case digits
    EXPECT_EQ(PercentDecode("100%"), "100%");     // stray percent signs stay
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

TEST(Base64, Rfc4648Table) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(AsText(*decoded), plain);
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    EXPECT_EQ(Base64Encode(B({0xFB, 0xFF})), "+/8=");
}

TEST(Base64, DecodeRejectsMalformedAndSkipsWhitespace) {
    EXPECT_EQ(AsText(*Base64Decode("Zm9v\r\n YmFy\t")), "foobar");
    for (const char* bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!A==", "Zm=v", "Zg=a"})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace engine
