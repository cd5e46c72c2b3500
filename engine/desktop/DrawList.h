#pragma once
// What the UI of one frame draws, in order, built from the live canvases without GL (so
// it can be tested headless); GlRenderer draws it.
//
// Order: canvases in the order the event system ranks their hits (a tap takes what is
// drawn on top): screen-space-camera and world canvases by their camera's depth below
// the overlay ones, then by effective sorting order, sorting layer; canvases that tie
// there draw their graphics interleaved by depth (their index in their own canvas), and
// at equal depth the graphic of the canvas whose raycaster came first is drawn last,
// as the raycast ranks them. Within a canvas, graphics go in its draw order.
//
// Every quad of a graphic's mesh comes out in screen pixels (origin bottom-left) with
// its vertex colours times the canvas groups' alpha. Culled, inactive and fully
// transparent graphics are skipped. A RectMask2D above a graphic clips it to the
// intersection of the masks' rects (a scissor); a stencil Mask draws its graphic into
// the stencil one level deeper (its colour only with showMaskGraphic), what lies under
// it draws where the stencil is at that level, and after the last of them the mask's
// graphic is drawn again to take its level back out.
//
// Beside the graphics' quads the list holds what is inked, ready for the GPU: triangles
// in screen pixels with their uvs, colours and ink. Texts are set glyph by glyph from a
// GlyphSource (each character's glyph in its cell, shadows and outlines first), digit
// sprites (DesktopContent.h) as a bold digit centred in their cell, and with `overlay`
// the immediate-mode labels and the debug shapes as seen by the main camera come last
// (OverlayDraws): a triangle or line with a corner behind the camera is left out.
//
//   engine::desktop::DrawList list;
//   list.Build(&glyphs, overlay);
//   for (const UiDraw& d : list.Draws()) ...   // quads list.Quads()[d.firstQuad ..],
//                                               // triangles list.Vertices()[d.firstVertex ..]

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/desktop/GlyphCache.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Graphic;
class SpriteAtlas;
class Texture;
}  // namespace engine

namespace engine::desktop {

// One quad in screen pixels, its corners in the mesh's order.
struct UiQuad {
    Vector2 position[4];
    Vector2 uv[4];
    Color color[4];  // times the canvas groups' alpha
};

// What a quad of a text shows; other quads have kind Glyph with code point 0.
struct UiGlyph {
    char32_t codePoint = 0;  // 0: not a character (a box)
    TextCharKind kind = TextCharKind::Glyph;
    FontStyle style = FontStyle::Normal;
};

// How a vertex's colour is inked.
enum class UiInk : uint8_t {
    Solid,        // the vertex colour
    Placeholder,  // a sprite without pixels: a soft rounded edge, a darker rim, a lighter top
    Textured,     // the vertex colour times the draw's texture
    Glyph,        // the vertex colour, its alpha times the glyph atlas's coverage
};

// One corner of an inked triangle (or line), as the GPU takes it.
struct UiVertex {
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 uv;        // in the draw's texture, or in the glyph atlas
    Color color;
    float ink = 0;  // a UiInk
};

enum class UiDrawKind : uint8_t {
    Solid,     // the vertex colours
    Sprite,    // the tint over the sprite's pixels, or over a placeholder when it has none
    Digit,     // a digit of a number atlas: the digit in the tint
    Text,      // glyphs in their quads (boxes for <quad/>, solid quads for added ones)
    MaskPush,  // a stencil mask's graphic: one stencil level deeper
    MaskPop,   // the same graphic again: the level taken back out
    Overlay,   // labels and debug shapes (no graphic)
};

struct TextEffect {
    Color color;
    Vector2 offset;  // screen pixels
};

struct UiDraw {
    UiDrawKind kind = UiDrawKind::Solid;
    const Graphic* graphic = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool clipped = false;
    Rect clip;                         // screen pixels, when clipped
    int32_t stencil = 0;               // drawn where the stencil equals this (0: no mask)
    bool colorWrite = true;            // a mask without showMaskGraphic writes the stencil only
    std::shared_ptr<Texture> texture;  // with pixels, for Sprite draws that have them
    Rect textureUv{0, 0, 1, 1};        // where the quads' 0..1 uvs fall in that texture
    int digit = -1;                    // Digit draws
    std::vector<TextEffect> effects;   // text: shadow / outline copies drawn first
    uint32_t firstVertex = 0;          // what is inked, in Vertices()
    uint32_t vertexCount = 0;
    bool lines = false;  // the vertices pair into lines, not triples into triangles
};

class DrawList {
public:
    // Rebuilds the list from every enabled canvas; texts are inked from `glyphs` (none
    // without), and with `overlay` the labels and debug shapes follow.
    void Build(GlyphSource* glyphs = nullptr, bool overlay = false);

    const std::vector<UiDraw>& Draws() const { return draws_; }
    const std::vector<UiQuad>& Quads() const { return quads_; }
    // One per quad (texts' characters; zero for everything else).
    const std::vector<UiGlyph>& Glyphs() const { return glyphs_; }
    // The labels and debug shapes, drawn after Draws() (empty without `overlay`).
    const std::vector<UiDraw>& OverlayDraws() const { return overlay_; }
    const std::vector<UiVertex>& Vertices() const { return vertices_; }

    // The graphic drawn last (so on top) whose quads cover the screen point, inside its
    // clip and stencil masks; null when none does. Mask graphics drawn without colour
    // do not count; with `raycastTargets` only graphics that take touches count (what the
    // event system's raycast can find).
    const Graphic* TopAt(Vector2 screenPoint, bool raycastTargets = false) const;

private:
    class Ink;
    void InkAll(GlyphSource* glyphs, bool overlay);
    std::vector<UiDraw> draws_;
    std::vector<UiDraw> overlay_;
    std::vector<UiVertex> vertices_;
    // The textures of the atlases read so far (an expired atlas's goes with the next build).
    std::vector<std::pair<std::weak_ptr<SpriteAtlas>, std::shared_ptr<Texture>>> atlasTextures_;
    std::vector<UiQuad> quads_;
    std::vector<UiGlyph> glyphs_;
};

}  // namespace engine::desktop
