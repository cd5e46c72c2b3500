#pragma once
// Patch points: every method of the game's own classes begins with a hook that a
// script patch can take over.
//
//   int Gun::GetClip(int slot) {
//       HOTFIX(Gun, GetClip, slot);          // out-of-line method in a .cpp
//       ...
//   }
//   float Gun::Spread(float a) { HOTFIX_STATIC(Gun, Spread, a); ... }      // a static method
//   engine::Routine Gun::Reload() { HOTFIX_ROUTINE(Gun, Reload); ... co_await ...; }
//   class Hud { void Show(bool on) { HOTFIX_INLINE(Hud, Show, on); ... } };   // body in a class
//   void Grid::Relax() { NO_HOTFIX; for (...) ... }                          // a hot loop: none
//
// The arguments are the method's parameters, in order, by name. Each hook defines
// a function-local slot (Slot below) in the section "hotfix_slots" (inline
// methods: "hotfix_slots_i", as GCC refuses to mix inline-function statics with
// others in one section); HotfixSlots.h lists them. With no patch installed the
// hook costs one load and a predicted branch. Overloads share one name
// ("Gun.GetClip") and one patch. Constructors, destructors, operators, lambdas,
// free functions and tests carry no hook; one-line accessors in headers neither.
// A hook checks at compile time that it names its own class and method, and
// that it is not in a template: GCC drops the section of a template's statics,
// so such a slot could not be listed; template members use NO_HOTFIX.
//
// A patch receives a Call: the object, pointers to the arguments, the result to
// fill, and Body(), which runs the method's own body (a qualified, non-virtual
// call marked with a one-shot bypass for that slot). A patch that leaves no
// result makes the hook run the body. Building with HOTFIX=OFF compiles the
// hooks away.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

#ifndef ENGINE_HOTFIX
#define ENGINE_HOTFIX 1
#endif

namespace hp {

// The bridge's operations on a declared type (HotfixTypes.h, included at the end).
struct TypeOps;
template <class T>
const TypeOps& OpsOf();

// How a bridge can marshal a type; everything else passes as opaque userdata.
enum class Kind : uint8_t { Void, Bool, Int, Float, String, Enum, Opaque };

struct Type {
    Kind kind;
    uint8_t size;      // bytes of the value (0 for void)
    bool isSigned;     // integers and enums
    bool isConst;      // of the value or of what the reference or pointer names
    bool isReference;  // passed or returned by reference
    bool isPointer;
    const char* name;  // the C++ spelling, not terminated: use nameLength
    uint16_t nameLength;
    const void* tag;                    // one address per decayed type: identity for opaque values
    const TypeOps& (*ops)() = nullptr;  // make, copy, describe and box values of the declared type

    std::string_view Name() const { return {name, nameLength}; }
};

struct Signature {
    const void* classTag;  // the class named in the hook
    const Type* self;      // null for static methods
    const Type* result;
    const Type* const* params;  // count entries, then null
    uint8_t count;
    bool routine;  // the method is a routine (HOTFIX_ROUTINE)
};

struct Call;
using Patch = void (*)(Call& call);
using Invoker = void (*)(Call& call);

// One per hooked method (per overload). Layout is fixed: the sections are arrays.
struct Slot {
    const char* name;            // "Class.Method"
    const Signature* signature;  // this overload's types
    Invoker body;                // runs the method's own body for a Call
    Patch patch;                 // the installed patch, or null
    void* patchData;             // the installer's own data for this slot
};
static_assert(sizeof(Slot) == 40 && alignof(Slot) == 8, "the slot sections are arrays of 40-byte slots");

// One patched call, handed to the patch.
struct Call {
    Slot* slot;
    void* self;         // the object (null for static methods)
    void* const* args;  // one pointer per parameter, in order
    void* result;       // the result storage (null for void)
    void (*storeResult)(void* result, void* value);
    bool hasResult;

