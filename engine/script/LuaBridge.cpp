// The `cs` module and the dispatch of patched slots to Lua functions.

#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/LuaMarshal.h"

namespace engine::lua {

namespace {

// ---- Slots by class ----

// Instance methods by the described class of their self, static methods by the
// class name of their slot. Built once: the slot sections never change.
struct MethodIndex {
    // Keyed by the address of the class's TypeInfo, which lets FindVirtual climb the Base() chain
    // with plain pointer lookups. The string_view keys here and in statics point into the slots'
    // names.
    std::unordered_map<const TypeInfo*, std::unordered_map<std::string_view, std::vector<hp::Slot*>>> byClass;
    std::unordered_map<std::string_view, std::unordered_map<std::string_view, std::vector<hp::Slot*>>> statics;
};

const MethodIndex& Methods() {
    static const MethodIndex index = [] {
        MethodIndex m;
        for (hp::Slot* s : hp::AllSlots()) {
            if (!s->name || !s->signature) continue;
            std::string_view name = s->name;
            // Splits at the last dot, so the class part may hold dots itself: A.B.Get gives class
            // A.B and method Get.
            size_t dot = name.rfind('.');
            if (dot == std::string_view::npos) continue;
            std::string_view cls = name.substr(0, dot), method = name.substr(dot + 1);
            const hp::Signature& sig = *s->signature;
            // No self in the signature means a static method. An instance method whose self type
            // has no described class enters neither map: obj:Method() can't find it, but cs.body
            // still reaches it by its full name.
            if (!sig.self) {
                m.statics[cls][method].push_back(s);
            } else if (sig.self->ops && sig.self->ops().classType) {
                m.byClass[&sig.self->ops().classType()][method].push_back(s);
            }
        }
        return m;
    }();
    return index;
}

// The slots of the method in the class or its nearest base that has one (the
// virtual call's target, since every game method carries its hook).
const std::vector<hp::Slot*>* FindVirtual(const TypeInfo& cls, std::string_view method) {
    // The nearest class with the name wins as a whole: its overloads hide those of its bases,
    // which are not merged in. The returned pointer leads into the static index and stays valid.
    const MethodIndex& m = Methods();
    for (const TypeInfo* t = &cls; t; t = t->Base()) {
        auto c = m.byClass.find(t);
        if (c == m.byClass.end()) continue;
        auto it = c->second.find(method);
        if (it != c->second.end()) return &it->second;
    }
    return nullptr;
}

// ---- Calls made from Lua ----

struct PreparedCall {
    hp::Slot* slot = nullptr;
    void* self = nullptr;
    // Held by pointer so that an ArgValue keeps its address while the vector grows or the struct
    // is moved: argv holds the pointers they gave out. Both must live until the call has returned.
    std::vector<std::unique_ptr<ArgValue>> args;
    std::vector<void*> argv;
};

// Picks the overload that takes the Lua values from `first` on (self at selfIdx;
// 0: none): same count first, then more parameters (the missing ones nil), then
// fewer (the extra values dropped).
bool Prepare(lua_State* L, std::span<hp::Slot* const> slots, int selfIdx, int first, PreparedCall& out,
             std::string& why) {
    // Counted before the padding below, since the passes compare the real number of arguments. The
    // clamp covers calls that stop before first: cs.body with just a name has top 1 and first 3,
    // which gives -1 and becomes 0.
    int given = std::max(0, lua_gettop(L) - first + 1);
    int most = 0;
    for (hp::Slot* s : slots) most = std::max<int>(most, s->signature->count);
    // Pads the stack with nils up to the longest overload, so the indices read below exist. With
    // first 2, top 3 and a longest overload of three parameters, given is 2 and the top becomes 4.
    if (first + most - 1 > lua_gettop(L)) {
        luaL_checkstack(L, most, "too many arguments");
        lua_settop(L, first + most - 1);
    }
    why = "no overload takes these arguments";
    // With one value given and overloads of none, one and two parameters, pass 0 tries the one,
    // pass 1 the two with a nil added, and pass 2 the none. Within a pass the slots keep their
    // order and the first that converts wins.
    for (int pass = 0; pass < 3; ++pass) {
        for (hp::Slot* s : slots) {
            const hp::Signature& sig = *s->signature;
            int count = sig.count;
            if ((pass == 0 && count != given) || (pass == 1 && count <= given) || (pass == 2 && count >= given))
                continue;
            // Starts afresh for each candidate, so values converted for a failed overload do not
            // reach out. why keeps only the last failure's reason.
            PreparedCall p;
            p.slot = s;
            if (sig.self) {
                p.self = selfIdx > 0 ? ToReferent(L, selfIdx, *sig.self) : nullptr;
                if (!p.self) {
                    why = fmt::format("{} needs an object of its class as self, got {}", s->name,
                                      selfIdx > 0 ? luaL_typename(L, selfIdx) : "nothing");
                    continue;
                }
            }
            bool ok = true;
            for (int i = 0; i < count && ok; ++i) {
                p.args.push_back(std::make_unique<ArgValue>());
                std::string reason;
                if (!p.args.back()->From(L, first + i, *sig.params[i], &reason)) {
                    why = fmt::format("argument {}: {}", i + 1, reason);
                    ok = false;
                }
                p.argv.push_back(p.args.back()->Pointer());
            }
            if (!ok) continue;
            p.argv.push_back(nullptr);
            out = std::move(p);
            return true;
        }
    }
    return false;
}

// Runs the call through the slot's patch when `viaPatch` and one is installed (as
// a C++ caller's call would go), else through the method's own body.
int Invoke(lua_State* L, PreparedCall& p, bool viaPatch) {
    const hp::Signature& sig = *p.slot->signature;
    ResultBox result(*sig.result);
    hp::Call c{p.slot, p.self, p.argv.data(), result.Box(), result.Store(), false};
    // A patch that leaves hasResult unset on a non-void method gets the body run after it, so the
    // caller still has a result. For a void method the flag is not looked at and the body stays
    // replaced.
    if (viaPatch && p.slot->patch) {
        p.slot->patch(c);
        if (sig.result->kind != hp::Kind::Void && !c.hasResult) p.slot->body(c);
    } else {
        p.slot->body(c);
    }
    if (sig.result->kind == hp::Kind::Void) return 0;
    void* v = result.Value();
    if (!v) return 0;
    PushResult(L, *sig.result, v);
    return 1;
}

int CallSlots(lua_State* L, std::span<hp::Slot* const> slots, const char* what, int selfIdx, int first, bool viaPatch) {
    PreparedCall p;
    std::string why;
    if (!Prepare(L, slots, selfIdx, first, p, why)) return luaL_error(L, "%s: %s", what, why.c_str());
    return Invoke(L, p, viaPatch);
}

// obj:Method(...): upvalue 1 is the method's name.
int CallMethodBody(lua_State* L) {
    const char* method = lua_tostring(L, lua_upvalueindex(1));
    void* object = nullptr;
    const TypeInfo* cls = nullptr;
    if (!ObjectOf(L, 1, &object, &cls))
        return luaL_error(L, "%s: called without a live object (write obj:%s(...))", method, method);
    const std::vector<hp::Slot*>* slots = FindVirtual(*cls, method);
    if (!slots) return luaL_error(L, "%s has no patchable method %s", cls->FullName().c_str(), method);
    std::string what = cls->FullName() + ":" + method;
    return CallSlots(L, *slots, what.c_str(), 1, 2, true);
}
int CallMethod(lua_State* L) { return Guarded(L, CallMethodBody); }

// cs.Class.Method(...): upvalue 1 is "Class.Method".
int CallStaticBody(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(1));
    // One name can cover static and instance overloads. Only the static ones are kept, because
    // there is no self here: selfIdx is 0 and the arguments start at index 1.
    std::vector<hp::Slot*> statics;
    for (hp::Slot* s : hp::FindSlots(name))
        if (!s->signature->self) statics.push_back(s);
    if (statics.empty()) return luaL_error(L, "no static method %s", name);
    return CallSlots(L, statics, name, 0, 1, true);
}
int CallStatic(lua_State* L) { return Guarded(L, CallStaticBody); }

// ---- Class tables ----

const FieldInfo* StaticField(std::string_view cls, const char* key) {
    // Null for an unknown class, an unknown field or an instance field, so the callers can pass a
    // null object to Ptr(): only static fields get that far.
    const TypeInfo* t = TypeRegistry::Find(cls);
    const FieldInfo* f = t ? t->FindField(key) : nullptr;
    return f && f->IsStatic() ? f : nullptr;
}

// Upvalue 1 of both: the class name.
int ClassIndexBody(lua_State* L) {
    size_t n = 0;
    const char* cls = lua_tolstring(L, lua_upvalueindex(1), &n);
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(L, 2);
    const MethodIndex& m = Methods();
    // A static method hides a static field of the same name. The closure carries the full name,
    // which CallStatic looks up when called.
    if (auto c = m.statics.find(std::string_view(cls, n)); c != m.statics.end() && c->second.count(key)) {
        lua_pushfstring(L, "%s.%s", cls, key);
        lua_pushcclosure(L, CallStatic, 1);
        return 1;
    }
    if (const FieldInfo* f = StaticField(std::string_view(cls, n), key)) {
        PushField(L, *f->type, f->Ptr(static_cast<void*>(nullptr)));
        return 1;
    }
    return 0;
}
int ClassIndex(lua_State* L) { return Guarded(L, ClassIndexBody); }

int ClassNewIndexBody(lua_State* L) {
    size_t n = 0;
    const char* cls = lua_tolstring(L, lua_upvalueindex(1), &n);
    const char* key = luaL_checkstring(L, 2);
    const FieldInfo* f = StaticField(std::string_view(cls, n), key);
    // Reading an unknown key gives nil, but writing one is an error, so a misspelled field name
    // does not pass unnoticed.
    if (!f) return luaL_error(L, "%s has no static field %s", cls, key);
    std::string why;
    if (!ToField(L, 3, *f->type, f->Ptr(static_cast<void*>(nullptr)), &why))
        return luaL_error(L, "cannot set %s.%s: %s", cls, key, why.c_str());
    return 0;
}
int ClassNewIndex(lua_State* L) { return Guarded(L, ClassNewIndexBody); }

bool ClassExists(std::string_view name) {
    if (TypeRegistry::Find(name)) return true;
    return Methods().statics.count(name) > 0;
}

// The described enums Lua can meet: those of hooked signatures and of reflected
// fields, by name.
const std::unordered_map<std::string_view, const EnumInfo*>& Enums() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const EnumInfo*> m;
        auto add = [&m](const ValueType* v, int depth, auto& self) -> void {
            // Bounds the recursion: a type is followed down to depth 4, so an enum inside five
            // nested containers is not found. The null test ends the walk where there is no
            // element or key.
            if (!v || depth > 4) return;
            if (v->kind == FieldKind::Enum && v->enumInfo) {
                const EnumInfo* e = v->enumInfo();
                m.emplace(e->Name(), e);
            }
            self(v->element, depth + 1, self);
            self(v->key, depth + 1, self);
        };
        auto addType = [&](const hp::Type* t) {
            if (t && t->ops && t->ops().value) add(t->ops().value(), 0, add);
        };
        for (hp::Slot* s : hp::AllSlots()) {
            if (!s->signature) continue;
            addType(s->signature->result);
            for (uint8_t i = 0; i < s->signature->count; ++i) addType(s->signature->params[i]);
        }
        for (const TypeInfo* t : TypeRegistry::All())
            for (const FieldInfo& f : t->OwnFields()) add(f.type, 0, add);
        return m;
    }();
    return index;
}

