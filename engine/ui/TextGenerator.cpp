/*
 * Lays out rich text and builds one quad of four vertices per character. Parser turns the text
 * into one Item per code point, tags included, BreakLines groups the items into lines, and
 * MakeLayout adds up the sizes. Populate runs that, repeatedly for best fit, then cuts, aligns and
 * emits the lines; the two measuring functions stop after the layout. Layout works in pixels, and
 * positions are divided by the scale factor on the way out. The working lists are shared per
 * thread, so a layout lasts only until its slot is filled again.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Slack in pixels, so that rounding in summed advances does not wrap or reject text that fits
// exactly.
constexpr float Epsilon = 1e-3f;

// One code point of the text with the style it is drawn in.
struct Item {
    char32_t cp = 0;
    float size = 0;  // pixels
    Color color;
    FontStyle style = FontStyle::Normal;
    bool tag = false;     // part of a rich-text tag: draws nothing
    bool quad = false;    // first character of a <quad/> tag: draws its box
    float quadWidth = 0;  // pixels
    float quadHeight = 0;
    float advance = 0;  // pixels; zero for tags and line breaks
};

// A range of item indices. Each line starts where the one before ends, so together the lines cover
// all the items; Populate relies on this to count characters.
struct Line {
    size_t start = 0;
    size_t end = 0;  // exclusive
    float width = 0;
    float height = 0;
    float maxSize = 0;
};

// Accepts a number in matching quotes or bare, and only if all of it parses: "1.5" passes, "20px"
// and "inf" do not. After a failure out must not be used.
bool ParseNumber(std::string_view s, float& out) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

// Strips one matching pair of quotes; a lone or mismatched quote stays and is left for the
// caller's parser to judge.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// A value of "name=value" pairs inside a quad tag ("size=20 width=1.5").
bool QuadAttribute(std::string_view body, std::string_view name, std::string_view& value) {
    size_t pos = 0;
    while (pos < body.size()) {
        while (pos < body.size() && body[pos] == ' ') ++pos;
        size_t end = body.find(' ', pos);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(pos, end - pos);
        // The '=' must follow the name directly, so "size" does not match "sized=3". The first
        // match wins, and "size=" yields an empty value that ParseNumber rejects.
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=') {
            value = pair.substr(name.size() + 1);
            return true;
        }
        pos = end;
    }
    return false;
}

// The lists one layout fills, kept between layouts so a warm one allocates nothing.
struct ParseLists {
    std::vector<size_t> offsets;
    std::vector<char32_t> cps;
    std::vector<float> sizes;
    std::vector<Color> colors;
};

// Holds references to the settings and lists and a view of the text, so all must outlive it. Made
// for a single Run, since the style state is set up only on construction.
class Parser {
public:
    // Fills items (emptied first); lists are the parser's own working lists.
    Parser(std::string_view text, const TextGenerationSettings& s, float fontSize, ParseLists& lists,
           std::vector<Item>& items)
        : text_(text),
          s_(s),
          baseSize_(fontSize),
          items_(items),
          sizes_(lists.sizes),
          colors_(lists.colors),
          offsets_(lists.offsets),
          cps_(lists.cps) {
        items_.clear();
        sizes_.clear();
        colors_.clear();
        offsets_.clear();
        cps_.clear();
    }

    void Run() {
        // Code points with their byte offsets, so tags can be matched on bytes.
        std::vector<size_t>& offsets = offsets_;
        std::vector<char32_t>& cps = cps_;
        for (size_t pos = 0; pos < text_.size();) {
            offsets.push_back(pos);
            cps.push_back(utf8::Next(text_, pos));
        }
        // One entry more than cps, so that offsets[k] to offsets[k + 1] spans code point k for the
        // last one too.
        offsets.push_back(text_.size());
        items_.reserve(cps.size());
        for (size_t i = 0; i < cps.size();) {
            // In "a<b>c" the tag opens at 1 and closes at 3, so its body is "b". The five code
            // points give five items: a plain "a", three tag items and a bold "c".
            if (s_.richText && cps[i] == U'<') {
                size_t close = i + 1;
                while (close < cps.size() && cps[close] != U'>') ++close;
                if (close < cps.size()) {
                    const std::string_view tag = text_.substr(offsets[i] + 1, offsets[close] - offsets[i] - 1);
                    if (ApplyTag(tag)) {
                        // The tag's items are made after it is applied, so they carry the new
                        // style. Only the first one takes the quad's box.
                        for (size_t k = i; k <= close; ++k) items_.push_back(TagItem(cps[k], k == i));
                        pendingQuad_ = false;
                        i = close + 1;
                        continue;
                    }
                }
            }
            // A '<' without a closing '>' or with an unknown body is drawn as text, and scanning
            // resumes at the next character. In "<<b>" the first '<' is drawn and "<b>" still
            // works.
            items_.push_back(Visible(cps[i]));
            ++i;
        }
    }

private:
    float Size() const { return sizes_.empty() ? baseSize_ : sizes_.back(); }
    Color CurrentColor() const {
        if (colors_.empty()) return s_.color;
        const Color& c = colors_.back();
        // A colour tag replaces the colour but keeps the text's own fade: alpha 0.5 in a text with
        // alpha 0.5 gives 0.25.
        return {c.r, c.g, c.b, c.a * s_.color.a};
    }
    FontStyle Style() const {
        // Tags are counted, so in "<b><b>x</b>y</b>" the "y" is still bold. Tags can add to the
        // base style but not remove it.
        const bool b = bold_ > 0 || s_.fontStyle == FontStyle::Bold || s_.fontStyle == FontStyle::BoldAndItalic;
        const bool i = italic_ > 0 || s_.fontStyle == FontStyle::Italic || s_.fontStyle == FontStyle::BoldAndItalic;
        return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
    }

    Item Visible(char32_t cp) const {
        Item it;
        it.cp = cp;
        it.size = Size();
        it.color = CurrentColor();
        it.style = Style();
        // Line breaks keep a zero advance, so they take no width but still have an item.
        if (cp != U'\n' && cp != U'\r') it.advance = TextMetrics::Current().Advance(cp, it.size, it.style, s_.font);
        return it;
    }

    Item TagItem(char32_t cp, bool first) const {
        Item it;
        it.cp = cp;
        it.tag = true;
        it.size = Size();
        it.color = CurrentColor();
        it.style = Style();
        if (first && pendingQuad_) {
            it.quad = true;
            it.quadWidth = quadWidth_;
            it.quadHeight = quadHeight_;
            it.advance = quadWidth_;
        }
        return it;
    }

    // Applies a tag's effect on the style; false when it is not a tag we know.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") return ++bold_, true;
        if (tag == "i") return ++italic_, true;
        // A closing tag with nothing open is not applied, so it is drawn as ordinary text.
        if (tag == "/b") return bold_ > 0 ? (--bold_, true) : false;
        if (tag == "/i") return italic_ > 0 ? (--italic_, true) : false;
        if (tag == "/color") return colors_.empty() ? false : (colors_.pop_back(), true);
        if (tag == "/size") return sizes_.empty() ? false : (sizes_.pop_back(), true);
        if (tag.substr(0, 6) == "color=") {
            Color c;
            if (!ParseHtmlColor(Unquote(tag.substr(6)), c)) return false;
            colors_.push_back(c);
            return true;
        }
        if (tag.substr(0, 5) == "size=") {
            float v = 0;
            if (!ParseNumber(tag.substr(5), v) || v < 0) return false;
            // Tag sizes are scaled to pixels as baseSize_ already is. They do not follow the font
            // size, so best fit shrinks only the text outside size tags.
            sizes_.push_back(v * s_.scaleFactor);
            return true;
        }
        if (tag.size() >= 5 && tag.substr(0, 5) == "quad " && tag.back() == '/') {
            // The tag ends in '/' and its fifth character is a space, so it has at least six
            // characters and the length cannot wrap. "quad size=20 width=1.5/" leaves "size=20
            // width=1.5", a box 20 high and 30 wide at scale 1.
            const std::string_view body = tag.substr(5, tag.size() - 6);
            // A missing or bad attribute keeps its default: the current text size, and a square
            // box.
            float height = Size();
            float ratio = 1.0f;
            std::string_view v;
            if (QuadAttribute(body, "size", v)) {
                float h = 0;
                if (ParseNumber(v, h) && h >= 0) height = h * s_.scaleFactor;
            }
            if (QuadAttribute(body, "width", v)) {
                float w = 0;
                if (ParseNumber(v, w) && w >= 0) ratio = w;
            }
            pendingQuad_ = true;
            quadHeight_ = height;
            quadWidth_ = height * ratio;
            return true;
        }
        return false;
    }

    std::string_view text_;
    const TextGenerationSettings& s_;
    float baseSize_;
    std::vector<Item>& items_;
    std::vector<float>& sizes_;
    std::vector<Color>& colors_;
    std::vector<size_t>& offsets_;
    std::vector<char32_t>& cps_;
    int bold_ = 0;
    int italic_ = 0;
    bool pendingQuad_ = false;
    float quadWidth_ = 0;
    float quadHeight_ = 0;
};

bool Draws(const Item& it) { return !it.tag || it.quad; }

TextCharKind Kind(const Item& it) {
    // Tested before the tag flag, because the item that carries a quad's box is a tag item too.
    if (it.quad) return TextCharKind::Quad;
    if (it.tag) return TextCharKind::Tag;
    return it.cp == U'\n' || it.cp == U'\r' ? TextCharKind::Break : TextCharKind::Glyph;
}

// Greedy line breaking: at spaces, between characters the metrics allow, and
// inside a word only when the word alone is wider than the line.
void BreakLines(const std::vector<Item>& items, bool wrap, float maxWidth, float baseSize, std::vector<Line>& lines) {
    const TextMetrics& m = TextMetrics::Current();
    lines.clear();
    // Closes the line [start, end). Trimmed spaces stay in the line but not in its width, so
    // alignment ignores them.
    auto finish = [&](size_t start, size_t end, bool trimSpaces) {
        Line line;
        line.start = start;
        line.end = end;
        size_t last = end;
        if (trimSpaces)
            while (last > start && !items[last - 1].tag && TextMetrics::IsSpace(items[last - 1].cp)) --last;
        for (size_t k = start; k < end; ++k) {
            const Item& it = items[k];
            if (k < last) line.width += it.advance;
            // A line feed's size does not count, so a break inside a large size tag cannot make a
            // line of small text taller.
            if (Draws(it) && it.cp != U'\n') line.maxSize = std::max(line.maxSize, it.quad ? it.quadHeight : it.size);
        }
        // A line holding just a break takes that break's size; the empty line after a final break
        // has no item and takes the base size.
        if (line.maxSize <= 0)
            line.maxSize = start < items.size() ? items[std::min(start, items.size() - 1)].size : baseSize;
        lines.push_back(line);
    };

    size_t lineStart = 0;
    float x = 0;
    size_t visibleInLine = 0;
    size_t lastBreak = SIZE_MAX;  // the line may end after this item
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (!it.tag && it.cp == U'\n') {
            finish(lineStart, i + 1, false);
            lineStart = i + 1;
            x = 0;
            visibleInLine = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        // Tags stay in whichever line they fall in, taking no width and offering no break.
        if (!Draws(it)) continue;
        // Asking for a drawn item first gives each line at least one, so the loop moves on even
        // when the box is narrower than a character.
        if (wrap && visibleInLine > 0 && x + it.advance > maxWidth + Epsilon) {
            if (!it.tag && TextMetrics::IsSpace(it.cp)) {
                // A space that overflows ends the line and hangs past its end.
                finish(lineStart, i + 1, true);
                lineStart = i + 1;
                x = 0;
                visibleInLine = 0;
                lastBreak = SIZE_MAX;
                continue;
            }
            // With characters 10 wide and a limit of 50, "abc defg" overflows at "e". The last
            // break is the space at 3, so the line ends at 4 with width 30, and "defg" starts the
            // next. "abcdefg" has no break and is cut before "f".
            const bool atBreak = lastBreak != SIZE_MAX && lastBreak >= lineStart;
            const size_t end = atBreak ? lastBreak + 1 : i;
            finish(lineStart, end, atBreak);
            lineStart = end;
            x = 0;
            visibleInLine = 0;
            lastBreak = SIZE_MAX;
            i = end - 1;  // lay the carried characters out again on the new line
            continue;
        }
        x += it.advance;
        ++visibleInLine;
        if (it.tag) continue;
        if (TextMetrics::IsSpace(it.cp)) {
            lastBreak = i;
        } else {
            // Looks past tags to the next real character, so markup between two characters does
            // not hide a break.
            for (size_t n = i + 1; n < items.size(); ++n) {
                if (items[n].tag) continue;
                if (m.CanBreakBetween(it.cp, items[n].cp)) lastBreak = i;
                break;
            }
        }
    }
    // The last line; after a final line break it is an empty one.
    const bool endsWithBreak = !items.empty() && !items.back().tag && items.back().cp == U'\n';
    // An empty text also gets one line, so a layout has at least one and an empty text measures
    // one line high.
    if (lineStart < items.size() || lines.empty() || endsWithBreak) finish(lineStart, items.size(), false);
}

struct Layout {
    std::vector<Item> items;
    std::vector<Line> lines;
    float width = 0;   // widest line, pixels
    float height = 0;  // all lines, pixels
};

// The layouts of the main thread (text is laid out there), kept with their lists between
// calls: one for the best-fit trials and the measures, one for the mesh.
struct LayoutLists {
    ParseLists parse;
    Layout trial;
    Layout mesh;
};

LayoutLists& Lists() {
    // One set per thread needs no lock, but each call overwrites the slot it is given.
    thread_local LayoutLists lists;
    return lists;
}

// Lays text out into l (its lists reused).
const Layout& MakeLayout(Layout& l, std::string_view text, const TextGenerationSettings& s, float fontSize, bool wrap,
                         float maxWidth) {
    // The parser and BreakLines empty the lists, but these two only accumulate below.
    l.width = 0;
    l.height = 0;
    Parser(text, s, fontSize, Lists().parse, l.items).Run();
    BreakLines(l.items, wrap, maxWidth, fontSize, l.lines);
    const TextMetrics& m = TextMetrics::Current();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        Line& line = l.lines[i];
        line.height = m.LineHeight(line.maxSize, s.font);
        l.width = std::max(l.width, line.width);
        // Spacing applies from the second line on: three lines of 20 at spacing 1.5 measure 20 +
        // 30 + 30 = 80.
        l.height += i == 0 ? line.height : line.height * s.lineSpacing;
    }
    return l;
}

// The share of the free width that goes to the left of a line.
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

float AlignY(TextAnchor a) {  // 0 top, 1 bottom
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// Wrapped lines are never wider than the box unless a single character is.
bool Fits(const Layout& l, float w, float h) { return l.height <= h + Epsilon && l.width <= w + Epsilon; }

}  // namespace

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    // Emptied first, so that an empty text does not leave the previous one's vertices behind.
    verts_.clear();
    chars_.clear();
    styles_.clear();
    lines_.clear();
    extents_ = {};
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    const float boxW = s.generationExtents.x * scale;
    const float boxH = s.generationExtents.y * scale;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

    int32_t size = s.fontSize;
    LayoutLists& lists = Lists();
    Layout& l = lists.mesh;
    if (s.resizeTextForBestFit) {
        const int32_t lo = std::max(0, s.resizeTextMinSize);
        // With the maximum below the minimum the range shrinks to the minimum, so at least one
        // size is tried.
        const int32_t hi = std::max(lo, s.resizeTextMaxSize);
        // Larger sizes never fit better, so halve the range: the largest size
        // that fits, else the minimum.
        size = lo;
        int32_t low = lo, high = hi;
        // From 10 to 40 with 23 the largest that fits: 25 fails, 17, 21 and 23 fit, 24 fails,
        // leaving 23 after five layouts.
        while (low <= high) {
            const int32_t mid = low + (high - low) / 2;
            if (Fits(MakeLayout(lists.trial, text, s, mid * scale, wrap, boxW), boxW, boxH)) {
                size = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    // Laid out anew, because the last trial may have been a size that did not fit.
    MakeLayout(l, text, s, size * scale, wrap, boxW);
    fontSizeUsed_ = static_cast<int32_t>(std::lround(size * scale));
    if (l.items.empty()) return;

    // Lines that fall below the box are cut, except the first.
    size_t shown = l.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            used += i == 0 ? l.lines[i].height : l.lines[i].height * s.lineSpacing;
            // In a box 50 high, lines of 20 reach 20, 40 and 60, so two are shown. The first is
            // exempt, so shown is at least 1 and shown - 1 below is a valid index.
            if (i > 0 && used > boxH + Epsilon) {
                shown = i;
                break;
            }
        }
    }
    // Only the lines shown count, so truncated text is aligned by what is drawn.
    float shownHeight = 0;
    for (size_t i = 0; i < shown; ++i) shownHeight += i == 0 ? l.lines[i].height : l.lines[i].height * s.lineSpacing;

    const float left = -s.pivot.x * boxW;
    // The pivot is the origin and y points up. With a centred pivot, a box 100 high and 40 of
    // text, the top is 50 for upper, 20 for middle and -10 for lower alignment. Text taller than
    // the box makes the free height negative and sticks out.
    const float top = (1.0f - s.pivot.y) * boxH - (boxH - shownHeight) * AlignY(s.textAnchor);
    const float alignX = AlignX(s.textAnchor);
    // Lines run on from item 0, so the end of the last one shown is the number of characters to
    // emit.
    const size_t visibleEnd = l.lines[shown - 1].end;
    verts_.reserve(visibleEnd * 4);
    chars_.reserve(visibleEnd);
    styles_.reserve(visibleEnd);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;

    float lineTop = top;
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = l.lines[li];
        if (li > 0) lineTop -= line.height * s.lineSpacing - line.height;  // extra spacing above this line
        const float bottom = lineTop - line.height;
        lines_.push_back({static_cast<int32_t>(line.start), line.height / scale, lineTop / scale});
        float x = left + (boxW - line.width) * alignX;
        for (size_t k = line.start; k < line.end; ++k) {
            const Item& it = l.items[k];
            chars_.push_back({Vector2(x, lineTop) / scale, it.advance / scale});
            // These sizes stay in pixels, unlike the positions and advances beside them.
            styles_.push_back({it.cp, Kind(it), it.style, it.quad ? it.quadHeight : it.size});
            UIVertex v;
            v.color = it.color;
            if (Draws(it) && it.advance > 0) {
                const float h = it.quad ? it.quadHeight : it.size;
                const float x1 = x + it.advance;
                // Boxes stand on the line's bottom, so smaller characters share it with larger
                // ones.
                const float y1 = bottom + h;
                const Vector2 corners[4] = {{x, y1}, {x1, y1}, {x1, bottom}, {x, bottom}};
                const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                for (int c = 0; c < 4; ++c) {
                    v.position = Vector3(corners[c].x / scale, corners[c].y / scale, 0);
                    v.uv0 = uvs[c];
                    verts_.push_back(v);
                }
                // The first box sets the bounds; starting from zero would stretch them to the
                // pivot.
                if (!any) {
                    minX = x, minY = bottom, maxX = x1, maxY = y1;
                    any = true;
                } else {
                    minX = std::min(minX, x), minY = std::min(minY, bottom);
                    maxX = std::max(maxX, x1), maxY = std::max(maxY, y1);
                }
                x = x1;
            } else {
                // Characters that draw nothing still get four vertices, collapsed to a point, so
                // character k owns vertices 4k to 4k + 3.
                v.position = Vector3(x / scale, bottom / scale, 0);
                for (int c = 0; c < 4; ++c) verts_.push_back(v);
            }
        }
        lineTop = bottom;
    }
    if (any) extents_ = Rect::MinMaxRect(minX / scale, minY / scale, maxX / scale, maxY / scale);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    // In pixels, on the plain font size even with best fit on. Wrapping is off, so the zero limit
    // is not used.
    return MakeLayout(Lists().trial, text, s, s.fontSize * scale, false, 0).width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Counts all the lines, including those Populate would truncate.
    return MakeLayout(Lists().trial, text, s, s.fontSize * scale, wrap, s.generationExtents.x * scale).height;
}

}  // namespace engine
