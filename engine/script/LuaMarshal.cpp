/*
 * Converts values between C++ and Lua in both directions and refuses objects whose lifetime has
 * ended. Values leave C++ through PushTyped for hooked signatures or PushField for reflected
 * fields, and return through ToTyped or ToField, with ArgValue and ResultBox holding the C++
 * storage of a call. Objects cross as userdata whose metatables OpenMarshal must register
 * beforehand; borrowed ones carry the id of the innermost Scope and stop working when it ends. The
 * scope stack, kept texts, alive flag and owner thread are shared through the BridgeState that
 * State(L) returns.
 */
#include "engine/script/LuaMarshal.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace engine::lua {

namespace {

// ---- Userdata kinds ----

constexpr const char* kValueMeta = "cs.value";
// Each name keys a metatable in the Lua registry. Test recognises a userdata by comparing its
// metatable with the one under the name, so a push and its test must use the same constant.
constexpr const char* kHandleMeta = "cs.handle";
constexpr const char* kObjectMeta = "cs.object";
constexpr const char* kOpaqueMeta = "cs.opaque";
constexpr const char* kFunctionMeta = "cs.function";

// Copied maths values: the components in memory order.
struct ValueUd {
    const ValueType* type;
    // Eight floats are the limit: PushMath and MathFrom copy at most that many, and unused places
    // hold zero.
    float c[8];
};

// A handle: resolved on every use.
struct HandleUd {
    // An id is kept instead of a pointer, so a destroyed object shows up as a failed Resolve and
    // not as a dangling address.
    ObjectId id;
    // Still gives PushTypeName a class name when the object itself is gone.
    const TypeInfo* cls;  // the handle's declared class (may be null)
};

// A proxy: the whole object of class `cls`, valid while its scope is active.
struct ObjectUd {
    void* ptr;
    const TypeInfo* cls;
    uint64_t scope;  // 0: no scope (a handle's object, checked through the id)
    // Null for objects that do not derive from Object; Expired then relies on the scope alone.
    ObjectId id;     // for engine objects: must still resolve
};

// Anything else: a borrowed pointer (scoped) or a value owned by the userdata.
struct OpaqueUd {
    void* ptr;
    // Identifies the C++ type by address. OpaqueValue hands out the pointer only to a caller that
    // asks with the same tag.
    const void* tag;
    const hp::TypeOps* ops;  // owned values: how to move, copy and destroy
    uint64_t scope;
    // Points at characters owned elsewhere, which must outlive the userdata. The length is stored
    // beside it because the text need not end in a zero.
    const char* name;
    uint16_t nameLength;
    bool owned;
};

// A std::function owned by the userdata.
struct FunctionUd {
    void* ptr;
    const void* tag;
    const hp::TypeOps* ops;
};

// Gives null for a value of another kind, where luaL_checkudata would raise an error; this lets
// callers try several kinds in turn.
template <class U>
U* Test(lua_State* L, int idx, const char* meta) {
    return static_cast<U*>(luaL_testudata(L, idx, meta));
}

// Rounds an address up to a multiple of align, which must be a power of two. For address 20 and
// align 16: 20 + 15 = 35, and clearing the low four bits gives 32.
void* AlignUp(void* p, size_t align) {
    auto v = reinterpret_cast<uintptr_t>(p);
    v = (v + align - 1) & ~(uintptr_t(align) - 1);
    return reinterpret_cast<void*>(v);
}

// A userdata of header U followed by room for a value of the given size and alignment.
template <class U>
U* NewWithValue(lua_State* L, size_t size, size_t align, void** value) {
    // An alignment of 0 would turn the mask in AlignUp into 0 and the result into a null pointer.
    align = std::max<size_t>(align, 1);
    // The extra align bytes cover the gap AlignUp may leave after the header, at most align - 1
    // bytes. Lua does not move a userdata, so the pointer into the block stays valid while the
    // userdata lives.
    void* mem = lua_newuserdatauv(L, sizeof(U) + size + align, 0);
    auto* header = static_cast<U*>(mem);
    *value = AlignUp(static_cast<char*>(mem) + sizeof(U), align);
    return header;
}

// Either test is enough to expire a proxy: its scope has ended, or its engine object no longer
// resolves. The second catches an object destroyed while the call that made the proxy is still
// running.
bool Expired(lua_State* L, const ObjectUd& o) {
    if (o.scope != 0 && !ScopeActive(L, o.scope)) return true;
    if (!o.id.IsNull() && !ObjectTable::Resolve(o.id)) return true;
    return false;
}

// ---- Integers ----

int64_t ReadInt(const void* p, size_t size, bool isSigned) {
    // Sizes other than 1, 2 and 4 are read as 8 bytes. Lua integers are signed, so an unsigned
    // 64-bit value keeps its bits but may look negative: the largest one reads as -1.
    switch (size) {
        case 1: return isSigned ? int64_t(*static_cast<const int8_t*>(p)) : int64_t(*static_cast<const uint8_t*>(p));
        case 2: return isSigned ? int64_t(*static_cast<const int16_t*>(p)) : int64_t(*static_cast<const uint16_t*>(p));
        case 4: return isSigned ? int64_t(*static_cast<const int32_t*>(p)) : int64_t(*static_cast<const uint32_t*>(p));
        default: return *static_cast<const int64_t*>(p);
    }
}

void WriteInt(void* p, size_t size, int64_t v) {
    // Going through unsigned keeps the low bytes whatever the sign: -1 written with size 1 stores
    // 0xFF.
    auto u = static_cast<uint64_t>(v);
    switch (size) {
        case 1: *static_cast<uint8_t*>(p) = static_cast<uint8_t>(u); break;
        case 2: *static_cast<uint16_t*>(p) = static_cast<uint16_t>(u); break;
        case 4: *static_cast<uint32_t*>(p) = static_cast<uint32_t>(u); break;
        default: *static_cast<uint64_t*>(p) = u; break;
    }
}

// For size 1 the signed range is -128 to 127 and the unsigned range 0 to 255. Eight bytes are
// accepted first, because the shifts below would reach the width or sign bit of int64_t.
bool Fits(int64_t v, size_t size, bool isSigned) {
    if (size >= 8) return true;
    int bits = static_cast<int>(size * 8);
    if (isSigned) return v >= -(int64_t(1) << (bits - 1)) && v < (int64_t(1) << (bits - 1));
    return v >= 0 && v < (int64_t(1) << bits);
}

// A Lua integer (or a number with an integral value) into an integer of `size`
// bytes; values that do not fit wrap as two's complement and are logged.
bool IntFrom(lua_State* L, int idx, size_t size, bool isSigned, void* out, std::string* why) {
    int64_t v = 0;
    int isInt = 0;
    v = lua_tointegerx(L, idx, &isInt);
    // lua_tointegerx also converts numeric strings, so the type is tested as well: 3.0 passes as
    // 3, while 3.5 and the string "3" are refused.
    if (!isInt || lua_type(L, idx) != LUA_TNUMBER) {
        if (why) *why = fmt::format("expected an integer, got {}", luaL_typename(L, idx));
        return false;
    }
    if (!Fits(v, size, isSigned)) {
        // This value only serves the warning; the result is stored after the block. For most sizes
        // it is found by writing and reading back: 300 into an unsigned byte stores 44, which is
        // 300 - 256.
        int64_t wrapped = size == 4 && isSigned ? int64_t(WrapToI32(v)) : v;
        if (!(size == 4 && isSigned)) {
            WriteInt(out, size, v);
            wrapped = ReadInt(out, size, isSigned);
        }
        Warn(L, fmt::format("lua: the integer {} does not fit a {}-bit {} integer; wrapped to {}", v, size * 8,
                            isSigned ? "signed" : "unsigned", wrapped));
    }
    WriteInt(out, size, v);
    return true;
}

bool EnumFrom(lua_State* L, int idx, const EnumInfo* info, size_t size, bool isSigned, void* out, std::string* why) {
    // Names are looked up only when the enum is described. Without info a string falls through to
    // IntFrom and is refused. An integer is not checked against the enum's names, so unnamed
    // values are accepted.
    if (lua_type(L, idx) == LUA_TSTRING && info) {
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        int64_t v = 0;
        if (!info->Parse(std::string_view(s, n), v)) {
            if (why) *why = fmt::format("no value {} in {}", std::string_view(s, n), info->Name());
            return false;
        }
        WriteInt(out, size, v);
        return true;
    }
    return IntFrom(L, idx, size, isSigned, out, why);
}

// Returns the stored copy, whether it was just added or already there, so equal texts share one
// entry.
const std::string& Keep(lua_State* L, const char* s, size_t n) { return *State(L).keptTexts.emplace(s, n).first; }

// Relies on the order of FieldKind: the maths kinds must stay contiguous, from Vector2 to Bounds.
bool IsMath(FieldKind k) { return k >= FieldKind::Vector2 && k <= FieldKind::Bounds; }

const char* MathName(FieldKind k) {
    switch (k) {
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Vector4: return "Vector4";
        case FieldKind::Quaternion: return "Quaternion";
        case FieldKind::Color: return "Color";
        case FieldKind::Rect: return "Rect";
        case FieldKind::Bounds: return "Bounds";
        default: return "value";
    }
}

// ---- Opaque and owned values ----

void PushBorrowed(lua_State* L, void* ptr, const void* tag, std::string_view name) {
    // Only the pointer is stored. The ops stay null and owned is false, so collecting the userdata
    // does not destroy the target, and the innermost scope, if there is one, limits how long
    // scripts can use it.
    auto* u = static_cast<OpaqueUd*>(lua_newuserdatauv(L, sizeof(OpaqueUd), 0));
    BridgeState& s = State(L);
    *u = OpaqueUd{ptr,         tag,
                  nullptr,     s.scopes.empty() ? uint64_t(0) : s.scopes.back(),
                  name.data(), static_cast<uint16_t>(name.size()),
                  false};
    luaL_setmetatable(L, kOpaqueMeta);
}

// The value behind an opaque userdata of that tag, or null (expired borrows too).
void* OpaqueValue(lua_State* L, int idx, const void* tag, OpaqueUd** out = nullptr) {
    auto* u = Test<OpaqueUd>(L, idx, kOpaqueMeta);
    if (!u || u->tag != tag || !u->ptr) return nullptr;
    // Owned values skip the scope test, since the userdata itself keeps them alive.
    if (!u->owned && u->scope != 0 && !ScopeActive(L, u->scope)) return nullptr;
    if (out) *out = u;
    return u->ptr;
}

int OpaqueGc(lua_State* L) {
    auto* u = static_cast<OpaqueUd*>(lua_touserdata(L, 1));
    // Borrowed pointers are left alone. Clearing ptr afterwards makes OpaqueValue answer null and
    // keeps a second run from destroying the value twice.
    if (u && u->owned && u->ptr && u->ops && u->ops->destroy) u->ops->destroy(u->ptr);
    if (u) u->ptr = nullptr;
    return 0;
}

int OpaqueToString(lua_State* L) {
    auto* u = static_cast<OpaqueUd*>(lua_touserdata(L, 1));
    // The name may lack a terminating zero, which %s needs, so a std::string is built from the
    // view first.
    lua_pushfstring(L, "%s: %p", fmt::format("{}", std::string_view(u->name, u->nameLength)).c_str(), u->ptr);
    return 1;
}

// ---- Functions ----

struct LuaCallback {
    lua_State* L = nullptr;
    // Registry reference that keeps the Lua function from being collected while a C++
    // std::function still holds this callback.
    int ref = LUA_NOREF;
    // Tells whether L may still be touched. LuaEnv sets the flag to false before lua_close, and
    // the pointer expires once the flag itself is gone.
    std::weak_ptr<bool> alive;
    const hp::FunctionOps* fn = nullptr;

