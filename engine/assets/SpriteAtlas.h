#pragma once
// Sprite atlases (.spriteatlas) and their sprites.
//
//   {"format":"atlas/1","texture":{"size":[256,256],"image":"atlas/Icon/Icon.png"},
//    "sprites":[{"name":"bg_rarity_1","rect":[0,0,64,64],"pivot":[0.5,0.5],
//                "border":[0,0,0,0],"ppu":100}]}
//
// "image" names the packed texture (the content build draws it from the art sources);
// it is loaded with the atlas when a bundle or folder holds it.
//
// A template field naming {"asset":"atlas/Icon/Icon.spriteatlas","sub":"bg"}
// gets a late-bound sprite: a handle that knows its atlas by name ("Icon", the
// file name) and takes its values once the atlas is there. Resolving one whose
// atlas is not loaded raises AtlasRequested(name, callback) once per atlas; the
// handler (the game's atlas manager) loads the atlas and hands it to the
// callback, at once or later. Main thread only.
//
//   engine::SpriteAtlases::AtlasRequested().Add([](const std::string& name, const auto& give) {
//       give(engine::Assets::Load<engine::SpriteAtlas>("atlas/" + name + "/" + name + ".spriteatlas"));
//   });
//   if (sprite->Resolve()) Draw(sprite->GetRect());

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class SpriteAtlas;

class Sprite final : public Asset {
    ENGINE_TYPE(Sprite, Asset)
public:
    Sprite() = default;
    const std::string& AtlasName() const { return atlasName_; }
    // The values below are valid once bound (always for a sprite read with its atlas).
    bool IsBound() const { return bound_; }
    // Binds to the atlas when it is loaded, otherwise asks for it (see above).
    // True when bound after the call.
    bool Resolve();

    const Rect& GetRect() const { return rect_; }
    const Vector2& Pivot() const { return pivot_; }
    const Vector4& Border() const { return border_; }  // left, bottom, right, top
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The atlas it was bound to, while it is alive.
    std::shared_ptr<SpriteAtlas> Atlas() const { return atlas_.lock(); }

private:
    friend class SpriteAtlas;
    friend class SpriteAtlases;
    friend struct detail::AssetAccess;
    void CopyFrom(const Sprite& source, const std::shared_ptr<SpriteAtlas>& atlas);

    std::string atlasName_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
    std::weak_ptr<SpriteAtlas> atlas_;
    bool bound_ = false;
};

class SpriteAtlas final : public Asset, public std::enable_shared_from_this<SpriteAtlas> {
    ENGINE_TYPE(SpriteAtlas, Asset)
public:
    SpriteAtlas() = default;
    // Null with a reason when the text is not an atlas; `path` names it.
    static std::shared_ptr<SpriteAtlas> Read(std::string_view json, std::string_view path, std::string& error);

    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
    size_t SpriteCount() const { return sprites_.size(); }
    // The last sprite of that name (a later one wins), or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::shared_ptr<Asset> FindSub(std::string_view name) const override { return GetSprite(name); }
    // The "texture" member as JSON text, for the texture reader of a later module.
    const std::string& TextureJson() const { return textureJson_; }
    // The texture's resource path ("image"; empty when it names none) and the texture
    // loaded from it (null when no bundle or folder holds it).
    const std::string& TexturePath() const { return texturePath_; }
    const AssetPtr& TextureAsset() const { return texture_; }

private:
    void ReleaseContent() override;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    std::string textureJson_ = "{}";
    std::string texturePath_;
    AssetPtr texture_;
};

class SpriteAtlases {
public:
    using Deliver = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    // Raised with the atlas name and a callback taking the atlas (or null).
    static Event<const std::string&, const Deliver&>& AtlasRequested();

    // One shared late-bound handle per (atlas, sprite), bound at once when the
    // atlas is already known.
    static std::shared_ptr<Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
    // Makes the atlas known under its name; binds waiting sprites. The database
    // calls it for every atlas it loads.
    static void Register(const std::shared_ptr<SpriteAtlas>& atlas);
    // The known atlas of that name, while it is alive.
    static std::shared_ptr<SpriteAtlas> Find(std::string_view atlasName);
    // Requests raised so far for an atlas name (one unless it was forgotten).
    static int RequestCount(std::string_view atlasName);
    // Forgets an atlas (a single unload): the next resolve asks again.
    static void Forget(std::string_view atlasName);
    static void ResetForTesting();
};

}  // namespace engine
