/*
 * Keeps textures as a size, a format and optional CPU pixels, loads them from PNG or JSON, packs
 * several into one atlas, and lends render textures from a shared pool. Pixels lie in one array,
 * row after row from the bottom; an empty array means only the size is known. Read tells the
 * formats apart by signature, makes the texture with Create and fills it through DecodePng or from
 * the JSON array. PackTextures takes positions from PackRects, then copies with GetPixel and
 * SetPixel. The pool owns its textures, and callers hold plain pointers between GetTemporary and
 * ReleaseTemporary.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <png.h>
#include <nlohmann/json.hpp>

#include "engine/core/FreeOffThread.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER(Texture) {}
ENGINE_REGISTER(RenderTexture) {}

// ---- Texture -----------------------------------------------------------------------

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format, std::string name) {
    // Negative sizes become 0, because the pixel methods cast width and height to size_t, where a
    // negative number would turn into a huge count. No pixels are allocated here.
    auto t = std::make_shared<Texture>(std::max(0, width), std::max(0, height), format);
    t->textureName_ = std::move(name);
    return t;
}

namespace {
// A large buffer is handed back off the main thread: its thread is started while the
// texture loads, not when the first one is freed mid-fight.
void TookPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() * sizeof(Color32) >= LargeBufferBytes) StartOffThreadFrees();
}
}  // namespace

Texture::~Texture() { FreeOffThread(pixels_); }

// Copies the whole array or changes nothing: on a wrong count the old pixels stay. A 64x64 texture
// takes exactly 4096 entries.
bool Texture::SetPixels(const std::vector<Color32>& pixels) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (count == 0 || pixels.size() != count) {
        Log::Errorf("Texture::SetPixels: {} pixels for a {}x{} texture", pixels.size(), width_, height_);
        return false;
    }
    pixels_ = pixels;
    TookPixels(pixels_);
    return true;
}

// Coordinates outside the texture read the nearest edge pixel, so on a 4x4 texture (9, -2) reads
// (3, 0). PackTextures leans on this when a scaled coordinate lands past the source's edge.
Color32 Texture::GetPixel(int x, int y) const {
    if (pixels_.empty() || width_ <= 0 || height_ <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    // Unlike GetPixel, writes outside are dropped, not clamped. This also turns away every write
    // to a zero-sized texture, so the allocation below has at least one pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (pixels_.empty()) {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{});
        TookPixels(pixels_);
    }
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // The index of a pixel depends on the width, so old pixels would be read at wrong places after
    // a size change.
    pixels_.clear();
}

// Shelf packing: boxes in the given order, left to right, a new row when one is
// full; the smallest power-of-two square (up to maxSize) that holds them all.
std::vector<Rect> PackRects(const std::vector<Vector2>& sizes, int padding, int maxSize, int& atlasSize) {
    // Stays 0 on each path that returns no rects. Three 3x3 boxes with padding 2 fail at side 4
    // and fit at side 8, at (0,0), (5,0) and (0,5).
    atlasSize = 0;
    padding = std::max(0, padding);
    if (sizes.empty()) return {};
    int largest = 1;
    for (const Vector2& s : sizes)
        largest = std::max({largest, static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))});
    // Only powers of two are tried, so a maxSize of 3000 gives an atlas of at most 2048.
    for (int side = 1; side <= maxSize; side *= 2) {
        if (side < largest) continue;
        std::vector<Rect> out;
        out.reserve(sizes.size());
        int x = 0, y = 0, rowHeight = 0;
        bool fits = true;
        for (const Vector2& s : sizes) {
            const int w = static_cast<int>(std::ceil(s.x)), h = static_cast<int>(std::ceil(s.y));
            // The first box of a row never wraps, which keeps a wide box from opening an empty
            // row. Padding goes between boxes only: a box may end exactly on the atlas edge.
            if (x > 0 && x + w > side) {
                x = 0;
                y += rowHeight + padding;
                rowHeight = 0;
            }
            // The side is at least the largest box and the wrap has been made, so in effect the
            // height decides here. One failure drops the whole layout and the next side starts
            // afresh.
            if (x + w > side || y + h > side) {
                fits = false;
                break;
            }
            out.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
            x += w + padding;
            rowHeight = std::max(rowHeight, h);
        }
        if (fits) {
            atlasSize = side;
            return out;
        }
        if (side > (1 << 29)) break;
    }
    return {};
}

std::vector<Rect> Texture::PackTextures(const std::vector<std::shared_ptr<Texture>>& sources, int padding,
                                        int maxSize) {
    // Each failure returns before Resize below, so this texture keeps its old size and pixels when
    // packing does not succeed.
    if (sources.empty() || maxSize <= 0) return {};
    std::vector<Vector2> sizes;
    for (const auto& t : sources) {
        if (!t) {
            Log::Error("Texture::PackTextures: a null source texture");
            return {};
        }
        // A zero-sized source still takes a 1x1 box, so that it gets a rect of its own and the
        // results stay in step with the sources.
        sizes.emplace_back(static_cast<float>(std::max(1, t->Width())), static_cast<float>(std::max(1, t->Height())));
    }
    // Scale the sources down evenly until they fit.
    float scale = 1.0f;
    int side = 0;
    std::vector<Rect> placed;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::vector<Vector2> scaled;
        for (const Vector2& s : sizes)
            scaled.emplace_back(std::max(1.0f, std::floor(s.x * scale)), std::max(1.0f, std::floor(s.y * scale)));
        // There is at least one source, so an empty result can only mean that the boxes do not
        // fit. A single 4096x4096 source with maxSize 2048 fails at scale 1 and fits at 0.5; the
        // loop leaves scale at the value that worked, and the copy below divides by it.
        placed = PackRects(scaled, padding, maxSize, side);
        if (!placed.empty()) break;
        scale *= 0.5f;
    }
    if (placed.empty()) {
        Log::Error("Texture::PackTextures: the sources do not fit");
        return {};
    }
    // One source without pixels is enough to leave the atlas without any; its size and the UV
    // rects are still set.
    const bool withPixels = std::all_of(sources.begin(), sources.end(), [](const auto& t) { return t->HasPixels(); });
    Resize(side, side);
    if (withPixels) {
        // Starts fully clear, so the padding and the unused space stay transparent.
        pixels_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), Color32{0, 0, 0, 0});
        TookPixels(pixels_);
        for (size_t i = 0; i < sources.size(); ++i) {
            const Texture& src = *sources[i];
            const Rect& r = placed[i];
            for (int y = 0; y < static_cast<int>(r.height); ++y)
                for (int x = 0; x < static_cast<int>(r.width); ++x) {
                    // Nearest sample of the (possibly scaled) source.
                    const int sx = static_cast<int>(static_cast<float>(x) / scale);
                    // At scale 0.5 the atlas row 3 of a box reads source row 6.
                    const int sy = static_cast<int>(static_cast<float>(y) / scale);
                    SetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y, src.GetPixel(sx, sy));
                }
        }
    }
    std::vector<Rect> uvs;
    // In an atlas of side 8 a box at (5,0) of 3x3 pixels becomes the UV rect (0.625, 0, 0.375,
    // 0.375).
    const float inv = 1.0f / static_cast<float>(side);
    for (const Rect& r : placed) uvs.emplace_back(r.x * inv, r.y * inv, r.width * inv, r.height * inv);
    return uvs;
}

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, as a plain int could overflow at 24 bits. The bytes
    // 0, 0, 1, 0 give 256.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The pixels of a whole PNG into `t` (sized from its header). A PNG that is only its
// header keeps its size without pixels; one whose pixels do not read is logged.
void DecodePng(ByteView bytes, Texture& t) {
    static_assert(sizeof(Color32) == 4, "PNG rows are read straight into the pixels");
    constexpr size_t MaxDecodedPixels = size_t{4096} * 4096;  // 64 MB of RGBA
    if (bytes.size() < 45) return;                            // signature, IHDR and an empty IEND: no image data
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Warningf("Texture: a PNG whose pixels do not read ({})", image.message);
        return;
    }
    // Tested before the buffer is allocated. Read lets through sides up to 16384, so an 8192x4096
    // PNG keeps its size but gets no pixels, while 16384x1024 is just within the limit.
    if (static_cast<size_t>(image.width) * image.height > MaxDecodedPixels) {
        Log::Warningf("Texture: a PNG of {}x{} is too large to decode", image.width, image.height);
        // After a successful begin, libpng holds state that the finishing read would release;
        // leaving before that read has to free it.
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
    // A negative row stride writes the rows bottom first, as the texture keeps them.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // With a negative stride libpng still takes the start of the buffer, not the address of the
    // last row.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        Log::Warningf("Texture: a PNG whose pixels do not read ({})", image.message);
        png_image_free(&image);
        return;
    }
    t.SetPixels(pixels);
}

}  // namespace

// Returns null with `error` set when the header or the JSON is refused. A PNG with a good header
// but unreadable pixels still gives a texture, with its size alone.
std::shared_ptr<Texture> Texture::Read(ByteView bytes, std::string& error) {
    static const uint8_t Png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::equal(Png, Png + 8, bytes.begin())) {
        // The IHDR chunk comes first: length, "IHDR", width, height.
        if (bytes.size() < 24 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
            error = "a PNG without its header chunk";
            return nullptr;
        }
        // The signature takes 8 bytes, the chunk length 4 and the name 4, so the width starts at
        // 16 and the height at 20; the 24 bytes checked above cover both.
        const uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
        // Checked while still unsigned, so the casts to int below cannot go negative. A PNG may
        // not have a zero side, whereas the JSON form may.
        if (w == 0 || h == 0 || w > 16384 || h > 16384) {
            error = "a PNG of an impossible size";
            return nullptr;
        }
        auto t = Create(static_cast<int>(w), static_cast<int>(h));
        DecodePng(bytes, *t);
        return t;
    }
    nlohmann::json j;
    if (!ParseJson(AsText(bytes), j, &error)) {
        error = "neither a PNG nor texture JSON: " + error;
        return nullptr;
    }
    if (!j.is_object()) {
        error = "texture JSON must be an object";
        return nullptr;
    }
    const auto w = j.find("width"), h = j.find("height");
    // The end checks come first because the later tests read through the iterators. Values are
    // read as 64-bit so that one beyond int is compared before it is narrowed.
    if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer() || w->get<int64_t>() < 0 ||
        h->get<int64_t>() < 0 || w->get<int64_t>() > 16384 || h->get<int64_t>() > 16384) {
        error = "a texture needs a \"width\" and \"height\" of 0..16384";
        return nullptr;
    }
    TextureFormat format = TextureFormat::RGBA32;
    if (auto f = j.find("format"); f != j.end()) {
        // An unknown format refuses the texture, but an unknown filter or wrap name further down
        // does not.
        if (!f->is_string() || !TryParseEnum(f->get<std::string>(), format)) {
            error = "unknown texture format";
            return nullptr;
        }
    }
    auto t = Create(w->get<int>(), h->get<int>(), format);
    if (auto fm = j.find("filter"); fm != j.end() && fm->is_string()) TryParseEnum(fm->get<std::string>(), t->filter_);
    if (auto wm = j.find("wrap"); wm != j.end() && wm->is_string()) TryParseEnum(wm->get<std::string>(), t->wrap_);
    if (auto px = j.find("pixels"); px != j.end()) {
        if (!px->is_array() || px->size() != static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_)) {
            error = "\"pixels\" must hold width x height pixels";
            return nullptr;
        }
        std::vector<Color32> pixels;
        pixels.reserve(px->size());
        for (const auto& p : *px) {
            if (!p.is_array() || p.size() != 4) {
                error = "a pixel must be [r,g,b,a]";
                return nullptr;
            }
            uint8_t c[4];
            for (size_t i = 0; i < 4; ++i) {
                if (!p[i].is_number_integer() || p[i].get<int>() < 0 || p[i].get<int>() > 255) {
                    error = "pixel channels are 0..255";
                    return nullptr;
                }
                c[i] = static_cast<uint8_t>(p[i].get<int>());
            }
            pixels.emplace_back(c[0], c[1], c[2], c[3]);
        }
        if (!pixels.empty()) {
            // The count was checked against the size above, so the array is moved in directly,
            // without the copy SetPixels makes.
            t->pixels_ = std::move(pixels);
            TookPixels(t->pixels_);
        }
    }
    return t;
}

// ---- RenderTexture pool -----------------------------------------------------------------

namespace {

// Owns every temporary, lent or idle. `active` owns nothing and may also point to a texture from
// outside the pool.
struct TemporaryPool {
    std::vector<std::shared_ptr<RenderTexture>> all;
    RenderTexture* active = nullptr;
};

TemporaryPool& Pool() {
    static TemporaryPool p;
    return p;
}

}  // namespace

// Reuses an idle texture only when size, depth and format all match exactly. A reused one keeps
// the other settings its last user left, such as filter, wrap and sample count.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, TextureFormat format) {
    TemporaryPool& p = Pool();
    width = std::max(1, width);
    height = std::max(1, height);
    for (auto& t : p.all)
        if (!t->inUse_ && t->width_ == width && t->height_ == height && t->depth_ == depthBits &&
            t->format_ == format) {
            t->inUse_ = true;
            return t.get();
        }
    auto t = std::make_shared<RenderTexture>(width, height, depthBits, format);
    t->temporary_ = true;
    t->inUse_ = true;
    t->created_ = true;
    // The number is the pool's size before the texture is added: the first in an empty pool at
    // 256x128 is "TempBuffer 0 256x128".
    t->textureName_ = "TempBuffer " + std::to_string(p.all.size()) + " " + std::to_string(width) + "x" +
                      std::to_string(height);
    p.all.push_back(t);
    return t.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    // Only addresses are compared, so a texture from outside the pool changes nothing. The
    // released one stays allocated, ready for the next matching request.
    for (auto& t : Pool().all)
        if (t.get() == texture) t->inUse_ = false;
}

int RenderTexture::TemporaryInUse() {
    int n = 0;
    for (auto& t : Pool().all) n += t->inUse_ ? 1 : 0;
    return n;
}

int RenderTexture::TemporaryPooled() {
    int n = 0;
    for (auto& t : Pool().all) n += t->inUse_ ? 0 : 1;
    return n;
}

void RenderTexture::ClearTemporaryPool() {
    TemporaryPool& p = Pool();
    std::erase_if(p.all, [&](const auto& t) {
        if (t->inUse_) return false;
        // The active pointer does not keep its texture alive, so it is reset before the pool drops
        // its reference. Lent textures are kept.
        if (p.active == t.get()) p.active = nullptr;
        return true;
    });
}

RenderTexture* RenderTexture::Active() { return Pool().active; }
void RenderTexture::SetActive(RenderTexture* texture) { Pool().active = texture; }

}  // namespace engine
