/*
 * Turns UTF-8 bytes into code points and back, and builds counting, slicing and trimming on that
 * one decoder. Next does the decoding for all of them, so they agree on where a code point ends
 * even in malformed text; Append is its counterpart for writing. ASCII case and splitting work on
 * plain bytes instead. Substring and the trims return views into the caller's text, so that text
 * must outlive the result.
 */
#include "engine/core/Utf8.h"

#include <algorithm>

namespace engine::utf8 {

char32_t Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    size_t len;
    char32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        // `min` is the smallest value that needs this many bytes; the range check below uses it to
        // turn down longer spellings of small values.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return Replacement;
    }
    if (pos + len > text.size()) {
        // A sequence cut off by the end of the text uses up one byte, so the bytes after it are
        // read again on their own.
        ++pos;
        return Replacement;
    }
    for (size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80 would decode to 0, below its `min` of 0x80, so it reads as two U+FFFD, one for each
    // byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Replacement;
    }
    pos += len;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    // Replacing comes before the length is chosen, so U+FFFD itself takes the three-byte branch.
    // For a two-byte case, U+00E9 gives C3 A9.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
    return out;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Next moves at least one byte per code point, so the byte count is an upper bound and the
    // string does not grow again.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(Next(text, pos));
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

size_t ByteOffset(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) Next(text, pos);
    return pos;
}

std::string_view Substring(std::string_view text, size_t start, size_t count) {
    const size_t from = ByteOffset(text, start);
    size_t to = from;
    // The end of the text also stops the loop, which is how a count of npos means "to the end".
    for (size_t i = 0; i < count && to < text.size(); ++i) Next(text, to);
    return text.substr(from, to - from);
}

char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpperAscii(c);
    return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCaseAscii(a, b) == 0;
}

int CompareIgnoreCaseAscii(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is
        // signed.
        const auto ca = static_cast<unsigned char>(ToLowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(ToLowerAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// `findNext(from)` returns the position and length of the next separator, npos when there is none.
// The piece after the last separator is handled before the loop ends, so "a," gives "a" and ""
// with KeepEmpty.
template <class FindNext>
std::vector<std::string> SplitWith(std::string_view text, SplitOptions options, FindNext findNext) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        auto [at, sepLen] = findNext(start);
        const size_t end = at == std::string_view::npos ? text.size() : at;
        if (options == SplitOptions::KeepEmpty || end > start) out.emplace_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + sepLen;
    }
    return out;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    return SplitWith(text, options, [&](size_t from) { return std::pair{text.find(separator, from), size_t{1}}; });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
    return SplitWith(text, options, [&](size_t from) {
        return std::pair{text.find_first_of(separators, from), size_t{1}};
    });
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator, SplitOptions options) {
    // An empty separator would be found at `start` with length 0, and SplitWith would never move
    // forward.
    if (separator.empty()) {
        std::vector<std::string> out;
        if (options == SplitOptions::KeepEmpty || !text.empty()) out.emplace_back(text);
        return out;
    }
    return SplitWith(text, options, [&](size_t from) {
        return std::pair{text.find(separator, from), separator.size()};
    });
}

bool IsWhiteSpace(char32_t cp) {
    if (cp == ' ' || (cp >= '\t' && cp <= '\r')) return true;
    if (cp < 0x85) return false;
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

std::string_view TrimStart(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        if (!IsWhiteSpace(Next(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view TrimEnd(std::string_view text) {
    // Decoding runs forward only, so the whole text is scanned: for "a  b " the end moves to 1,
    // then 4, and the last space leaves it there.
    size_t end = 0;  // end of the last code point that is not white space
    for (size_t pos = 0; pos < text.size();) {
        if (!IsWhiteSpace(Next(text, pos))) end = pos;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) { return TrimEnd(TrimStart(text)); }

}  // namespace engine::utf8