    ~LuaCallback() {
        // After the environment has closed there is no registry to release the reference in, so
        // the unref is skipped.
        auto a = alive.lock();
        if (a && *a) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    }
};

int TracebackHandler(lua_State* L);

// Runs f(L) as a protected call; the error text (with traceback) on failure.
template <class F>
bool Protected(lua_State* L, F& f, std::string* error) {
    // A lambda without captures converts to the plain function pointer ProtectedCall takes, and f
    // travels as the data pointer. The call finishes before Protected returns, so f may live on
    // the caller's stack.
    return ProtectedCall(
        L, [](lua_State* L, void* d) { (*static_cast<F*>(d))(L); }, &f, error);
}

// Entry point for a std::function bound to a Lua function: state is the LuaCallback, args points
// at each C++ argument, and box receives the result. When the call is refused or fails, the box is
// left as it was and the C++ caller gets no exception, just a log entry.
void CallLuaFromCpp(void* state, void* const* args, void* box) {
    auto* cb = static_cast<LuaCallback*>(state);
    // This test must come before any use of cb->L, even before the thread check, because that
    // reads the BridgeState through L.
    auto a = cb->alive.lock();
    if (!a || !*a) {
        Log::Error("lua: a script function was called after its environment closed; nothing ran");
        return;
    }
    lua_State* L = cb->L;
    if (std::this_thread::get_id() != State(L).owner) {
        Log::Error("lua: a script function was called off the main thread; nothing ran");
        return;
    }
    // Proxies made for the arguments expire when this call ends. The scope sits outside the
    // protected part, so it also closes after a Lua error.
    Scope scope(L);
    auto run = [&](lua_State* L) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, cb->ref);
        for (uint8_t i = 0; i < cb->fn->count; ++i) PushTyped(L, *cb->fn->params[i], args[i]);
        // Asking for exactly one result makes Lua pad a missing one with nil and drop extras, so
        // index -1 below is valid.
        lua_call(L, cb->fn->count, 1);
        const hp::Type& rt = *cb->fn->result;
        if (rt.kind == hp::Kind::Void || !box) return;
        const hp::TypeOps& ops = rt.ops();
        std::string why;
        // A reference result has to name something that already exists, so only a live object or a
        // matching opaque value will do; a table is not converted into a temporary.
        if (rt.isReference) {
            void* target = nullptr;
            if (ops.classType) target = ToObject(L, -1, ops.classType());
            if (!target) target = OpaqueValue(L, -1, ops.valueTag);
            if (target && ops.boxStore) ops.boxStore(box, target);
            else Warn(L, "lua: a script function gave no object for a reference result");
            return;
        }
        if (!ops.construct || !ops.boxStore) return;
        // The value is converted with keep set, because text in the result must outlive its place
        // on the Lua stack. A nil leaves the box untouched without a warning.
        ArgValue tmp;
        if (tmp.From(L, -1, rt, &why, true)) ops.boxStore(box, tmp.Pointer());
        else if (!lua_isnil(L, -1)) Warn(L, "lua: the result of a script function was dropped: " + why);
    };
    std::string error;
    if (!Protected(L, run, &error)) Log::Errorf("lua: a script function called from C++ failed: {}", error);
}

void PushFunction(lua_State* L, const hp::TypeOps& ops, const void* fn, const void* tag) {
    void* value = nullptr;
    auto* u = NewWithValue<FunctionUd>(L, ops.size, ops.align, &value);
    // The function is copied into the userdata, so a script may keep it after the call that passed
    // it. The metatable is set last, so __gc cannot meet a value that was not fully built.
    ops.copyConstruct(value, fn);
    *u = FunctionUd{value, tag, &ops};
    luaL_setmetatable(L, kFunctionMeta);
}

int FunctionGc(lua_State* L) {
    auto* u = static_cast<FunctionUd*>(lua_touserdata(L, 1));
    // Destroying the copied std::function may release the last LuaCallback it holds, whose
    // destructor checks the alive flag before it touches Lua.
    if (u && u->ptr && u->ops->destroy) u->ops->destroy(u->ptr);
    if (u) u->ptr = nullptr;
    return 0;
}

int FunctionCall(lua_State* L) {
    auto* u = static_cast<FunctionUd*>(luaL_checkudata(L, 1, kFunctionMeta));
    const hp::FunctionOps& fn = *u->ops->function;
    // Index 1 is the function userdata itself, so argument i is at index 2 + i.
    int given = lua_gettop(L) - 1;
    // Each ArgValue is allocated separately because argv may point into its inline buffer; growing
    // a vector of plain ArgValues would move those buffers.
    std::vector<std::unique_ptr<ArgValue>> args;
    // The parameter count is a uint8_t, at most 255, so the array cannot overflow.
    void* argv[256];
    for (uint8_t i = 0; i < fn.count; ++i) {
        args.push_back(std::make_unique<ArgValue>());
        std::string why;
        int idx = 2 + i;
        // Missing arguments convert from nil. For a two-parameter function called with one
        // argument, given is 1, so i = 1 pushes a nil and reads it from the top.
        if (i >= given) lua_pushnil(L), idx = lua_gettop(L);
        if (!args.back()->From(L, idx, *fn.params[i], &why))
            return luaL_error(L, "argument %d of a C++ function: %s", i + 1, why.c_str());
        argv[i] = args.back()->Pointer();
    }
    ResultBox result(*fn.result);
    if (!fn.invoke(u->ptr, argv, result.Box())) return luaL_error(L, "call of an empty C++ function");
    void* v = result.Value();
    // There is no value when ResultBox made no box, as for a void function.
    if (!v) return 0;
    PushResult(L, *fn.result, v);
    return 1;
}

