/*
 * Builds the meshes of sprite and texture graphics and reports their native and preferred sizes.
 * Setters compare first and mark the graphic dirty only on a real change; OnPopulateMesh later
 * turns the stored state into quads. For a sprite it resolves the sprite, fits the drawing rect,
 * then branches into a plain, sliced or filled mesh. Texture coordinates run from 0 to 1 across
 * the sprite, not across its atlas.
 */
#include "engine/ui/Image.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image) {
    r.Field("sprite", &Image::sprite_);
    r.Field("type", &Image::type_);
    r.Field("preserveAspect", &Image::preserveAspect_);
    r.Field("coverFit", &Image::coverFit_);
    r.Field("fillCenter", &Image::fillCenter_);
    r.Field("fillMethod", &Image::fillMethod_);
    r.Field("fillAmount", &Image::fillAmount_);
    r.Field("fillClockwise", &Image::fillClockwise_);
    r.Field("fillOrigin", &Image::fillOrigin_);
    r.Field("flatColour", &Image::flatColour_);
}

ENGINE_REGISTER_COMPONENT(RawImage) {
    r.Field("texture", &RawImage::texture_);
    r.Field("uvRect", &RawImage::uvRect_);
}

// ---- Image ----

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_.Shared() == sprite) return;
    sprite_ = AssetRef<Sprite>(std::move(sprite));
    // The sprite affects the preferred size as well as the mesh, so more than the vertices is
    // marked here.
    SetAllDirty();
}

void Image::SetSprite(std::string_view atlasName, std::string_view spriteName) {
    SetSprite(SpriteAtlases::GetSprite(atlasName, spriteName));
}

std::string Image::SpriteName() const { return sprite_ ? sprite_->Name() : std::string(); }

void Image::SetImageType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetVerticesDirty();
}

void Image::SetCoverFit(bool on) {
    if (coverFit_ == on) return;
    coverFit_ = on;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool on) {
    if (fillCenter_ == on) return;
    fillCenter_ = on;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    // Origin numbers mean different sides or corners for each method, so the old one is dropped.
    // Set the origin after the method, or it is lost; setting the same method again keeps it.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so asking for 1.5 on a full image changes nothing and causes
    // no rebuild.
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool on) {
    if (fillClockwise_ == on) return;
    fillClockwise_ = on;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int32_t origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    // An unbound sprite counts as 100 pixels per unit, as does a missing canvas or a reference
    // that is not positive. A sprite of 200 on a canvas of 100 gives 2, so 64 sprite pixels cover
    // 32 units.
    const float spritePpu = sprite_ && sprite_->IsBound() ? sprite_->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
    return reference > 0 ? spritePpu / reference : spritePpu / 100.0f;
}

Vector2 Image::NativeSize() const {
    if (!sprite_ || !sprite_->Resolve()) return {};
    const float ppu = PixelsPerUnit();
    return ppu > 0 ? sprite_->GetRect().Size() / ppu : Vector2{};
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite_ || !sprite_->Resolve()) return;
    // With both anchors at one point the size delta is the full size rather than an offset from
    // the parent's size, so the anchors are joined before it is written.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(NativeSize());
    SetAllDirty();
}

float Image::PreferredWidth() const {
    if (!sprite_ || !sprite_->Resolve()) return 0;
    // The borders alone count here, since the middle can stretch: left and right borders of 12
    // pixels at 2 pixels per unit ask for 12 units.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->Border().x + sprite_->Border().z) / PixelsPerUnit();
    return NativeSize().x;
}

float Image::PreferredHeight() const {
    if (!sprite_ || !sprite_->Resolve()) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (sprite_->Border().y + sprite_->Border().w) / PixelsPerUnit();
    return NativeSize().y;
}

Rect Image::DrawingRect() const {
    const RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    if (!preserveAspect_ || !sprite_ || !sprite_->IsBound()) return r;
    const Vector2 size = sprite_->GetRect().Size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const Vector2 pivot = rt->Pivot();
    const float spriteAspect = size.x / size.y;
    // A sprite wider than the rect keeps the full width and loses height; otherwise the reverse.
    // The pivot shares out the spare room: a 200x100 sprite in a 100x100 rect becomes 50 high, and
    // a pivot of 0.5 moves it up by 25.
    if (spriteAspect > r.width / r.height) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!sprite_) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    // The mesh helpers below dereference the sprite and read its rect and border, so they are
    // reached only after it resolves.
    if (!sprite_->Resolve()) return;  // waits for its atlas
    const Rect r = DrawingRect();
    switch (type_) {
        case Type::Sliced: GenerateSliced(vh, r); break;
        case Type::Filled: GenerateFilled(vh, r); break;
        case Type::Simple:
        case Type::Tiled:
        default: {
            const Rect uv = CoverUv(r);
            vh.AddRect(r.Min(), r.Max(), color_, uv.Min(), uv.Max());
            break;
        }
    }
}

