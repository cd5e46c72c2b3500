#pragma once
// Values between C++ and Lua, for the bridge (engine/script only; no Lua header
// here). The closed set the bridge converts:
//
//   bool                      boolean
//   integers, enums           integer (back to 32 bits with wrapping and a warning
//                             when the value did not fit); enums also by name
//   float, double             number
//   strings                   string (UTF-8)
//   Vector2/3/4, Quaternion,  value userdata with named components (x, y, z, w /
//   Color, Rect, Bounds       r, g, b, a ...), copied
//   engine::Ref<T>            handle: reads nil once the object is destroyed
//   other described objects   scoped proxy (by pointer or reference): fields by
//                             name, patchable methods by name; valid while the
//                             call that made it runs
//   vectors, arrays, maps,    tables, copied (a described record by value: a
//   optionals, records        table of its fields; an optional: nil or the value)
//   std::function             callable both ways
//   anything else             opaque userdata (borrowed for the call, or owned
//                             when it is a result), handed back as it is
//
//   engine::LuaPush(L, 42); int v = engine::LuaTo<int>(L, -1).value_or(0);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"

struct lua_State;

namespace engine {

class TypeInfo;
class LuaEnv;

namespace lua {

// A Lua function installed as the patch of a slot name (every overload).
struct PatchRecord {
    lua_State* L = nullptr;
    std::string name;     // "Class.Method"
    int ref = -2;         // the function, in the registry (LUA_NOREF: removed)
    bool warned = false;  // a result of the wrong type was reported once
};

// Per-state bridge data, kept in the state's extra space.
struct BridgeState {
    LuaEnv* env = nullptr;
    std::vector<uint64_t> scopes;  // active call scopes, innermost last
    uint64_t nextScope = 1;
    std::unordered_set<std::string> keptTexts;  // texts handed to C++ views and C strings (stable nodes)
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::unordered_map<std::string, std::unique_ptr<PatchRecord>> patches;
    std::thread::id owner = std::this_thread::get_id();
};
BridgeState& State(lua_State* L);
// Binds a new state's bridge data (LuaEnv does it).
void SetState(lua_State* L, BridgeState* state);

// Runs fn(L, data) as a protected call with a traceback handler; on failure the
// error text goes to `error`. The stack is left as it was.
bool ProtectedCall(lua_State* L, void (*fn)(lua_State* L, void* data), void* data, std::string* error);
// Runs the body of a lua_CFunction, turning a C++ exception into a Lua error.
int Guarded(lua_State* L, int (*body)(lua_State* L));

// Proxies made while it lives belong to it and expire with it.
class Scope {
public:
    explicit Scope(lua_State* L);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    uint64_t Id() const { return id_; }

private:
    lua_State* L_;
    uint64_t id_;
};
bool ScopeActive(lua_State* L, uint64_t id);

// Registers the metatables of the bridge's userdata. Run once per state.
void OpenMarshal(lua_State* L);

// A value of a hooked signature's type. `value` points to the value (for
// references: the referenced object; for pointers: the pointer).
void PushTyped(lua_State* L, const hp::Type& type, const void* value);
// Converts the Lua value at idx into `value`, which holds a made value of the type
// (or, for references to objects, see ArgValue). False with the reason when the
// value does not fit (the storage then keeps what it had). `keep`: texts given to
// views and C strings are kept alive by the state (results), else they point
// into Lua (arguments of a call made from Lua).
bool ToTyped(lua_State* L, int idx, const hp::Type& type, void* value, bool keep, std::string* why);

// A reflected value (a field, an element of a list ...).
void PushField(lua_State* L, const ValueType& type, const void* value);
bool ToField(lua_State* L, int idx, const ValueType& type, void* value, std::string* why);

// The object a reference of this type (or a method's self) names: a proxy's or
// live handle's object of the class, an opaque value of the type, or (for
// std::string) a text the state keeps alive. Null otherwise.
void* ToReferent(lua_State* L, int idx, const hp::Type& type);
// cs.typeof: the class or type name of the value at idx.
void PushTypeName(lua_State* L, int idx);
// cs.isnull: nil, a handle to a destroyed object, an expired proxy or borrow.
bool IsNullValue(lua_State* L, int idx);

// A described object: a scoped proxy (scope 0: owned by nobody, for handles).
void PushObject(lua_State* L, void* object, const TypeInfo& type);
// The object of a proxy or live handle at idx, as a pointer to its `type` part;
// null when it is something else, expired, destroyed or not a `type`.
void* ToObject(lua_State* L, int idx, const TypeInfo& type);
// The object behind a proxy or live handle: its pointer (to the whole object of
// `*type`) and class. False otherwise.
bool ObjectOf(lua_State* L, int idx, void** object, const TypeInfo** type);

// Storage for one argument or result of a call made from Lua, of a hooked type.
class ArgValue {
public:
    ArgValue() = default;
    ~ArgValue();
    ArgValue(const ArgValue&) = delete;
    ArgValue& operator=(const ArgValue&) = delete;

