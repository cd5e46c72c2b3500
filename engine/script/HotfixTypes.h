#pragma once
// What a script bridge needs to handle a hooked method's parameter or result
// without knowing its C++ type: how to make, copy, move and destroy one, the
// field description of values the reflection layer can describe, the class of a
// described object (or of the object a pointer or reference names), text access
// for strings, the result box of hp::call, and the calls of a std::function.
// Included at the end of Hotfix.h; every hp::Type points at the TypeOps of its
// declared type. Nothing here includes a script language header.

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Fields.h"

namespace engine {
class Object;
class TypeInfo;
}  // namespace engine

namespace hp {

// The calls of a std::function<R(A...)>.
struct FunctionOps {
    const Type* result;
    const Type* const* params;  // count entries, then null
    uint8_t count;
    // Calls the function at `fn` with pointers to its arguments; the result goes
    // into a result box of R (see TypeOps::box*). False when the function is empty.
    bool (*invoke)(const void* fn, void* const* args, void* resultBox);
    // Makes the function at `fn` call `caller(state, args, resultBox)`; a caller
    // that leaves the box empty makes the function return a default value.
    void (*bind)(void* fn, std::shared_ptr<void> state,
                 void (*caller)(void* state, void* const* args, void* resultBox));
};

struct TypeOps {
    // The value (for references: the referenced object; for pointers: the pointer).
    size_t size = 0;
    size_t align = 1;
    void (*construct)(void* storage) = nullptr;  // default value; null when there is none
    void (*copyConstruct)(void* storage, const void* from) = nullptr;
    void (*moveConstruct)(void* storage, void* from) = nullptr;
    void (*destroy)(void* value) = nullptr;
    // Identity of the value type, or of the pointee for a pointer (as Type::tag).
    const void* valueTag = nullptr;

    // The reflection layer's description of the value, when it has one.
    const engine::ValueType* (*value)() = nullptr;
    // The described class of the value, or of the object a pointer names.
    engine::TypeInfo& (*classType)() = nullptr;
    // For a polymorphic described class: the object's own class (given a pointer to
    // the classType() part).
    const engine::TypeInfo* (*dynamicType)(const void* object) = nullptr;
    // The class derives from engine::Object (it lives in the handle table).
    const engine::Object* (*asObject)(const void* object) = nullptr;

    // String kinds: read the text; write a text whose bytes outlive the value
    // (views and C strings keep pointing at them).
    std::string_view (*text)(const void* value) = nullptr;
    void (*setText)(void* value, const char* data, size_t size) = nullptr;

    // The result box hp::call uses for this declared result type.
    size_t boxSize = 0;
    size_t boxAlign = 1;
    void (*boxConstruct)(void* box) = nullptr;
    void (*boxDestroy)(void* box) = nullptr;
    // Stores a value (for reference results: the referenced object's address) as
    // Call::storeResult does; values are moved from. Null when T cannot be moved.
    void (*boxStore)(void* box, void* value) = nullptr;
    // The stored value (for reference results: the referenced object), or null.
    void* (*boxValue)(void* box) = nullptr;

