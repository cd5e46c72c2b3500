#pragma once
// Field descriptions: what the table loader, the serializer, JSON, templates, cloning
// and Lua read and write. Every described class lists its fields once, in declaration
// order, in its registration (engine/core/TypeInfo.h); a class's full list has its
// base's fields first.
//
// A field's value type is a ValueType: a kind plus the operations the readers and
// writers need (copy, list size/resize/element, map insert/iterate, optional set/reset),
// built once per C++ type by ValueTypeOf<T>(). Kinds the core cannot read itself
// (object and asset references, auto-check lists, buffers, anything else) are declared
// here; the module that owns such a type specialises ValueTraits<T> and registers its
// text and JSON codecs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class TypeInfo;

enum class FieldKind : uint8_t {
    Bool,
    Char,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Enum,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Bounds,
    DateTime,
    ByteArray,   // std::vector<uint8_t>
    Array,       // fixed count: std::array<T, N>, T[N]
    List,        // std::vector<T>
    Dictionary,  // std::map, std::unordered_map, ordered maps
    Class,       // a described class or struct held by value
    Pointer,     // std::unique_ptr / std::shared_ptr to a described class (may be null)
    Nullable,    // std::optional<T>
    Json,        // nlohmann::json / ordered_json value
    // Kinds whose readers and writers live in later modules.
    CheckAutoList,
    Buffer,
    ObjectRef,
    AssetRef,
    Other,
};

const char* FieldKindName(FieldKind kind);

// Which C++ type a field holds and how to handle it without knowing it.
struct ValueType {
    FieldKind kind = FieldKind::Other;
    size_t size = 0;
    const char* name = "";  // for messages: "int32", "list", the class name ...

    const EnumInfo* (*enumInfo)() = nullptr;  // Enum
    TypeInfo& (*classType)() = nullptr;       // Class, Pointer (pointee); refs may set it too
    const ValueType* element = nullptr;       // Array, List, Nullable, Pointer; refs may set it
    const ValueType* key = nullptr;           // Dictionary
    size_t fixedCount = 0;                    // Array

    // Every kind: copy-assign; null when the type cannot be copied.
    void (*copy)(void* dst, const void* src) = nullptr;
    // Array, List, ByteArray
    size_t (*count)(const void* container) = nullptr;
    bool (*resize)(void* container, size_t n) = nullptr;  // false for a fixed array of another size
    void* (*at)(void* container, size_t i) = nullptr;
    // Dictionary
    void (*clear)(void* map) = nullptr;
    void* (*insert)(void* map, const void* key) = nullptr;  // the value slot, existing or new
    void (*forEach)(const void* map, void* context,
                    void (*visit)(void* context, const void* key, const void* value)) = nullptr;
    // Nullable, Pointer
    bool (*hasValue)(const void* holder) = nullptr;
    void* (*emplace)(void* holder) = nullptr;  // sets a default-made value, returns it
    void (*reset)(void* holder) = nullptr;
    const void* (*get)(const void* holder) = nullptr;  // null when empty
    // Pointer to a polymorphic class: the pointee's own type.
    const TypeInfo* (*dynamicType)(const void* pointee) = nullptr;

    // Math kinds: float components in memory order, and their JSON member names.
    size_t componentCount = 0;
    const char* const* componentNames = nullptr;

    // Free slot for the module that owns an extension kind.
    const void* extension = nullptr;

    bool IsInteger() const { return kind >= FieldKind::Int8 && kind <= FieldKind::UInt64; }
    bool IsNumber() const { return IsInteger() || kind == FieldKind::Float || kind == FieldKind::Double; }
    bool IsSequence() const {
        return kind == FieldKind::Array || kind == FieldKind::List || kind == FieldKind::ByteArray;
    }
    void* At(void* container, size_t i) const { return at(container, i); }
    const void* At(const void* container, size_t i) const { return at(const_cast<void*>(container), i); }
};

// Customisation point: a module that owns a type T specialises ValueTraits<T> with
//   static void Describe(ValueType& v);   // set kind, name and the operations it has
// The size and copy are filled in before Describe runs.
template <class T>
struct ValueTraits;

template <class T>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
concept HasValueTraits = requires(ValueType& v) {
    ValueTraits<T>::Describe(v);
};

template <class T>
concept Described = requires {
    typename T::EngineSelf;
}
&&std::is_same_v<typename T::EngineSelf, T>;

