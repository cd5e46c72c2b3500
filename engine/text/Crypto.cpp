/*
 * Wraps OpenSSL's EVP interface for Ed25519 signatures and for RSA with keys kept as XML. Each
 * public function first turns the caller's key into an owned EVP_PKEY, through Ed25519Key or
 * RsaKeyFromXml, then runs its OpenSSL operation and returns plain bytes or text. No key or
 * context is kept between calls, so the functions share no state here and can be called in any
 * order. Handles are held in Owned, so the early returns release them.
 */
#include "engine/text/Crypto.h"

#include <memory>
#include <vector>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "engine/core/Log.h"
#include "engine/text/Base64.h"

namespace engine {
namespace {

// One deleter with an overload for each OpenSSL handle type, so Owned<T> picks the matching free
// function at compile time. A new handle type needs its own overload here before Owned can hold
// it.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;

constexpr size_t Ed25519KeySize = 32;
constexpr size_t Ed25519SignatureSize = 64;

// Parses through a memory BIO that reads the caller's bytes in place, so pem must stay alive until
// the parse ends. Text that does not parse yields a null key, which the caller has to check.
Owned<EVP_PKEY> ReadPem(ByteView pem, bool isPrivate) {
    if (pem.empty()) return nullptr;
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    return Owned<EVP_PKEY>(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                                     : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
}

Owned<EVP_PKEY> Ed25519Key(ByteView key, bool isPrivate) {
    Owned<EVP_PKEY> pkey;
    // Length alone picks the format: exactly 32 bytes are taken as a raw key, and any other size
    // is parsed as PEM.
    if (key.size() == Ed25519KeySize) {
        pkey.reset(isPrivate ? EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size())
                             : EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    } else {
        pkey = ReadPem(key, isPrivate);
    }
    // PEM can carry other key types, such as RSA, so the type is checked after loading. A failed
    // load is caught here too, since pkey is then null.
    if (!pkey || EVP_PKEY_get_id(pkey.get()) != EVP_PKEY_ED25519) {
        Log::Error(isPrivate ? "Ed25519: bad private key" : "Ed25519: bad public key");
        return nullptr;
    }
    return pkey;
}

// The text between <name> and </name>, or empty.
std::string_view XmlElement(std::string_view xml, std::string_view name) {
    // The closing bracket is part of the search, so "D" looks for <D> and cannot stop at <DP> or
    // <DQ>. A tag with attributes or inner spaces does not match.
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = xml.find(open);
    if (start == std::string_view::npos) return {};
    const size_t from = start + open.size();
    const size_t end = xml.find(close, from);
    if (end == std::string_view::npos) return {};
    return xml.substr(from, end - from);
}

// Builds an RSA key from its XML form; the private parts are read when asked.
Owned<EVP_PKEY> RsaKeyFromXml(std::string_view xml, bool isPrivate) {
    if (xml.find("<RSAKeyValue>") == std::string_view::npos) {
        Log::Error("RSA: the key is not an RSAKeyValue");
        return nullptr;
    }
    struct Part {
        const char* xmlName;
        const char* paramName;
    };
    static const Part PublicParts[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N}, {"Exponent", OSSL_PKEY_PARAM_RSA_E}};
    static const Part PrivateParts[] = {
        {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1}};
    Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new());
    std::vector<Owned<BIGNUM>> numbers;  // must outlive the built parameters
    // Queues one element as a big-endian number under OpenSSL's parameter name. When the vector
    // grows it moves the owners, not the BIGNUMs, so pointers already given to the builder stay
    // valid.
    auto add = [&](const Part& part) {
        const std::optional<Bytes> bytes = Base64Decode(XmlElement(xml, part.xmlName));
        // XmlElement returns empty text for a missing element, so absent, empty and badly encoded
        // parts all end here.
        if (!bytes || bytes->empty()) {
            Log::Errorf("RSA: the key has no valid {}", part.xmlName);
            return false;
        }
        numbers.emplace_back(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
        return numbers.back() && OSSL_PARAM_BLD_push_BN(builder.get(), part.paramName, numbers.back().get()) == 1;
    };
    if (!builder) return nullptr;
    for (const Part& part : PublicParts)
        if (!add(part)) return nullptr;
    // A private key needs all eight elements: one that has only Modulus, Exponent and D is
    // refused, although the header shows the private ones as optional.
    if (isPrivate)
        for (const Part& part : PrivateParts)
            if (!add(part)) return nullptr;
    Owned<OSSL_PARAM> params(OSSL_PARAM_BLD_to_param(builder.get()));
    Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // EVP_PKEY_fromdata allocates the key into this plain pointer; ownership passes to the caller
    // with the return below.
    EVP_PKEY* pkey = nullptr;
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
        EVP_PKEY_fromdata(ctx.get(), &pkey, isPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        Log::Error("RSA: the key was not accepted");
        return nullptr;
    }
    return Owned<EVP_PKEY>(pkey);
}

}  // namespace

bool Ed25519Verify(ByteView publicKey, ByteView message, ByteView signature) {
    if (signature.size() != Ed25519SignatureSize) return false;
    Owned<EVP_PKEY> key = Ed25519Key(publicKey, false);
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so the digest arguments stay null; naming a digest makes the
    // init fail.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // The result is 1 for a match, 0 for a mismatch and possibly negative for other errors, so it
    // is compared with 1 and not used as a truth value.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

std::optional<Bytes> Ed25519Sign(ByteView privateKey, ByteView message) {
    Owned<EVP_PKEY> key = Ed25519Key(privateKey, true);
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    Bytes signature(Ed25519SignatureSize);
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    size_t length = signature.size();
    if (EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
        length != Ed25519SignatureSize) {
        Log::Error("Ed25519: signing failed");
        return std::nullopt;
    }
    return signature;
}

std::optional<Bytes> Ed25519PublicKeyOf(ByteView privateKey) {
    // Loading the private key also derives its public half, which is what gets read out below.
    Owned<EVP_PKEY> key = Ed25519Key(privateKey, true);
    if (!key) return std::nullopt;
    Bytes raw(Ed25519KeySize);
    size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != raw.size()) return std::nullopt;
    return raw;
}

std::optional<std::string> RsaEncrypt(std::string_view content, std::string_view publicKeyXml) {
    Owned<EVP_PKEY> key = RsaKeyFromXml(publicKeyXml, false);
    if (!key) return std::nullopt;
    const int keyBytes = EVP_PKEY_get_size(key.get());
    // The padding takes at least 11 bytes of the block. With a 2048-bit key keyBytes is 256, so
    // 245 bytes fit (256) and 246 do not (257).
    if (content.size() + 11 > static_cast<size_t>(keyBytes)) {
        Log::Errorf("RSA: {} bytes do not fit one block of a {}-byte key", content.size(), keyBytes);
        return std::nullopt;
    }
    Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    Bytes out(static_cast<size_t>(keyBytes));
    size_t length = out.size();
    const ByteView in = AsBytes(content);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), out.data(), &length, in.data(), in.size()) != 1) {
        Log::Error("RSA: encryption failed");
        return std::nullopt;
    }
    out.resize(length);
    return Base64Encode(out);
}

std::optional<std::string> RsaDecrypt(std::string_view privateKeyXml, std::string_view content) {
    const std::optional<Bytes> cipher = Base64Decode(content);
    if (!cipher) {
        Log::Error("RSA: the content is not Base64");
        return std::nullopt;
    }
    Owned<EVP_PKEY> key = RsaKeyFromXml(privateKeyXml, true);
    if (!key) return std::nullopt;
    Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    // The plain text is shorter than the key, so a key-sized buffer is enough; the call then
    // lowers length to the real size.
    Bytes out(static_cast<size_t>(EVP_PKEY_get_size(key.get())));
    size_t length = out.size();
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), out.data(), &length, cipher->data(), cipher->size()) != 1) {
        Log::Error("RSA: decryption failed");
        return std::nullopt;
    }
    // Built with an explicit length, so zero bytes inside the text are kept.
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

}  // namespace engine