bool FunctionFrom(lua_State* L, int idx, const hp::Type& t, const hp::TypeOps& ops, void* value, std::string* why) {
    // The target must already hold a constructed function. A nil replaces it with a freshly
    // constructed one.
    if (lua_isnil(L, idx)) {
        ops.destroy(value);
        ops.construct(value);
        return true;
    }
    // A C++ function coming back from Lua is copied directly when its signature tag matches,
    // without a detour through a Lua callback.
    if (auto* u = Test<FunctionUd>(L, idx, kFunctionMeta); u && u->tag == ops.valueTag) {
        ops.destroy(value);
        ops.copyConstruct(value, u->ptr);
        return true;
    }
    if (!lua_isfunction(L, idx) || !ops.function->bind) {
        if (why) *why = fmt::format("expected a function, got {}", luaL_typename(L, idx));
        return false;
    }
    auto cb = std::make_shared<LuaCallback>();
    cb->L = L;
    lua_pushvalue(L, idx);
    // luaL_ref pops the copy pushed above and stores it in the registry. The shared LuaCallback
    // releases the reference when the last owner goes.
    cb->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    cb->alive = State(L).alive;
    cb->fn = ops.function;
    ops.function->bind(value, std::move(cb), &CallLuaFromCpp);
    return true;
}

// ---- Proxies and handles ----

// Field or method of an object; shared by proxies and live handles.
int IndexObject(lua_State* L, void* object, const TypeInfo& cls) {
    size_t n = 0;
    const char* key = lua_tolstring(L, 2, &n);
    if (!key || lua_type(L, 2) != LUA_TSTRING) return 0;
    std::string_view name(key, n);
    // Fields are tried before methods, so a field hides a method of the same name. A name that is
    // neither returns no value, which the script sees as nil.
    if (const FieldInfo* f = cls.FindField(name)) {
        PushField(L, *f->type, f->Ptr(object));
        return 1;
    }
    if (PushMethod(L, cls, name)) return 1;
    return 0;
}

int NewIndexObject(lua_State* L, void* object, const TypeInfo& cls) {
    const char* key = luaL_checkstring(L, 2);
    const FieldInfo* f = cls.FindField(key);
    // An unknown name raises an error on writing, although reading one gives nil.
    if (!f) return luaL_error(L, "%s has no field %s", cls.FullName().c_str(), key);
    std::string why;
    if (!ToField(L, 3, *f->type, f->Ptr(object), &why))
        return luaL_error(L, "cannot set %s.%s: %s", cls.FullName().c_str(), key, why.c_str());
    return 0;
}

Object* ResolveHandle(HandleUd* h) { return h ? ObjectTable::Resolve(h->id) : nullptr; }

// The whole object and class behind an engine object pointer.
bool WholeObject(Object* o, void** object, const TypeInfo** type) {
    const TypeInfo& t = o->GetType();
    ptrdiff_t off = 0;
    // The offset is where the Object part lies inside the whole object. If it is 16, the whole
    // object starts 16 bytes before o. A class without a path to Object gives false.
    if (!t.OffsetToBase(Object::StaticType(), off)) return false;
    *object = reinterpret_cast<char*>(o) - off;
    *type = &t;
    return true;
}

int ObjectIndex(lua_State* L) {
    auto* u = static_cast<ObjectUd*>(lua_touserdata(L, 1));
    // An expired proxy raises an error here, unlike a handle to a destroyed object, whose members
    // read as nil.
    if (Expired(L, *u))
        return luaL_error(L, "a proxy of %s was used after its call returned", u->cls->FullName().c_str());
    return IndexObject(L, u->ptr, *u->cls);
}

int ObjectNewIndex(lua_State* L) {
    auto* u = static_cast<ObjectUd*>(lua_touserdata(L, 1));
    if (Expired(L, *u))
        return luaL_error(L, "a proxy of %s was used after its call returned", u->cls->FullName().c_str());
    return NewIndexObject(L, u->ptr, *u->cls);
}

int ObjectToString(lua_State* L) {
    auto* u = static_cast<ObjectUd*>(lua_touserdata(L, 1));
    // Works for expired proxies too, because the address is only printed and the object is not
    // read.
    lua_pushfstring(L, "%s: %p", u->cls->FullName().c_str(), u->ptr);
    return 1;
}

int HandleIndex(lua_State* L) {
    auto* h = static_cast<HandleUd*>(lua_touserdata(L, 1));
    void* object = nullptr;
    const TypeInfo* cls = nullptr;
    Object* o = ResolveHandle(h);
    if (!o || !WholeObject(o, &object, &cls)) return 0;  // destroyed: every member reads nil
    return IndexObject(L, object, *cls);
}

int HandleNewIndex(lua_State* L) {
    auto* h = static_cast<HandleUd*>(lua_touserdata(L, 1));
    void* object = nullptr;
    const TypeInfo* cls = nullptr;
    Object* o = ResolveHandle(h);
    if (!o || !WholeObject(o, &object, &cls)) return luaL_error(L, "write through a handle to a destroyed object");
    return NewIndexObject(L, object, *cls);
}

int HandleToString(lua_State* L) {
    auto* h = static_cast<HandleUd*>(lua_touserdata(L, 1));
    Object* o = ResolveHandle(h);
    if (!o) lua_pushliteral(L, "handle: null");
    else lua_pushfstring(L, "handle %s: %p", o->GetType().FullName().c_str(), static_cast<void*>(o));
    return 1;
}

int ObjectEq(lua_State* L) {
    void *a = nullptr, *b = nullptr;
    const TypeInfo *ta = nullptr, *tb = nullptr;
    // Compares whole-object addresses, so two proxies of one object are equal. If either side is
    // expired or destroyed, ObjectOf fails and the answer is false.
    lua_pushboolean(L, ObjectOf(L, 1, &a, &ta) && ObjectOf(L, 2, &b, &tb) && a == b);
    return 1;
}

// Two handles are equal when they name the same object (destroyed or not); a
// handle and a proxy when both reach the same live object.
int HandleEq(lua_State* L) {
    auto* a = Test<HandleUd>(L, 1, kHandleMeta);
    auto* b = Test<HandleUd>(L, 2, kHandleMeta);
    if (a && b) {
        lua_pushboolean(L, a->id == b->id);
        return 1;
    }
    return ObjectEq(L);
}

void PushHandle(lua_State* L, ObjectId id, const TypeInfo* cls) {
    auto* h = static_cast<HandleUd*>(lua_newuserdatauv(L, sizeof(HandleUd), 0));
    *h = HandleUd{id, cls};
    luaL_setmetatable(L, kHandleMeta);
}

// ---- Maths values ----

void PushMath(lua_State* L, const ValueType& type, const void* value) {
    auto* u = static_cast<ValueUd*>(lua_newuserdatauv(L, sizeof(ValueUd), 0));
    // The components are copied but the type is kept by pointer, so the description must outlive
    // the userdata. A script changing the copy does not change the C++ value until it assigns the
    // copy back.
    u->type = &type;
    std::memset(u->c, 0, sizeof(u->c));
    std::memcpy(u->c, value, std::min(type.componentCount, size_t(8)) * sizeof(float));
    luaL_setmetatable(L, kValueMeta);
}

// Turns a 1-based number or a component name into an index from 0, or -1 when there is none. With
// three components, 3 gives 2 and 4 gives -1; 2.5 has no integer form, reads as 0 and gives -1
// too.
int Component(const ValueType& t, lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TNUMBER) {
        lua_Integer i = lua_tointeger(L, idx);
        return i >= 1 && size_t(i) <= t.componentCount ? int(i - 1) : -1;
    }
    const char* k = lua_tostring(L, idx);
    if (!k) return -1;
    for (size_t i = 0; i < t.componentCount; ++i)
        if (std::strcmp(t.componentNames[i], k) == 0) return int(i);
    return -1;
}

