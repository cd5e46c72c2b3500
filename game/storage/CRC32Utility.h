#pragma once
// The device hash and other CRC-32 values the game keys on.

#include <cstdint>
#include <string_view>

#include "engine/text/Hash.h"

class CRC32Utility {
public:
    // The standard CRC-32 (reflected 0xEDB88320, all-ones start, final complement) of
    // the text's ASCII bytes, as an unsigned 64-bit number.
    static uint64_t GetCRC32Str(std::string_view text) { return static_cast<uint64_t>(engine::Crc32OfAscii(text)); }
};