// An enum's name table, both ways: cs.FireMode.Auto == 2, cs.FireMode[2] == "Auto".
void PushEnumTable(lua_State* L, const EnumInfo& e) {
    lua_createtable(L, static_cast<int>(e.Values().size()), static_cast<int>(e.Values().size()));
    for (const EnumInfo::Entry& v : e.Values()) {
        lua_pushinteger(L, v.value);
        lua_setfield(L, -2, v.name.c_str());
        // Looks for an earlier name of this value: if Auto and Full are both 2, each name gives 2,
        // but index 2 stays Auto.
        lua_pushinteger(L, v.value);
        lua_rawget(L, -2);
        bool named = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (named) continue;  // the first name of a value wins
        lua_pushinteger(L, v.value);
        lua_pushstring(L, v.name.c_str());
        lua_rawset(L, -3);
    }
}

// cs.<Name>: a class table (or an enum's name table), made on first use and kept in cs.
int CsIndexBody(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    size_t n = 0;
    const char* name = lua_tolstring(L, 2, &n);
    // A class comes before an enum of the same name. A name that is neither gives nil and is not
    // stored, so it is searched again on the next access.
    if (!ClassExists(std::string_view(name, n))) {
        auto e = Enums().find(std::string_view(name, n));
        if (e == Enums().end()) return 0;
        PushEnumTable(L, *e->second);
        // Once the table is stored under its name, cs holds the key itself and __index is not
        // asked again. rawset uses up the two copies, which leaves the table on top as the result.
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, 1);
        return 1;
    }
    lua_newtable(L);           // the class table (empty: every key goes to __index)
    lua_createtable(L, 0, 3);  // its metatable
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, ClassIndex, 1);
    lua_setfield(L, -2, "__index");
    // __newindex fires only for absent keys. ClassNewIndex stores nothing in the table itself, so
    // later writes to the same field still reach it.
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, ClassNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    // With __metatable set to false, a script's getmetatable returns false and its setmetatable
    // raises an error, which keeps the two handlers in place.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}