int ValueIndex(lua_State* L) {
    auto* u = static_cast<ValueUd*>(luaL_checkudata(L, 1, kValueMeta));
    int c = Component(*u->type, L, 2);
    if (c < 0) return 0;
    lua_pushnumber(L, u->c[c]);
    return 1;
}

int ValueNewIndex(lua_State* L) {
    auto* u = static_cast<ValueUd*>(luaL_checkudata(L, 1, kValueMeta));
    int c = Component(*u->type, L, 2);
    // Writing an unknown component raises an error, while ValueIndex returns nothing for one.
    if (c < 0) return luaL_error(L, "%s has no component %s", MathName(u->type->kind), luaL_tolstring(L, 2, nullptr));
    u->c[c] = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

int ValueToString(lua_State* L) {
    auto* u = static_cast<ValueUd*>(luaL_checkudata(L, 1, kValueMeta));
    std::string s = "(";
    // The separator is skipped for the first component: 0.5 and 2.5 give "(0.5, 2.5)".
    for (size_t i = 0; i < u->type->componentCount; ++i) s += fmt::format("{}{}", i ? ", " : "", u->c[i]);
    s += ")";
    lua_pushlstring(L, s.data(), s.size());
    return 1;
}

int ValueEq(lua_State* L) {
    auto* a = Test<ValueUd>(L, 1, kValueMeta);
    auto* b = Test<ValueUd>(L, 2, kValueMeta);
    bool eq = a && b && a->type->kind == b->type->kind;
    // Components are compared exactly, with no tolerance, so a NaN makes two values unequal.
    for (size_t i = 0; eq && i < a->type->componentCount; ++i) eq = a->c[i] == b->c[i];
    lua_pushboolean(L, eq);
    return 1;
}

// Quaternions, colours, rects and bounds are left out, so arithmetic on them raises an error in
// ValueArith.
bool IsVectorKind(FieldKind k) { return k == FieldKind::Vector2 || k == FieldKind::Vector3 || k == FieldKind::Vector4; }

// Vectors add, subtract, negate, and scale by a number.
template <char Op>
int ValueArith(lua_State* L) {
    auto* a = Test<ValueUd>(L, 1, kValueMeta);
    auto* b = Test<ValueUd>(L, 2, kValueMeta);
    // One operand may be a plain number, so v is whichever operand is a maths value, the left one
    // first.
    const ValueUd* v = a ? a : b;
    if (!v || !IsVectorKind(v->type->kind))
        return luaL_error(L, "arithmetic on a %s", v ? MathName(v->type->kind) : "value");
    // Starting from a copy carries over the type and the unused components; the loops then
    // overwrite the first n.
    ValueUd r = *v;
    size_t n = v->type->componentCount;
    if (Op == '+' || Op == '-') {
        if (!a || !b || a->type->kind != b->type->kind) return luaL_error(L, "adding values of different kinds");
        for (size_t i = 0; i < n; ++i) r.c[i] = Op == '+' ? a->c[i] + b->c[i] : a->c[i] - b->c[i];
    } else if (Op == 'u') {
        for (size_t i = 0; i < n; ++i) r.c[i] = -v->c[i];
    } else {
        if (a && b) return luaL_error(L, "multiplying two vectors");
        // The number is the operand that is not the vector: index 2 for v * 2, index 1 for 2 * v.
        auto k = static_cast<float>(luaL_checknumber(L, a ? 2 : 1));
        for (size_t i = 0; i < n; ++i) r.c[i] = Op == '*' ? v->c[i] * k : v->c[i] / k;
    }
    auto* u = static_cast<ValueUd*>(lua_newuserdatauv(L, sizeof(ValueUd), 0));
    *u = r;
    luaL_setmetatable(L, kValueMeta);
    return 1;
}

bool MathFrom(lua_State* L, int idx, const ValueType& t, void* value, std::string* why) {
    float c[8] = {};
    size_t n = std::min(t.componentCount, size_t(8));
    if (auto* u = Test<ValueUd>(L, idx, kValueMeta)) {
        if (u->type->kind != t.kind) {
            if (why) *why = fmt::format("expected a {}, got a {}", MathName(t.kind), MathName(u->type->kind));
            return false;
        }
        std::memcpy(c, u->c, n * sizeof(float));
    } else if (lua_istable(L, idx)) {
        for (size_t i = 0; i < n; ++i) {
            // Each component is looked up by name and then by position, so a table may mix both
            // forms. One found in neither way becomes 0: {1, 2} for three components gives 1, 2,
            // 0.
            lua_getfield(L, idx, t.componentNames[i]);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                lua_rawgeti(L, idx, lua_Integer(i + 1));
            }
            c[i] = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    } else {
        if (why) *why = fmt::format("expected a {}, got {}", MathName(t.kind), luaL_typename(L, idx));
        return false;
    }
    // Reached only when the input was accepted, so a refused value leaves the target as it was.
    std::memcpy(value, c, n * sizeof(float));
    return true;
}

// Map keys the bridge can make: integers, enums and strings.
bool MakeKey(lua_State* L, int idx, const ValueType& kt, void* storage, std::string* s, std::string* why) {
    // A string key goes into *s and the other kinds into storage; the caller passes the matching
    // one to insert.
    if (kt.kind == FieldKind::String) {
        // Numeric keys must be refused before lua_tolstring, which would turn the number on the
        // stack into a string and confuse the lua_next loop that is using it.
        if (lua_type(L, idx) != LUA_TSTRING) {
            if (why) *why = "expected string keys";
            return false;
        }
        size_t n = 0;
        const char* d = lua_tolstring(L, idx, &n);
        s->assign(d, n);
        return true;
    }
    if (kt.IsInteger() || kt.kind == FieldKind::Char)
        return IntFrom(L, idx, kt.size,
                       kt.kind != FieldKind::UInt8 && kt.kind != FieldKind::UInt16 && kt.kind != FieldKind::UInt32 &&
                           kt.kind != FieldKind::UInt64,
                       storage, why);
    if (kt.kind == FieldKind::Enum) {
        const EnumInfo* info = kt.enumInfo();
        return EnumFrom(L, idx, info, info->Size(), info->IsSigned(), storage, why);
    }
    if (why) *why = fmt::format("maps with {} keys are not converted", kt.name);
    return false;
}

// Message handler for lua_pcall. It runs before the failed calls are unwound, so the traceback can
// still show them. Error values that are not strings use their __tostring, or else a note naming
// their type.
int TracebackHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) msg = lua_tostring(L, -1);
        else msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    // Level 1 starts the trace at the function that raised the error and leaves out this handler.
    luaL_traceback(L, L, msg, 1);
    return 1;
}

bool IsSignedKind(FieldKind k) {
    return k == FieldKind::Int8 || k == FieldKind::Int16 || k == FieldKind::Int32 || k == FieldKind::Int64 ||
           k == FieldKind::Char;
}

}  // namespace

// ---- State and scopes ----

BridgeState& State(lua_State* L) { return **static_cast<BridgeState**>(lua_getextraspace(L)); }

// The pointer is stored in the extra space beside the lua_State. Lua copies the main thread's
// extra space into each new coroutine, so setting it before any coroutine exists makes State(L)
// work in them as well.
void SetState(lua_State* L, BridgeState* state) { *static_cast<BridgeState**>(lua_getextraspace(L)) = state; }

namespace {
struct ProtectedCtx {
    void (*fn)(lua_State*, void*);
    void* data;
};

int RunProtected(lua_State* L) {
    auto* ctx = static_cast<ProtectedCtx*>(lua_touserdata(L, 1));
    // Removing the context pointer lets fn start with an empty stack of its own.
    lua_remove(L, 1);
    try {
        ctx->fn(L, ctx->data);
    } catch (const std::exception& e) {  // Lua's own errors are not std::exceptions and pass
        return luaL_error(L, "C++ exception: %s", e.what());
    }
    return 0;
}
}  // namespace

