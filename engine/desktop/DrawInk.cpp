// What the draw list inks: the triangles of its draws, set from their quads.
#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/desktop/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screen.h"

namespace engine::desktop {

class DrawList::Ink {
public:
    Ink(DrawList& list, GlyphSource* glyphs) : list_(list), glyphs_(glyphs) {}

    void Draw(UiDraw& d) {
        d.firstVertex = Size();
        const uint32_t end = d.firstQuad + d.quadCount;
        switch (d.kind) {
            case UiDrawKind::Text:
                for (const TextEffect& e : d.effects) TextRun(d, e.offset, &e.color);
                TextRun(d, {}, nullptr);
                break;
            case UiDrawKind::Digit:
                for (uint32_t q = d.firstQuad; q < end; ++q) Digit(list_.quads_[q], d.digit);
                break;
            case UiDrawKind::Sprite:
            case UiDrawKind::MaskPush:
            case UiDrawKind::MaskPop:
            case UiDrawKind::Solid:
            case UiDrawKind::Overlay: {
                UiInk ink = UiInk::Solid;
                if (d.kind == UiDrawKind::Sprite) ink = d.texture ? UiInk::Textured : UiInk::Placeholder;
                for (uint32_t q = d.firstQuad; q < end; ++q) {
                    const UiQuad& quad = list_.quads_[q];
                    Vector2 uv[4];
                    for (int i = 0; i < 4; ++i)
                        uv[i] = {d.textureUv.x + quad.uv[i].x * d.textureUv.width,
                                 d.textureUv.y + quad.uv[i].y * d.textureUv.height};
                    Quad(quad.position, uv, quad.color, ink);
                }
                break;
            }
        }
        d.vertexCount = Size() - d.firstVertex;
    }

    // The labels (pixels from the top-left) and the debug shapes, over everything.
    void Overlay() {
        const float height = static_cast<float>(Screen::Height());
        UiDraw& labels = Begin(false);
        for (const GuiLabel& label : Gui::Labels()) {
            const float size = label.style.fontSize > 0 ? static_cast<float>(label.style.fontSize) : 28.0f;
            const float top = height - label.rect.y;
            const Color background = label.style.background.a > 0 ? label.style.background : Color{0, 0, 0, 0.5f};
            const Color bc[4] = {background, background, background, background};
            const Vector2 p[4] = {{label.rect.x, top},
                                  {label.rect.x + label.rect.width, top},
                                  {label.rect.x + label.rect.width, top - label.rect.height},
                                  {label.rect.x, top - label.rect.height}};
            const Vector2 uv[4] = {};
            Quad(p, uv, bc, UiInk::Solid);
            float x = label.rect.x + 2, lineTop = top - 2;
            for (size_t pos = 0; pos < label.text.size();) {
                const char32_t cp = utf8::Next(label.text, pos);
                if (cp == U'\n') {
                    x = label.rect.x + 2;
                    lineTop -= size * 1.2f;
                    continue;
                }
                GlyphInCell(cp, {x, lineTop - size}, {1, 0}, {0, 1}, size, FontStyle::Normal, label.style.color);
                x += cp < 0x80 ? size * 0.5f : size;
            }
        }
        End(labels);
        Camera* camera = Camera::Main();
        if (!camera) return;
        for (const DebugShape& shape : DebugDraw::Shapes()) {
            const bool lines = shape.primitive == DebugPrimitive::Lines;
            UiDraw& d = Begin(lines);
            // Corners by primitive: a quad is two triangles.
            std::vector<size_t> corners;
            const size_t n = shape.vertices.size();
            if (shape.primitive == DebugPrimitive::Quads) {
                for (size_t q = 0; q + 3 < n; q += 4)
                    for (size_t i : {q, q + 1, q + 2, q, q + 2, q + 3}) corners.push_back(i);
            } else {
                const size_t per = lines ? 2 : 3;
                for (size_t i = 0; i < n / per * per; ++i) corners.push_back(i);
            }
            // A primitive with a corner behind the camera is left out whole: its corners
            // have no place on the screen, and a partial one would shift every later one.
            const size_t per = lines ? 2 : 3;
            for (size_t i = 0; i < corners.size(); i += per) {
                const uint32_t at = Size();
                bool ok = true;
                for (size_t k = 0; k < per && ok; ++k) {
                    const size_t c = corners[i + k];
                    const Vector3 p = camera->WorldToScreenPoint(shape.vertices[c]);
                    ok = p.z > 0;
                    if (ok) Add({p.x, p.y}, {}, c < shape.colors.size() ? shape.colors[c] : Color::White, UiInk::Solid);
                }
                if (!ok) list_.vertices_.resize(at);
            }
            End(d);
        }
    }

private:
    uint32_t Size() const { return static_cast<uint32_t>(list_.vertices_.size()); }

