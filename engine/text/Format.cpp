/*
 * Turns values into text for composite formats and reads integers back from text. FormatList
 * splits a format into literal runs and placeholders and passes each matched argument with its
 * specifier to FormatValue, which chooses default text, a standard specifier or a custom pattern.
 * Apart from hexadecimal and plain integer texts, a number first becomes decimal Digits, is scaled
 * by moving intLen, is rounded on those digits and is laid out last. Keep that order, since
 * rounding can carry into a new leading digit and change intLen. Nothing is kept between calls.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// A number as its decimal digits: value = 0.d[0]d[1]... x 10^intLen, sign apart.
// `d` holds no leading and no trailing zeros; an empty `d` is zero.
struct Digits {
    bool negative = false;
    std::string d;
    // Place of the decimal point relative to the first digit; it may be larger than the digit
    // count or negative. 1200 is "12" with 4, 0.5 is "5" with 0, and 0.05 is "5" with -1.
    int intLen = 0;

    bool IsZero() const { return d.empty(); }
};

// Restores the rules of Digits after digits were added or cut. A dropped leading zero moves the
// point, so "005" with intLen 3 becomes "5" with 1; trailing zeros go without touching intLen.
// Zero keeps its sign flag, which is why the layout functions test IsZero before writing '-'.
void Normalise(Digits& x) {
    size_t lead = 0;
    while (lead < x.d.size() && x.d[lead] == '0') ++lead;
    if (lead > 0) {
        x.d.erase(0, lead);
        x.intLen -= static_cast<int>(lead);
    }
    while (!x.d.empty() && x.d.back() == '0') x.d.pop_back();
    if (x.d.empty()) x.intLen = 0;
}

Digits FromUnsigned(uint64_t mag, bool negative) {
    Digits x;
    x.negative = negative;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, mag);
    x.d.assign(buf, r.ptr);
    // Taken before Normalise strips trailing zeros: 1200 has to keep 4 integer places although
    // only "12" stays stored.
    x.intLen = static_cast<int>(x.d.size());
    Normalise(x);
    return x;
}

// Parses "d.ddddde[+-]xx" (as printf and to_chars write it) into digits.
Digits FromScientific(std::string_view s) {
    Digits x;
    if (!s.empty() && s[0] == '-') {
        x.negative = true;
        s.remove_prefix(1);
    }
    size_t e = s.find_first_of("eE");
    std::string_view mant = s.substr(0, e);
    int exp = 0;
    if (e != std::string_view::npos) {
        std::string_view es = s.substr(e + 1);
        // from_chars accepts '-' but not '+'; left in place, the plus would stop the parse and
        // leave exp at 0.
        if (!es.empty() && es[0] == '+') es.remove_prefix(1);
        std::from_chars(es.data(), es.data() + es.size(), exp);
    }
    // Keeping only the digits also drops the decimal point, whichever character printf wrote for
    // the current locale.
    for (char c : mant)
        if (c >= '0' && c <= '9') x.d.push_back(c);
    // The text has one digit before its point while Digits has none, hence the extra one:
    // "1.25e+02" gives "125" with intLen 3, which is 125.
    x.intLen = exp + 1;
    Normalise(x);
    return x;
}

// The value rounded to `significant` digits (correctly rounded from the binary value).
Digits FromFloating(double v, int significant) {
    char buf[64];
    // One digit stands before the point, so the printf precision is one less than the significant
    // digits. The clamp also bounds the length, which keeps the text well inside buf.
    std::snprintf(buf, sizeof buf, "%.*e", std::clamp(significant, 1, 17) - 1, v);
    return FromScientific(buf);
}

// The fewest digits that read back as the same F. The type matters: 0.1f gives "1" as a float, but
// widened to double first it would give "10000000149011612".
template <class F>
Digits FromShortest(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundAt(Digits& x, int keep) {
    // A `keep` past the stored digits has nothing to cut. It can also be 0 or negative: for no
    // decimals, 0.6 has keep 0 and rounds up to 1, while 0.06 has keep -1 and becomes zero without
    // looking at a digit.
    if (keep >= static_cast<int>(x.d.size())) return;
    bool up = keep >= 0 && x.d[static_cast<size_t>(keep)] >= '5';
    x.d.resize(static_cast<size_t>(std::max(keep, 0)));
    // Carrying turns trailing nines into zeros, which are not stored, so they are simply removed.
    // 1.996 to two decimals is cut to "199", loses both nines and ends as "2".
    if (up) {
        while (!x.d.empty() && x.d.back() == '9') x.d.pop_back();
        if (x.d.empty()) {
            x.d = "1";
            x.intLen += 1;  // every kept digit was 9 (or none was kept): 0.99 -> 1.0
        } else {
            ++x.d.back();
        }
    }
    // Cutting can expose zeros at the end, as when "1004" kept to three digits leaves "100".
    Normalise(x);
}

// The first intLen digits lie before the point, so that many plus the decimals are kept. The sum
// is negative for values far below the last shown place.
void RoundToDecimals(Digits& x, int decimals) { RoundAt(x, x.intLen + decimals); }

// Supplies the zeros that Digits leaves out on either side. For 0.05 the first decimal asks for
// index -1 and gets '0', the second asks for index 0 and gets '5'.
char DigitAt(const Digits& x, int i) {
    return (i >= 0 && i < static_cast<int>(x.d.size())) ? x.d[static_cast<size_t>(i)] : '0';
}

void AppendGrouped(std::string& out, std::string_view intDigits, bool group) {
    for (size_t i = 0; i < intDigits.size(); ++i) {
        out.push_back(intDigits[i]);
        // Commas depend on how many digits are still to come: in 1234567 they follow the 1 (six
        // left) and the 4 (three left).
        size_t left = intDigits.size() - 1 - i;
        if (group && left > 0 && left % 3 == 0) out.push_back(',');
    }
}

// Fixed text of x, already rounded to `decimals`.
std::string FixedText(const Digits& x, int decimals, bool group) {
    std::string out;
    // A negative value that rounded to zero loses its sign, so -0.001 with two decimals reads
    // "0.00".
    if (x.negative && !x.IsZero()) out.push_back('-');
    std::string intDigits;
    if (x.intLen <= 0) {
        intDigits = "0";
    } else {
        for (int i = 0; i < x.intLen; ++i) intDigits.push_back(DigitAt(x, i));
    }
    AppendGrouped(out, intDigits, group);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(x, x.intLen + i));
    }
    return out;
}

void AppendExponent(std::string& out, int exp, char expChar, int minDigits) {
    out.push_back(expChar);
    out.push_back(exp < 0 ? '-' : '+');
    std::string e = std::to_string(exp < 0 ? -exp : exp);
    // minDigits only pads; a longer exponent is written whole. General text asks for two digits
    // and scientific text for three, as in "E+05" and "E+005".
    if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<size_t>(minDigits) - e.size(), '0');
    out += e;
}

// General text: fixed unless the integer part is longer than maxDigits or the value is
// below 1e-4, then "d.dddE+xx". Trailing zeros never show.
std::string GeneralText(const Digits& x, int maxDigits, char expChar) {
    std::string out;
    if (x.negative && !x.IsZero()) out.push_back('-');
    int digPos = x.intLen;
    bool scientific = false;
    // An intLen of -3 is still fixed (0.0001), while -4 switches (0.00001 becomes "1E-05").
    // Setting digPos to 1 then puts one digit before the point, and the exponent is taken from the
    // untouched intLen.
    if (!x.IsZero() && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    size_t next = 0;
    if (digPos > 0) {
        // Stored digits can run out before the point does: 1200 holds "12" and gets its last two
        // zeros here.
        for (int i = 0; i < digPos; ++i) out.push_back(next < x.d.size() ? x.d[next++] : '0');
    } else {
        out.push_back('0');
    }
    if (next < x.d.size() || digPos < 0) {
        out.push_back('.');
        // A negative digPos counts the zeros between the point and the first digit, two of them
        // for 0.005.
        for (int i = digPos; i < 0; ++i) out.push_back('0');
        out.append(x.d, next);
    }
    if (scientific) AppendExponent(out, x.intLen - 1, expChar, 2);
    return out;
}

std::string ScientificText(Digits x, int decimals, char expChar) {
    // Rounds before the exponent is read, because a carry raises it: 9.996 with two decimals
    // becomes "1.00E+001". x is a copy, so the caller's digits stay as they were.
    RoundAt(x, decimals + 1);
    std::string out;
    if (x.negative && !x.IsZero()) out.push_back('-');
    out.push_back(DigitAt(x, 0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(x, i));
    }
    // Zero has intLen 0, which would otherwise print an exponent of -1.
    AppendExponent(out, x.IsZero() ? 0 : x.intLen - 1, expChar, 3);
    return out;
}

bool IsNumber(const FormatArg& a) {
    using K = FormatArg::Kind;
    return a.GetKind() == K::Int || a.GetKind() == K::UInt || a.GetKind() == K::Float || a.GetKind() == K::Double;
}
bool IsInteger(const FormatArg& a) {
    return a.GetKind() == FormatArg::Kind::Int || a.GetKind() == FormatArg::Kind::UInt;
}

// Non-finite values have fixed texts whatever the specifier.
bool NonFiniteText(const FormatArg& a, std::string& out) {
    // Has to run before a value is turned into digits: "inf" and "nan" contain none, so
    // FromScientific would make them zero.
    double v;
    if (a.GetKind() == FormatArg::Kind::Float) v = a.Float();
    else if (a.GetKind() == FormatArg::Kind::Double) v = a.Double();
    else return false;
    if (std::isnan(v)) out = "NaN";
    else if (std::isinf(v)) out = v > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

Digits IntegerDigits(const FormatArg& a) {
    if (a.GetKind() == FormatArg::Kind::UInt) return FromUnsigned(a.UInt(), false);
    int64_t v = a.Int();
    // Negated as unsigned because the lowest int64_t has no positive counterpart; this way it
    // gives 2^63 without signed overflow.
    uint64_t mag = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// The digits fixed, number, percent and custom formats start from: exact for integers,
// 7 significant digits for a float, 15 for a double.
Digits FormatDigits(const FormatArg& a) {
    // Rounding to 15 digits first hides the binary error of a double. 2.675 is stored slightly
    // below that value, but its 15 digits read 2.67500000000000, so the later rounding to two
    // decimals sees a 5 and goes up.
    switch (a.GetKind()) {
        case FormatArg::Kind::Float: return FromFloating(a.Float(), 7);
        case FormatArg::Kind::Double: return FromFloating(a.Double(), 15);
        default: return IntegerDigits(a);
    }
}

std::string DefaultText(const FormatArg& a) {
    switch (a.GetKind()) {
        case FormatArg::Kind::String: return std::string(a.String());
        case FormatArg::Kind::Int: return ToString(a.Int());
        case FormatArg::Kind::UInt: return ToString(a.UInt());
        case FormatArg::Kind::Float: return ToString(a.Float());
        case FormatArg::Kind::Double: return ToString(a.Double());
        case FormatArg::Kind::Bool: return ToString(a.Bool());
        case FormatArg::Kind::Char: return std::string(1, a.Char());
    }
    return {};
}

std::string HexText(const FormatArg& a, int minDigits, bool upper) {
    uint64_t bits;
    if (a.GetKind() == FormatArg::Kind::UInt) {
        bits = a.UInt();
    } else {
        bits = static_cast<uint64_t>(a.Int());
        // Signed arguments are held widened to 64 bits, so an int32_t of -1 would show sixteen
        // f's; the mask leaves eight. Eight-byte types skip it, as shifting a 64-bit value by 64
        // is undefined.
        if (a.IntSize() < 8) bits &= (uint64_t{1} << (8 * a.IntSize())) - 1;  // two's complement of the type
    }
    char buf[20];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string out(buf, r.ptr);
    if (upper)
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return (c >= 'a' && c <= 'f') ? char(c - 32) : c; });
    if (static_cast<int>(out.size()) < minDigits) out.insert(0, static_cast<size_t>(minDigits) - out.size(), '0');
    return out;
}

// A standard specifier: one letter and an optional precision of up to two digits.
bool ParseStandard(std::string_view spec, char& letter, int& precision) {
    // Text that fails here is treated as a custom pattern by FormatValue. The precision is -1 when
    // no digits follow, which lets callers tell "F" (two decimals) from "F0" (none).
    if (spec.empty() || spec.size() > 3) return false;
    char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (char ch : spec.substr(1)) {
            if (ch < '0' || ch > '9') return false;
            precision = precision * 10 + (ch - '0');
        }
    }
    letter = c;
    return true;
}

std::string StandardText(const FormatArg& a, char letter, int precision, bool& handled) {
    // Cases that break out of the switch, for an unknown letter or one that does not suit the
    // argument's kind, end with handled false, and FormatValue then uses the default text.
    handled = true;
    char upper = (letter >= 'a') ? static_cast<char>(letter - 32) : letter;
    switch (upper) {
        case 'D':
            if (!IsInteger(a)) break;
            {
                Digits x = IntegerDigits(a);
                // The sign is left off while padding, so the precision counts digits only: -5 with
                // "D2" gives "-05".
                std::string digits = FixedText(Digits{false, x.d, x.intLen}, 0, false);
                if (static_cast<int>(digits.size()) < precision)
                    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
                return (x.negative ? "-" : "") + digits;
            }
        case 'X':
            if (!IsInteger(a)) break;
            return HexText(a, precision, letter == 'X');
        case 'F':
        case 'N': {
            Digits x = FormatDigits(a);
            int decimals = precision < 0 ? 2 : precision;
            RoundToDecimals(x, decimals);
            return FixedText(x, decimals, upper == 'N');
        }
        case 'P': {
            Digits x = FormatDigits(a);
            // Multiplies by 100 exactly by moving the point, before rounding, so the decimals
            // apply to the percentage: 0.125 becomes 12.50. Zero must keep intLen 0 or it would
            // print as "00.00 %".
            if (!x.IsZero()) x.intLen += 2;
            int decimals = precision < 0 ? 2 : precision;
            RoundToDecimals(x, decimals);
            return FixedText(x, decimals, true) + " %";
        }
        case 'E': {
            Digits x = FormatDigits(a);
            // FormatDigits stops at 15 digits, too few for more than 14 decimals, so the double is
            // converted again with up to 17.
            if (a.GetKind() == FormatArg::Kind::Double && precision > 14) x = FromFloating(a.Double(), precision + 1);
            return ScientificText(x, precision < 0 ? 6 : precision, letter);
        }
        case 'G': {
            char expChar = letter == 'g' ? 'e' : 'E';
            // "G" and "G0" take the same path. Integers get an unreachable limit and never turn
            // scientific.
            if (precision <= 0) {
                if (IsInteger(a)) return GeneralText(IntegerDigits(a), std::numeric_limits<int>::max(), expChar);
                if (a.GetKind() == FormatArg::Kind::Float) return GeneralText(FromFloating(a.Float(), 7), 7, expChar);
                Digits x = FromShortest(a.Double());
                // The limit grows with the digit count, so 1234567890123456 stays fixed with its
                // 16 digits, while 1e15, with one digit and 16 integer places, exceeds 15 and
                // becomes "1E+15".
                return GeneralText(x, std::max(static_cast<int>(x.d.size()), 15), expChar);
            }
            Digits x = IsInteger(a)                            ? IntegerDigits(a)
                       : a.GetKind() == FormatArg::Kind::Float ? FromFloating(a.Float(), precision)
                                                               : FromFloating(a.Double(), precision);
            // Matters for integers, which arrive with all their digits: 12345 with "G3" is cut to
            // "123" and, having five integer places, prints "1.23E+04". Floating values already
            // have no more digits than asked for.
            RoundAt(x, precision);
            return GeneralText(x, precision, expChar);
        }
        case 'R':
            // Only floats need work here. A double breaks out to its default text, which already
            // is the shortest round-trip form.
            if (a.GetKind() == FormatArg::Kind::Float) {
                Digits x = FromShortest(a.Float());
                return GeneralText(x, std::max(static_cast<int>(x.d.size()), 7), 'E');
            }
            break;
        default: break;
    }
    handled = false;
    return {};
}

// Custom numeric pattern: '0' (digit or zero), '#' (digit if any), '.', ',' (groups
// between placeholders, divides by 1000 just before the point or the end), '%'
// (multiplies by 100 and shows), quoted literals and '\' escapes; the rest is literal.
std::string CustomText(const FormatArg& a, std::string_view pat) {
    // Works in two passes: the first measures the pattern, the second writes it. Both must skip
    // escapes and quotes alike, or the placeholder counts stop matching the positions written.
    // firstZero is the index of the leftmost integer '0'; lastZeroFrac is the one-based place of
    // the rightmost decimal '0'.
    int intCount = 0, firstZero = -1, fracCount = 0, lastZeroFrac = 0, percent = 0, scale = 0;
    bool point = false, group = false;
    for (size_t i = 0; i < pat.size(); ++i) {
        char c = pat[i];
        switch (c) {
            case '0':
            case '#':
                if (!point) {
                    if (c == '0' && firstZero < 0) firstZero = intCount;
                    ++intCount;
                } else {
                    ++fracCount;
                    if (c == '0') lastZeroFrac = fracCount;
                }
                break;
            case '.': point = true; break;
            case ',':
                if (!point && intCount > 0) {
                    size_t j = i;
                    while (j < pat.size() && pat[j] == ',') ++j;
                    // A run of commas groups when a placeholder follows it; otherwise each comma
                    // divides by 1000. "#,##0" groups, while "0,," shows 12345678 as "12".
                    if (j < pat.size() && (pat[j] == '0' || pat[j] == '#')) group = true;
                    else scale += static_cast<int>(j - i);
                    // Stops on the last comma of the run, because the loop's own increment moves
                    // past it.
                    i = j - 1;
                }
                break;
            case '%': ++percent; break;
            case '\\': ++i; break;
            case '\'':
            case '"': {
                size_t end = pat.find(c, i + 1);
                // An unclosed quote takes in the rest of the pattern, here and in the second pass.
                i = end == std::string_view::npos ? pat.size() : end;
                break;
            }
            default: break;
        }
    }

    Digits x = FormatDigits(a);
    // Each '%' moves the point two places right and each scaling comma three left. Zero is left
    // alone, since a raised intLen would print extra zeros.
    if (!x.IsZero()) x.intLen += 2 * percent - 3 * scale;
    RoundToDecimals(x, fracCount);

    std::string intDigits;
    for (int i = 0; i < x.intLen; ++i) intDigits.push_back(DigitAt(x, i));
    // All places from the leftmost '0' up to the point must show, so "00" turns 2 into "02".
    // Without a '0' the integer part may be empty: 0.5 with "#.0" gives ".5".
    int minInt = firstZero < 0 ? 0 : intCount - firstZero;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    std::string frac;
    for (int i = 0; i < fracCount; ++i) frac.push_back(DigitAt(x, x.intLen + i));
    while (static_cast<int>(frac.size()) > lastZeroFrac && frac.back() == '0') frac.pop_back();

    std::string out;
    // The sign goes ahead of the whole pattern, leading literals included.
    if (x.negative && !x.IsZero()) out.push_back('-');
    // Surplus of digits over integer placeholders. If positive, the first placeholder writes the
    // extra digits too: 1234 with "#-00" has offset 1 and gives "12-34". If negative, the leftmost
    // placeholders write nothing: 7 with "###" has offset -2, and only the third one prints.
    const int offset = static_cast<int>(intDigits.size()) - intCount;
    auto emitInt = [&](int j) {
        out.push_back(intDigits[static_cast<size_t>(j)]);
        size_t left = intDigits.size() - 1 - static_cast<size_t>(j);
        if (group && left > 0 && left % 3 == 0) out.push_back(',');
    };
    int intIdx = 0, fracIdx = 0;
    bool pointDone = false;
    for (size_t i = 0; i < pat.size(); ++i) {
        char c = pat[i];
        if ((c == '0' || c == '#') && !pointDone) {
            if (intIdx == 0)
                for (int j = 0; j < offset; ++j) emitInt(j);
            int j = intIdx + offset;
            if (j >= 0) emitInt(j);
            ++intIdx;
        } else if (c == '0' || c == '#') {
            if (fracIdx < static_cast<int>(frac.size())) out.push_back(frac[static_cast<size_t>(fracIdx)]);
            ++fracIdx;
        } else if (c == '.') {
            if (pointDone) continue;
            pointDone = true;
            if (intCount == 0) out += intDigits;  // ".00" still shows the integer part
            // The point shows only when decimals are left, so 3 with "0.##" is "3".
            if (!frac.empty()) out.push_back('.');
        } else if (c == ',') {
            continue;
        } else if (c == '\\') {
            if (i + 1 < pat.size()) out.push_back(pat[++i]);
        } else if (c == '\'' || c == '"') {
            size_t end = pat.find(c, i + 1);
            if (end == std::string_view::npos) end = pat.size();
            out.append(pat.substr(i + 1, end - i - 1));
            i = end;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter takes one column of the alignment width.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view spec) {
    // Strings, bools and characters ignore a specifier and give their default text.
    if (spec.empty() || !IsNumber(value)) return DefaultText(value);
    std::string text;
    if (NonFiniteText(value, text)) return text;
    char letter;
    int precision;
    if (ParseStandard(spec, letter, precision)) {
        bool handled;
        text = StandardText(value, letter, precision, handled);
        return handled ? text : DefaultText(value);
    }
    return CustomText(value, spec);
}

std::string FormatList(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    // Room ahead only for a format the string's own buffer cannot hold anyway: a short
    // result ("1.25") then stays in that buffer.
    if (fmt.size() > out.capacity()) out.reserve(fmt.size() + 16 * args.size());
    size_t i = 0;
    const size_t n = fmt.size();
    while (i < n) {
        char c = fmt[i];
        if (c == '}') {
            out.push_back('}');  // "}}" is one brace; a lone one is kept as written
            i += (i + 1 < n && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            size_t next = fmt.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(fmt.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // "{index[,alignment][:format]}"
        size_t p = i + 1;
        auto skipSpaces = [&] {
            while (p < n && fmt[p] == ' ') ++p;
        };
        size_t index = 0;
        // A digit must follow the brace directly; spaces are allowed only after the index and
        // around the alignment.
        bool ok = p < n && fmt[p] >= '0' && fmt[p] <= '9';
        while (ok && p < n && fmt[p] >= '0' && fmt[p] <= '9') {
            index = index * 10 + static_cast<size_t>(fmt[p++] - '0');
            // Checked after each digit, so a long run of digits can't overflow; the brace is then
            // treated as plain text. The width below has the same limit.
            if (index >= 1000000) ok = false;
        }
        long width = 0;
        bool left = false;
        std::string_view spec;
        if (ok) {
            skipSpaces();
            if (p < n && fmt[p] == ',') {
                ++p;
                skipSpaces();
                if (p < n && fmt[p] == '-') {
                    left = true;
                    ++p;
                }
                ok = p < n && fmt[p] >= '0' && fmt[p] <= '9';
                while (ok && p < n && fmt[p] >= '0' && fmt[p] <= '9') {
                    width = width * 10 + (fmt[p++] - '0');
                    if (width >= 1000000) ok = false;
                }
                skipSpaces();
            }
        }
        if (ok && p < n && fmt[p] == ':') {
            // The specifier ends at the next brace, which must be a closing one. Quotes don't
            // protect braces inside a pattern.
            size_t close = fmt.find_first_of("{}", p + 1);
            if (close == std::string_view::npos || fmt[close] != '}') {
                ok = false;
            } else {
                spec = fmt.substr(p + 1, close - p - 1);
                p = close;
            }
        }
        if (!ok || p >= n || fmt[p] != '}') {
            out.push_back('{');  // not a placeholder: the brace stays as written
            // Moves past this one brace only, so a placeholder further on still counts: "{x{0}"
            // writes "{x" and then the argument.
            ++i;
            continue;
        }
        if (index >= args.size()) {
            out.append(fmt.substr(i, p + 1 - i));  // no such argument: keep the placeholder
        } else {
            std::string text = FormatValue(args[index], spec);
            size_t len = CodePointCount(text);
            // The comparison comes first because the unsigned subtraction would wrap for text
            // wider than the field. Such text is written in full, never cut.
            size_t pad = static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0;
            if (!left) out.append(pad, ' ');
            out += text;
            if (left) out.append(pad, ' ');
        }
        i = p + 1;
    }
    return out;
}

std::string ToString(float v) {
    std::string text;
    if (NonFiniteText(FormatArg(v), text)) return text;
    // Seven digits also set the limit for fixed text: 16777216 as a float becomes "1.677722E+07",
    // while "R" gives "16777216".
    return GeneralText(FromFloating(v, 7), 7, 'E');
}

std::string ToString(double v) {
    std::string text;
    if (NonFiniteText(FormatArg(v), text)) return text;
    Digits x = FromShortest(v);
    // Same digits and limit as "G" without a precision, so the two texts agree; a change to one
    // needs the same change in the other.
    return GeneralText(x, std::max(static_cast<int>(x.d.size()), 15), 'E');
}

std::string ToString(bool v) { return v ? "True" : "False"; }

std::string ToString(int64_t v) {
    // Large enough for the longest value, 19 digits and a sign; to_chars adds no terminator, so
    // the end pointer sets the length.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ToString(uint64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {

bool IsParseSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Sign and magnitude of an invariant integer text; false when it is not one.
bool ParseMagnitude(std::string_view s, bool& negative, uint64_t& mag) {
    while (!s.empty() && IsParseSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsParseSpace(s.back())) s.remove_suffix(1);
    negative = false;
    // Takes at most one sign, and digits must follow at once: "--5", "- 5" and a lone "+" are all
    // refused.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    mag = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests the limit before multiplying: mag * 10 + d fits exactly when mag is no more than
        // (max - d) / 10, rounded down.
        if (mag > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
        mag = mag * 10 + d;
    }
    return true;
}

template <class T>
bool TryParseSigned(std::string_view text, T& out) {
    bool negative;
    uint64_t mag;
    if (!ParseMagnitude(text, negative, mag)) return false;
    const uint64_t maxPos = static_cast<uint64_t>(std::numeric_limits<T>::max());
    // The negative range reaches one further, so for int32_t 2147483648 passes only with a minus
    // sign. On any failure `out` keeps its old value.
    if (negative ? mag > maxPos + 1 : mag > maxPos) return false;
    // Subtracting in unsigned arithmetic wraps to the two's complement pattern, which the cast
    // narrows to T; this also covers the lowest value, whose magnitude T itself can't hold.
    out = negative ? static_cast<T>(0 - mag) : static_cast<T>(mag);
    return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& out) { return TryParseSigned(text, out); }
bool TryParseInt64(std::string_view text, int64_t& out) { return TryParseSigned(text, out); }

// A result of 0 may mean "0" or text that failed to parse, such as an empty or out-of-range one;
// callers that must tell them apart need TryParseInt32.
int32_t ParseInt32OrZero(std::string_view text) {
    int32_t v = 0;
    return TryParseInt32(text, v) ? v : 0;
}

int64_t ParseInt64OrZero(std::string_view text) {
    int64_t v = 0;
    return TryParseInt64(text, v) ? v : 0;
}

}  // namespace engine
