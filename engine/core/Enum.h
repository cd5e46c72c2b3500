#pragma once
// Enum names both ways: value -> name, case-insensitive parse by name or number,
// the values in declaration order.
//
//   enum class EChrState { Idle, Run, Dead };
//   ENGINE_ENUM(EChrState, Idle, Run, Dead)          // after the enum, same namespace
//
//   class Unit { public: enum class Side { Ally, Enemy }; ENGINE_NESTED_ENUM(Side, Ally, Enemy) };
//
//   engine::EnumName(EChrState::Run)                  -> "Run"
//   engine::ParseEnum<EChrState>("dead")              -> EChrState::Dead
//   engine::EnumInfoOf<EChrState>().Values()          -> Idle, Run, Dead
//
// Enums with names that differ from their enumerators (or hand-built lists) use
// ENGINE_DECLARE_ENUM(E) in the header and ENGINE_REGISTER_ENUM(E) { e.Value(E::A, "A"); }
// in a .cpp file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class EnumInfo {
public:
    struct Entry {
        int64_t value;
        std::string name;
    };

    EnumInfo(std::string name, size_t size, bool isSigned) : name_(std::move(name)), size_(size), signed_(isSigned) {}

    const std::string& Name() const { return name_; }
    size_t Size() const { return size_; }  // bytes of the underlying type
    bool IsSigned() const { return signed_; }
    const std::vector<Entry>& Values() const { return values_; }  // declaration order

    // The name of a value (the first one declared with it); null when it has none.
    const char* NameOf(int64_t value) const;
    // The name, or the decimal number for a value without a name.
    std::string ToText(int64_t value) const;
    // A name (ASCII case ignored, surrounding spaces trimmed) or a decimal number that
    // fits the underlying type. False for anything else.
    bool Parse(std::string_view text, int64_t& value) const;
    bool IsDefined(int64_t value) const { return NameOf(value) != nullptr; }

    // Reads and writes an enum object of this type through its underlying size.
    int64_t Read(const void* p) const;
    void Write(void* p, int64_t value) const;

    void Add(int64_t value, std::string name) { values_.push_back({value, std::move(name)}); }

private:
    std::string name_;
    size_t size_;
    bool signed_;
    std::vector<Entry> values_;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EngineEnumInfo(static_cast<E*>(nullptr));
};

template <DescribedEnum E>
const EnumInfo& EnumInfoOf() {
    return EngineEnumInfo(static_cast<E*>(nullptr));
}

// The name of a value; "" when it has none.
template <DescribedEnum E>
std::string_view EnumName(E value) {
    const char* n = EnumInfoOf<E>().NameOf(static_cast<int64_t>(value));
    return n ? std::string_view(n) : std::string_view();
}

// Name or number; empty for anything else.
template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    int64_t v = 0;
    if (!EnumInfoOf<E>().Parse(text, v)) return std::nullopt;
    return static_cast<E>(v);
}

template <DescribedEnum E>
bool TryParseEnum(std::string_view text, E& out) {
    auto v = ParseEnum<E>(text);
    if (v) out = *v;
    return v.has_value();
}

// Values in declaration order.
template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& e : EnumInfoOf<E>().Values()) out.push_back(static_cast<E>(e.value));
    return out;
}

namespace detail {

template <class E>
EnumInfo MakeEnumInfo(const char* name) {
    using U = std::underlying_type_t<E>;
    return EnumInfo(name, sizeof(U), std::is_signed_v<U>);
}

// Splits "A, B = 3, C" (the stringified enumerator list) into names.
std::vector<std::string> SplitEnumNames(const char* list);

template <class E, class... V>
EnumInfo MakeEnumInfoFromList(const char* name, const char* names, V... values) {
    EnumInfo info = MakeEnumInfo<E>(name);
    std::vector<std::string> n = SplitEnumNames(names);
    const E vals[] = {values...};
    for (size_t i = 0; i < sizeof...(V) && i < n.size(); ++i) info.Add(static_cast<int64_t>(vals[i]), n[i]);
    return info;
}

// A builder for ENGINE_REGISTER_ENUM bodies.
template <class E>
struct EnumBuilder {
    EnumInfo& info;
    EnumBuilder& Value(E value, std::string name) {
        info.Add(static_cast<int64_t>(value), std::move(name));
        return *this;
    }
};

}  // namespace detail
}  // namespace engine