    UiDraw& Begin(bool lines) {
        UiDraw& d = list_.overlay_.emplace_back();
        d.kind = UiDrawKind::Overlay;
        d.lines = lines;
        d.firstVertex = Size();
        return d;
    }
    void End(UiDraw& d) const { d.vertexCount = Size() - d.firstVertex; }

    void Add(Vector2 p, Vector2 uv, const Color& c, UiInk ink) {
        list_.vertices_.push_back({p, uv, c, static_cast<float>(ink)});
    }

    // Two triangles over the quad's corners.
    void Quad(const Vector2 (&p)[4], const Vector2 (&uv)[4], const Color (&c)[4], UiInk ink) {
        for (int i : {0, 1, 2, 0, 2, 3}) Add(p[i], uv[i], c[i], ink);
    }

    // A glyph drawn into a character cell: `origin` the cell's lower-left corner, `ex`/`ey`
    // one pixel along the cell's bottom and left edges, `size` its height in pixels.
    void GlyphInCell(char32_t cp, Vector2 origin, Vector2 ex, Vector2 ey, float size, FontStyle style,
                     const Color& colour, Vector2 offset = {}) {
        if (!glyphs_ || size < 1) return;
        const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        const Glyph* g = glyphs_->Get(cp, static_cast<int32_t>(std::lround(size)), bold, italic);
        if (!g || g->width == 0 || g->height == 0) return;
        const float baseline = size * 0.12f;
        const auto at = [&](float dx, float dy) { return origin + offset + ex * dx + ey * dy; };
        const float x0 = static_cast<float>(g->left), x1 = x0 + static_cast<float>(g->width);
        const float y1 = baseline + static_cast<float>(g->top), y0 = y1 - static_cast<float>(g->height);
        const Vector2 p[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
        const Vector2 uv[4] = {{g->uv.x, g->uv.y},
                               {g->uv.x + g->uv.width, g->uv.y},
                               {g->uv.x + g->uv.width, g->uv.y + g->uv.height},
                               {g->uv.x, g->uv.y + g->uv.height}};
        const Color c[4] = {colour, colour, colour, colour};
        Quad(p, uv, c, UiInk::Glyph);
    }

    // The glyphs of a text's quads (cells) in the vertex colours, moved by `offset`, in
    // `effect` colour when given.
    void TextRun(const UiDraw& d, Vector2 offset, const Color* effect) {
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount; ++q) {
            const UiQuad& quad = list_.quads_[q];
            const UiGlyph& glyph = list_.glyphs_[q];
            Color colour = quad.color[3];
            if (effect) colour = {effect->r, effect->g, effect->b, effect->a * (quad.color[3].a > 0 ? 1.0f : 0.0f)};
            if (glyph.kind == TextCharKind::Quad || glyph.codePoint == 0) {
                if (effect) continue;
                Quad(quad.position, quad.uv, quad.color,
                     glyph.kind == TextCharKind::Quad ? UiInk::Placeholder : UiInk::Solid);
                continue;
            }
            if (TextMetrics::IsSpace(glyph.codePoint)) continue;
            const Vector2 up = quad.position[0] - quad.position[3];
            const Vector2 along = quad.position[2] - quad.position[3];
            const float size = up.Magnitude(), width = along.Magnitude();
            if (size <= 0 || width <= 0) continue;
            GlyphInCell(glyph.codePoint, quad.position[3], along / width, up / size, size, glyph.style, colour, offset);
        }
    }

    // A digit sprite's digit, bold, centred in its cell: as high as the cell, or as high as
    // twice its width where the cell is narrower (a digit is half an em wide).
    void Digit(const UiQuad& quad, int digit) {
        // Image quads start at the lower left.
        const Vector2 up = quad.position[1] - quad.position[0];
        const Vector2 along = quad.position[3] - quad.position[0];
        const float h = up.Magnitude(), w = along.Magnitude();
        if (h <= 0 || w <= 0) return;
        const Vector2 ex = along / w, ey = up / h;
        const float size = std::min(h, w * 2.0f);
        const Vector2 origin = quad.position[0] + ex * ((w - size * 0.5f) / 2) + ey * ((h - size) / 2);
        GlyphInCell(static_cast<char32_t>(U'0' + digit), origin, ex, ey, size, FontStyle::Bold, quad.color[0]);
    }

    DrawList& list_;
    GlyphSource* glyphs_;
};

void DrawList::InkAll(GlyphSource* glyphs, bool overlay) {
    // A glyph source that starts again while the list is inked (a full atlas) made the
    // glyphs got before stale: ink once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int64_t generation = glyphs ? glyphs->Generation() : 0;
        vertices_.clear();
        overlay_.clear();
        Ink ink(*this, glyphs);
        for (UiDraw& d : draws_) ink.Draw(d);
        if (overlay) ink.Overlay();
        if (!glyphs || glyphs->Generation() == generation) break;
    }
}

}  // namespace engine::desktop