int CsIndex(lua_State* L) { return Guarded(L, CsIndexBody); }

// ---- cs functions ----

int CsHotfixBody(lua_State* L) {
    std::string name = fmt::format("{}.{}", luaL_checkstring(L, 1), luaL_checkstring(L, 2));
    if (hp::FindSlots(name).empty()) return luaL_error(L, "cs.hotfix: no patchable method %s", name.c_str());
    if (lua_isnoneornil(L, 3)) {
        RemoveLuaPatch(L, name);
        return 0;
    }
    // Checked before the map is touched, so a wrong argument creates no record and leaves an
    // earlier patch in place.
    luaL_checktype(L, 3, LUA_TFUNCTION);
    // One record per name lasts across replacements, so slots that already point at it stay valid.
    // A removed patch leaves LUA_NOREF in it, which luaL_unref ignores.
    std::unique_ptr<PatchRecord>& rec = State(L).patches[name];
    if (!rec) {
        rec = std::make_unique<PatchRecord>();
        rec->L = L;
        rec->name = name;
    } else {
        luaL_unref(L, LUA_REGISTRYINDEX, rec->ref);
        // luaL_ref below can raise a memory error; until it succeeds the record must not name the
        // released reference, which Lua may hand out again.
        rec->ref = LUA_NOREF;
    }
    lua_pushvalue(L, 3);
    rec->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    rec->warned = false;
    // Installed last, once the record holds a usable function. A replacement installs too, because
    // the slots may have been cleared or taken over since.
    hp::InstallPatch(name, &RunLuaPatch, rec.get());
    return 0;
}