    // Fills the argument from the Lua value at idx; false with a reason. `keep`:
    // texts for views and C strings outlive the Lua value (results).
    bool From(lua_State* L, int idx, const hp::Type& type, std::string* why, bool keep = false);
    // What Call::args holds for it.
    void* Pointer() const { return pointer_; }

private:
    const hp::TypeOps* ops_ = nullptr;
    void* storage_ = nullptr;  // a made value, destroyed with this
    void* pointer_ = nullptr;
    alignas(16) unsigned char small_[64];
};

// A result box of a declared type (hp::call's), made and destroyed with this.
class ResultBox {
public:
    explicit ResultBox(const hp::Type& type);
    ~ResultBox();
    ResultBox(const ResultBox&) = delete;
    ResultBox& operator=(const ResultBox&) = delete;
    void* Box() const { return box_; }
    void* Value() const;  // the stored value, or null
    void (*Store() const)(void*, void*) { return ops_ ? ops_->boxStore : nullptr; }

private:
    const hp::TypeOps* ops_ = nullptr;
    void* box_ = nullptr;
    alignas(16) unsigned char small_[64];
};

// A result held by an owned opaque userdata (routines and other values the
// bridge cannot copy into Lua).
void PushOwned(lua_State* L, const hp::Type& type, void* value);

// A result of a call made from Lua: copied into Lua, or held by an owned userdata
// when it cannot be copied (a routine, say). `value` is the result box's value.
void PushResult(lua_State* L, const hp::Type& type, void* value);

// Logs a warning.
void Warn(lua_State* L, const std::string& text);

// The bridge's own module (LuaBridge.cpp): the `cs` table and the slot dispatcher.
void OpenBridge(lua_State* L);
// The patch of hp::Slot that runs a PatchRecord's function.
void RunLuaPatch(hp::Call& call);
// Removes one installed Lua patch (and its slot's patch); false when there is none.
bool RemoveLuaPatch(lua_State* L, const std::string& name);

// Bridge functions the marshalling calls back (LuaBridge.cpp).
// Pushes a function calling the method `name` of objects of `type` (virtually:
// the object's own class first) or nil when no class in its line has one.
bool PushMethod(lua_State* L, const TypeInfo& type, std::string_view name);

}  // namespace lua

// Typed helpers for engine code that talks to Lua directly.
template <class T>
void LuaPush(lua_State* L, const T& value) {
    lua::PushTyped(L, hp::detail::kType<const T&>, &value);
}
template <class T>
std::optional<T> LuaTo(lua_State* L, int idx) {
    static_assert(std::is_default_constructible_v<T>, "LuaTo needs a default value");
    T value{};
    if (!lua::ToTyped(L, idx, hp::detail::kType<T>, &value, true, nullptr)) return std::nullopt;
    return value;
}

}  // namespace engine
