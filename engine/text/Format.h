#pragma once
// Composite formatting in the style the game's texts are written in: "{0}", "{1:00}",
// "{0:0.00}", "{0:f2}", "{0:d2}", "{0:00%}", "{{" and "}}", all in the invariant culture
// ('.' decimal point, ',' group separator, groups of three).
//
//   Format("{0}H {1:00}M", 1, 2)          -> "1H 02M"
//   Format("SCORE+{0:00%}", 0.05)         -> "SCORE+05%"
//   Format("{0}", 0.3f * 100)             -> "30"
//
// Default texts: a float is written in its general form with 7 significant digits, a
// double in its shortest round-trip form, a bool as "True"/"False". Fixed, number and
// custom formats round the value's 7 (float) or 15 (double) significant digits half away
// from zero, so 2.675 with "0.00" gives "2.68".
//
// Formatting never fails: a placeholder whose index has no argument and a brace that
// opens or closes nothing are copied to the output as written.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format: a string, an integer, a float, a double, a bool
// or a character. Strings are held by view: an argument lives only for the call.
// Enums are not accepted: pass their name or their number explicitly.
class FormatArg {
public:
    enum class Kind : uint8_t { String, Int, UInt, Float, Double, Bool, Char };

    FormatArg(std::string_view s) : kind_(Kind::String), str_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::String), str_(s) {}
    FormatArg(const char* s) : kind_(Kind::String), str_(s ? std::string_view(s) : std::string_view()) {}
    FormatArg(bool b) : kind_(Kind::Bool), i_(b ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Char), i_(static_cast<unsigned char>(c)) {}
    FormatArg(float f) : kind_(Kind::Float), f_(f) {}
    FormatArg(double d) : kind_(Kind::Double), d_(d) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v)
        : size_(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::UInt;
            u_ = static_cast<uint64_t>(v);
        }
    }

    Kind GetKind() const { return kind_; }
    std::string_view String() const { return str_; }
    int64_t Int() const { return i_; }
    uint64_t UInt() const { return u_; }
    float Float() const { return f_; }
    double Double() const { return d_; }
    bool Bool() const { return i_ != 0; }
    char Char() const { return static_cast<char>(i_); }
    // Byte size of an integer argument's type (hexadecimal text of negative values).
    int IntSize() const { return size_; }

private:
    Kind kind_ = Kind::Int;
    uint8_t size_ = 8;
    std::string_view str_;
    union {
        int64_t i_ = 0;
        uint64_t u_;
        float f_;
        double d_;
    };
};

// The composite formatter over a list of arguments.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(format, list);
    }
}

// One value with a format specifier, as the text after ':' in a placeholder.
// Standard specifiers: D/d[n] (integers, at least n digits), F/f[n] (fixed, n decimals,
// default 2), N/n[n] (fixed with group separators), P/p[n] (percent, "12.50 %"),
// E/e[n] (scientific), G/g[n] (general), R/r (round trip), X/x[n] (hexadecimal integer).
// Anything else is a custom pattern of '0', '#', '.', ',', '%', quoted literals and
// '\' escapes (no ';' sections and no exponents).
// An empty specifier gives the default text.
std::string FormatValue(const FormatArg& value, std::string_view spec = {});

// Default texts.
std::string ToString(float v);   // general, 7 significant digits: 0.3f * 100 -> "30"
std::string ToString(double v);  // shortest text that reads back as the same double
std::string ToString(bool v);    // "True" / "False"
std::string ToString(int64_t v);
std::string ToString(uint64_t v);
inline std::string ToString(int32_t v) { return ToString(static_cast<int64_t>(v)); }
inline std::string ToString(uint32_t v) { return ToString(static_cast<uint64_t>(v)); }

// Integer parsing in the invariant culture: optional surrounding white space, an optional
// sign, decimal digits, nothing else, within the type's range.
bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
// The same, answering 0 when the text is not such an integer.
int32_t ParseInt32OrZero(std::string_view text);
int64_t ParseInt64OrZero(std::string_view text);

}  // namespace engine
