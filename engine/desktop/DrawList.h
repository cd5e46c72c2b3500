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
//   engine::desktop::DrawList list;
//   list.Build();
//   for (const UiDraw& d : list.Draws()) ...   // quads list.Quads()[d.firstQuad ..]

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Graphic;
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

enum class UiDrawKind : uint8_t {
    Solid,     // the vertex colours
    Sprite,    // the tint over the sprite's pixels, or over a placeholder when it has none
    Digit,     // a digit of a number atlas: the digit in the tint
    Text,      // glyphs in their quads (boxes for <quad/>, solid quads for added ones)
    MaskPush,  // a stencil mask's graphic: one stencil level deeper
    MaskPop,   // the same graphic again: the level taken back out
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
};

class DrawList {
public:
    // Rebuilds the list from every enabled canvas.
    void Build();

    const std::vector<UiDraw>& Draws() const { return draws_; }
    const std::vector<UiQuad>& Quads() const { return quads_; }
    // One per quad (texts' characters; zero for everything else).
    const std::vector<UiGlyph>& Glyphs() const { return glyphs_; }

    // The graphic drawn last (so on top) whose quads cover the screen point, inside its
    // clip and stencil masks; null when none does. Mask graphics drawn without colour
    // do not count; with `raycastTargets` only graphics that take touches count (what the
    // event system's raycast can find).
    const Graphic* TopAt(Vector2 screenPoint, bool raycastTargets = false) const;

private:
    std::vector<UiDraw> draws_;
    std::vector<UiQuad> quads_;
    std::vector<UiGlyph> glyphs_;
};

}  // namespace engine::desktop