    size_t ArgCount() const { return slot->signature->count; }
    // The argument as its declared type without reference (unchecked).
    template <class T>
    T& Arg(size_t i) const {
        return *static_cast<T*>(args[i]);
    }
    // Runs the method's own body with the current arguments; its result becomes
    // the call's result (a patch may replace it afterwards).
    void Body() { slot->body(*this); }
    // T is the result type (for a reference result, the referenced object's type,
    // and the value must outlive the call).
    template <class T>
    void SetResult(T&& value) {
        storeResult(result, const_cast<void*>(static_cast<const void*>(std::addressof(value))));
        hasResult = true;
    }
    void SetVoidResult() { hasResult = true; }
    // The result stored so far, or null. R is the method's result type as declared.
    template <class R>
    std::remove_reference_t<R>* Result() const;
};

namespace detail {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    size_t b = p.find("T = ") + 4;
    size_t e = p.find_first_of(";]", b);
    return p.substr(b, e - b);
}

template <class T>
inline constexpr char kTag = 0;

template <class T>
constexpr Type MakeType() {
    using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
    using Value = std::remove_cv_t<std::remove_pointer_t<Bare>>;
    constexpr std::string_view name = TypeName<T>();
    Type t{Kind::Opaque,
           0,
           false,
           false,
           std::is_reference_v<T>,
           std::is_pointer_v<Bare>,
           name.data(),
           static_cast<uint16_t>(name.size()),
           &kTag<Bare>};
    t.ops = &OpsOf<T>;
    t.isConst = std::is_const_v<std::remove_reference_t<T>> ||
                (std::is_pointer_v<Bare> && std::is_const_v<std::remove_pointer_t<Bare>>);
    if constexpr (std::is_void_v<T>) {
        t.kind = Kind::Void;
    } else if constexpr (std::is_same_v<Bare, bool>) {
        t.kind = Kind::Bool;
        t.size = 1;
    } else if constexpr (std::is_enum_v<Bare>) {
        t.kind = Kind::Enum;
        t.size = sizeof(Bare);
        t.isSigned = std::is_signed_v<std::underlying_type_t<Bare>>;
    } else if constexpr (std::is_integral_v<Bare>) {
        t.kind = Kind::Int;
        t.size = sizeof(Bare);
        t.isSigned = std::is_signed_v<Bare>;
    } else if constexpr (std::is_floating_point_v<Bare>) {
        t.kind = Kind::Float;
        t.size = sizeof(Bare);
    } else if constexpr (std::is_same_v<Bare, std::string> || std::is_same_v<Bare, std::string_view> ||
                         (std::is_pointer_v<Bare> && std::is_same_v<Value, char>)) {
        t.kind = Kind::String;
    }
    return t;
}

template <class T>
inline constexpr Type kType = MakeType<T>();

template <class... P>
inline constexpr const Type* kParams[] = {&kType<P>..., nullptr};

template <class Self>
constexpr const Type* SelfType() {
    if constexpr (std::is_void_v<Self>) return nullptr;
    else return &kType<Self&>;
}

// The slot whose body may run once without its patch (set by the body invoker).
inline thread_local const Slot* t_bypass = nullptr;

inline bool TakeBypass(const Slot& slot) {
    if (t_bypass != &slot) return false;
    t_bypass = nullptr;
    return true;
}

// Only a patched hook takes the bypass, so an unpatched slot's body (run by a
// script, say) must not leave one behind for the next patched call.
inline void ArmBypass(Slot* slot) {
    if (slot->patch) t_bypass = slot;
}

// The result of a patched call: a value, an address (reference results) or nothing.
template <class R>
struct Result {
    using Stored = std::conditional_t<std::is_reference_v<R>, std::remove_reference_t<R>*, R>;
    std::optional<Stored> value;

