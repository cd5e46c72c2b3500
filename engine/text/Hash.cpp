/*
 * Turns bytes into digests and checksums. Memory input goes through OpenSSL's one-shot call in
 * Digest, while files are fed to a streaming context in 64 KB pieces, so their size does not
 * affect memory use. Both paths use ToHex where text is wanted, and the MD5 and SHA-256 functions
 * differ just in the EVP_MD and digest size they pass. CRC-32 comes from zlib instead.
 */
#include "engine/text/Hash.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <memory>

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/text/Encoding.h"

namespace engine {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// N must be the digest size of md, 16 for MD5 and 32 for SHA-256; the length OpenSSL reports is
// checked against it.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, ByteView bytes) {
    std::array<uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, md, nullptr) != 1 || length != N)
        Log::Error("digest failed in OpenSSL");
    return out;
}

IoResult<std::string> FileDigestHex(const EVP_MD* md, const std::string& path, HexCase letters) {
    IoResult<std::string> result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // errno is read before the message is built, since later calls could change it. ENOTDIR
        // means that a parent in the path is not a folder, so the file cannot exist either.
        result.notFound = errno == ENOENT || errno == ENOTDIR;
        result.error = result.notFound ? "Could not find file '" + path + "'" : "Could not open '" + path + "'";
        return result;
    }
    MdCtx ctx(EVP_MD_CTX_new());
    // A null context makes ok false, which skips both the loop and the final step, so ctx is not
    // used after a failed allocation.
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    uint8_t buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply repeated.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        ok = EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(n)) == 1;
    }
    ::close(fd);
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        result.error = "Could not read '" + path + "'";
        return result;
    }
    result.value = ToHex(ByteView(digest, length), letters);
    return result;
}

}  // namespace

std::string ToHex(ByteView bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xAF gives digits[10], then digits[15], "af" in lower case.
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::array<uint8_t, 16> Md5(ByteView bytes) { return Digest<16>(EVP_md5(), bytes); }

std::string Md5Hex(std::string_view text, HexCase letters) { return Md5Hex(AsBytes(text), letters); }

std::string Md5Hex(ByteView bytes, HexCase letters) { return ToHex(Md5(bytes), letters); }

IoResult<std::string> Md5FileHex(const std::string& path, HexCase letters) {
    return FileDigestHex(EVP_md5(), path, letters);
}

std::string Md5FileAndMetaFingerprint(const std::string& path) {
    const IoResult<std::string> file = Md5FileHex(path, HexCase::Upper);
    const IoResult<std::string> meta = Md5FileHex(path + ".meta", HexCase::Upper);
    // Must come before the substr calls: a failed digest leaves an empty value, on which substr(8,
    // 16) would throw.
    if (!file || !meta) return {};
    return file.value.substr(8, 16) + meta.value.substr(8, 16);
}

std::array<uint8_t, 32> Sha256(ByteView bytes) { return Digest<32>(EVP_sha256(), bytes); }

std::string Sha256Hex(ByteView bytes, HexCase letters) { return ToHex(Sha256(bytes), letters); }

IoResult<std::string> Sha256FileHex(const std::string& path, HexCase letters) {
    return FileDigestHex(EVP_sha256(), path, letters);
}

int64_t Crc32(ByteView bytes) {
    // zlib's crc32 is this exact CRC; feed it in pieces its uInt length can hold.
    uLong crc = crc32(0L, Z_NULL, 0);
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // 2.5 GiB goes in as 1, 1 and 0.5 GiB, with crc carrying the state from piece to piece.
        const uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    // Widening the 32-bit value keeps it positive: 0xFFFFFFFF becomes 4294967295, not -1.
    return static_cast<int64_t>(crc & 0xFFFFFFFFu);
}

int64_t Crc32OfAscii(std::string_view utf8) { return Crc32(AsBytes(ToAscii(utf8))); }

}  // namespace engine