    const FunctionOps* function = nullptr;
};

namespace detail {

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

template <class T>
concept Complete = requires {
    sizeof(T);
};

// True when engine::ValueTypeOf<T>() compiles (checked without instantiating it).
template <class T>
constexpr bool Describable() {
    namespace ed = engine::detail;
    if constexpr (!Complete<T> || std::is_const_v<T> || std::is_volatile_v<T> || std::is_reference_v<T> ||
                  std::is_pointer_v<T> || std::is_function_v<T> || std::is_void_v<T>) {
        return false;
    } else if constexpr (ed::HasValueTraits<T>) {
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return engine::DescribedEnum<T>;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (ed::IsVector<T>::value) {
        using E = typename ed::IsVector<T>::Elem;
        return !std::is_same_v<E, bool> && Describable<E>();
    } else if constexpr (ed::IsStdArray<T>::value) {
        return Describable<typename ed::IsStdArray<T>::Elem>();
    } else if constexpr (std::is_array_v<T>) {
        return std::extent_v<T> > 0 && Describable<std::remove_extent_t<T>>();
    } else if constexpr (ed::IsOptional<T>::value) {
        return Describable<typename ed::IsOptional<T>::Elem>();
    } else if constexpr (ed::IsOwningPtr<T>::value) {
        return ed::Described<typename ed::IsOwningPtr<T>::Elem>;
    } else if constexpr (ed::MapLike<T>) {
        return Describable<std::remove_cvref_t<typename T::key_type>>() && Describable<typename T::mapped_type>() &&
               std::is_default_constructible_v<typename T::mapped_type>;
    } else if constexpr (ed::Described<T>) {
        return true;
    } else {
        return false;
    }
}

template <class C>
constexpr void SetClassOps(TypeOps& o) {
    if constexpr (Complete<C> && engine::detail::Described<C>) {
        o.classType = &C::StaticType;
        if constexpr (std::is_polymorphic_v<C>)
            o.dynamicType = [](const void* p) -> const engine::TypeInfo* {
                return &static_cast<const C*>(p)->GetType();
            };
        if constexpr (std::is_base_of_v<engine::Object, C>)
            o.asObject = [](const void* p) -> const engine::Object* { return static_cast<const C*>(p); };
    }
}

template <class F>
struct FunctionOpsOf;

template <class R, class... A>
struct FunctionOpsOf<std::function<R(A...)>> {
    using F = std::function<R(A...)>;
    static bool Invoke(const void* fn, void* const* args, void* resultBox) {
        const F& f = *static_cast<const F*>(fn);
        if (!f) return false;
        [&]<size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>) f(PassArg<A>(args[I])...);
            else if constexpr (std::is_reference_v<R>)
                Result<R>::Store(
                    resultBox, const_cast<void*>(static_cast<const void*>(std::addressof(f(PassArg<A>(args[I])...)))));
            else static_cast<Result<R>*>(resultBox)->value.emplace(f(PassArg<A>(args[I])...));
        }
        (std::index_sequence_for<A...>{});
        return true;
    }
    static void Bind(void* fn, std::shared_ptr<void> state, void (*caller)(void*, void* const*, void*)) {
        *static_cast<F*>(fn) = [state = std::move(state), caller](A... a) -> R {
            void* argv[] = {const_cast<void*>(static_cast<const void*>(std::addressof(a)))..., nullptr};
            if constexpr (std::is_void_v<R>) {
                caller(state.get(), argv, nullptr);
            } else {
                Result<R> box{};
                caller(state.get(), argv, &box);
                if constexpr (std::is_reference_v<R>) {
                    return box.Take();  // callers always fill reference results
                } else {
                    if (box.value) return box.Take();
                    if constexpr (std::is_default_constructible_v<R>) return R{};
                    else return box.Take();
                }
            }
        };
    }
    static constexpr FunctionOps kOps{&kType<R>, kParams<A...>, static_cast<uint8_t>(sizeof...(A)), &Invoke,
                                      (std::is_reference_v<R> ? nullptr : &Bind)};
};

template <class T>
constexpr TypeOps MakeOps() {
    using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
    TypeOps o{};
    if constexpr (!std::is_void_v<Bare> && Complete<Bare> && !std::is_function_v<Bare> && !std::is_array_v<Bare>) {
        o.size = sizeof(Bare);
        o.align = alignof(Bare);
        if constexpr (std::is_default_constructible_v<Bare>) o.construct = [](void* s) { ::new (s) Bare(); };
        if constexpr (std::is_copy_constructible_v<Bare>)
            o.copyConstruct = [](void* s, const void* f) { ::new (s) Bare(*static_cast<const Bare*>(f)); };
        if constexpr (std::is_move_constructible_v<Bare>)
            o.moveConstruct = [](void* s, void* f) { ::new (s) Bare(std::move(*static_cast<Bare*>(f))); };
        if constexpr (std::is_destructible_v<Bare>) o.destroy = [](void* v) { static_cast<Bare*>(v)->~Bare(); };
    }
    if constexpr (std::is_pointer_v<Bare>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<Bare>>;
        o.valueTag = &kTag<Pointee>;
        SetClassOps<Pointee>(o);
    } else {
        o.valueTag = &kTag<Bare>;
        if constexpr (Describable<Bare>()) o.value = [] { return &engine::ValueTypeOf<Bare>(); };
        SetClassOps<Bare>(o);
    }
    if constexpr (std::is_same_v<Bare, std::string>) {
        o.text = [](const void* v) -> std::string_view { return *static_cast<const std::string*>(v); };
        o.setText = [](void* v, const char* d, size_t n) { static_cast<std::string*>(v)->assign(d, n); };
    } else if constexpr (std::is_same_v<Bare, std::string_view>) {
        o.text = [](const void* v) { return *static_cast<const std::string_view*>(v); };
        o.setText = [](void* v, const char* d, size_t n) { *static_cast<std::string_view*>(v) = {d, n}; };
    } else if constexpr (std::is_pointer_v<Bare> &&
                         std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Bare>>, char>) {
        o.text = [](const void* v) -> std::string_view {
            const char* s = *static_cast<const Bare*>(v);
            return s ? std::string_view(s) : std::string_view();
        };
        if constexpr (std::is_const_v<std::remove_pointer_t<Bare>>)  // the text must end with a zero byte
            o.setText = [](void* v, const char* d, size_t) { *static_cast<Bare*>(v) = d; };
    }
    if constexpr (!std::is_void_v<T> && (std::is_reference_v<T> || Complete<Bare>)) {
        using Box = Result<T>;
        o.boxSize = sizeof(Box);
        o.boxAlign = alignof(Box);
        o.boxConstruct = [](void* b) { ::new (b) Box(); };
        o.boxDestroy = [](void* b) { static_cast<Box*>(b)->~Box(); };
        if constexpr (std::is_reference_v<T> || std::is_move_constructible_v<Bare>) o.boxStore = &Box::Store;
        o.boxValue = [](void* b) -> void* {
            auto& box = *static_cast<Box*>(b);
            if (!box.value) return nullptr;
            if constexpr (std::is_reference_v<T>) return const_cast<void*>(static_cast<const void*>(*box.value));
            else return const_cast<void*>(static_cast<const void*>(std::addressof(*box.value)));
        };
    }
    if constexpr (IsStdFunction<Bare>::value) o.function = &FunctionOpsOf<Bare>::kOps;
    return o;
}

template <class T>
inline constexpr TypeOps kOps = MakeOps<T>();

}  // namespace detail

template <class T>
const TypeOps& OpsOf() {
    return detail::kOps<T>;
}

}  // namespace hp