    static void Store(void* box, void* v) {
        auto& self = *static_cast<Result*>(box);
        if constexpr (std::is_reference_v<R>) self.value = static_cast<std::remove_reference_t<R>*>(v);
        else self.value.emplace(std::move(*static_cast<R*>(v)));
    }
    R Take() {
        if constexpr (std::is_reference_v<R>) return static_cast<R>(**value);
        else return std::move(*value);
    }
};

template <class Class, class Self, class R, bool Routine, class... P>
inline constexpr Signature kSignature{
    &kTag<Class>, SelfType<Self>(), &kType<R>, kParams<P...>, static_cast<uint8_t>(sizeof...(P)), Routine};

// Arguments go to the body as declared: references as they are, values copied
// when they can be (so a patch may run the body twice), else moved.
template <class D>
decltype(auto) PassArg(void* p) {
    using V = std::remove_reference_t<D>;
    if constexpr (std::is_reference_v<D>) return static_cast<D&&>(*static_cast<V*>(p));
    else if constexpr (std::is_copy_constructible_v<V>) return static_cast<V&>(*static_cast<V*>(p));
    else return static_cast<V&&>(*static_cast<V*>(p));
}

template <class Body, class Self, class R, bool Routine, class... D, size_t... I>
void InvokeBodyWith(Call& c, std::index_sequence<I...>) {
    auto* self = static_cast<std::conditional_t<std::is_void_v<Self>, void, Self>*>(c.self);
    if constexpr (Routine) {
        R routine = Body{}(self, PassArg<D>(c.args[I])...);
        SetHotfixToken(routine, c.slot);  // the routine's own hook skips the patch once
        Result<R>::Store(c.result, &routine);
    } else if constexpr (std::is_void_v<R>) {
        ArmBypass(c.slot);
        Body{}(self, PassArg<D>(c.args[I])...);
    } else if constexpr (std::is_reference_v<R>) {
        ArmBypass(c.slot);
        R r = Body{}(self, PassArg<D>(c.args[I])...);
        Result<R>::Store(c.result, const_cast<void*>(static_cast<const void*>(std::addressof(r))));
    } else {
        ArmBypass(c.slot);
        static_cast<Result<R>*>(c.result)->value.emplace(Body{}(self, PassArg<D>(c.args[I])...));
    }
    c.hasResult = true;
}

template <class Body, class Self, class R, bool Routine, class... D>
void InvokeBody(Call& c) {
    InvokeBodyWith<Body, Self, R, Routine, D...>(c, std::index_sequence_for<D...>{});
}

[[gnu::cold]] inline void NoResult(const Slot& slot) {
    engine::Log::Errorf("hotfix: the patch of {} gave no result; the method's own body ran", slot.name);
}

constexpr bool SameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr bool InTemplate(std::string_view prettyFunction) {
    return prettyFunction.find("[with ") != std::string_view::npos;
}

}  // namespace detail

template <class R>
std::remove_reference_t<R>* Call::Result() const {
    auto* box = static_cast<detail::Result<R>*>(result);
    if (!box || !box->value) return nullptr;
    if constexpr (std::is_reference_v<R>) return *box->value;
    else return &*box->value;
}

// The patched path of a hook: builds the Call and hands it to the patch. D are the
// parameters' declared types: values are moved in (the hook returns right after),
// so the hooked method never has to take its parameters' addresses.
template <class R, class... D, class Self>
[[gnu::noinline, gnu::cold]] R call(Slot& slot, Self* self, D... args) {
    void* argv[] = {const_cast<void*>(static_cast<const void*>(std::addressof(args)))..., nullptr};
    std::conditional_t<std::is_void_v<R>, char, detail::Result<R>> box{};
    void* result = nullptr;
    void (*store)(void*, void*) = nullptr;
    if constexpr (!std::is_void_v<R>) {
        result = &box;
        store = &detail::Result<R>::Store;
    }
    Call c{&slot, const_cast<void*>(static_cast<const void*>(self)), argv, result, store, false};
    slot.patch(c);
    if constexpr (!std::is_void_v<R>) {
        if (!box.value) {
            detail::NoResult(slot);
            slot.body(c);
        }
        return box.Take();
    }
}

// A routine's patched path: the patch's routine (or, without one, the body's) runs
// nested in the caller's routine.
template <class R, class... D, class Self>
[[gnu::noinline, gnu::cold]] R call_routine(Slot& slot, Self* self, D... args) {
    return call<R, D...>(slot, self, static_cast<D&&>(args)...);
}

}  // namespace hp

#include "engine/script/HotfixTypes.h"

// ---- Hook macros ----

// For each argument: ", m(arg)".
#define HP_PARENS_ ()
#define HP_EXPAND_(...) HP_EXPAND3_(HP_EXPAND3_(HP_EXPAND3_(HP_EXPAND3_(__VA_ARGS__))))
#define HP_EXPAND3_(...) HP_EXPAND2_(HP_EXPAND2_(HP_EXPAND2_(HP_EXPAND2_(__VA_ARGS__))))
#define HP_EXPAND2_(...) HP_EXPAND1_(HP_EXPAND1_(HP_EXPAND1_(HP_EXPAND1_(__VA_ARGS__))))
#define HP_EXPAND1_(...) __VA_ARGS__
#define HP_EACH_(m, ...) __VA_OPT__(HP_EXPAND_(HP_EACH_STEP_(m, __VA_ARGS__)))
#define HP_EACH_STEP_(m, a, ...) , m(a) __VA_OPT__(HP_EACH_AGAIN_ HP_PARENS_(m, __VA_ARGS__))
#define HP_EACH_AGAIN_() HP_EACH_STEP_
#define HP_DECLTYPE_(a) decltype(a)
#define HP_FORWARD_(a) static_cast<decltype(a)&&>(a)