template <class T>
concept MapLike = requires(T& m, const T& cm, const typename T::key_type& k) {
    typename T::key_type;
    typename T::mapped_type;
    m[k];
    m.clear();
    cm.begin();
    cm.end();
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {
    using Elem = T;
    static constexpr size_t count = N;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsOwningPtr : std::false_type {};
template <class T, class D>
struct IsOwningPtr<std::unique_ptr<T, D>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsOwningPtr<std::shared_ptr<T>> : std::true_type {
    using Elem = T;
};

// std::vector and std::map claim to be copyable whatever they hold.
template <class T>
struct DeepCopyable : std::is_copy_assignable<T> {};
template <class T, class A>
struct DeepCopyable<std::vector<T, A>> : DeepCopyable<T> {};
template <class T, size_t N>
struct DeepCopyable<std::array<T, N>> : DeepCopyable<T> {};
template <class T>
struct DeepCopyable<std::optional<T>> : DeepCopyable<T> {};
template <class K, class V, class C, class A>
struct DeepCopyable<std::map<K, V, C, A>> : DeepCopyable<V> {};
template <class K, class V, class H, class E, class A>
struct DeepCopyable<std::unordered_map<K, V, H, E, A>> : DeepCopyable<V> {};

template <class T>
void CopyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
constexpr FieldKind IntegerKind() {
    if constexpr (sizeof(T) == 1) return std::is_signed_v<T> ? FieldKind::Int8 : FieldKind::UInt8;
    else if constexpr (sizeof(T) == 2) return std::is_signed_v<T> ? FieldKind::Int16 : FieldKind::UInt16;
    else if constexpr (sizeof(T) == 4) return std::is_signed_v<T> ? FieldKind::Int32 : FieldKind::UInt32;
    else return std::is_signed_v<T> ? FieldKind::Int64 : FieldKind::UInt64;
}

const char* IntegerKindName(FieldKind kind);
void DescribeJsonValue(ValueType& v, bool ordered);  // JsonBinding.cpp

template <class T>
ValueType MakeValueType() {
    ValueType v;
    v.size = sizeof(T);
    // Polymorphic described classes have identity: they are cloned field by field.
    if constexpr (DeepCopyable<T>::value && !(Described<T> && std::is_polymorphic_v<T>)) v.copy = &CopyValue<T>;

    if constexpr (HasValueTraits<T>) {
        ValueTraits<T>::Describe(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        v.kind = FieldKind::Bool;
        v.name = "bool";
    } else if constexpr (std::is_same_v<T, char>) {
        v.kind = FieldKind::Char;
        v.name = "char";
    } else if constexpr (std::is_integral_v<T>) {
        v.kind = IntegerKind<T>();
        v.name = IntegerKindName(v.kind);
    } else if constexpr (std::is_same_v<T, float>) {
        v.kind = FieldKind::Float;
        v.name = "float";
    } else if constexpr (std::is_same_v<T, double>) {
        v.kind = FieldKind::Double;
        v.name = "double";
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>, "enum field without ENGINE_ENUM / ENGINE_DECLARE_ENUM");
        v.kind = FieldKind::Enum;
        v.enumInfo = [] { return &EnumInfoOf<T>(); };
        v.name = "enum";
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.kind = FieldKind::String;
        v.name = "string";
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        v.kind = FieldKind::ByteArray;
        v.name = "bytes";
        v.element = &ValueTypeOf<uint8_t>();
        v.count = [](const void* c) { return static_cast<const T*>(c)->size(); };
        v.resize = [](void* c, size_t n) {
            static_cast<T*>(c)->resize(n);
            return true;
        };
        v.at = [](void* c, size_t i) -> void* { return static_cast<T*>(c)->data() + i; };
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Elem;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> fields are not supported");
        v.kind = FieldKind::List;
        v.name = "list";
        v.element = &ValueTypeOf<E>();
        v.count = [](const void* c) { return static_cast<const T*>(c)->size(); };
        v.resize = [](void* c, size_t n) {
            if constexpr (std::is_default_constructible_v<E>) {
                static_cast<T*>(c)->resize(n);
                return true;
            } else {
                return n == static_cast<T*>(c)->size();
            }
        };
        v.at = [](void* c, size_t i) -> void* { return &(*static_cast<T*>(c))[i]; };
    } else if constexpr (IsStdArray<T>::value || std::is_array_v<T>) {
        using E = std::remove_cvref_t<decltype(std::declval<T&>()[0])>;
        constexpr size_t N = IsStdArray<T>::value ? IsStdArray<T>::count : std::extent_v<T>;
        v.kind = FieldKind::Array;
        v.name = "array";
        v.element = &ValueTypeOf<E>();
        v.fixedCount = N;
        v.count = [](const void*) { return N; };
        v.resize = [](void*, size_t n) { return n == N; };
        v.at = [](void* c, size_t i) -> void* { return &(*static_cast<T*>(c))[i]; };
        if constexpr (std::is_array_v<T> && DeepCopyable<E>::value) {
            v.copy = [](void* d, const void* s) {
                for (size_t i = 0; i < N; ++i) (*static_cast<T*>(d))[i] = (*static_cast<const T*>(s))[i];
            };
        }
    } else if constexpr (IsOptional<T>::value) {
        using E = typename IsOptional<T>::Elem;
        v.kind = FieldKind::Nullable;
        v.name = "nullable";
        v.element = &ValueTypeOf<E>();
        v.hasValue = [](const void* h) { return static_cast<const T*>(h)->has_value(); };
        v.emplace = [](void* h) -> void* { return &static_cast<T*>(h)->emplace(); };
        v.reset = [](void* h) { static_cast<T*>(h)->reset(); };
        v.get = [](const void* h) -> const void* {
            auto* o = static_cast<const T*>(h);
            return o->has_value() ? &**o : nullptr;
        };
    } else if constexpr (IsOwningPtr<T>::value) {
        using E = typename IsOwningPtr<T>::Elem;
        static_assert(Described<E>, "pointer fields must point to a described class");
        v.kind = FieldKind::Pointer;
        v.name = "pointer";
        v.classType = &E::StaticType;
        v.element = &ValueTypeOf<E>();
        v.copy = nullptr;  // owning pointers are cloned through their class, not copied
        v.hasValue = [](const void* h) { return static_cast<bool>(*static_cast<const T*>(h)); };
        v.emplace = [](void* h) -> void* {
            if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>) {
                *static_cast<T*>(h) = T(new E());
                return static_cast<T*>(h)->get();
            } else {
                return nullptr;
            }
        };
        v.reset = [](void* h) { static_cast<T*>(h)->reset(); };
        v.get = [](const void* h) -> const void* { return static_cast<const T*>(h)->get(); };
        if constexpr (std::is_polymorphic_v<E>) {
            v.dynamicType = [](const void* p) -> const TypeInfo* { return &static_cast<const E*>(p)->GetType(); };
        }
    } else if constexpr (MapLike<T>) {
        using K = std::remove_cvref_t<typename T::key_type>;
        using M = typename T::mapped_type;
        v.kind = FieldKind::Dictionary;
        v.name = "dictionary";
        v.key = &ValueTypeOf<K>();
        v.element = &ValueTypeOf<M>();
        v.clear = [](void* m) { static_cast<T*>(m)->clear(); };
        v.insert = [](void* m, const void* k) -> void* { return &(*static_cast<T*>(m))[*static_cast<const K*>(k)]; };
        v.forEach = [](const void* m, void* ctx, void (*visit)(void*, const void*, const void*)) {
            for (const auto& kv : *static_cast<const T*>(m)) visit(ctx, &kv.first, &kv.second);
        };
    } else if constexpr (Described<T>) {
        v.kind = FieldKind::Class;
        v.name = "class";
        v.classType = &T::StaticType;
    } else {
        static_assert(HasValueTraits<T>, "no field kind for this type: describe it or specialise ValueTraits");
    }
    return v;
}

// A member of a class, reached from an object of the declaring class.
struct FieldAccess {
    virtual ~FieldAccess() = default;
    virtual void* Get(void* object) const = 0;
};

template <class C, class M, class Owner>
struct MemberAccess final : FieldAccess {
    explicit MemberAccess(M Owner::*m) : member(m) {}
    void* Get(void* object) const override { return &(static_cast<C*>(object)->*member); }
    M Owner::*member;
};

struct StaticAccess final : FieldAccess {
    explicit StaticAccess(void* p) : address(p) {}
    void* Get(void*) const override { return address; }
    void* address;
};

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType v = detail::MakeValueType<std::remove_cv_t<T>>();
    return v;
}

