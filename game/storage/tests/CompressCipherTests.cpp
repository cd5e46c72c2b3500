// gzip of texts, bytes and files, and RSA over short texts with XML keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "engine/text/Gzip.h"
#include "game/storage/GZipUtils.h"
#include "game/storage/RSAUtillity.h"

namespace {

using engine::Bytes;

// A 1024-bit key made for these tests only (117 bytes of content at most).
const std::string kPublicKey =
    "<RSAKeyValue><Modulus>taO38SKtRJHE6uq8TW2qREjvTwAbEhsnJRV90fV2NTiwh1mBdxpZEyeIBFL/u9JsNIBlYr1zrSkOCd"
    "gU2NEzN6dPRJiWxdTxWZ3WWguc/SnxQDlyiPjefw/9VWZyRgbVc8EUgRfGN6ZlHweOSFiQtMRhJ7nj6WumUYApEquIE6E=</Modu"
    "lus><Exponent>AQAB</Exponent></RSAKeyValue>";
// Holds the same modulus and exponent as the public key and adds the private parts, so it opens
// what that key encrypts.
const std::string kPrivateKey =
    "<RSAKeyValue><Modulus>taO38SKtRJHE6uq8TW2qREjvTwAbEhsnJRV90fV2NTiwh1mBdxpZEyeIBFL/u9JsNIBlYr1zrSkOCd"
    "gU2NEzN6dPRJiWxdTxWZ3WWguc/SnxQDlyiPjefw/9VWZyRgbVc8EUgRfGN6ZlHweOSFiQtMRhJ7nj6WumUYApEquIE6E=</Modu"
    "lus><Exponent>AQAB</Exponent><P>3EYuT80GlRNOpCFVwSLWDkmj6/DVpYXjYFDrlgXVv3TuLS5GgBSCvvx8M9V8PEuI2J9G"
    "01d5JidXZxwFNKIk1Q==</P><Q>0xlr/MhtTZHqSZbxDtkZ/JLHXSbQ+NanDRn3y0w+MgW0ilJV4yjRvLb1bKVblPSL64rrKyeGF"
    "hbT9m7/w5wJnQ==</Q><DP>Hp6K1YD0h0h1yA7yMrS6+KV36dZCfI3N+5eECAirm7+PVCx4lFlFi3LhePsWF/OQBDyvxbUFHC6f0"
    "a9tcdGQOQ==</DP><DQ>Azy3kDfOnUroidpbtfuUT3A8yGvo9nfsNeI5D5AKwB+gRiK/GG2u0bMIjnL2tZEOeD04IABKKRqOg4/u"
    "MiS5bQ==</DQ><InverseQ>0/xui5YdykhwruYr13EmOfQ4hXMEWCRwcSL32Ft5aFX9/vXXShg1EgNFguYQrdZJ8DGYBCnYj9eQ8"
    "5RB8EbW+w==</InverseQ><D>NmfZesK2P2miH/M7f72vWFC4TWNsuFmluffb/f2V8I8QYRowKyqbL5+RoCn0K5/1hSxIMfEpKt6"
    "3M7+jTuYqfqnLAalOY+s9XjUibQRZUwLSTI3Jyy7s6gef8cMTR60ZzK8fu0tQDSsGmTfcnMILJkGqNKRyr6qPeYy45sWjBqE=</D"
    "></RSAKeyValue>";

// The name may carry subfolders, as "gzip-tests/save.gz" does; this helper only joins the path and
// returns it as text.
std::string TempFile(const std::string& name) { return (engine::testing::TempDir() / name).string(); }

TEST(CompressCipher, EmptyAndAbsentInputsFollowTheirRules) {
    // Absent and empty differ by overload: an empty text compresses to no value, while empty bytes
    // give a value that holds no bytes.
    EXPECT_FALSE(GZipUtils::Compress(std::string_view{}).has_value());
    EXPECT_FALSE(GZipUtils::Compress(std::optional<Bytes>{}).has_value());
    EXPECT_FALSE(GZipUtils::Decompress(std::optional<Bytes>{}).has_value());
    // Empty bytes stay empty both ways: no gzip header is written for them, and none is demanded
    // when they are read back.
    for (std::optional<Bytes> empty :
         {GZipUtils::Compress(std::optional<Bytes>(Bytes{})), GZipUtils::Decompress(Bytes{})}) {
        ASSERT_TRUE(empty.has_value());
        EXPECT_TRUE(empty->empty());
    }
    // The text form cannot tell absent from empty, so both end as "".
    EXPECT_EQ(GZipUtils::DecompressToString(std::nullopt), "");
    EXPECT_EQ(GZipUtils::DecompressToString(Bytes{}), "");
}

TEST(CompressCipher, TextsAndBytesComeBackFromTheirGzipForm) {
    // One byte, multi-byte UTF-8 with quotes, and a long run whose gzip form is far smaller than
    // the text it must expand to.
    for (std::string text : {std::string("a"), std::string("存档 save {\"Gold\":12}"), std::string(200000, 'x')}) {
        std::optional<Bytes> zipped = GZipUtils::Compress(text);
        ASSERT_TRUE(zipped.has_value());
        EXPECT_EQ((*zipped)[0], 0x1f);  // the gzip magic
        EXPECT_EQ((*zipped)[1], 0x8b);
        EXPECT_EQ(GZipUtils::DecompressToString(zipped), text);
    }
    // Zeros at the start and end would be lost if the bytes were handled as a zero-terminated
    // string.
    const Bytes bytes = {0, 1, 2, 255, 0};
    std::optional<Bytes> zipped = GZipUtils::Compress(std::optional<Bytes>(bytes));
    EXPECT_EQ(engine::GzipDecompress(*zipped), bytes) << "plain gzip that any reader expands";
    EXPECT_EQ(GZipUtils::Decompress(zipped), bytes);
}

TEST(CompressCipher, CorruptDataAndBadFilesRaiseTheirError) {
    // The first input lacks the magic; the second has it and the method byte but stops after 3 of
    // the header's 10 bytes.
    EXPECT_THROW(GZipUtils::Decompress(Bytes{1, 2, 3}), std::runtime_error);
    EXPECT_THROW(GZipUtils::DecompressToString(Bytes{0x1f, 0x8b, 8}), std::runtime_error);

    const std::string path = TempFile("gzip-tests/save.gz");
    // A file left by an earlier run would spoil the next two checks, which both need the path to
    // be absent.
    std::filesystem::remove(path);
    EXPECT_EQ(GZipUtils::DecompressFromFile(path), "") << "a missing file is no error";
    GZipUtils::CompressToFile("", path);
    EXPECT_FALSE(std::filesystem::exists(path)) << "an empty text writes nothing";
    GZipUtils::CompressToFile("{\"Gold\":1}", path);
    GZipUtils::CompressToFile("{\"Gold\":2}", path);  // truncated, not appended
    EXPECT_EQ(GZipUtils::DecompressFromFile(path), "{\"Gold\":2}");

    // The file now exists but is not gzip, so reading it raises an error instead of giving the ""
    // of a missing file.
    ASSERT_TRUE(engine::File::WriteAllText(path, "not gzip"));
    EXPECT_THROW(GZipUtils::DecompressFromFile(path), std::runtime_error);
    // A folder at the target path cannot be opened for writing.
    std::filesystem::create_directories(TempFile("gzip-tests/folder"));
    EXPECT_THROW(GZipUtils::CompressToFile("x", TempFile("gzip-tests/folder")), std::runtime_error);
}

TEST(CompressCipher, CloneStreamCopiesToTheEnd) {
    // Three full buffers and 17 bytes over: a copy that dropped the last, partly filled read would
    // come out short.
    const std::string text(3 * GZipUtils::BufferSize + 17, 'q');
    std::istringstream from(text);
    std::ostringstream to;
    GZipUtils::CloneStream(from, to);
    EXPECT_EQ(to.str(), text);
}

TEST(CompressCipher, RsaRoundTripsOneBlockAndRaisesOnBadInput) {
    const std::string text = "账号 account 7";
    const std::string cipher = RSAUtillity::RSAEncrypt(text, kPublicKey);
    EXPECT_NE(cipher, RSAUtillity::RSAEncrypt(text, kPublicKey)) << "PKCS #1 v1.5 pads at random";
    // Decryption takes the key first, while encryption takes the text first; all are strings, so
    // the compiler would not notice a swap.
    EXPECT_EQ(RSAUtillity::RSADecrypt(kPrivateKey, cipher), text);
    // The modulus is 128 bytes and the padding takes at least 11, which leaves 117.
    const std::string longest(117, 'k');
    EXPECT_EQ(RSAUtillity::RSADecrypt(kPrivateKey, RSAUtillity::RSAEncrypt(longest, kPublicKey)), longest);

    // With 118 bytes the call throws; the text is not split over several blocks.
    EXPECT_THROW(RSAUtillity::RSAEncrypt(longest + "k", kPublicKey), std::runtime_error);
    // The modulus is not base64 and the exponent is absent, so no key can be built from this XML.
    EXPECT_THROW(RSAUtillity::RSAEncrypt(text, "<RSAKeyValue><Modulus>!!</Modulus></RSAKeyValue>"), std::runtime_error);
    EXPECT_THROW(RSAUtillity::RSADecrypt(kPublicKey, cipher), std::runtime_error) << "no private parts";
    // Even if decoded leniently, this text is far too short for the 128-byte block the key needs.
    EXPECT_THROW(RSAUtillity::RSADecrypt(kPrivateKey, "not base64"), std::runtime_error);
}

}  // namespace
