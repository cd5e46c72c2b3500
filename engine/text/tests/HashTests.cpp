/*
 * Checks MD5, SHA-256 and CRC-32 against known values, for memory and for files. File hashes are
 * compared with the in-memory hash of the same content, so the fixed vectors vouch for both
 * routes.
 */
#include <gtest/gtest.h>

#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Hash.h"

namespace engine {
namespace {

std::string Temp(const std::string& name) { return (testing::TempDir() / name).string(); }

TEST(Hash, Md5Vectors) {
    struct Case {
        const char* text;
        const char* md5;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"提示", "02d9819ddaaaeb1b7b22b12608c7e5ca"},  // of the UTF-8 bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Md5Hex(std::string_view(c.text)), c.md5);
        std::string upper = c.md5;
        // The cast to unsigned char is needed because std::toupper is undefined for negative char
        // values. Digits pass through unchanged.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Md5Hex(std::string_view(c.text), HexCase::Upper), upper);
    }
}

TEST(Hash, Md5OfFilesAndTheFileAndMetaFingerprint) {
    const std::string file = Temp("res/a.prefab");
    ASSERT_TRUE(File::WriteAllText(file, "hello file"));
    const auto md5 = Md5FileHex(file);
    // The assertion stops the test with the reason before the value of a failed read could be
    // compared.
    ASSERT_TRUE(md5) << md5.error;
    EXPECT_EQ(md5.value, Md5Hex(std::string_view("hello file")));

    // Without its ".meta" companion there is no fingerprint.
    EXPECT_EQ(Md5FileAndMetaFingerprint(file), "");
    ASSERT_TRUE(File::WriteAllText(file + ".meta", "meta text"));
    // The fingerprint is in upper-case hex, while Md5Hex gives lower case by default. A missing
    // companion gives an empty string and no error, so callers have to test for that.
    EXPECT_EQ(Md5FileAndMetaFingerprint(file), "7E7ED25A944C353DCF6AC557EC9ECC13");

    const auto missing = Md5FileHex(Temp("nothing"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.notFound);
}

TEST(Hash, Sha256Vectors) {
    EXPECT_EQ(Sha256Hex(AsBytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(AsBytes("abc"), HexCase::Upper),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // A file bigger than one read buffer.
    const std::string file = Temp("big.bin");
    std::string big(200000, 'x');
    ASSERT_TRUE(File::WriteAllText(file, big));
    // Hashing in pieces must give the same result as hashing all 200000 bytes at once.
    EXPECT_EQ(Sha256FileHex(file).value, Sha256Hex(AsBytes(big)));
}

TEST(Hash, Crc32IsNonNegativeAndMatchesTheCheckValues) {
    EXPECT_EQ(Crc32(AsBytes("")), 0);
    // The value is above INT32_MAX (2147483647), so a signed 32-bit result would turn negative
    // here.
    EXPECT_EQ(Crc32(AsBytes("123456789")), 3421780262);  // 0xCBF43926, top bit set
    EXPECT_EQ(Crc32(AsBytes("The quick brown fox jumps over the lazy dog")), 1095738169);
    EXPECT_EQ(Crc32(AsBytes("提示")), 2992339585);  // the UTF-8 bytes
    // Each non-ASCII character becomes one question mark before hashing, so three bytes are hashed
    // instead of the seven of the UTF-8 text. Different texts can therefore share a checksum.
    EXPECT_EQ(Crc32OfAscii("提示a"), 2988245069);   // as "??a"
}

}  // namespace
}  // namespace engine
