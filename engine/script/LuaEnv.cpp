/*
 * Creates a Lua state with a cut-down library, runs texts in it as protected chunks, and tears it
 * down again. The constructor attaches a BridgeState before the libraries open, because the bridge
 * code finds its shared data through lua::State(L). Built-in scripts and downloaded patches alike
 * pass through Run, which opens a Scope and hands the text to RunChunk under lua::ProtectedCall,
 * so an error comes back as a string. If no Lua state could be made, L_ stays null and the methods
 * that need it return early.
 */
#include "engine/script/LuaEnv.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/script/LuaMarshal.h"
#include "engine/script/PatchSigning.h"

namespace engine {

namespace {

// print(...): the texts of the arguments joined by tabs, to the engine log.
int PrintBody(lua_State* L) {
    int n = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        size_t len = 0;
        const char* s = luaL_tolstring(L, i, &len);
        if (i > 1) line += '\t';
        line.append(s, len);
        lua_pop(L, 1);
    }
    Log::Info(line);
    return 0;
}
int Print(lua_State* L) { return lua::Guarded(L, PrintBody); }

// load(chunk [, chunkname [, mode [, env]]]) that compiles text only: the mode
// given is ignored, so no precompiled chunk (which can break the VM) loads.
int TextLoad(lua_State* L) {
    int n = lua_gettop(L);
    // Upvalue 1 is the base library's own load, bound in OpenLibraries.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (n >= 2) lua_pushvalue(L, 2);
    else lua_pushnil(L);
    lua_pushliteral(L, "t");
    int args = 3;
    if (n >= 4) {  // an absent env keeps the global one; a nil env is a nil env
        lua_pushvalue(L, 4);
        args = 4;
    }
    lua_call(L, args, LUA_MULTRET);
    // The n original arguments still lie below the results. With n = 2 and load giving nil and a
    // message, the top is 4, so 2 values are returned.
    return lua_gettop(L) - n;
}

void SetNil(lua_State* L, int table, const char* name) {
    // A relative index such as -1 would mean the nil once it is pushed, so the index is fixed
    // first.
    table = lua_absindex(L, table);
    lua_pushnil(L);
    lua_setfield(L, table, name);
}

// The restricted library for downloaded code.
void OpenLibraries(lua_State* L, void*) {
    luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
    lua_pop(L, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    SetNil(L, -1, "dump");
    lua_pop(L, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_pop(L, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    lua_pop(L, 1);
    luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
    lua_pop(L, 1);

    // os: the clock and date functions only (no execute, exit, remove, getenv ...).
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    lua_createtable(L, 0, 3);
    for (const char* name : {"time", "clock", "date"}) {
        // Index -2 is the full os table here; with the value pushed, -2 in the next line is the
        // new table.
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);

    lua_pushglobaltable(L);
    int g = lua_gettop(L);
    SetNil(L, g, "dofile");
    SetNil(L, g, "loadfile");
    lua_getfield(L, g, "load");
    lua_pushcclosure(L, TextLoad, 1);
    lua_setfield(L, g, "load");
    lua_pushcfunction(L, Print);
    lua_setfield(L, g, "print");
    lua_pop(L, 1);

    lua::OpenMarshal(L);
    lua::OpenBridge(L);
}

struct Chunk {
    std::string_view text;
    std::string name;
};

void RunChunk(lua_State* L, void* data) {
    auto& c = *static_cast<Chunk*>(data);
    // On failure the message is on top of the stack, and lua_error raises it to the ProtectedCall
    // in Run.
    if (luaL_loadbufferx(L, c.text.data(), c.text.size(), c.name.c_str(), "t") != LUA_OK) lua_error(L);
    lua_call(L, 0, 0);
}

}  // namespace

LuaEnv::LuaEnv() {
    L_ = luaL_newstate();
    if (!L_) {
        Log::Error("lua: no memory for the scripting environment");
        return;
    }
    auto* state = new lua::BridgeState();
    state->env = this;
    lua::SetState(L_, state);
    std::string error;
    if (!lua::ProtectedCall(L_, &OpenLibraries, nullptr, &error))
        Log::Errorf("lua: the scripting environment could not be set up: {}", error);
}

LuaEnv::~LuaEnv() {
    if (!L_) return;
    RemovePatches();
    lua::BridgeState* state = &lua::State(L_);
    *state->alive = false;  // functions handed to C++ stop calling in
    // Closing runs the remaining __gc functions, so the BridgeState is deleted only afterwards.
    lua_close(L_);
    delete state;
}

std::optional<std::string> LuaEnv::Run(std::string_view text, std::string_view chunkName) {
    if (!L_) return std::string("lua: no scripting environment");
    lua::Scope scope(L_);  // proxies made by the chunk expire when it returns
    // The name is copied because Lua needs a null-terminated string, which a string_view does not
    // promise.
    Chunk chunk{text, std::string(chunkName)};
    std::string error;
    if (lua::ProtectedCall(L_, &RunChunk, &chunk, &error)) return std::nullopt;
    return error;
}

std::optional<std::string> LuaEnv::RunBuiltins() {
    for (std::string_view script : BuiltinScripts())
        if (auto error = Run(script, "chunk")) return error;
    return std::nullopt;
}

std::optional<std::string> LuaEnv::RunPatch(std::string_view signedText, std::string_view appVersion) {
    std::optional<std::string> text = PatchSigning::OpenPatch(signedText, appVersion);
    if (!text) return std::string("the code patch was refused: its signature does not hold");
    // An error in a built-in script is returned at once and the patch text does not run.
    if (auto error = RunBuiltins()) return error;
    return Run(*text, "chunk");
}

size_t LuaEnv::PatchCount() const {
    size_t n = 0;
    // A record whose ref is LUA_NOREF holds no Lua function and is not counted.
    if (L_)
        for (const auto& [name, record] : lua::State(L_).patches) n += record->ref != LUA_NOREF ? 1 : 0;
    return n;
}

void LuaEnv::RemovePatches() {
    if (!L_) return;
    // The names are copied first, so no iterator into the map is held while RemoveLuaPatch works
    // on it.
    std::vector<std::string> names;
    for (const auto& [name, record] : lua::State(L_).patches) names.push_back(name);
    for (const std::string& name : names) lua::RemoveLuaPatch(L_, name);
}

}  // namespace engine
