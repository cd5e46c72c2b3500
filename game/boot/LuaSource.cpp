/*
 * Encodes the script engine's built-in scripts once, during static initialisation, and decodes one
 * on request. Static initialisers in other source files must not rely on the array being filled
 * yet.
 */
#include "game/boot/LuaSource.h"

#include "engine/script/Hotfix.h"
#include "engine/script/LuaEnv.h"
#include "engine/text/Base64.h"
#include "game/kernel/Dbg.h"

namespace {

std::array<std::string, 3> EncodeBuiltins() {
    std::array<std::string, 3> encoded;
    const auto scripts = engine::LuaEnv::BuiltinScripts();
    // With fewer than three scripts the remaining entries stay empty; further scripts are ignored.
    for (size_t i = 0; i < encoded.size() && i < scripts.size(); ++i) encoded[i] = engine::Base64Encode(scripts[i]);
    return encoded;
}

}  // namespace

const std::array<std::string, 3> LuaSource::luaSource = EncodeBuiltins();

std::optional<std::string> LuaSource::Decode(size_t i) {
    HOTFIX_STATIC(LuaSource, Decode, i);
    // An index of 3 or more gives nullopt without a log line.
    if (i >= luaSource.size()) return std::nullopt;
    std::optional<engine::Bytes> bytes = engine::Base64Decode(luaSource[i]);
    if (!bytes) {
        Dbg::LogError("built-in script " + std::to_string(i) + " does not decode");
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}
