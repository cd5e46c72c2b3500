#include "engine/text/Encoding.h"

#include <iconv.h>
#include <cerrno>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at p. Sets length to the bytes consumed and
// returns the code point, or -1 for an invalid sequence; an invalid sequence
// consumes its longest valid prefix (at least one byte), so each ill-formed
// part becomes exactly one replacement, as Unicode recommends.
int32_t NextUtf8(const uint8_t* p, size_t n, size_t& length) {
    const uint8_t b = p[0];
    length = 1;
    if (b < 0x80) return b;
    int count;
    uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    int32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
        count = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        count = 2;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        count = 3;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return -1;
    }
    for (int i = 1; i <= count; ++i) {
        if (static_cast<size_t>(i) >= n) return -1;
        const uint8_t t = p[i];
        const uint8_t tlo = i == 1 ? lo : 0x80;
        const uint8_t thi = i == 1 ? hi : 0xBF;
        if (t < tlo || t > thi) return -1;
        c = (c << 6) | (t & 0x3F);
        length = static_cast<size_t>(i) + 1;
    }
    return c;
}

std::string DecodeUtf8(ByteView bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t length;
        const int32_t c = NextUtf8(bytes.data() + i, bytes.size() - i, length);
        if (c < 0) AppendUtf8(out, Replacement);
        else out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
        i += length;
    }
    return out;
}

std::string DecodeUtf16LE(ByteView bytes) {
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) -> char32_t { return bytes[2 * k] | (bytes[2 * k + 1] << 8); };
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t v = unit(k + 1);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? Replacement : u);
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, Replacement);  // half a unit at the end
    return out;
}

// GBK through iconv. glibc's iconv stops at the first invalid byte (and
// "//IGNORE" drops bytes silently), so the loop converts up to the bad spot,
// writes one U+FFFD, skips the bad character and resumes.
std::string DecodeGbk(ByteView bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        Log::Error("GBK decoding is not available (iconv has neither CP936 nor GBK)");
        std::string out;
        for (uint8_t b : bytes) AppendUtf8(out, b < 0x80 ? b : Replacement);
        return out;
    }
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ (invalid or unmapped) or EINVAL (cut short at the end).
        const auto* p = reinterpret_cast<const uint8_t*>(in);
        AppendUtf8(out, Replacement);
        // A lead byte takes a non-ASCII trail byte with it (one bad two-byte
        // character); an ASCII byte after it is read again on its own.
        const size_t skip = (p[0] >= 0x81 && p[0] <= 0xFE && inLeft >= 2 && p[1] >= 0x80) ? 2 : 1;
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string DecodeText(ByteView bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8: return DecodeUtf8(bytes);
        case TextEncoding::Utf16LE: return DecodeUtf16LE(bytes);
        case TextEncoding::Gbk: return DecodeGbk(bytes);
    }
    return DecodeUtf8(bytes);
}

TextEncoding DetectResourceEncoding(ByteView bytes) {
    if (bytes.size() > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return TextEncoding::Utf8;
    if (bytes.size() > 1 && bytes[0] == 0xFF && bytes[1] == 0xFE) return TextEncoding::Utf16LE;
    return TextEncoding::Gbk;
}

std::string DecodeResourceText(ByteView bytes) {
    std::string text = DecodeText(bytes, DetectResourceEncoding(bytes));
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::string ToAscii(std::string_view utf8) {
    const ByteView bytes = AsBytes(utf8);
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t length;
        const int32_t c = NextUtf8(bytes.data() + i, bytes.size() - i, length);
        out += c >= 0 && c < 0x80 ? static_cast<char>(c) : '?';
        i += length;
    }
    return out;
}

}  // namespace engine
