/*
 * Turns the enabled UI canvases into one flat list of draws, back to front, with their quads in
 * screen pixels, and finds the graphic on top at a point by replaying that list. Build ranks the
 * canvases, merges the graphics of those that tie and feeds them to one Builder, which opens and
 * closes masks as the graphics enter and leave them; the finished list is then inked into
 * triangles. The quads and the glyphs grow in step, so one index serves both. The draws keep plain
 * pointers to their graphics, so TopAt needs those of the last Build to be alive still.
 */
#include "engine/desktop/DrawList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::desktop {

namespace {

// A world point of a canvas in screen pixels: overlay canvases are laid out in them.
Vector2 ToScreen(Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The rank of a canvas among those the raycast compares (see the header).
struct CanvasKey {
    int overlay = 0;  // camera and world canvases first
    float cameraDepth = 0;
    int32_t order = 0;
    int32_t layer = 0;
    // Must agree with the order below: Build finds the canvases that tie by comparing neighbours
    // after the sort.
    bool operator==(const CanvasKey& o) const {
        return overlay == o.overlay && cameraDepth == o.cameraDepth && order == o.order && layer == o.layer;
    }
    bool operator<(const CanvasKey& o) const {
        // The fields count from left to right, so an overlay canvas of order -5 still comes after
        // a camera canvas of order 100.
        return std::tie(overlay, cameraDepth, order, layer) < std::tie(o.overlay, o.cameraDepth, o.order, o.layer);
    }
};

CanvasKey KeyOf(const Canvas& c) {
    CanvasKey k;
    const Canvas* root = c.RootCanvas();
    k.overlay = c.EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    // An overlay canvas keeps depth 0, so overlays are ranked among themselves by order and layer
    // alone.
    if (!k.overlay)
        if (const Camera* cam = c.EventCamera()) k.cameraDepth = cam->depth;
    k.order = c.EffectiveSortingOrder();
    // A nested canvas is ranked in its root's layer unless it overrides the sorting.
    k.layer = c.overrideSorting || !root ? c.sortingLayerID : root->sortingLayerID;
    return k;
}

// The position of the canvas's raycaster among all raycasters; canvases without one
// follow, in order of enabling.
int64_t RaycasterIndex(const Canvas& c, size_t canvasIndex) {
    const auto& all = BaseRaycaster::All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->GetGameObject() == c.GetGameObject() && all[i]->IsActiveAndEnabled())
            return static_cast<int64_t>(i);
    // Past every real index: with 3 raycasters, the canvas at index 2 gets 5.
    return static_cast<int64_t>(all.size() + canvasIndex);
}

// The enabled masks of a kind at or above the object, outermost first.
template <class M>
std::vector<M*> MasksAbove(const GameObject* go) {
    std::vector<M*> out;
    // The walk starts at the object itself, so a mask on the graphic's own object ends up last,
    // where Graphic looks for it.
    for (const Transform* t = go->GetTransform(); t; t = t->Parent())
        if (auto* m = t->GetGameObject()->GetComponent<M>(); m && m->IsActiveAndEnabled()) out.push_back(m);
    std::reverse(out.begin(), out.end());
    return out;
}

bool Inside(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Twice the signed area of the triangle o, u, v; its sign tells on which side of the edge u-v
    // the point o lies.
    auto side = [](const Vector2& o, const Vector2& u, const Vector2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    // The point is inside when no two sides disagree, whichever way the corners wind; a point on
    // an edge counts. For (0,0), (10,0), (0,10) and the point (2,2) the sides are 20, 60 and 20,
    // so it is inside.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // With all three corners in one place every side is 0 and any point would pass, so that
    // triangle is refused.
    return !(neg && pos) && (a.x != b.x || a.y != b.y || a.x != c.x || a.y != c.y);
}

// Split along the same diagonal, corners 0 and 2, as the triangles that the ink makes of a quad.
bool QuadCovers(const UiQuad& q, Vector2 p) {
    return Inside(p, q.position[0], q.position[1], q.position[2]) ||
           Inside(p, q.position[0], q.position[2], q.position[3]);
}

// Appends to the list's own vectors. The mask stack lives on from one graphic to the next, even
// across canvases, so the graphics must come in drawing order and Finish must follow the last.
class Builder {
public:
    using AtlasTextures = std::vector<std::pair<std::weak_ptr<SpriteAtlas>, std::shared_ptr<Texture>>>;
    Builder(std::vector<UiDraw>& draws, std::vector<UiQuad>& quads, std::vector<UiGlyph>& glyphs,
            AtlasTextures& atlasTextures)
        : draws_(draws), quads_(quads), glyphs_(glyphs), atlasTextures_(atlasTextures) {}

    void Graphic(engine::Graphic& g, Camera* camera) {
        // The early returns come before the stack is touched, so a graphic that draws nothing
        // neither opens nor closes a mask.
        if (!g.IsActiveAndEnabled() || g.Culled()) return;
        const VertexHelper& mesh = g.Mesh();
        if (mesh.QuadCount() == 0) return;
        const float alpha = CanvasGroup::EffectiveAlpha(g.GetGameObject());
        const std::vector<Mask*> masks = MasksAbove<Mask>(g.GetGameObject());
        // The nearest mask, when this very graphic is its shape. The graphic is then drawn as the
        // mask's push, not as a draw of its own.
        Mask* own = !masks.empty() && masks.back()->GetGraphic() == &g && masks.back()->MaskEnabled() ? masks.back()
                                                                                                      : nullptr;
        // Masks whose graphic is missing or disabled clip nothing.
        std::vector<Mask*> chain;
        for (Mask* m : masks)
            if (m->MaskEnabled()) chain.push_back(m);
        bool visible = alpha > 0;
        if (visible) {
            visible = false;
            for (const UIVertex& v : mesh.Vertices())
                if (v.color.a > 0) visible = true;
        }
        // A transparent graphic is dropped unless it is a mask's shape, which still has to clip
        // what is below it.
        if (!visible && !own) return;
        Rect clip;
        const bool clipped = Clip(g, camera, clip);
        // Masks left behind end; masks entered start (a mask's own graphic starts it).
        size_t keep = 0;
        while (keep < stack_.size() && keep < chain.size() && stack_[keep].mask == chain[keep]) ++keep;
        while (stack_.size() > keep) Pop();
        // With A, B open and a graphic under A, C, keep is 1: B is closed, A stays open and C is
        // opened here.
        for (size_t i = keep; i < chain.size(); ++i) {
            // The graphic's own mask is last in the chain and is left to the push below, which
            // also hands on the clip and the visibility.
            if (chain[i] == own) break;
            Push(*chain[i], camera);
        }
        if (own) {
            Push(*own, camera, clipped ? &clip : nullptr, visible);
            return;
        }
        // Only after the pushes and pops, because Start takes the draw's stencil from the stack's
        // size.
        UiDraw d = Start(g, camera, alpha, UiDrawKind::Solid);
        d.clipped = clipped;
        d.clip = clip;
        Classify(g, d);
        draws_.push_back(std::move(d));
    }

    // Closes the masks still open after the last graphic, so that each has its closing draw in the
    // list.
    void Finish() {
        while (!stack_.empty()) Pop();
    }

private:
    // The camera is kept because a mask may be closed while a graphic of another canvas is
    // handled, and its shape must land on the same pixels as when it was opened.
    struct Level {
        Mask* mask;
        Camera* camera;
    };

    // Adds the graphic's quads; the draw covers them.
    UiDraw Start(const engine::Graphic& g, Camera* camera, float alpha, UiDrawKind kind) {
        UiDraw d;
        d.kind = kind;
        d.graphic = &g;
        d.firstQuad = static_cast<uint32_t>(quads_.size());
        // The number of masks open now. A push is made before its level is on the stack and a pop
        // while it still is, so the outermost mask is pushed at 0, its content drawn at 1 and its
        // pop drawn at 1.
        d.stencil = static_cast<int32_t>(stack_.size());
        const Matrix4x4& m = g.GetTransform()->LocalToWorld();
        const VertexHelper& mesh = g.Mesh();
        const auto* text = g.As<Text>();
        const std::vector<UICharStyle>* styles = text ? &text->CachedTextGenerator().CharacterStyles() : nullptr;
        for (int q = 0; q < mesh.QuadCount(); ++q) {
            UiQuad quad;
            for (int c = 0; c < 4; ++c) {
                const UIVertex& v = mesh.GetVertex(q * 4 + c);
                quad.position[c] = ToScreen(camera, m.MultiplyPoint3x4(v.position));
                quad.uv[c] = v.uv0;
                quad.color[c] = {v.color.r, v.color.g, v.color.b, v.color.a * alpha};
            }
            UiGlyph glyph;
            if (styles && static_cast<size_t>(q) < styles->size()) {
                const UICharStyle& s = (*styles)[static_cast<size_t>(q)];
                // Tags and line breaks have a quad in the mesh but show nothing. Quad and glyph
                // are left out together, which keeps the two vectors in step.
                if (s.kind == TextCharKind::Tag || s.kind == TextCharKind::Break) continue;
                // Code point 0 tells the ink to fill the quad itself and not to look for a glyph.
                glyph = {s.kind == TextCharKind::Glyph ? s.codePoint : 0, s.kind, s.style};
            }
            quads_.push_back(quad);
            glyphs_.push_back(glyph);
        }
        // Counted from what was added, as it can be less than the mesh's quad count.
        d.quadCount = static_cast<uint32_t>(quads_.size()) - d.firstQuad;
        return d;
    }

    // The intersection of the rect masks above the graphic, in screen pixels.
    static bool Clip(const engine::Graphic& g, Camera* camera, Rect& clip) {
        // When this stays false, `clip` is left as the caller gave it.
        bool any = false;
        for (RectMask2D* m : MasksAbove<RectMask2D>(g.GetGameObject())) {
            const Canvas* canvas = Canvas::FindFor(m->GetGameObject());
            const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
            if (!root) continue;
            const Rect r = m->CanvasRect();
            // The mask's rectangle is taken in the root canvas's space, so the root's matrix
            // brings it to the world, not the mask's own.
            const Matrix4x4& space = root->GetTransform()->LocalToWorld();
            const Vector2 a = ToScreen(camera, space.MultiplyPoint3x4({r.x, r.y, 0}));
            const Vector2 b = ToScreen(camera, space.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}));
            // The two corners can come out swapped on the screen, so each side is sorted again.
            const Rect s = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                            std::max(a.y, b.y));
            if (!any) {
                clip = s;
                any = true;
            } else {
                const float x0 = std::max(clip.x, s.x), y0 = std::max(clip.y, s.y);
                const float x1 = std::min(clip.x + clip.width, s.x + s.width);
                const float y1 = std::min(clip.y + clip.height, s.y + s.height);
                // Rectangles that don't meet give an empty clip, not a negative one: 0..10 and
                // 20..30 give x0 = 20 and x1 = 10, which becomes 20..20.
                clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
            }
        }
        return any;
    }

    void Classify(const engine::Graphic& g, UiDraw& d) {
        if (const auto* text = g.As<Text>()) {
            d.kind = UiDrawKind::Text;
            const Shadow* shadow = g.GetComponent<Outline>();
            const bool outline = shadow && shadow->IsActiveAndEnabled();
            // An enabled outline comes first; otherwise whatever shadow is found has to pass the
            // enabled test itself.
            if (!outline) shadow = g.GetComponent<Shadow>();
            if (shadow && shadow->IsActiveAndEnabled()) {
                // The distance is in the text's local units, so the text's scale and rotation
                // apply to it.
                const Vector3 v = g.GetTransform()->TransformVector(
                    {shadow->effectDistance.x, shadow->effectDistance.y, 0});
                const Vector2 o{v.x, v.y};
                Color c = shadow->effectColor;
                // An effect alpha of 0.5 on a text of alpha 0.8 in a group of 0.5 gives 0.2.
                if (shadow->useGraphicAlpha) c.a *= text->GetColor().a * CanvasGroup::EffectiveAlpha(g.GetGameObject());
                if (outline) {
                    // An outline is four copies on the diagonals: a distance of (2, 2) gives (2,
                    // 2), (-2, 2), (2, -2) and (-2, -2).
                    for (const Vector2 dir : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}})
                        d.effects.push_back({c, {o.x * dir.x, o.y * dir.y}});
                } else {
                    d.effects.push_back({c, o});
                }
            }
            return;
        }
        if (const auto* image = g.As<Image>()) {
            const std::shared_ptr<Sprite>& sprite = image->GetSprite();
            // Without a bound sprite the draw keeps the kind its caller gave it, a plain fill in
            // the vertex colours.
            if (!sprite || !sprite->IsBound()) return;
            d.kind = UiDrawKind::Sprite;
            d.digit = DesktopContent::DigitOf(sprite->Name());
            // Holds only while there are no pixels: a texture found below turns the draw back into
            // a sprite.
            if (d.digit >= 0) d.kind = UiDrawKind::Digit;
            if (const auto atlas = sprite->Atlas()) {
                if (auto texture = AtlasTexture(atlas); texture && texture->HasPixels()) {
                    const Rect& r = sprite->GetRect();
                    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
                    d.kind = UiDrawKind::Sprite;
                    // The sprite's part of the texture in 0..1, into which the ink maps the quad's
                    // own coordinates: x 64 and width 32 in a texture 256 wide give 0.25 and
                    // 0.125.
                    d.textureUv = {r.x / w, r.y / h, r.width / w, r.height / h};
                    d.texture = std::move(texture);
                }
            }
            return;
        }
        if (const auto* raw = g.As<RawImage>()) {
            // A raw image without pixels stays a plain fill.
            if (raw->GetTexture() && raw->GetTexture()->HasPixels()) {
                d.kind = UiDrawKind::Sprite;
                d.texture = raw->GetTexture();
            }
        }
    }

    // An atlas's texture: its packed image, else its "texture" read once while the atlas
    // lives; null when neither is one. Atlases are told apart by their ownership, never by
    // an address a freed one may pass on.
    std::shared_ptr<Texture> AtlasTexture(const std::shared_ptr<SpriteAtlas>& atlas) {
        if (const AssetPtr& image = atlas->TextureAsset(); image && image->As<Texture>())
            return std::static_pointer_cast<Texture>(image);
        for (const auto& [a, t] : atlasTextures_)
            if (!a.owner_before(atlas) && !atlas.owner_before(a)) return t;
        std::string error;
        const std::string& json = atlas->TextureJson();
        std::shared_ptr<Texture> texture = Texture::Read(
            ByteView(reinterpret_cast<const uint8_t*>(json.data()), json.size()), error);
        // Stored whatever the read gave, so a failed one isn't tried again each frame.
        atlasTextures_.emplace_back(atlas, texture);
        return texture;
    }

    // The stack grows last, after Start has read its size. `clip` and `colour` matter only when
    // the mask's own graphic is being drawn; a mask opened on the way to a deeper graphic takes
    // the defaults.
    void Push(Mask& mask, Camera* camera, const Rect* clip = nullptr, bool colour = true) {
        engine::Graphic* g = mask.GetGraphic();
        UiDraw d = Start(*g, camera, CanvasGroup::EffectiveAlpha(g->GetGameObject()), UiDrawKind::MaskPush);
        d.colorWrite = mask.showMaskGraphic && colour;
        if (clip) {
            d.clipped = true;
            d.clip = *clip;
        }
        // A mask that writes no colour needs its shape only, so its texture is not looked up.
        if (d.colorWrite) Classify(*g, d);
        // Classify has set the kind of the picture; the draw must still count as a push, and it
        // keeps the texture and digit found.
        d.kind = UiDrawKind::MaskPush;
        draws_.push_back(std::move(d));
        stack_.push_back({&mask, camera});
    }

    void Pop() {
        const Level level = stack_.back();
        engine::Graphic* g = level.mask->GetGraphic();
        if (!g) {
            stack_.pop_back();
            return;
        }
        // Draws the same shape again while the level is still on the stack. No colour is written,
        // so the alpha doesn't matter.
        UiDraw d = Start(*g, level.camera, 1.0f, UiDrawKind::MaskPop);
        d.colorWrite = false;
        draws_.push_back(std::move(d));
        stack_.pop_back();
    }

    std::vector<UiDraw>& draws_;
    std::vector<UiQuad>& quads_;
    std::vector<UiGlyph>& glyphs_;
    AtlasTextures& atlasTextures_;
    // The masks open now, outermost first; its size is the stencil value the next draw expects.
    std::vector<Level> stack_;
};

}  // namespace