bool ProtectedCall(lua_State* L, void (*fn)(lua_State*, void*), void* data, std::string* error) {
    // The old top is remembered so that the stack can be restored whether the call succeeds or
    // fails.
    int top = lua_gettop(L);
    if (!lua_checkstack(L, 8)) {
        if (error) *error = "lua: stack overflow";
        return false;
    }
    ProtectedCtx ctx{fn, data};
    lua_pushcfunction(L, TracebackHandler);
    lua_pushcfunction(L, RunProtected);
    lua_pushlightuserdata(L, &ctx);
    // The handler sits just above the old top: with a top of 3 it is at index 4, the function at 5
    // and its argument at 6. The context lives on this C++ frame, which outlasts the call.
    int status = lua_pcall(L, 1, 0, top + 1);
    if (status != LUA_OK && error) {
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        *error = s ? std::string(s, n) : std::string("(error without a message)");
    }
    // Removes the handler and, after a failure, the error value. The text must have been copied
    // out by now, since the string may be collected once it leaves the stack.
    lua_settop(L, top);
    return status == LUA_OK;
}

// Runs a C function body so that a C++ exception reaches the script as a Lua error, without
// unwinding through the interpreter. The body's result count passes through unchanged.
int Guarded(lua_State* L, int (*body)(lua_State*)) {
    try {
        return body(L);
    } catch (const std::exception& e) {
        return luaL_error(L, "C++ exception: %s", e.what());
    }
}

void PushResult(lua_State* L, const hp::Type& type, void* value) {
    if (type.isReference || !type.ops) {
        PushTyped(L, type, value);
        return;
    }
    const hp::TypeOps& ops = type.ops();
    // A by-value opaque result lives in a ResultBox that is destroyed after the call, so it is
    // moved into a userdata of its own. A borrowed pointer would outlast it. Other results are
    // copied or refer to something outside the box.
    if (type.kind == hp::Kind::Opaque && !type.isPointer && !ops.value && !ops.function) PushOwned(L, type, value);
    else PushTyped(L, type, value);
}

Scope::Scope(lua_State* L) : L_(L) {
    BridgeState& s = State(L);
    // Ids come from a counter and are not handed out again, so a proxy from a finished scope
    // cannot pass as one from a later scope.
    id_ = s.nextScope++;
    s.scopes.push_back(id_);
}

Scope::~Scope() {
    auto& scopes = State(L_).scopes;
    // The entry is found by id instead of popped from the end, so the right one goes even if it is
    // not the innermost.
    auto it = std::find(scopes.begin(), scopes.end(), id_);
    if (it != scopes.end()) scopes.erase(it);
}

bool ScopeActive(lua_State* L, uint64_t id) {
    const auto& scopes = State(L).scopes;
    // Enclosing scopes count as active too, so a nested call can use a proxy made by an outer one.
    // The search begins at the innermost scope.
    return std::find(scopes.rbegin(), scopes.rend(), id) != scopes.rend();
}

void Warn(lua_State* L, const std::string& text) { Log::Warning(text); }

namespace {
// Registers C functions that turn C++ exceptions into Lua errors, and hides the
// metatable from scripts (getmetatable gives false), so no script can call __gc.
void SetGuardedFuncs(lua_State* L, const luaL_Reg* funcs) {
    for (const luaL_Reg* f = funcs; f->name; ++f) {
        // The body travels as upvalue 1 of a shared closure, which runs it through Guarded. The
        // metatable being filled must be on top of the stack.
        lua_pushlightuserdata(L, reinterpret_cast<void*>(f->func));
        lua_pushcclosure(
            L,
            [](lua_State* L) -> int {
                auto body = reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1)));
                return Guarded(L, body);
            },
            1);
        lua_setfield(L, -2, f->name);
    }
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}
}  // namespace

// Must run before the first push of these userdata, because luaL_setmetatable finds the metatable
// by its registered name.
void OpenMarshal(lua_State* L) {
    luaL_newmetatable(L, kValueMeta);
    const luaL_Reg value[] = {{"__index", ValueIndex},    {"__newindex", ValueNewIndex}, {"__tostring", ValueToString},
                              {"__eq", ValueEq},          {"__add", ValueArith<'+'>},    {"__sub", ValueArith<'-'>},
                              {"__mul", ValueArith<'*'>}, {"__div", ValueArith<'/'>},    {"__unm", ValueArith<'u'>},
                              {nullptr, nullptr}};
    SetGuardedFuncs(L, value);
    lua_pop(L, 1);

    luaL_newmetatable(L, kHandleMeta);
    const luaL_Reg handle[] = {{"__index", HandleIndex},
                               {"__newindex", HandleNewIndex},
                               {"__tostring", HandleToString},
                               {"__eq", HandleEq},
                               {nullptr, nullptr}};
    SetGuardedFuncs(L, handle);
    lua_pop(L, 1);

    luaL_newmetatable(L, kObjectMeta);
    const luaL_Reg object[] = {{"__index", ObjectIndex},
                               {"__newindex", ObjectNewIndex},
                               {"__tostring", ObjectToString},
                               {"__eq", ObjectEq},
                               {nullptr, nullptr}};
    SetGuardedFuncs(L, object);
    lua_pop(L, 1);

    luaL_newmetatable(L, kOpaqueMeta);
    // Without __index or __newindex, a script can hold an opaque value, print it and pass it back,
    // but not look inside. Only this kind and the function kind have __gc, since only they can own
    // a C++ value.
    const luaL_Reg opaque[] = {{"__gc", OpaqueGc}, {"__tostring", OpaqueToString}, {nullptr, nullptr}};
    SetGuardedFuncs(L, opaque);
    lua_pop(L, 1);

    luaL_newmetatable(L, kFunctionMeta);
    const luaL_Reg function[] = {{"__gc", FunctionGc}, {"__call", FunctionCall}, {nullptr, nullptr}};
    SetGuardedFuncs(L, function);
    lua_pop(L, 1);
}

// ---- Objects ----

void PushObject(lua_State* L, void* object, const TypeInfo& type) {
    auto* u = static_cast<ObjectUd*>(lua_newuserdatauv(L, sizeof(ObjectUd), 0));
    BridgeState& s = State(L);
    ObjectId id;
    // For engine objects the id is recorded as well, so that Expired notices destruction even
    // within a live scope.
    if (type.IsA(Object::StaticType())) id = static_cast<Object*>(type.Upcast(object, Object::StaticType()))->Id();
    *u = ObjectUd{object, &type, s.scopes.empty() ? uint64_t(0) : s.scopes.back(), id};
    luaL_setmetatable(L, kObjectMeta);
}

// A pointer to the `cls` part of an object: its whole object when the class is
// polymorphic and described.
void PushObjectPart(lua_State* L, void* part, const hp::TypeOps& ops) {
    const TypeInfo& cls = ops.classType();
    // dynamicType may give null for a class that is not described; the static class is used then.
    const TypeInfo* own = ops.dynamicType ? ops.dynamicType(part) : &cls;
    ptrdiff_t off = 0;
    // When the real class derives from cls, the pointer moves back to the start of the whole
    // object, so scripts also see the derived class's fields and methods.
    if (own && own != &cls && own->OffsetToBase(cls, off)) {
        PushObject(L, static_cast<char*>(part) - off, *own);
        return;
    }
    PushObject(L, part, cls);
}

// Accepts a proxy or a handle. An expired proxy, a destroyed object or any other value gives false
// without raising, and the caller decides how to report it.
bool ObjectOf(lua_State* L, int idx, void** object, const TypeInfo** type) {
    if (auto* u = Test<ObjectUd>(L, idx, kObjectMeta)) {
        if (Expired(L, *u)) return false;
        *object = u->ptr;
        *type = u->cls;
        return true;
    }
    if (auto* h = Test<HandleUd>(L, idx, kHandleMeta)) {
        Object* o = ResolveHandle(h);
        return o && WholeObject(o, object, type);
    }
    return false;
}

void* ToObject(lua_State* L, int idx, const TypeInfo& type) {
    void* object = nullptr;
    const TypeInfo* cls = nullptr;
    if (!ObjectOf(L, idx, &object, &cls)) return nullptr;
    // The userdata holds the whole object, so the pointer is converted to its `type` part before
    // C++ uses it.
    return cls->Upcast(object, type);
}

void* ToReferent(lua_State* L, int idx, const hp::Type& t) {
    if (!t.ops) return nullptr;
    const hp::TypeOps& ops = t.ops();
    if (t.kind == hp::Kind::String && ops.valueTag == &hp::detail::kTag<std::string>) {
        // A number is refused, not converted to text. The returned pointer must stay valid after
        // the Lua value is gone, so the text is taken from the kept copies.
        if (lua_type(L, idx) != LUA_TSTRING) return nullptr;
        size_t n = 0;
        const char* s = lua_tolstring(L, idx, &n);
        return const_cast<std::string*>(&Keep(L, s, n));
    }
    if (ops.classType)
        if (void* p = ToObject(L, idx, ops.classType())) return p;
    return OpaqueValue(L, idx, ops.valueTag);
}

