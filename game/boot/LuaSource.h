#pragma once
// The built-in helper scripts that run before every code patch, in order: the
// JSON module, the table helpers, the general helpers. Each is kept as the
// base64 form of its UTF-8 text.

#include <array>
#include <optional>
#include <string>

class LuaSource {
public:
    static const std::array<std::string, 3> luaSource;

    // The text of script i; nullopt (logged) when it does not decode.
    static std::optional<std::string> Decode(size_t i);
};
