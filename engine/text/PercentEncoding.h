#pragma once
// Form encoding (application/x-www-form-urlencoded) of UTF-8 texts: letters,
// digits and "*-._" stay, a space becomes "+", every other byte "%XX" in
// upper-case hexadecimal.

#include <string>
#include <string_view>

namespace engine {

std::string PercentEncode(std::string_view utf8);

// The reverse: "+" is a space and "%XX" a byte. A "%" not followed by two
// hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace engine
