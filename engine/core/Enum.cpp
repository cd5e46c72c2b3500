/*
 * Looks enum values and names up in the list an EnumInfo holds, and moves enum objects in and out
 * of memory as int64_t. Parse and ToText are meant to mirror each other: a name where one exists,
 * a decimal number otherwise. Signedness and byte size decide how the 64 bits are read, printed
 * and range checked. SplitEnumNames serves the enum macros, whose name list is paired with the
 * values by position.
 */
#include "engine/core/Enum.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Folds only A to Z, so bytes outside ASCII must match exactly. The size check also keeps b[i] in
// range.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// The pointer refers to the string stored in the entry, so a later Add may invalidate it.
const char* EnumInfo::NameOf(int64_t value) const {
    for (const auto& e : values_)
        if (e.value == value) return e.name.c_str();
    return nullptr;
}

std::string EnumInfo::ToText(int64_t value) const {
    if (const char* n = NameOf(value)) return n;
    // Large unsigned values are held as negative int64_t: a uint64_t maximum is stored as -1 and
    // the cast prints 18446744073709551615.
    if (!signed_) return std::to_string(static_cast<uint64_t>(value));
    return std::to_string(value);
}

bool EnumInfo::Parse(std::string_view text, int64_t& value) const {
    text = Trim(text);
    if (text.empty()) return false;
    // Names are tried before numbers; value is written only on success.
    for (const auto& e : values_) {
        if (EqualsIgnoreAsciiCase(e.name, text)) {
            value = e.value;
            return true;
        }
    }
    const char first = text.front();
    if (!(first == '-' || first == '+' || (first >= '0' && first <= '9'))) return false;
    if (first == '+') text.remove_prefix(1);
    const int bits = int(size_ * 8);
    if (signed_) {
        int64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        // A shift by 64 is undefined, and from_chars has already checked the 64-bit range. With 8
        // bits the limits are -128 and 127.
        if (bits < 64) {
            const int64_t lo = -(int64_t(1) << (bits - 1)), hi = (int64_t(1) << (bits - 1)) - 1;
            if (v < lo || v > hi) return false;
        }
        value = v;
    } else {
        uint64_t v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        if (bits < 64 && v > ((uint64_t(1) << bits) - 1)) return false;
        value = static_cast<int64_t>(v);
    }
    return true;
}

// Sign extension makes the result comparable with the stored entries: byte 0xFF gives -1 for a
// signed type and 255 for an unsigned one.
int64_t EnumInfo::Read(const void* p) const {
    switch (size_) {
        case 1: {
            uint8_t v;
            std::memcpy(&v, p, 1);
            return signed_ ? int64_t(int8_t(v)) : int64_t(v);
        }
        case 2: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return signed_ ? int64_t(int16_t(v)) : int64_t(v);
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return signed_ ? int64_t(int32_t(v)) : int64_t(v);
        }
        default: {
            int64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
    }
}

// Keeps just the low bytes, so 300 written to a one-byte enum becomes 44; Parse does the range
// check beforehand.
void EnumInfo::Write(void* p, int64_t value) const {
    switch (size_) {
        case 1: {
            uint8_t v = uint8_t(value);
            std::memcpy(p, &v, 1);
            break;
        }
        case 2: {
            uint16_t v = uint16_t(value);
            std::memcpy(p, &v, 2);
            break;
        }
        case 4: {
            uint32_t v = uint32_t(value);
            std::memcpy(p, &v, 4);
            break;
        }
        default: std::memcpy(p, &value, 8); break;
    }
}

namespace detail {

std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> out;
    std::string_view s(list);
    while (!s.empty()) {
        size_t comma = s.find(',');
        std::string_view item = Trim(s.substr(0, comma));
        if (size_t eq = item.find('='); eq != std::string_view::npos) item = Trim(item.substr(0, eq));
        // Dropping empty items lets a trailing comma pass without adding a name.
        if (!item.empty()) out.emplace_back(item);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace detail
}  // namespace engine
