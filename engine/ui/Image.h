#pragma once
// Sprite and texture graphics.
//
//   auto* img = go->AddComponent<engine::Image>();
//   img->SetSprite("Icon", "bg_rarity_1");          // atlas name, sprite name
//   img->SetImageType(engine::Image::Type::Filled);
//   img->SetFillAmount(0.25f);
//   img->SetNativeSize();                           // the sprite's pixel size
//
// Sprites come from the atlases of engine/assets and may be late-bound: an image
// whose sprite's atlas is not loaded yet draws nothing until the sprite binds.
// Without a sprite the image is a rectangle of its colour. Radial fills draw
// the swept part of the rect as a fan of triangles (quads whose last two
// vertices coincide).
// Native sizes are the sprite's rect divided by (sprite pixels per unit / canvas
// reference pixels per unit).

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Image, Graphic)
public:
    enum class Type : uint8_t { Simple, Sliced, Tiled, Filled };
    ENGINE_NESTED_ENUM(Type, Simple, Sliced, Tiled, Filled)
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    ENGINE_NESTED_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left; Radial180 the edges 0 bottom,
    // 1 left, 2 top, 3 right; Radial90 the corners 0 bottom-left, 1 top-left,
    // 2 top-right, 3 bottom-right.

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_.Shared(); }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The atlas's sprite of that name (late-bound when the atlas is not loaded).
    void SetSprite(std::string_view atlasName, std::string_view spriteName);
    // The sprite's name; "" without one.
    std::string SpriteName() const;

    Type ImageType() const { return type_; }
    void SetImageType(Type type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // A simple image that fills its whole rect at the sprite's own aspect, cropping the
    // sprite's overflow evenly on both sides ("coverFit" in templates): a background
    // that must fill screens of every shape without stretching its art.
    bool CoverFit() const { return coverFit_; }
    void SetCoverFit(bool on);
    bool FillCenter() const { return fillCenter_; }
    // Drawn as a flat colour by design, with no sprite ("flatColour" in templates; the
    // content check refuses an image with neither).
    bool FlatColour() const { return flatColour_; }
    void SetFlatColour(bool on) { flatColour_ = on; }
    void SetFillCenter(bool on);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Held to 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    int32_t FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t origin);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // The sprite's size in canvas units (zero without a bound sprite).
    Vector2 NativeSize() const;
    void SetNativeSize() override;

    // Layout: the native size (sliced and tiled images: their borders).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    // The rect the sprite draws in, narrowed to the sprite's aspect when asked.
    Rect DrawingRect() const;
    // The part of the sprite (0..1 of it) a cover-fit image draws: all of it otherwise.
    Rect CoverUv(const Rect& r) const;
    void GenerateSliced(VertexHelper& vh, const Rect& r) const;
    void GenerateFilled(VertexHelper& vh, const Rect& r) const;

    AssetRef<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool coverFit_ = false;
    bool fillCenter_ = true;
    bool flatColour_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int32_t fillOrigin_ = 0;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_.Shared(); }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part of the texture drawn, in 0..1 texture space (may tile beyond).
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);
    // The texture's size times the uv rect's size.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    AssetRef<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
