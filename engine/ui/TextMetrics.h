#pragma once
// Glyph metrics behind one interface, so text layout (wrapping, preferred sizes,
// vertices) never depends on a font file. The built-in provider is fixed and
// deterministic: an ASCII character advances half the font size, any other
// character the whole size, a line is 1.2 sizes high; lines wrap at spaces and
// between CJK characters. A font-backed provider can replace it later.
//
//   const engine::TextMetrics& m = engine::TextMetrics::Current();
//   m.Advance(U'a', 20, engine::FontStyle::Normal, nullptr)   // 10
//   m.LineHeight(20, nullptr)                                  // 24

#include <cstdint>
#include <memory>

#include "engine/core/Enum.h"

namespace engine {

class FontAsset;

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Horizontal advance of one character at that size (tags excluded: the layout
    // never asks for them).
    virtual float Advance(char32_t c, float size, FontStyle style, const FontAsset* font) const = 0;
    // Height of a line of characters of that size.
    virtual float LineHeight(float size, const FontAsset* font) const = 0;
    // Whether a line may break between two adjacent characters (after `before`,
    // before `after`). Spaces are handled by the layout: it breaks at them first.
    virtual bool CanBreakBetween(char32_t before, char32_t after) const = 0;

    // The provider text layout uses (the fixed one unless replaced).
    static const TextMetrics& Current();
    // Replaces it; null restores the fixed provider.
    static void SetCurrent(std::unique_ptr<TextMetrics> metrics);

    // Ideographs, kana, hangul and full-width forms: each one is a word of its own.
    static bool IsCjk(char32_t c);
    // Breakable spaces (space, tab, ideographic space).
    static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
};

// The deterministic provider described above.
class FixedTextMetrics final : public TextMetrics {
public:
    static constexpr float AsciiAdvance = 0.5f;
    static constexpr float WideAdvance = 1.0f;
    static constexpr float LineHeightFactor = 1.2f;

    float Advance(char32_t c, float size, FontStyle style, const FontAsset* font) const override;
    float LineHeight(float size, const FontAsset* font) const override;
    bool CanBreakBetween(char32_t before, char32_t after) const override;
};

}  // namespace engine
