/*
 * Checks signing, verifying and RSA encryption against a published vector, by round trips and with
 * damaged input. The Ed25519 tests share the key pair Seed and Public, given raw or wrapped as PEM
 * by the helpers. The RSA test makes a new key on each run and writes it as XML, so it compares
 * sizes and decrypted text, not a fixed ciphertext.
 */
#include <gtest/gtest.h>

#include <memory>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "engine/core/Log.h"
#include "engine/text/Base64.h"
#include "engine/text/Crypto.h"

namespace engine {
namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Two digits make one byte; a single digit left at the end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Pem(const char* label, const Bytes& der) {
    return std::string("-----BEGIN ") + label + "-----\n" + Base64Encode(der) + "\n-----END " + label + "-----\n";
}

// RFC 8032, section 7.1, test 1 (the empty message).
const Bytes Seed = FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
const Bytes Public = FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
const Bytes Signature = FromHex(
    "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe2465"
    "5141438e7a100b");

TEST(Crypto, Ed25519Rfc8032Test1) {
    const Bytes empty;
    EXPECT_TRUE(Ed25519Verify(Public, empty, Signature));
    // Ed25519 signatures are deterministic and the seed determines the public key, so exact bytes
    // can be expected.
    EXPECT_EQ(Ed25519Sign(Seed, empty), Signature);
    EXPECT_EQ(Ed25519PublicKeyOf(Seed), Public);
}

TEST(Crypto, Ed25519RejectsTamperingAndBadKeys) {
    LogCapture log;
    const Bytes message = {'p', 'a', 't', 'c', 'h'};
    const Bytes signature = *Ed25519Sign(Seed, message);
    // The untouched signature must pass first, or the refusals below would prove nothing.
    EXPECT_TRUE(Ed25519Verify(Public, message, signature));

    Bytes otherMessage = message;
    // One flipped bit is enough: "p" (0x70) becomes "q" (0x71).
    otherMessage[0] ^= 1;
    EXPECT_FALSE(Ed25519Verify(Public, otherMessage, signature));
    Bytes otherSignature = signature;
    otherSignature[10] ^= 0x40;
    EXPECT_FALSE(Ed25519Verify(Public, message, otherSignature));
    // Wrong lengths must be refused as well: a signature of 63 bytes instead of 64, keys of 31 and
    // 0 bytes instead of 32, and a 5-byte seed.
    EXPECT_FALSE(Ed25519Verify(Public, message, Bytes(signature.begin(), signature.end() - 1)));
    EXPECT_FALSE(Ed25519Verify(Bytes(31, 1), message, signature));
    EXPECT_FALSE(Ed25519Verify(Bytes(), message, signature));
    EXPECT_FALSE(Ed25519Sign(Bytes(5, 0), message));
}

TEST(Crypto, Ed25519KeysAsPem) {
    // SubjectPublicKeyInfo and PKCS #8 wrappings of the raw keys.
    const std::string publicPem = Pem("PUBLIC KEY", Concat(FromHex("302a300506032b6570032100"), Public));
    const std::string privatePem = Pem("PRIVATE KEY", Concat(FromHex("302e020100300506032b657004220420"), Seed));
    const Bytes message = {1, 2, 3};
    const auto signature = Ed25519Sign(AsBytes(privatePem), message);
    ASSERT_TRUE(signature);
    EXPECT_TRUE(Ed25519Verify(AsBytes(publicPem), message, *signature));
    // The raw public key accepts what the PEM private key signed, so both forms stand for the same
    // key pair.
    EXPECT_TRUE(Ed25519Verify(Public, message, *signature));

    LogCapture log;
    // The PEM frame is intact here, but its body is too short to hold a key.
    EXPECT_FALSE(
        Ed25519Verify(AsBytes("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"), message, *signature));
}

// The XML key form of a freshly generated RSA key.
struct XmlKeys {
    std::string publicKey, privateKey;
};

// EXPECT is used rather than ASSERT because gtest's ASSERT macros need a function that returns
// void.
XmlKeys MakeRsaKeys(unsigned bits) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(bits), EVP_PKEY_free);
    EXPECT_TRUE(key);
    auto element = [&](const char* xml, const char* param) {
        // Starting from null makes OpenSSL allocate the number, so it has to be freed below.
        BIGNUM* bn = nullptr;
        EXPECT_EQ(EVP_PKEY_get_bn_param(key.get(), param, &bn), 1);
        // BN_bn2bin writes big-endian without leading zeros: a 1024-bit modulus takes 128 bytes,
        // an exponent of 65537 takes 3.
        Bytes bytes(static_cast<size_t>(BN_num_bytes(bn)));
        BN_bn2bin(bn, bytes.data());
        BN_free(bn);
        return std::string("<") + xml + ">" + Base64Encode(bytes) + "</" + xml + ">";
    };
    const std::string pub = element("Modulus", OSSL_PKEY_PARAM_RSA_N) + element("Exponent", OSSL_PKEY_PARAM_RSA_E);
    const std::string priv = element("P", OSSL_PKEY_PARAM_RSA_FACTOR1) + element("Q", OSSL_PKEY_PARAM_RSA_FACTOR2) +
                             element("DP", OSSL_PKEY_PARAM_RSA_EXPONENT1) +
                             element("DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2) +
                             element("InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1) +
                             element("D", OSSL_PKEY_PARAM_RSA_D);
    return {"<RSAKeyValue>" + pub + "</RSAKeyValue>", "<RSAKeyValue>" + pub + priv + "</RSAKeyValue>"};
}

TEST(Crypto, RsaPkcs1RoundTripWithXmlKeys) {
    const XmlKeys keys = MakeRsaKeys(1024);  // 128-byte blocks: at most 117 bytes of content
    // Eleven UTF-8 bytes: three for each of the two Chinese characters and five for the rest.
    const std::string text = "你好, RSA";
    const auto cipher = RsaEncrypt(text, keys.publicKey);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Base64Decode(*cipher)->size(), 128u);
    EXPECT_EQ(RsaDecrypt(keys.privateKey, *cipher), text);

    // PKCS #1 v1.5 padding takes at least 11 bytes of the block, and 128 - 11 = 117.
    const std::string longest(117, 'x');
    EXPECT_EQ(RsaDecrypt(keys.privateKey, *RsaEncrypt(longest, keys.publicKey)), longest);

    LogCapture log;
    // 118 bytes are one too many and must be refused with a log line, not cut or split.
    EXPECT_FALSE(RsaEncrypt(longest + "x", keys.publicKey));
    EXPECT_TRUE(log.Contains("do not fit"));
    // The first key lacks the RSAKeyValue element and an exponent; the second has a modulus that
    // is not Base64.
    EXPECT_FALSE(RsaEncrypt(text, "<Modulus>AQAB</Modulus>"));
    EXPECT_FALSE(RsaEncrypt(text, "<RSAKeyValue><Modulus>!!</Modulus></RSAKeyValue>"));
    EXPECT_FALSE(RsaDecrypt(keys.publicKey, *cipher));  // no private parts
    EXPECT_FALSE(RsaDecrypt(keys.privateKey, "not base64"));
}

}  // namespace
}  // namespace engine