namespace detail {
void DescribeMath(ValueType& v, FieldKind kind);  // Fields.cpp
}  // namespace detail

template <>
struct ValueTraits<Vector2> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Vector2); }
};
template <>
struct ValueTraits<Vector3> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Vector3); }
};
template <>
struct ValueTraits<Vector4> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Vector4); }
};
template <>
struct ValueTraits<Quaternion> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Quaternion); }
};
template <>
struct ValueTraits<Color> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Color); }
};
template <>
struct ValueTraits<Rect> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Rect); }
};
template <>
struct ValueTraits<Bounds> {
    static void Describe(ValueType& v) { detail::DescribeMath(v, FieldKind::Bounds); }
};

// Dates: text "yyyy-MM-dd HH:mm:ss" (a fraction only when there is one); read
// also as "yyyy-MM-dd", "yyyy/MM/dd" with or without the time, the ISO "T"
// form, or (JSON) a number of ticks. Codecs in DateTime.cpp.
class DateTime;
namespace detail {
void DescribeDateTime(ValueType& v);  // DateTime.cpp
}
template <>
struct ValueTraits<DateTime> {
    static void Describe(ValueType& v) { detail::DescribeDateTime(v); }
};

// JSON value fields; their operations live with the JSON binding.
template <>
struct ValueTraits<nlohmann::json> {
    static void Describe(ValueType& v) { detail::DescribeJsonValue(v, false); }
};
template <>
struct ValueTraits<nlohmann::ordered_json> {
    static void Describe(ValueType& v) { detail::DescribeJsonValue(v, true); }
};