void PushTypeName(lua_State* L, int idx) {
    void* object = nullptr;
    const TypeInfo* cls = nullptr;
    // Live objects come first and report their actual class. A handle to a destroyed object falls
    // to the later branch with its declared class, and an expired proxy ends as plain "userdata".
    if (ObjectOf(L, idx, &object, &cls)) {
        lua_pushstring(L, cls->FullName().c_str());
    } else if (auto* v = Test<ValueUd>(L, idx, kValueMeta)) {
        lua_pushstring(L, MathName(v->type->kind));
    } else if (auto* o = Test<OpaqueUd>(L, idx, kOpaqueMeta)) {
        lua_pushlstring(L, o->name, o->nameLength);
    } else if (auto* h = Test<HandleUd>(L, idx, kHandleMeta)) {
        if (h->cls) lua_pushstring(L, h->cls->FullName().c_str());
        else lua_pushnil(L);
    } else if (Test<FunctionUd>(L, idx, kFunctionMeta)) {
        lua_pushliteral(L, "function");
    } else {
        lua_pushstring(L, luaL_typename(L, idx));
    }
}

// Answers without raising, so a script can test a value before indexing it. Owned opaque values
// and functions do not become null when a scope ends.
bool IsNullValue(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return true;
    if (auto* h = Test<HandleUd>(L, idx, kHandleMeta)) return ResolveHandle(h) == nullptr;
    if (auto* o = Test<ObjectUd>(L, idx, kObjectMeta)) return Expired(L, *o);
    if (auto* u = Test<OpaqueUd>(L, idx, kOpaqueMeta))
        return !u->ptr || (!u->owned && u->scope != 0 && !ScopeActive(L, u->scope));
    return false;
}

// ---- Reflected values ----