Rect Image::CoverUv(const Rect& r) const {
    Rect uv{0, 0, 1, 1};
    // Preserving the aspect takes precedence over cover fit: the rect has then already been
    // narrowed, so nothing is left to crop.
    if (!coverFit_ || preserveAspect_ || type_ != Type::Simple) return uv;
    const Vector2 size = sprite_->GetRect().Size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return uv;
    const float spriteAspect = size.x / size.y;
    const float rectAspect = r.width / r.height;
    // The longer side of the sprite is cropped around its middle. A sprite of aspect 2 in a square
    // rect shows a width of 0.5 starting at x = 0.25.
    if (spriteAspect > rectAspect) {
        uv.width = rectAspect / spriteAspect;
        uv.x = (1 - uv.width) / 2;
    } else {
        uv.height = spriteAspect / rectAspect;
        uv.y = (1 - uv.height) / 2;
    }
    return uv;
}

void Image::GenerateSliced(VertexHelper& vh, const Rect& r) const {
    const Vector4 border = sprite_->Border();  // left, bottom, right, top in sprite pixels
    // Without borders there is no separate centre, so one quad is drawn whatever fillCenter_ says.
    if (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0) {
        vh.AddRect(r.Min(), r.Max(), color_);
        return;
    }
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    // Borders wider than the rect shrink evenly.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, which leaves no middle
        // column.
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const Vector2 size = sprite_->GetRect().Size();
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Texture cuts come from the unscaled border in sprite pixels, so shrunken borders squeeze
    // their art instead of cropping it. A 16 pixel border on a 64 pixel sprite cuts at 0.25 from
    // the left or 0.75 for the right.
    const float us[4] = {0, size.x > 0 ? border.x / size.x : 0, size.x > 0 ? 1 - border.z / size.x : 1, 1};
    const float vs[4] = {0, size.y > 0 ? border.y / size.y : 0, size.y > 0 ? 1 - border.w / size.y : 1, 1};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Skips cells with no area, such as those of a missing border or of a middle squeezed
            // out by the borders.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            vh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color_, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

namespace {

// Where a ray from p (inside or on the rect) along an angle leaves the rect.
Vector2 Boundary(const Rect& r, Vector2 p, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const Vector2 d(std::cos(a), std::sin(a));
    constexpr float Tiny = 1e-6f;
    float t = std::numeric_limits<float>::max();
    // Each test gives the distance to the side the ray is heading for, and the nearest wins. From
    // the centre of a 100x100 rect at 0 degrees only the right side counts, with t = 50. Tiny
    // matters for a pivot on an edge: at 180 degrees rounding can leave a minute negative sine,
    // and from the bottom edge that would give t = 0 and collapse the ray onto p.
    if (d.x > Tiny) t = std::min(t, (r.XMax() - p.x) / d.x);
    if (d.x < -Tiny) t = std::min(t, (r.XMin() - p.x) / d.x);
    if (d.y > Tiny) t = std::min(t, (r.YMax() - p.y) / d.y);
    if (d.y < -Tiny) t = std::min(t, (r.YMin() - p.y) / d.y);
    return p + d * std::max(0.0f, t);
}

// The part of the rect swept by a ray turning about p from `start` by `sweep`
// degrees (negative: clockwise), as a fan of triangles (each a quad whose last
// two vertices coincide).
void RadialFill(VertexHelper& vh, const Rect& r, Vector2 p, float start, float sweep, const Color& color) {
    // (fraction of the sweep, point): the two ends and at most the four corners between.
    std::array<std::pair<float, Vector2>, 6> points;
    // The sweep must not be zero, as it divides below; GenerateFilled returns early for an empty
    // fill. Slot 0 holds the start and the end is added last, so the array holds six points at
    // most.
    size_t count = 0;
    points[count++] = {0.0f, Boundary(r, p, start)};
    const Vector2 corners[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
    for (const Vector2& c : corners) {
        // A corner that is the pivot itself, as in Radial90, has no direction from p.
        if ((c - p).SqrMagnitude() < 1e-8f) continue;
        // Brings the angle from the start to the sign of the sweep, so t is the fraction at which
        // the ray passes the corner. In a square with p at its centre, start 90 and sweep -90, the
        // top right corner at 45 degrees gives -45 and t = 0.5, so it is kept; the top left at 135
        // becomes -315 and t = 3.5, so it is not.
        float delta = std::fmod(std::atan2(c.y - p.y, c.x - p.x) * Mathf::Rad2Deg - start, 360.0f);
        if (sweep < 0 && delta > 0) delta -= 360.0f;
        if (sweep > 0 && delta < 0) delta += 360.0f;
        const float t = delta / sweep;
        // The bounds are strict because a corner exactly on the first or last ray is already
        // supplied by Boundary.
        if (t > 0 && t < 1) points[count++] = {t, c};
    }
    // Corners were gathered in a fixed order and must follow the sweep, or the triangles would
    // overlap. Only they are sorted; the start stays first and the end is appended afterwards.
    std::sort(points.begin() + 1, points.begin() + count,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    points[count++] = {1.0f, Boundary(r, p, start + sweep)};
    auto vertex = [&](Vector2 q) {
        UIVertex v;
        v.position = Vector3(q.x, q.y, 0);
        v.color = color;
        // Coordinates follow the position in the whole rect, so a partial fill uncovers the sprite
        // without stretching it.
        v.uv0 = {r.width > 0 ? (q.x - r.x) / r.width : 0, r.height > 0 ? (q.y - r.y) / r.height : 0};
        return v;
    };
    for (size_t i = 0; i + 1 < count; ++i) {
        const UIVertex b = vertex(points[i].second), c = vertex(points[i + 1].second);
        vh.AddQuad(vertex(p), b, c, c);
    }
}

}  // namespace

void Image::GenerateFilled(VertexHelper& vh, const Rect& r) const {
    if (fillAmount_ <= 0) return;
    if (fillMethod_ == FillMethod::Radial90 || fillMethod_ == FillMethod::Radial180 ||
        fillMethod_ == FillMethod::Radial360) {
        // Wraps an origin into 0 to 3, including negative ones, for which % alone would give a
        // negative index: -1 becomes 3 and 5 becomes 1.
        const int o = ((fillOrigin_ % 4) + 4) % 4;
        Vector2 p = r.Center();
        float start = 0, range = 360;
        if (fillMethod_ == FillMethod::Radial360) {
            // Origins bottom, right, top, left: the sweep starts pointing there.
            const float dirs[4] = {-90, 0, 90, 180};
            start = dirs[o];
        } else {
            // The pivot on an edge (bottom, left, top, right) or a corner (bottom-left,
            // top-left, top-right, bottom-right); the sweep covers the inward half or quarter.
            const Vector2 edges[4] = {
                {r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
            const Vector2 cornersAt[4] = {r.Min(), {r.XMin(), r.YMax()}, r.Max(), {r.XMax(), r.YMin()}};
            const float inward180[4] = {90, 0, -90, 180};
            const float inward90[4] = {45, -45, -135, 135};
            const bool half = fillMethod_ == FillMethod::Radial180;
            p = half ? edges[o] : cornersAt[o];
            range = half ? 180.0f : 90.0f;
            const float inward = half ? inward180[o] : inward90[o];
            // Starts half the range to one side of the inward direction, so a full fill ends on
            // the other side. Radial180 from the bottom points inward at 90: clockwise it runs
            // from 180 to 0, otherwise from 0 to 180.
            start = fillClockwise_ ? inward + range / 2 : inward - range / 2;
        }
        RadialFill(vh, r, p, start, (fillClockwise_ ? -range : range) * fillAmount_, color_);
        return;
    }
    Vector2 min = r.Min(), max = r.Max();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (fillMethod_ == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // The rect and the texture range are cut by the same share. At 0.25 of a 200 wide rect,
        // origin 1 keeps the right 50 units and starts at u = 0.75; other origins keep the left.
        if (fillOrigin_ == 1) min.x = max.x - w, uvMin.x = 1 - fillAmount_;
        else max.x = min.x + w, uvMax.x = fillAmount_;
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin_ == 1) min.y = max.y - h, uvMin.y = 1 - fillAmount_;
        else max.y = min.y + h, uvMax.y = fillAmount_;
    }
    vh.AddRect(min, max, color_, uvMin, uvMax);
}

// ---- RawImage ----

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_.Shared() == texture) return;
    texture_ = AssetRef<Texture>(std::move(texture));
    SetMaterialDirty();
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    if (uvRect_ == uv) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !texture_) return;
    rt->SetAnchorMax(rt->AnchorMin());
    // A 512x256 texture with a uv rect half as wide and of full height gives 256x256, so each
    // texel shown covers one unit.
    rt->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    // The uv rect is passed on unclamped: a width of 2 from x = 0 asks for coordinates 0 to 2.
    vh.AddRect(r.Min(), r.Max(), color_, uvRect_.Min(), uvRect_.Max());
}

}  // namespace engine
