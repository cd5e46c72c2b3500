#pragma once
// Textures (size, format, optional CPU pixels), render textures with a
// temporary pool, and packing textures into one atlas with UV rects.
//
//   auto tex = engine::Texture::Create(64, 64, engine::TextureFormat::RGBA32);
//   std::vector<engine::Rect> uvs = atlas->PackTextures(sources, 2, 2048);
//   auto* rt = engine::RenderTexture::GetTemporary(w / 4, h / 4, 0);
//   ... engine::RenderTexture::ReleaseTemporary(rt);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class TextureFormat : uint8_t { Alpha8, R8, RGB24, RGBA32, ARGB32, RGB565, RGBAHalf, RFloat, Depth, Default };
ENGINE_ENUM(TextureFormat, Alpha8, R8, RGB24, RGBA32, ARGB32, RGB565, RGBAHalf, RFloat, Depth, Default)
enum class FilterMode : uint8_t { Point, Bilinear, Trilinear };
ENGINE_ENUM(FilterMode, Point, Bilinear, Trilinear)
enum class TextureWrapMode : uint8_t { Repeat, Clamp, Mirror };
ENGINE_ENUM(TextureWrapMode, Repeat, Clamp, Mirror)

class Texture : public Asset {
    ENGINE_TYPE(Texture, Asset)
public:
    Texture() = default;
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32)
        : width_(width), height_(height), format_(format) {}
    // Large pixel buffers are handed back on the release thread (FreeOffThread.h).
    ~Texture() override;
    static std::shared_ptr<Texture> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const std::string& TextureName() const { return textureName_.empty() ? Name() : textureName_; }
    void SetTextureName(std::string name) { textureName_ = std::move(name); }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode mode) { filter_ = mode; }
    TextureWrapMode Wrap() const { return wrap_; }
    void SetWrap(TextureWrapMode mode) { wrap_ = mode; }

    // CPU pixels, row by row from the bottom; empty when the texture has none.
    bool HasPixels() const { return !pixels_.empty(); }
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Fills every pixel (made on first use); false for a zero-sized texture.
    bool SetPixels(const std::vector<Color32>& pixels);
    Color32 GetPixel(int x, int y) const;  // clamped; clear when there are none
    void SetPixel(int x, int y, Color32 c);
    // Resizes and drops the pixels.
    void Resize(int width, int height);

    // Packs `sources` into this texture: rows of rectangles `padding` pixels apart,
    // the atlas at most maxSize on a side (sources are scaled down evenly when
    // they would not fit). Returns one UV rect (0..1) per source, in order; this
    // texture takes the atlas size, and the pixels when every source has them.
    std::vector<Rect> PackTextures(const std::vector<std::shared_ptr<Texture>>& sources, int padding,
                                   int maxSize = 2048);

    // "texture" JSON {"width":..,"height":..,"format":"RGBA32","pixels":[[r,g,b,a],..]},
    // or PNG bytes (the size read from the header).
    static std::shared_ptr<Texture> Read(ByteView bytes, std::string& error);

protected:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Repeat;
    std::string textureName_;
    std::vector<Color32> pixels_;
};

// The placement of sized boxes in rows inside a square atlas: pixel rects, in
// the order given, `padding` apart. Empty when they do not fit in maxSize.
std::vector<Rect> PackRects(const std::vector<Vector2>& sizes, int padding, int maxSize, int& atlasSize);

class RenderTexture final : public Texture {
    ENGINE_TYPE(RenderTexture, Texture)
public:
    RenderTexture() = default;
    RenderTexture(int width, int height, int depthBits, TextureFormat format = TextureFormat::Default)
        : Texture(width, height, format), depth_(depthBits) {}

    int Depth() const { return depth_; }
    void SetDepth(int bits) { depth_ = bits; }
    // Samples per pixel (1: no anti-aliasing).
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void SetFormat(TextureFormat format) { format_ = format; }
    // The GPU side, recorded.
    bool Create() {
        created_ = true;
        return true;
    }
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }
    bool IsTemporary() const { return temporary_; }

    // A texture of that description from the pool, or a new one. Returned
    // pointers stay valid until released (and the pool is emptied).
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       TextureFormat format = TextureFormat::Default);
    // Back to the pool; unknown or already released textures are ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    static int TemporaryInUse();
    static int TemporaryPooled();
    // Frees the pooled (released) temporaries.
    static void ClearTemporaryPool();
    // The active render target (null: the screen).
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

private:
    int depth_ = 0;
    int antiAliasing_ = 1;
    bool created_ = false;
    bool temporary_ = false;
    bool inUse_ = false;
};

}  // namespace engine