// Prefixes each enumerator with "E::" so the list can be expanded as values.
#define ENGINE_ENUM_PP_CAT_(a, b) a##b
#define ENGINE_ENUM_PP_CAT(a, b) ENGINE_ENUM_PP_CAT_(a, b)
#define ENGINE_ENUM_PP_NARG(...) ENGINE_ENUM_PP_NARG_(__VA_ARGS__, ENGINE_ENUM_PP_RSEQ())
#define ENGINE_ENUM_PP_NARG_(...) ENGINE_ENUM_PP_ARG_N(__VA_ARGS__)
#define ENGINE_ENUM_PP_ARG_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19,     \
                             _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, \
                             _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, \
                             _56, _57, _58, _59, _60, _61, _62, _63, _64, N, ...)                                      \
    N
#define ENGINE_ENUM_PP_RSEQ()                                                                                          \
    64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37,    \
        36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, \
        8, 7, 6, 5, 4, 3, 2, 1, 0

// ENGINE_ENUM_PP_EACH(E, a, b, c) -> E::a, E::b, E::c  (up to 64 values)
#define ENGINE_ENUM_PP_EACH(E, ...) \
    ENGINE_ENUM_PP_CAT(ENGINE_ENUM_PP_E, ENGINE_ENUM_PP_NARG(__VA_ARGS__))(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E1(E, x) E::x
#define ENGINE_ENUM_PP_E2(E, x, ...) E::x, ENGINE_ENUM_PP_E1(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E3(E, x, ...) E::x, ENGINE_ENUM_PP_E2(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E4(E, x, ...) E::x, ENGINE_ENUM_PP_E3(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E5(E, x, ...) E::x, ENGINE_ENUM_PP_E4(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E6(E, x, ...) E::x, ENGINE_ENUM_PP_E5(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E7(E, x, ...) E::x, ENGINE_ENUM_PP_E6(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E8(E, x, ...) E::x, ENGINE_ENUM_PP_E7(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E9(E, x, ...) E::x, ENGINE_ENUM_PP_E8(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E10(E, x, ...) E::x, ENGINE_ENUM_PP_E9(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E11(E, x, ...) E::x, ENGINE_ENUM_PP_E10(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E12(E, x, ...) E::x, ENGINE_ENUM_PP_E11(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E13(E, x, ...) E::x, ENGINE_ENUM_PP_E12(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E14(E, x, ...) E::x, ENGINE_ENUM_PP_E13(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E15(E, x, ...) E::x, ENGINE_ENUM_PP_E14(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E16(E, x, ...) E::x, ENGINE_ENUM_PP_E15(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E17(E, x, ...) E::x, ENGINE_ENUM_PP_E16(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E18(E, x, ...) E::x, ENGINE_ENUM_PP_E17(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E19(E, x, ...) E::x, ENGINE_ENUM_PP_E18(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E20(E, x, ...) E::x, ENGINE_ENUM_PP_E19(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E21(E, x, ...) E::x, ENGINE_ENUM_PP_E20(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E22(E, x, ...) E::x, ENGINE_ENUM_PP_E21(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E23(E, x, ...) E::x, ENGINE_ENUM_PP_E22(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E24(E, x, ...) E::x, ENGINE_ENUM_PP_E23(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E25(E, x, ...) E::x, ENGINE_ENUM_PP_E24(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E26(E, x, ...) E::x, ENGINE_ENUM_PP_E25(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E27(E, x, ...) E::x, ENGINE_ENUM_PP_E26(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E28(E, x, ...) E::x, ENGINE_ENUM_PP_E27(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E29(E, x, ...) E::x, ENGINE_ENUM_PP_E28(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E30(E, x, ...) E::x, ENGINE_ENUM_PP_E29(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E31(E, x, ...) E::x, ENGINE_ENUM_PP_E30(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E32(E, x, ...) E::x, ENGINE_ENUM_PP_E31(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E33(E, x, ...) E::x, ENGINE_ENUM_PP_E32(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E34(E, x, ...) E::x, ENGINE_ENUM_PP_E33(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E35(E, x, ...) E::x, ENGINE_ENUM_PP_E34(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E36(E, x, ...) E::x, ENGINE_ENUM_PP_E35(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E37(E, x, ...) E::x, ENGINE_ENUM_PP_E36(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E38(E, x, ...) E::x, ENGINE_ENUM_PP_E37(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E39(E, x, ...) E::x, ENGINE_ENUM_PP_E38(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E40(E, x, ...) E::x, ENGINE_ENUM_PP_E39(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E41(E, x, ...) E::x, ENGINE_ENUM_PP_E40(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E42(E, x, ...) E::x, ENGINE_ENUM_PP_E41(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E43(E, x, ...) E::x, ENGINE_ENUM_PP_E42(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E44(E, x, ...) E::x, ENGINE_ENUM_PP_E43(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E45(E, x, ...) E::x, ENGINE_ENUM_PP_E44(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E46(E, x, ...) E::x, ENGINE_ENUM_PP_E45(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E47(E, x, ...) E::x, ENGINE_ENUM_PP_E46(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E48(E, x, ...) E::x, ENGINE_ENUM_PP_E47(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E49(E, x, ...) E::x, ENGINE_ENUM_PP_E48(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E50(E, x, ...) E::x, ENGINE_ENUM_PP_E49(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E51(E, x, ...) E::x, ENGINE_ENUM_PP_E50(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E52(E, x, ...) E::x, ENGINE_ENUM_PP_E51(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E53(E, x, ...) E::x, ENGINE_ENUM_PP_E52(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E54(E, x, ...) E::x, ENGINE_ENUM_PP_E53(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E55(E, x, ...) E::x, ENGINE_ENUM_PP_E54(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E56(E, x, ...) E::x, ENGINE_ENUM_PP_E55(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E57(E, x, ...) E::x, ENGINE_ENUM_PP_E56(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E58(E, x, ...) E::x, ENGINE_ENUM_PP_E57(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E59(E, x, ...) E::x, ENGINE_ENUM_PP_E58(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E60(E, x, ...) E::x, ENGINE_ENUM_PP_E59(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E61(E, x, ...) E::x, ENGINE_ENUM_PP_E60(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E62(E, x, ...) E::x, ENGINE_ENUM_PP_E61(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E63(E, x, ...) E::x, ENGINE_ENUM_PP_E62(E, __VA_ARGS__)
#define ENGINE_ENUM_PP_E64(E, x, ...) E::x, ENGINE_ENUM_PP_E63(E, __VA_ARGS__)

// Describes an enum whose names are its enumerators' names. Place it right after the
// enum, in the same namespace (not inside a class: use ENGINE_NESTED_ENUM there).
#define ENGINE_ENUM(E, ...)                                                               \
    inline const ::engine::EnumInfo& EngineEnumInfo(E*) {                                 \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfoFromList<E>( \
            #E, #__VA_ARGS__, ENGINE_ENUM_PP_EACH(E, __VA_ARGS__));                       \
        return info;                                                                      \
    }

// The same for an enum declared inside a class, placed in the class body after it.
#define ENGINE_NESTED_ENUM(E, ...)                                                        \
    friend const ::engine::EnumInfo& EngineEnumInfo(E*) {                                 \
        static const ::engine::EnumInfo info = ::engine::detail::MakeEnumInfoFromList<E>( \
            #E, #__VA_ARGS__, ENGINE_ENUM_PP_EACH(E, __VA_ARGS__));                       \
        return info;                                                                      \
    }

// Hand-built lists: declare in the header, register in one .cpp file, both in the
// enum's namespace.
#define ENGINE_DECLARE_ENUM(E) const ::engine::EnumInfo& EngineEnumInfo(E*);
#define ENGINE_REGISTER_ENUM(E)                                              \
    static void EngineDescribeEnum_##E(::engine::detail::EnumBuilder<E>& e); \
    const ::engine::EnumInfo& EngineEnumInfo(E*) {                           \
        static const ::engine::EnumInfo info = [] {                          \
            ::engine::EnumInfo i = ::engine::detail::MakeEnumInfo<E>(#E);    \
            ::engine::detail::EnumBuilder<E> b{i};                           \
            EngineDescribeEnum_##E(b);                                       \
            return i;                                                        \
        }();                                                                 \
        return info;                                                         \
    }                                                                        \
    static void EngineDescribeEnum_##E(::engine::detail::EnumBuilder<E>& e)