// The slot and the body invoker. SELF is `this` or a null void pointer; CALL the
// qualified call of the method's own body.
#define HP_SLOT_(SECTION, ROUTINE, Class, Method, SELF, SELFTYPE, CALL, ...)                                       \
    static_assert(::hp::detail::SameName(__func__, #Method), "the hook names another method");                     \
    static_assert(!::hp::detail::InTemplate(__PRETTY_FUNCTION__), "a template member carries NO_HOTFIX");          \
    static constexpr auto hpBody_ = [](auto* self, auto&&... a) -> decltype(auto) {                                \
        (void)self;                                                                                                \
        return CALL(static_cast<decltype(a)&&>(a)...);                                                             \
    };                                                                                                             \
    using hpResult_ = decltype(hpBody_(SELF HP_EACH_(HP_FORWARD_, __VA_ARGS__)));                                  \
    [[gnu::section(SECTION), gnu::used, gnu::aligned(8)]] static constinit ::hp::Slot hpSlot_ {                    \
#Class "." #Method, &::hp::detail::kSignature < Class, SELFTYPE, hpResult_,                                \
            ROUTINE HP_EACH_(HP_DECLTYPE_, __VA_ARGS__)>, &::hp::detail::InvokeBody < decltype(hpBody_), SELFTYPE, \
            hpResult_, ROUTINE HP_EACH_(HP_DECLTYPE_, __VA_ARGS__)>, nullptr, nullptr                              \
    }

#define HP_SELFTYPE_ std::remove_pointer_t<decltype(this)>

#define HP_METHOD_(SECTION, Class, Method, ...)                                                           \
    static_assert(std::is_same_v<std::remove_cv_t<HP_SELFTYPE_>, Class>, "the hook names another class"); \
    HP_SLOT_(SECTION, false, Class, Method, this, HP_SELFTYPE_, self->Class::Method, __VA_ARGS__);        \
    if (hpSlot_.patch) [[unlikely]]                                                                       \
        if (!::hp::detail::TakeBypass(hpSlot_))                                                           \
    return ::hp::call<hpResult_ HP_EACH_(HP_DECLTYPE_, __VA_ARGS__)>(hpSlot_, this HP_EACH_(HP_FORWARD_, __VA_ARGS__))

#if ENGINE_HOTFIX

#define HOTFIX(Class, Method, ...) HP_METHOD_("hotfix_slots", Class, Method, __VA_ARGS__)
#define HOTFIX_INLINE(Class, Method, ...) HP_METHOD_("hotfix_slots_i", Class, Method, __VA_ARGS__)

#define HOTFIX_STATIC(Class, Method, ...)                                                                          \
    HP_SLOT_("hotfix_slots", false, Class, Method, static_cast<void*>(nullptr), void, Class::Method, __VA_ARGS__); \
    if (hpSlot_.patch) [[unlikely]]                                                                                \
        if (!::hp::detail::TakeBypass(hpSlot_))                                                                    \
    return ::hp::call<hpResult_ HP_EACH_(HP_DECLTYPE_, __VA_ARGS__)>(                                              \
        hpSlot_, static_cast<void*>(nullptr) HP_EACH_(HP_FORWARD_, __VA_ARGS__))

// In a method returning engine::Routine.
#define HOTFIX_ROUTINE(Class, Method, ...)                                                                \
    static_assert(std::is_same_v<std::remove_cv_t<HP_SELFTYPE_>, Class>, "the hook names another class"); \
    HP_SLOT_("hotfix_slots", true, Class, Method, this, HP_SELFTYPE_, self->Class::Method, __VA_ARGS__);  \
    if (hpSlot_.patch) [[unlikely]]                                                                       \
        if ((co_await ::engine::detail::TakeHotfixToken()) != &hpSlot_) {                                 \
            co_await ::hp::call_routine<hpResult_ HP_EACH_(HP_DECLTYPE_, __VA_ARGS__)>(                   \
                hpSlot_, this HP_EACH_(HP_FORWARD_, __VA_ARGS__));                                        \
            co_return;                                                                                    \
        }                                                                                                 \
    static_cast<void>(0)

#else

#define HOTFIX(Class, Method, ...) static_cast<void>(0)
#define HOTFIX_INLINE(Class, Method, ...) static_cast<void>(0)
#define HOTFIX_STATIC(Class, Method, ...) static_cast<void>(0)
#define HOTFIX_ROUTINE(Class, Method, ...) static_cast<void>(0)

#endif

// A method that must not carry a hook (a loop of more than a million calls a frame).
#define NO_HOTFIX static_cast<void>(0)