namespace FieldFlag {
enum : uint32_t {
    Public = 1u << 0,      // read and written by JSON and tables by name
    Static = 1u << 1,      // one value per class; the object pointer is ignored
    Content = 1u << 2,     // serialised in content (templates, scenes) although not public
    JsonObject = 1u << 3,  // the field's JSON-object mark (not inherited)
};
}

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    const TypeInfo* owner = nullptr;  // the class whose registration declared it
    uint32_t flags = FieldFlag::Public;
    std::vector<std::string> attributes;  // further marks by name, for later modules

    bool IsPublic() const { return flags & FieldFlag::Public; }
    bool IsStatic() const { return flags & FieldFlag::Static; }
    bool IsContent() const { return flags & FieldFlag::Content; }
    bool HasJsonObjectMark() const { return flags & FieldFlag::JsonObject; }
    bool HasAttribute(std::string_view attribute) const;
    FieldKind Kind() const { return type->kind; }

    // The field inside `object`, which must point to an object of the class whose
    // field list this entry came from (a derived class's list adjusts for its bases).
    void* Ptr(void* object) const {
        return access->Get(IsStatic() ? nullptr : static_cast<char*>(object) + baseOffset);
    }
    const void* Ptr(const void* object) const { return Ptr(const_cast<void*>(object)); }
    // Typed access; null when T is not the field's type.
    template <class T>
    T* As(void* object) const {
        return type == &ValueTypeOf<T>() ? static_cast<T*>(Ptr(object)) : nullptr;
    }
    template <class T>
    const T* As(const void* object) const {
        return type == &ValueTypeOf<T>() ? static_cast<const T*>(Ptr(object)) : nullptr;
    }

    std::shared_ptr<const detail::FieldAccess> access;
    ptrdiff_t baseOffset = 0;  // from the listing class to the declaring class
};

// ---- Text form of values (table cells, debug output) ----
// Scalars, chars, enums (name or number, any case), strings, nullable scalars (empty
// text = null) and the kinds with a registered text codec. Numbers are invariant:
// decimal integers range-checked, floats shortest round-trip; bools "True"/"False"
// (read in any case, "1" and "0" too). A described class's text is its class name.
bool ValueFromText(const ValueType& type, void* value, std::string_view text, std::string* error = nullptr);
std::string ValueToText(const ValueType& type, const void* value);

// Sets a field of `object` (of the class `type`) from text; false with a reason, and
// the field untouched, when the field is missing or the text does not fit.
bool SetFieldFromText(void* object, const FieldInfo& field, std::string_view text, std::string* error = nullptr);
bool SetFieldFromText(const TypeInfo& type, void* object, std::string_view fieldName, std::string_view text,
                      std::string* error = nullptr);
std::string FieldToText(const void* object, const FieldInfo& field);

// Text codecs for kinds the core does not know. A codec registered for a value type
// wins over one registered for its kind.
using TextReadFn = bool (*)(const ValueType& type, void* value, std::string_view text, std::string* error);
using TextWriteFn = std::string (*)(const ValueType& type, const void* value);
void RegisterTextCodec(FieldKind kind, TextReadFn read, TextWriteFn write);
void RegisterTextCodec(const ValueType& type, TextReadFn read, TextWriteFn write);

// Copies every field (own and inherited, static ones excepted) with its type's copy
// operation; fields whose type cannot be copied are skipped and counted.
size_t CopyFields(const TypeInfo& type, void* dst, const void* src);

}  // namespace engine