void DrawList::Build(GlyphSource* glyphSource, bool overlay) {
    draws_.clear();
    quads_.clear();
    glyphs_.clear();
    // The atlas textures outlive a Build; an entry goes once its atlas is gone, which lets go of
    // the texture.
    std::erase_if(atlasTextures_, [](const auto& entry) { return entry.first.expired(); });

    struct Entry {
        CanvasKey key;
        int64_t raycaster;
        Canvas* canvas;
    };
    std::vector<Entry> canvases;
    const std::vector<Canvas*>& all = Canvas::AllCanvases();
    for (size_t i = 0; i < all.size(); ++i) {
        Canvas* c = all[i];
        if (!c->IsActiveAndEnabled() || c->targetDisplay != 0) continue;
        canvases.push_back({KeyOf(*c), RaycasterIndex(*c, i), c});
    }
    // Stable, so canvases with equal keys stay in the order they are listed in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    Builder builder(draws_, quads_, glyphs_, atlasTextures_);
    for (size_t start = 0; start < canvases.size();) {
        size_t end = start + 1;
        while (end < canvases.size() && canvases[end].key == canvases[start].key) ++end;
        // Canvases that tie: by depth, and at equal depth the later raycaster first.
        struct Item {
            // The graphic's place in its own canvas's list, not in the whole frame.
            size_t depth;
            int64_t raycaster;
            Graphic* graphic;
            Camera* camera;
        };
        std::vector<Item> items;
        for (size_t i = start; i < end; ++i) {
            Canvas& c = *canvases[i].canvas;
            // Null makes ToScreen take world positions as pixels.
            Camera* camera = c.EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : c.EventCamera();
            const std::vector<Graphic*>& graphics = c.Graphics();
            for (size_t k = 0; k < graphics.size(); ++k)
                items.push_back({k, canvases[i].raycaster, graphics[k], camera});
        }
        // A single canvas is in order already. Two tied ones, A with raycaster 0 and B with 1,
        // come out as B0, A0, B1, A1, so A covers B at equal depth.
        if (end - start > 1)
            std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
                return a.depth != b.depth ? a.depth < b.depth : a.raycaster > b.raycaster;
            });
        for (const Item& it : items) builder.Graphic(*it.graphic, it.camera);
        start = end;
    }
    builder.Finish();
    // After Finish, so that the closing draws of the masks are inked too.
    InkAll(glyphSource, overlay);
}

// Replays the draws for a single pixel, clip and stencil test included. A later draw that covers
// the point replaces an earlier one, and null means that none did.
const Graphic* DrawList::TopAt(Vector2 p, bool raycastTargets) const {
    const Graphic* top = nullptr;
    int32_t stencil = 0;  // the stencil's value at the point, as the draws leave it
    for (const UiDraw& d : draws_) {
        if (d.clipped && !d.clip.Contains(p)) continue;
        // Where a mask's shape misses the point its push doesn't count, so the value stays below
        // what its content and its pop expect, and both are skipped here.
        if (d.stencil != stencil) continue;
        bool covers = false;
        for (uint32_t q = d.firstQuad; q < d.firstQuad + d.quadCount && !covers; ++q) covers = QuadCovers(quads_[q], p);
        if (!covers) continue;
        if (d.kind == UiDrawKind::MaskPush) ++stencil;
        if (d.kind == UiDrawKind::MaskPop) --stencil;
        // A mask whose graphic is shown can be the top itself; a pop or a hidden mask only moves
        // the stencil.
        if (d.colorWrite && d.kind != UiDrawKind::MaskPop && (!raycastTargets || d.graphic->raycastTarget))
            top = d.graphic;
    }
    return top;
}

}  // namespace engine::desktop
