#pragma once
// Digests and checksums: MD5, SHA-256 (OpenSSL EVP) and CRC-32 (zlib).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

namespace engine {

enum class HexCase : uint8_t { Lower, Upper };

std::string ToHex(ByteView bytes, HexCase letters = HexCase::Lower);

std::array<uint8_t, 16> Md5(ByteView bytes);
// MD5 of a text's UTF-8 bytes as 32 hexadecimal digits.
std::string Md5Hex(std::string_view text, HexCase letters = HexCase::Lower);
std::string Md5Hex(ByteView bytes, HexCase letters = HexCase::Lower);
// MD5 of a file's bytes, read in pieces.
IoResult<std::string> Md5FileHex(const std::string& path, HexCase letters = HexCase::Lower);
// Fingerprint of a file and its ".meta" companion: digits [8, 24) of each
// one's upper-case MD5, joined (32 digits). Empty when either file is missing.
std::string Md5FileAndMetaFingerprint(const std::string& path);

std::array<uint8_t, 32> Sha256(ByteView bytes);
std::string Sha256Hex(ByteView bytes, HexCase letters = HexCase::Lower);
IoResult<std::string> Sha256FileHex(const std::string& path, HexCase letters = HexCase::Lower);

// CRC-32 (reflected polynomial 0xEDB88320, initial value and final XOR all ones)
// as a non-negative 64-bit value.
int64_t Crc32(ByteView bytes);
// CRC-32 of a text encoded as ASCII, each other character as "?".
int64_t Crc32OfAscii(std::string_view utf8);

}  // namespace engine