int CsBodyBody(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    std::span<hp::Slot* const> slots = hp::FindSlots(name);
    if (slots.empty()) return luaL_error(L, "cs.body: no patchable method %s", name);
    std::string what = fmt::format("cs.body({})", name);
    // Takes the arguments in the order a patch receives them: self (or nil for a static method) at
    // index 2, the rest from 3. The false skips the patch, so a patch can run the original without
    // calling itself.
    return CallSlots(L, slots, what.c_str(), 2, 3, false);
}

int CsTypeofBody(lua_State* L) {
    luaL_checkany(L, 1);
    PushTypeName(L, 1);
    return 1;
}

int CsIsNullBody(lua_State* L) {
    lua_pushboolean(L, IsNullValue(L, 1));
    return 1;
}

// ls_tohex(text): the bytes as lowercase hexadecimal digits (string.toHex adds "0x").
int ToHexBody(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // Goes through unsigned char because a negative char would give a wrong index. The byte
        // 175 gives 175 >> 4 = 10, 'a', and 175 & 15 = 15, 'f'.
        auto b = static_cast<unsigned char>(s[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int CsHotfix(lua_State* L) { return Guarded(L, CsHotfixBody); }
int CsBody(lua_State* L) { return Guarded(L, CsBodyBody); }
int CsTypeof(lua_State* L) { return Guarded(L, CsTypeofBody); }
int CsIsNull(lua_State* L) { return Guarded(L, CsIsNullBody); }
int ToHex(lua_State* L) { return Guarded(L, ToHexBody); }

// ---- Dispatch ----

struct PatchCall {
    hp::Call* call;
    PatchRecord* record;
};

// Stores a default-made result (none when the type has no default).
void StoreDefault(hp::Call& c, const hp::Type& t) {
    // Leaves hasResult untouched for a reference, and below for a type that can't be default-made
    // or moved; on a call from Lua, Invoke then runs the body.
    if (!t.ops || t.isReference) return;
    const hp::TypeOps& ops = t.ops();
    if (!ops.construct || !ops.boxStore) return;
    size_t align = std::max<size_t>(ops.align, alignof(std::max_align_t));
    void* mem = ::operator new(std::max<size_t>(ops.size, 1), std::align_val_t(align));
    ops.construct(mem);
    // The value is moved out of mem, which still holds an object afterwards and so has to be
    // destroyed before its memory is freed.
    c.storeResult(c.result, mem);
    c.hasResult = true;
    if (ops.destroy) ops.destroy(mem);
    ::operator delete(mem, std::align_val_t(align));
}

void StoreResult(lua_State* L, hp::Call& c, PatchRecord& rec) {
    const hp::Signature& sig = *c.slot->signature;
    const hp::Type& rt = *sig.result;
    if (rt.kind == hp::Kind::Void) {
        c.SetVoidResult();
        return;
    }
    if (sig.routine && lua_isnil(L, -1)) {  // the patch did its work at once: nothing left to wait for
        StoreDefault(c, rt);
        return;
    }
    std::string why;
    if (rt.isReference) {
        if (void* target = ToReferent(L, -1, rt)) {
            c.storeResult(c.result, target);
            c.hasResult = true;
            return;
        }
        why = fmt::format("expected a {}, got {}", rt.Name(), luaL_typename(L, -1));
    } else {
        ArgValue value;
        if (value.From(L, -1, rt, &why, true)) {
            c.storeResult(c.result, value.Pointer());
            c.hasResult = true;
            return;
        }
    }
    // Warns once for each installed function: CsHotfixBody resets the flag when it puts in a new
    // one.
    if (!rec.warned) {
        rec.warned = true;
        Log::Warningf("hotfix: the patch of {} gave no usable result ({}); {}", rec.name, why,
                      rt.isReference ? "its own body ran" : "the default value is used");
    }
    StoreDefault(c, rt);
}

void CallPatch(lua_State* L, void* data) {
    auto& pc = *static_cast<PatchCall*>(data);
    hp::Call& c = *pc.call;
    const hp::Signature& sig = *c.slot->signature;
    luaL_checkstack(L, sig.count + 4, "patch arguments");
    lua_rawgeti(L, LUA_REGISTRYINDEX, pc.record->ref);
    // The first argument is self, or nil for a static method, so the declared parameters begin at
    // the patch's second one in both cases. Hence the sig.count + 1 in the call.
    if (sig.self) PushTyped(L, *sig.self, c.self);
    else lua_pushnil(L);
    for (uint8_t i = 0; i < sig.count; ++i) PushTyped(L, *sig.params[i], c.args[i]);
    // Asks for exactly one result: Lua fills in nil when the patch returns none and drops any
    // extras. An error leaves through the ProtectedCall that runs this function.
    lua_call(L, sig.count + 1, 1);
    StoreResult(L, c, *pc.record);
}

}  // namespace

void RunLuaPatch(hp::Call& c) {
    auto* rec = static_cast<PatchRecord*>(c.slot->patchData);
    if (!rec || !rec->L) {
        c.Body();
        return;
    }
    lua_State* L = rec->L;
    // A Lua state can't serve two threads at once, so a call from a thread other than the owner
    // gets the plain body. The flag is shared by all methods: after the first report, other
    // methods called this way are not logged.
    if (std::this_thread::get_id() != State(L).owner) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Log::Errorf("hotfix: {} was called off the main thread; its patch was skipped", c.slot->name);
        }
        c.Body();
        return;
    }
    PatchCall pc{&c, rec};
    std::string error;
    bool ok;
    {
        Scope scope(L);  // proxies of this call's objects expire with it
        ok = ProtectedCall(L, &CallPatch, &pc, &error);
    }
    if (!ok) {
        Log::Errorf("hotfix: the patch of {} failed, its own body ran instead: {}", c.slot->name, error);
        // Whatever the patch changed before its error stays changed, and the body runs in full
        // after it. The flag is cleared so that no result of the failed attempt counts.
        c.hasResult = false;
        c.Body();
    }
}

