#pragma once
// The process's Lua 5.4 environment: runs the built-in helper scripts and verified
// patch texts, and bridges the patch points of Hotfix.h to Lua functions.
//
//   engine::LuaEnv env;
//   if (auto error = env.Run("cs.hotfix('Gun', 'GetClip', function(self, slot) return 99 end)"))
//       engine::Log::Error(*error);
//
// Downloaded code gets a restricted library: base (no dofile or loadfile; `load`
// compiles text only), string (no dump), table, math, utf8 and os.time, os.clock,
// os.date; no io, package or debug. `print` writes to the engine log.
//
// The bridge module `cs`:
//   cs.hotfix(className, methodName, fn | nil)   installs (nil: removes) the patch of
//       every overload of "Class.Method". A patched call runs fn(self, args...) (self
//       nil for static methods); its first result becomes the method's result
//       (missing or of the wrong type: the default value and a warning). An error in
//       fn is logged with the slot's name and the method's own body runs instead.
//       A routine's patch runs when the routine starts; a routine it returns (the
//       body's, say) runs nested in its place.
//   cs.body("Class.Method", self, args...)       the method's own body, non-virtual:
//       on a base class's name, the overridden base method.
//   cs.hotfix_after / cs.hotfix_before(className, methodName, fn)   run fn(self, args...)
//       after / before the body; the body's result is returned (built-in script).
//   cs.<ClassName>                               static methods and static fields of a class
//   cs.<EnumName>                                an enum's names both ways (cs.Mode.Auto == 2,
//                                                cs.Mode[2] == "Auto"); enums pass as integers
//   cs.typeof(value)                             the class name of an object or value
//   cs.isnull(value)                             nil, a destroyed object's handle, or an
//                                                expired proxy
// Objects reach Lua as scoped proxies (valid during the call that made them) or
// handles (nil once destroyed); reflected fields read and write by name and hooked
// methods are called by name (obj:GetClip(1)), through their patch when one is
// installed. Values convert as LuaMarshal.h says.
//
// Main thread only: a patched method called on another thread runs its own body.
// Destroying the environment removes the patches it installed.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct lua_State;

namespace engine {

class LuaEnv {
public:
    LuaEnv();
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    // Runs a text as a chunk of that name. nullopt when it ran to its end, else the
    // full error text (message and traceback). Nothing is logged.
    std::optional<std::string> Run(std::string_view text, std::string_view chunkName = "chunk");

    // The built-in helper scripts, in order: the JSON module, the table helpers, the
    // general helpers (and hotfix_after / hotfix_before).
    static std::span<const std::string_view> BuiltinScripts();
    // Runs them in order as chunks named "chunk"; stops at the first error.
    std::optional<std::string> RunBuiltins();
    // A downloaded patch: checks its signature (PatchSigning), runs the built-in
    // scripts again and then the patch text. A refused signature runs nothing.
    std::optional<std::string> RunPatch(std::string_view signedText, std::string_view appVersion);

    // Patches installed through cs.hotfix and not removed.
    size_t PatchCount() const;
    // Removes them all.
    void RemovePatches();

    lua_State* State() const { return L_; }

private:
    lua_State* L_ = nullptr;
};

}  // namespace engine
