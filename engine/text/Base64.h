#pragma once
// Base64 (standard alphabet, "=" padding).

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

namespace engine {

std::string Base64Encode(ByteView bytes);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }

// Whitespace is skipped; the rest must be whole groups of four characters,
// padded with "=". nullopt for anything else.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
