/*
 * Checks gzip compression in memory and through files by packing data, unpacking it and comparing
 * with the original. Damaged, truncated and foreign input must come back as a failure instead of
 * partial data.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Gzip.h"

namespace engine {
namespace {

std::string Temp(const std::string& name) { return (testing::TempDir() / name).string(); }

Bytes Sample(size_t size) {
    // Half noise, half repetition, so both deflate paths are used.
    std::mt19937 gen(7);
    // The seed is fixed, so each run gets the same bytes: 'a' at even indexes and noise at odd
    // ones.
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) out[i] = i % 2 ? static_cast<uint8_t>(gen()) : 'a';
    return out;
}

TEST(Gzip, RoundTripsInMemory) {
    for (size_t size : {size_t(0), size_t(1), size_t(1000), size_t(300000)}) {
        const Bytes plain = Sample(size);
        const Bytes packed = GzipCompress(plain);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, even for empty input.
        // The assertion also guards the three index reads below.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1F);  // gzip magic, deflate
        EXPECT_EQ(packed[1], 0x8B);
        EXPECT_EQ(packed[2], 8);
        EXPECT_EQ(GzipDecompress(packed), plain) << size;
    }
    const std::string text = "提示 text";
    EXPECT_EQ(AsText(*GzipDecompress(GzipCompress(AsBytes(text)))), text);
}

TEST(Gzip, JoinsMembersAndRejectsBadData) {
    Bytes two = GzipCompress(AsBytes("first,"));
    const Bytes second = GzipCompress(AsBytes("second"));
    // Gzip allows members to follow one another, so decompression must go on after the first
    // trailer.
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_EQ(AsText(*GzipDecompress(two)), "first,second");

    const Bytes packed = GzipCompress(Sample(5000));
    EXPECT_FALSE(GzipDecompress(Bytes(packed.begin(), packed.end() - 4)));  // cut short
    Bytes damaged = packed;
    // The trailer is four CRC bytes followed by four size bytes, so size() - 6 hits the third CRC
    // byte. The XOR is certain to change it.
    damaged[damaged.size() - 6] ^= 0xFF;  // CRC of the trailer
    EXPECT_FALSE(GzipDecompress(damaged));
    EXPECT_FALSE(GzipDecompress(AsBytes("plain text, not gzip")));
    EXPECT_FALSE(GzipDecompress(Bytes{}));
}

TEST(Gzip, FilesBothWays) {
    const std::string path = Temp("upload/save.zip");
    const Bytes plain = Sample(70000);
    ASSERT_TRUE(GzipCompressToFile(path, plain));
    const auto back = GzipDecompressFromFile(path);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value, plain);
    // The file holds ordinary gzip.
    EXPECT_EQ(GzipDecompress(File::ReadAllBytes(path).value), plain);

    const auto missing = GzipDecompressFromFile(Temp("none.gz"));
    EXPECT_TRUE(missing.notFound);
    ASSERT_TRUE(File::WriteAllText(Temp("bad.gz"), "not gzip"));
    const auto bad = GzipDecompressFromFile(Temp("bad.gz"));
    EXPECT_FALSE(bad);
    // Bad content and a missing file are different failures; notFound is set only for the latter.
    EXPECT_FALSE(bad.notFound);
}

}  // namespace
}  // namespace engine