void PushField(lua_State* L, const ValueType& t, const void* p) {
    // Nested values recurse, so each level reserves its own stack slots. Too deep a nesting
    // becomes a Lua error instead of overrunning the stack.
    luaL_checkstack(L, 8, "value too deep");
    switch (t.kind) {
        case FieldKind::Bool: lua_pushboolean(L, *static_cast<const bool*>(p)); return;
        case FieldKind::Char:
        case FieldKind::Int8:
        case FieldKind::UInt8:
        case FieldKind::Int16:
        case FieldKind::UInt16:
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Int64:
        case FieldKind::UInt64: lua_pushinteger(L, ReadInt(p, t.size, IsSignedKind(t.kind))); return;
        case FieldKind::Float: lua_pushnumber(L, *static_cast<const float*>(p)); return;
        case FieldKind::Double: lua_pushnumber(L, *static_cast<const double*>(p)); return;
        case FieldKind::Enum: lua_pushinteger(L, t.enumInfo()->Read(p)); return;
        case FieldKind::String: {
            const auto& s = *static_cast<const std::string*>(p);
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case FieldKind::ByteArray:
        case FieldKind::Array:
        case FieldKind::List: {
            size_t n = t.count(p);
            // Containers become new tables counted from 1. The table is a copy: edits reach the
            // C++ container only when the table is assigned back to the field.
            lua_createtable(L, static_cast<int>(n), 0);
            for (size_t i = 0; i < n; ++i) {
                PushField(L, *t.element, t.At(p, i));
                lua_rawseti(L, -2, lua_Integer(i + 1));
            }
            return;
        }
        case FieldKind::Dictionary: {
            lua_newtable(L);
            struct Ctx {
                lua_State* L;
                const ValueType* t;
            } ctx{L, &t};
            // forEach takes a plain function, so the lambda captures nothing and gets L and the
            // type through ctx.
            t.forEach(p, &ctx, [](void* c, const void* k, const void* v) {
                auto* x = static_cast<Ctx*>(c);
                PushField(x->L, *x->t->key, k);
                PushField(x->L, *x->t->element, v);
                // Key and value lie above the table, which is therefore at -3; rawset pops both.
                lua_rawset(x->L, -3);
            });
            return;
        }
        case FieldKind::Nullable: {
            const void* v = t.get(p);
            if (v) PushField(L, *t.element, v);
            else lua_pushnil(L);
            return;
        }
        case FieldKind::Pointer: {
            const void* v = t.get(p);
            if (!v) {
                lua_pushnil(L);
                return;
            }
            const TypeInfo& cls = t.classType();
            // The proxy shows the object's actual class where it derives from the declared one, as
            // in PushObjectPart. C++ keeps ownership.
            const TypeInfo* own = t.dynamicType ? t.dynamicType(v) : &cls;
            ptrdiff_t off = 0;
            if (own != &cls && own->OffsetToBase(cls, off))
                PushObject(L, const_cast<char*>(static_cast<const char*>(v)) - off, *own);
            else PushObject(L, const_cast<void*>(v), cls);
            return;
        }
        case FieldKind::Class: {
            const TypeInfo& cls = t.classType();
            // A class held by value becomes a table of its instance fields, nested ones included.
            // Changing an entry changes just the table; the whole table has to be assigned back to
            // update the object.
            lua_newtable(L);
            for (const FieldInfo& f : cls.Fields()) {
                if (f.IsStatic()) continue;
                PushField(L, *f.type, f.Ptr(p));
                lua_setfield(L, -2, f.name.c_str());
            }
            return;
        }
        case FieldKind::ObjectRef: {
            // For this kind the extension holds the RefFieldOps, which read and write the id
            // inside the reference.
            auto* ops = static_cast<const RefFieldOps*>(t.extension);
            PushHandle(L, ops->get(p), t.classType ? &t.classType() : nullptr);
            return;
        }
        default:
            if (IsMath(t.kind)) {
                PushMath(L, t, p);
                return;
            }
            // The address of the type description serves as the tag, and the default case of
            // ToField asks for the same address when the value comes back.
            PushBorrowed(L, const_cast<void*>(p), &t, t.name);
            return;
    }
}

bool ToField(lua_State* L, int idx, const ValueType& t, void* p, std::string* why) {
    // The pushes below would shift a negative index, so it is made absolute first.
    idx = lua_absindex(L, idx);
    luaL_checkstack(L, 8, "value too deep");
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    switch (t.kind) {
        case FieldKind::Bool:
            if (!lua_isboolean(L, idx)) return fail(fmt::format("expected a boolean, got {}", luaL_typename(L, idx)));
            *static_cast<bool*>(p) = lua_toboolean(L, idx);
            return true;
        case FieldKind::Char:
        case FieldKind::Int8:
        case FieldKind::UInt8:
        case FieldKind::Int16:
        case FieldKind::UInt16:
        case FieldKind::Int32:
        case FieldKind::UInt32:
        case FieldKind::Int64:
        case FieldKind::UInt64: return IntFrom(L, idx, t.size, IsSignedKind(t.kind), p, why);
        case FieldKind::Float:
        case FieldKind::Double:
            if (lua_type(L, idx) != LUA_TNUMBER)
                return fail(fmt::format("expected a number, got {}", luaL_typename(L, idx)));
            if (t.kind == FieldKind::Float) *static_cast<float*>(p) = static_cast<float>(lua_tonumber(L, idx));
            else *static_cast<double*>(p) = lua_tonumber(L, idx);
            return true;
        case FieldKind::Enum: {
            const EnumInfo* info = t.enumInfo();
            int64_t v = 0;
            // The value is read at the full 8 bytes, so the range check passes here, and the
            // enum's own Write stores it in the field.
            if (!EnumFrom(L, idx, info, 8, true, &v, why)) return false;
            info->Write(p, v);
            return true;
        }
        case FieldKind::String: {
            if (lua_type(L, idx) != LUA_TSTRING)
                return fail(fmt::format("expected a string, got {}", luaL_typename(L, idx)));
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            static_cast<std::string*>(p)->assign(s, n);
            return true;
        }
        case FieldKind::ByteArray:
        case FieldKind::Array:
        case FieldKind::List: {
            if (!lua_istable(L, idx)) return fail(fmt::format("expected a table, got {}", luaL_typename(L, idx)));
            auto n = static_cast<size_t>(lua_rawlen(L, idx));
            // The container takes the table's length. A resize that is refused, as for a fixed
            // array of another length, is reported before any element is written.
            if (!t.resize(p, n)) return fail(fmt::format("expected {} elements, got {}", t.fixedCount, n));
            for (size_t i = 0; i < n; ++i) {
                lua_rawgeti(L, idx, lua_Integer(i + 1));
                // Elements are converted in place, so those before a failing one keep their new
                // values.
                bool ok = ToField(L, -1, *t.element, t.At(p, i), why);
                lua_pop(L, 1);
                if (!ok) return false;
            }
            return true;
        }
        case FieldKind::Dictionary: {
            if (!lua_istable(L, idx)) return fail(fmt::format("expected a table, got {}", luaL_typename(L, idx)));
            // Assigning a table replaces the dictionary's contents; old entries are not merged.
            t.clear(p);
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                // Integer and enum keys take at most 8 bytes and fit this zeroed, aligned buffer;
                // string keys use skey.
                alignas(16) unsigned char key[16] = {};
                std::string skey;
                if (!MakeKey(L, -2, *t.key, key, &skey, why)) {
                    lua_pop(L, 2);
                    return false;
                }
                void* slot = t.insert(p, t.key->kind == FieldKind::String ? static_cast<void*>(&skey) : key);
                bool ok = ToField(L, -1, *t.element, slot, why);
                // Only the value is popped: lua_next needs the key to find the next entry. On
                // failure the key is popped as well, leaving the stack as it was.
                lua_pop(L, 1);
                if (!ok) {
                    lua_pop(L, 1);
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Nullable:
            if (lua_isnil(L, idx)) {
                t.reset(p);
                return true;
            }
            // emplace makes the contained value first, and the conversion then fills it in place.
            return ToField(L, idx, *t.element, t.emplace(p), why);
        case FieldKind::Pointer:
            if (lua_isnil(L, idx)) {
                t.reset(p);
                return true;
            }
            // A proxy only borrows its object, so it has no ownership to hand over; nil is the one
            // value accepted, and it resets the field.
            return fail("owned objects cannot be set from Lua");
        case FieldKind::Class: {
            const TypeInfo& cls = t.classType();
            if (void* from = ToObject(L, idx, cls)) {
                if (!t.copy) return fail(fmt::format("{} cannot be copied", cls.FullName()));
                // A script may assign a field's object to itself, in which case there is nothing
                // to copy.
                if (from != p) t.copy(p, from);
                return true;
            }
            if (!lua_istable(L, idx))
                return fail(fmt::format("expected a {} table, got {}", cls.FullName(), luaL_typename(L, idx)));
            lua_pushnil(L);
            // Only the fields named in the table are written; the others keep their values. An
            // unknown or static name is an error, so a misspelt field is reported.
            while (lua_next(L, idx)) {
                const char* name = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : nullptr;
                const FieldInfo* f = name ? cls.FindField(name) : nullptr;
                if (!f || f->IsStatic()) {
                    lua_pop(L, 2);
                    return fail(fmt::format("{} has no field {}", cls.FullName(), name ? name : "(not a name)"));
                }
                std::string inner;
                bool ok = ToField(L, -1, *f->type, f->Ptr(p), &inner);
                lua_pop(L, 1);
                if (!ok) {
                    lua_pop(L, 1);
                    // Each level adds its field name, so a nested failure shows its path, as in
                    // "field a: field b: expected a number, got string".
                    return fail(fmt::format("field {}: {}", f->name, inner));
                }
            }
            return true;
        }
        case FieldKind::ObjectRef: {
            auto* ops = static_cast<const RefFieldOps*>(t.extension);
            if (lua_isnil(L, idx)) {
                ops->set(p, ObjectId{});
                return true;
            }
            void* object = nullptr;
            const TypeInfo* cls = nullptr;
            ObjectId id;
            if (auto* h = Test<HandleUd>(L, idx, kHandleMeta)) {
                // The id of a destroyed object is stored unchanged. cls then stays null, so the
                // class check below is skipped.
                id = h->id;
                if (Object* o = ObjectTable::Resolve(id)) WholeObject(o, &object, &cls);
            } else if (ObjectOf(L, idx, &object, &cls) && cls->IsA(Object::StaticType())) {
                id = static_cast<Object*>(cls->Upcast(object, Object::StaticType()))->Id();
            } else {
                return fail(fmt::format("expected an object, got {}", luaL_typename(L, idx)));
            }
            if (cls && t.classType && !cls->IsA(t.classType()))
                return fail(fmt::format("{} is not a {}", cls->FullName(), t.classType().FullName()));
            ops->set(p, id);
            return true;
        }
        default:
            if (IsMath(t.kind)) return MathFrom(L, idx, t, p, why);
            // Only a value pushed with this very type description matches, because the tag is its
            // address.
            if (void* from = OpaqueValue(L, idx, &t)) {
                if (!t.copy) return fail(fmt::format("a {} cannot be copied", t.name));
                if (from != p) t.copy(p, from);
                return true;
            }
            return fail(fmt::format("a {} value cannot be made from Lua", t.name));
    }
}

// ---- Values of hooked signatures ----

void PushTyped(lua_State* L, const hp::Type& t, const void* p) {
    switch (t.kind) {
        case hp::Kind::Void: lua_pushnil(L); return;
        case hp::Kind::Bool: lua_pushboolean(L, *static_cast<const bool*>(p)); return;
        case hp::Kind::Int:
        case hp::Kind::Enum: lua_pushinteger(L, ReadInt(p, t.size, t.isSigned)); return;
        case hp::Kind::Float:
            // Lua numbers are doubles by default, so a long double may lose precision here.
            if (t.size == sizeof(float)) lua_pushnumber(L, *static_cast<const float*>(p));
            else if (t.size == sizeof(double)) lua_pushnumber(L, *static_cast<const double*>(p));
            else lua_pushnumber(L, static_cast<lua_Number>(*static_cast<const long double*>(p)));
            return;
        case hp::Kind::String: {
            std::string_view s = t.ops ? t.ops().text(p) : std::string_view();
            lua_pushlstring(L, s.data(), s.size());
            return;
        }
        case hp::Kind::Opaque: break;
    }
    if (!t.ops) {
        // With no operations known for the type, the pointer can only be carried and handed back.
        PushBorrowed(L, const_cast<void*>(p), t.tag, t.Name());
        return;
    }
    const hp::TypeOps& ops = t.ops();
    if (t.isPointer) {
        // p is the address of the pointer variable, so it is read once to reach the target.
        void* target = *static_cast<void* const*>(p);
        if (!target) lua_pushnil(L);
        else if (ops.classType) PushObjectPart(L, target, ops);
        else PushBorrowed(L, target, ops.valueTag, t.Name());
        return;
    }
    if (ops.function && ops.copyConstruct) {
        PushFunction(L, ops, p, ops.valueTag);
        return;
    }
    // A reference becomes a proxy, so a script's changes reach the caller's object. A class passed
    // by value that has a reflected form goes on to PushField and arrives as a copy. This test
    // must therefore precede the ops.value one.
    if (ops.classType && (t.isReference || !ops.value)) {
        PushObjectPart(L, const_cast<void*>(p), ops);
        return;
    }
    if (ops.value) {
        PushField(L, *ops.value(), p);
        return;
    }
    PushBorrowed(L, const_cast<void*>(p), ops.valueTag, t.Name());
}

void PushOwned(lua_State* L, const hp::Type& t, void* value) {
    const hp::TypeOps& ops = t.ops();
    // A value that can be neither moved nor copied cannot go into the userdata, so it is lent for
    // the current scope.
    if (!ops.moveConstruct && !ops.copyConstruct) {
        PushBorrowed(L, value, ops.valueTag, t.Name());
        return;
    }
    void* storage = nullptr;
    auto* u = NewWithValue<OpaqueUd>(L, ops.size, ops.align, &storage);
    // A move leaves the source constructed, and its owner still destroys it. The new userdata has
    // scope 0 and does not expire.
    if (ops.moveConstruct) ops.moveConstruct(storage, value);
    else ops.copyConstruct(storage, value);
    *u = OpaqueUd{storage, ops.valueTag, &ops, 0, t.name, t.nameLength, true};
    luaL_setmetatable(L, kOpaqueMeta);
}

// p must already hold a constructed value, because several branches destroy it before building the
// new one in the same place.
bool ToTyped(lua_State* L, int idx, const hp::Type& t, void* p, bool keep, std::string* why) {
    idx = lua_absindex(L, idx);
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    switch (t.kind) {
        case hp::Kind::Void: return true;
        case hp::Kind::Bool:
            if (!lua_isboolean(L, idx)) return fail(fmt::format("expected a boolean, got {}", luaL_typename(L, idx)));
            *static_cast<bool*>(p) = lua_toboolean(L, idx);
            return true;
        case hp::Kind::Int: return IntFrom(L, idx, t.size, t.isSigned, p, why);
        case hp::Kind::Enum: {
            // Names can be parsed only if the type is described; otherwise the enum accepts just
            // integers.
            const ValueType* vt = t.ops && t.ops().value ? t.ops().value() : nullptr;
            return EnumFrom(L, idx, vt ? vt->enumInfo() : nullptr, t.size, t.isSigned, p, why);
        }
        case hp::Kind::Float:
            if (lua_type(L, idx) != LUA_TNUMBER)
                return fail(fmt::format("expected a number, got {}", luaL_typename(L, idx)));
            if (t.size == sizeof(float)) *static_cast<float*>(p) = static_cast<float>(lua_tonumber(L, idx));
            else if (t.size == sizeof(double)) *static_cast<double*>(p) = lua_tonumber(L, idx);
            else *static_cast<long double*>(p) = lua_tonumber(L, idx);
            return true;
        case hp::Kind::String: {
            if (lua_type(L, idx) != LUA_TSTRING)
                return fail(fmt::format("expected a string, got {}", luaL_typename(L, idx)));
            if (!t.ops || !t.ops().setText) return fail("a writable C string cannot be made from Lua");
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            // A std::string owns its copy; views and C strings would point into Lua.
            if (keep && t.ops().valueTag != &hp::detail::kTag<std::string>) {
                const std::string& k = Keep(L, s, n);
                t.ops().setText(p, k.c_str(), k.size());
            } else {
                t.ops().setText(p, s, n);
            }
            return true;
        }
        case hp::Kind::Opaque: break;
    }
    if (!t.ops) {
        return fail(fmt::format("a {} cannot be made from Lua", t.Name()));
    }
    const hp::TypeOps& ops = t.ops();
    if (t.isPointer) {
        if (lua_isnil(L, idx)) {
            *static_cast<void**>(p) = nullptr;
            return true;
        }
        // The pointer refers to the object behind the proxy or handle; nothing is copied and no
        // ownership changes.
        void* target = ops.classType ? ToObject(L, idx, ops.classType()) : nullptr;
        if (!target) target = OpaqueValue(L, idx, ops.valueTag);
        if (!target) return fail(fmt::format("expected a {}, got {}", t.Name(), luaL_typename(L, idx)));
        *static_cast<void**>(p) = target;
        return true;
    }
    if (ops.function && ops.construct && ops.destroy && ops.copyConstruct) return FunctionFrom(L, idx, t, ops, p, why);
    if (ops.value) {
        // A proxy of the same class copies; tables and values convert.
        if (ops.classType) {
            // If the source is the target itself, destroying p would destroy the source too. That
            // case goes on to ToField, which skips a self-copy.
            if (void* from = ToObject(L, idx, ops.classType()); from && from != p) {
                if (!ops.copyConstruct || !ops.destroy) return fail(fmt::format("a {} cannot be copied", t.Name()));
                ops.destroy(p);
                ops.copyConstruct(p, from);
                return true;
            }
        }
        return ToField(L, idx, *ops.value(), p, why);
    }
    OpaqueUd* u = nullptr;
    if (void* from = OpaqueValue(L, idx, ops.valueTag, &u)) {
        if (from == p) return true;
        if (!ops.destroy) return fail(fmt::format("a {} cannot be replaced", t.Name()));
        // A move-only value is moved out of its userdata, which keeps the emptied value for __gc
        // to destroy. Copyable values are copied, so the script can use its own again.
        if (u->owned && ops.moveConstruct && !ops.copyConstruct) {
            ops.destroy(p);
            ops.moveConstruct(p, from);
        } else if (ops.copyConstruct) {
            ops.destroy(p);
            ops.copyConstruct(p, from);
        } else {
            return fail(fmt::format("a {} cannot be copied", t.Name()));
        }
        return true;
    }
    return fail(fmt::format("expected a {}, got {}", t.Name(), luaL_typename(L, idx)));
}

// ---- Call storage ----

ArgValue::~ArgValue() {
    // storage_ is null when the argument refers to a script's object, so only values built here
    // are destroyed. Memory outside the inline buffer is released with the same alignment it was
    // allocated with.
    if (storage_ && ops_ && ops_->destroy) ops_->destroy(storage_);
    if (storage_ && storage_ != small_)
        ::operator delete(storage_, std::align_val_t(std::max<size_t>(ops_->align, 16)));
}

bool ArgValue::From(lua_State* L, int idx, const hp::Type& t, std::string* why, bool keep) {
    idx = lua_absindex(L, idx);
    if (!t.ops) {
        if (why) *why = fmt::format("a {} cannot be passed from Lua", t.Name());
        return false;
    }
    ops_ = &t.ops();
    // References to objects (and to opaque values) pass the object itself.
    if (t.isReference && t.kind == hp::Kind::Opaque && !ops_->function && !(ops_->value && !ops_->classType)) {
        // The existing object is passed by address, so the callee's changes are visible to the
        // script. storage_ stays null because nothing is owned.
        void* target = ops_->classType ? ToObject(L, idx, ops_->classType()) : nullptr;
        if (!target) target = OpaqueValue(L, idx, ops_->valueTag);
        if (target) {
            pointer_ = target;
            return true;
        }
        // With a default constructor and a reflected form, a temporary can be built below, so a
        // table may stand in for the object.
        if (!ops_->construct || !ops_->value) {
            if (why) *why = fmt::format("expected a {}, got {}", t.Name(), luaL_typename(L, idx));
            return false;
        }
    }
    size_t align = std::max<size_t>(ops_->align, 1);
    // The inline buffer is used for small values with alignment up to 16. Others get heap memory
    // aligned to at least 16, the same rule the destructor applies.
    void* mem = ops_->size + align <= sizeof(small_) && align <= 16
                    ? static_cast<void*>(small_)
                    : ::operator new(ops_->size, std::align_val_t(std::max<size_t>(align, 16)));
    // A default value comes first because ToTyped writes over a constructed one. A type without a
    // default constructor can only be copied from an opaque value with its tag.
    if (ops_->construct) {
        ops_->construct(mem);
    } else if (void* from = OpaqueValue(L, idx, ops_->valueTag); from && ops_->copyConstruct) {
        ops_->copyConstruct(mem, from);
        storage_ = pointer_ = mem;
        return true;
    } else {
        // storage_ is not set yet, so the destructor would not release this memory.
        if (mem != small_) ::operator delete(mem, std::align_val_t(std::max<size_t>(align, 16)));
        if (why) *why = fmt::format("a {} cannot be made from Lua", t.Name());
        return false;
    }
    // Set before the conversion, so the destructor cleans up the value even if ToTyped fails.
    storage_ = pointer_ = mem;
    return ToTyped(L, idx, t, mem, keep, why);
}

ResultBox::ResultBox(const hp::Type& type) {
    // Without a box, Value returns null, and FunctionCall then gives the script no result.
    if (type.kind == hp::Kind::Void || !type.ops) return;
    ops_ = &type.ops();
    if (!ops_->boxConstruct) return;
    size_t align = std::max<size_t>(ops_->boxAlign, 1);
    // The box has its own size and alignment, apart from those of the value it holds, and both
    // decide whether the inline buffer will do.
    box_ = ops_->boxSize <= sizeof(small_) && align <= 16
               ? static_cast<void*>(small_)
               : ::operator new(ops_->boxSize, std::align_val_t(std::max<size_t>(align, 16)));
    ops_->boxConstruct(box_);
}

ResultBox::~ResultBox() {
    if (!box_) return;
    // The box is destroyed before its memory is released; the inline buffer needs no release.
    ops_->boxDestroy(box_);
    if (box_ != small_) ::operator delete(box_, std::align_val_t(std::max<size_t>(ops_->boxAlign, 16)));
}

void* ResultBox::Value() const { return box_ ? ops_->boxValue(box_) : nullptr; }

}  // namespace engine::lua