bool RemoveLuaPatch(lua_State* L, const std::string& name) {
    auto& patches = State(L).patches;
    auto it = patches.find(name);
    if (it == patches.end()) return false;
    PatchRecord* rec = it->second.get();
    // The record outlives its patch, so LUA_NOREF, not a missing entry, marks a patch that was
    // already removed.
    if (rec->ref == LUA_NOREF) return false;
    // Clears the slots one by one instead of through InstallPatch, which would also wipe a patch
    // that another owner has put there since. They are detached before the function is released,
    // so no slot leads to a freed reference.
    for (hp::Slot* s : hp::FindSlots(name)) {
        if (s->patchData != rec) continue;  // another environment's patch since
        s->patch = nullptr;
        s->patchData = nullptr;
    }
    // The record stays (until the environment goes): the patch may be removing
    // itself from inside its own call, which still reads it.
    luaL_unref(L, LUA_REGISTRYINDEX, rec->ref);
    rec->ref = LUA_NOREF;
    return true;
}

bool PushMethod(lua_State* L, const TypeInfo& type, std::string_view name) {
    // Pushes nothing when it returns false. The closure keeps just the name; CallMethod finds the
    // slots again from the object it is called on.
    if (!FindVirtual(type, name)) return false;
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcclosure(L, CallMethod, 1);
    return true;
}

void OpenBridge(lua_State* L) {
    const luaL_Reg functions[] = {
        {"hotfix", CsHotfix}, {"body", CsBody}, {"typeof", CsTypeof}, {"isnull", CsIsNull}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    // __index is asked only for absent keys, so the functions above come first: a class named
    // hotfix could not be reached as cs.hotfix.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CsIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "cs");
    lua_pushcfunction(L, ToHex);
    lua_setglobal(L, "ls_tohex");
}

}  // namespace engine::lua
