#pragma once
// Text encodings at the file edges. Inside the game every text is UTF-8.
//
// Decoding never fails: every invalid or unmappable byte sequence becomes one
// U+FFFD, and decoding goes on after it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

namespace engine {

enum class TextEncoding : uint8_t {
    Utf8,
    Utf16LE,
    Gbk,  // code page 936
};

// The bytes converted to UTF-8. A byte-order mark is kept (as U+FEFF).
std::string DecodeText(ByteView bytes, TextEncoding encoding);

// Resource and table text: EF BB BF with more than 2 bytes is UTF-8, FF FE with
// more than 1 byte is UTF-16LE, anything else GBK; the decoded text never
// begins with a byte-order mark.
std::string DecodeResourceText(ByteView bytes);

// The encoding a resource text's first bytes select (the rule above).
TextEncoding DetectResourceEncoding(ByteView bytes);

// ASCII bytes of a UTF-8 text: each character outside ASCII becomes one "?".
std::string ToAscii(std::string_view utf8);

}  // namespace engine
