#pragma once
// Lays out a text in a box and makes its vertices, from the current TextMetrics.
//
// Every character (code point) of the text gets four vertices, rich-text tag
// characters included: character k owns vertices 4k..4k+3 in the order
// upper-left, upper-right, lower-right, lower-left, so 4k+3 is its lower-left
// corner. Tag characters and line breaks get four vertices at the pen position
// (nothing visible); a <quad/> tag draws its box on the tag's first character.
// Characters of lines cut off by vertical truncation get no vertices.
//
// Rich text: <color=red> <color=#RRGGBB[AA]> </color>, <size=N> </size>, <b> </b>,
// <i> </i>, <quad size=N width=R .../> (size: the box's height, font size when
// absent; width: its width as a fraction of the height, 1 when absent). A tag that
// does not parse, and a closing tag with nothing open, is plain text.
//
// Sizes are in canvas units times scaleFactor ("pixels"): the layout happens at
// fontSize × scaleFactor in extents × scaleFactor; vertices come back in units,
// preferred sizes in pixels (divide by the scale for units).
//
//   engine::TextGenerationSettings s;
//   s.fontSize = 20;  s.generationExtents = {200, 50};
//   engine::TextGenerator gen;
//   gen.Populate("a<color=red>b</color>", s);   // 21 characters: gen.Verts().size() == 84

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

class FontAsset;

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)
enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow)

struct TextGenerationSettings {
    const FontAsset* font = nullptr;
    int32_t fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;  // distance between lines, in line heights
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int32_t resizeTextMinSize = 10;
    int32_t resizeTextMaxSize = 40;
    Vector2 generationExtents;  // the box, in units
    Vector2 pivot{0.5f, 0.5f};  // of the box; vertices are relative to it
    float scaleFactor = 1.0f;
    Color color = Color::White;
};

struct UICharInfo {
    Vector2 cursorPos;  // left edge at the top of its line, in units
    float charWidth = 0;
};

// What one character of the text is, beside its four vertices, so a renderer need not
// parse the text again: a glyph, part of a tag, a line break, or the box of a <quad/>.
enum class TextCharKind : uint8_t { Glyph, Tag, Break, Quad };
ENGINE_ENUM(TextCharKind, Glyph, Tag, Break, Quad)

struct UICharStyle {
    char32_t codePoint = 0;
    TextCharKind kind = TextCharKind::Glyph;
    FontStyle style = FontStyle::Normal;
    float size = 0;  // the font size it is laid out at (a quad: its box's height), in pixels
};

struct UILineInfo {
    int32_t startCharIdx = 0;
    float height = 0;  // units
    float topY = 0;    // units
};

class TextGenerator {
public:
    // Lays out `text` (its tags parsed when richText) and fills the vertices,
    // characters and lines. Always succeeds; an empty text gives nothing.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& Verts() const { return verts_; }
    const std::vector<UICharInfo>& Characters() const { return chars_; }
    // One per character, beside Characters(): character k owns vertices 4k..4k+3.
    const std::vector<UICharStyle>& CharacterStyles() const { return styles_; }
    const std::vector<UILineInfo>& Lines() const { return lines_; }
    int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
    // The size best fit chose (the font size without best fit), in pixels.
    int32_t FontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // The box of the visible characters, in units.
    const Rect& RectExtents() const { return extents_; }

    // Width of the widest line with no wrapping, and height of the lines wrapped
    // at the settings' width with no truncation; both in pixels (see above).
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> chars_;
    std::vector<UICharStyle> styles_;
    std::vector<UILineInfo> lines_;
    Rect extents_;
    int32_t fontSizeUsed_ = 0;
};

}  // namespace engine
