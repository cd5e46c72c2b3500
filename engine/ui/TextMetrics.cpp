/*
 * Hands out the glyph metrics shared by the program and implements the fixed provider used while
 * the slot is empty. Current() reads the slot on each call, so a replacement takes effect at the
 * next lookup.
 */
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

std::unique_ptr<TextMetrics>& Slot() {
    static std::unique_ptr<TextMetrics> current;
    return current;
}

const FixedTextMetrics& Fixed() {
    static const FixedTextMetrics fixed;
    return fixed;
}

}  // namespace

const TextMetrics& TextMetrics::Current() {
    const auto& s = Slot();
    return s ? *s : static_cast<const TextMetrics&>(Fixed());
}

// Destroys the provider installed before, so a reference to it from Current() must not be kept
// across this call.
void TextMetrics::SetCurrent(std::unique_ptr<TextMetrics> metrics) { Slot() = std::move(metrics); }

bool TextMetrics::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF)        // radicals
           || (c >= 0x3000 && c <= 0x30FF)     // CJK punctuation, hiragana, katakana
           || (c >= 0x3100 && c <= 0x31FF)     // bopomofo, kana extensions
           || (c >= 0x3400 && c <= 0x4DBF)     // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width forms
           || (c >= 0x20000 && c <= 0x2FA1F);  // supplementary ideographs
}

// The boundary is the code point, not the script: at size 20, 'a' advances 10 and U+00E9 advances
// 20.
float FixedTextMetrics::Advance(char32_t c, float size, FontStyle, const FontAsset*) const {
    return (c < 0x80 ? AsciiAdvance : WideAdvance) * size;
}

float FixedTextMetrics::LineHeight(float size, const FontAsset*) const { return LineHeightFactor * size; }

// One CJK side is enough, so a Latin letter next to an ideograph allows a break, while two Latin
// letters do not.
bool FixedTextMetrics::CanBreakBetween(char32_t before, char32_t after) const { return IsCjk(before) || IsCjk(after); }

}  // namespace engine
