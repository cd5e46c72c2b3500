// Atlas textures: drawn from one SVG per sprite at the sprites' rects (counted from the
// texture's bottom), read back from PNG with their pixels, and loaded with their atlas.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/AtlasArt.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

namespace engine {
namespace {

// The 16-unit view box is filled to its edges and drawn at 8x8, so the source is square while the
// sprite rects below are twice as wide as high.
std::string Square(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 16 16">)") +
           R"(<rect width="16" height="16" fill=")" + colour + R"("/></svg>)";
}

// ASSERT_TRUE needs a function returning void. A failure ends only this helper, and the calling
// test goes on.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(File::WriteAllText(path, text).Ok()) << path;
}

TEST(AtlasArt, SpritesLandAtTheirRectsCountedFromTheBottom) {
    const std::string root = engine::testing::TempDir().string();
    Write(root + "/art/red.svg", Square("#FF0000"));
    Write(root + "/art/blue.svg", Square("#0000FF"));
    Write(root + "/art/broken.svg", "not an image");
    std::string error;
    // The four 8x4 rects cover the 16x8 texture exactly, one quarter for each case: red bottom
    // left, blue top right, the broken source bottom right and the absent one top left.
    auto atlas = SpriteAtlas::Read(R"({"format":"atlas/1","texture":{"size":[16,8]},"sprites":[
        {"name":"red","rect":[0,0,8,4]},{"name":"blue","rect":[8,4,8,4]},
        {"name":"broken","rect":[8,0,8,4]},{"name":"absent","rect":[0,4,8,4]}]})",
                                   "atlas/T/T.spriteatlas", error);
    ASSERT_TRUE(atlas) << error;
    Bytes png;
    std::vector<std::string> missing;
    ASSERT_TRUE(DrawAtlasArt(*atlas, root + "/art", png, missing, error)) << error;
    // Bad sources are reported by name and do not fail the drawing. The expected order is
    // alphabetical, although the atlas lists "broken" before "absent".
    EXPECT_EQ(missing, (std::vector<std::string>{"absent", "broken"}));

    auto texture = Texture::Read(ByteView(png.data(), png.size()), error);
    ASSERT_TRUE(texture) << error;
    ASSERT_TRUE(texture->HasPixels());
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);
    // A square fitted into 8x4 without stretching would cover only x 2 to 5 when centred, so red
    // at x 1 and x 6 shows that the image fills its whole rect.
    const struct {
        int x, y;
        uint8_t r, b, a;
    } cases[] = {
        {1, 1, 255, 0, 255},                        // red, bottom left, stretched from its square box
        {6, 2, 255, 0, 255}, {12, 6, 0, 255, 255},  // blue, top right
        {12, 1, 0, 0, 0},                           // the unreadable source stays clear
        {2, 6, 0, 0, 0},                            // and so does the one without a source
    };
    for (const auto& c : cases) {
        const Color32 p = texture->GetPixel(c.x, c.y);
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
        EXPECT_EQ(p.a, c.a) << c.x << "," << c.y;
    }
}

// An atlas without a texture size still reads; it is the drawing that refuses it, as there is no
// canvas to place the sprites on.
TEST(AtlasArt, AtlasWithoutSizeOrRasteriserInputIsRefused) {
    std::string error;
    auto atlas = SpriteAtlas::Read(R"({"format":"atlas/1","sprites":[{"name":"a","rect":[0,0,4,4]}]})",
                                   "atlas/T/T.spriteatlas", error);
    ASSERT_TRUE(atlas) << error;
    Bytes png;
    std::vector<std::string> missing;
    EXPECT_FALSE(DrawAtlasArt(*atlas, "/nowhere", png, missing, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    // The markup is cut off on purpose, and the error has to name the tool so that a failed run
    // can be traced to it.
    EXPECT_FALSE(RasteriseSvg("<svg", png, error));
    EXPECT_NE(error.find("rsvg-convert"), std::string::npos) << error;
}

// A 2x2 PNG whose top row is red and bottom row green, through libpng.
Bytes TwoRows() {
    // Two opaque red pixels, then an opaque green one and a green one with alpha 128. The odd
    // alpha marks a single corner, so a left-right flip would show as well.
    const uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 128};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only asks for the size; the second writes, and the resize
    // trims to what was written. EXPECT is used because ASSERT cannot appear in a function that
    // returns a value.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr));
    out.resize(size);
    return out;
}

TEST(TextureReader, PngPixelsGoRowByRowFromTheBottom) {
    const Bytes png = TwoRows();
    std::string error;
    auto t = Texture::Read(ByteView(png.data(), png.size()), error);
    ASSERT_TRUE(t) << error;
    ASSERT_TRUE(t->HasPixels());
    EXPECT_EQ(t->GetPixel(0, 1).r, 255);  // the file's top row is the texture's top
    // The file's bottom row is y 0, and x 1 is its half-transparent pixel.
    EXPECT_EQ(t->GetPixel(1, 0).g, 255);
    EXPECT_EQ(t->GetPixel(1, 0).a, 128);

    // Cut short after its header: the size stays, without pixels.
    Bytes cut(png.begin(), png.begin() + 50);
    // 50 bytes pass the 45-byte minimum in DecodePng, so the data reaches libpng and fails there.
    // The header ends at byte 33 and is whole, which is why Read still returns a texture.
    t = Texture::Read(ByteView(cut.data(), cut.size()), error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Width(), 2);
    EXPECT_FALSE(t->HasPixels());
}

TEST(AtlasArt, AnAtlasLoadsTheTextureItsImageNames) {
    // Mounted folders are shared by the whole process. The reset at the end is skipped when an
    // ASSERT fails, so the test also clears them at its start.
    Assets::ResetForTesting();
    const std::string root = (engine::testing::TempDir() / "tree").string();
    const std::string base = root + "/Assets/resourcex/";
    Write(base + "atlas/I/I.spriteatlas",
          R"({"format":"atlas/1","texture":{"size":[2,2],"image":"atlas/I/I.png"},"sprites":[{"name":"a"}]})");
    const Bytes png = TwoRows();
    ASSERT_TRUE(File::WriteAllBytes(base + "atlas/I/I.png", ByteView(png.data(), png.size())).Ok());
    // J names an image that is never written, for the missing texture case below.
    Write(base + "atlas/J/J.spriteatlas",
          R"({"format":"atlas/1","texture":{"size":[2,2],"image":"atlas/J/J.png"},"sprites":[{"name":"a"}]})");
    // The mount is the folder above Assets/resourcex, while the names loaded below are relative to
    // resourcex itself.
    Assets::MountFolder(root);

    auto atlas = Assets::Load<SpriteAtlas>("atlas/I/I.spriteatlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->TexturePath(), "atlas/I/I.png");
    ASSERT_TRUE(atlas->TextureAsset());
    const auto* texture = atlas->TextureAsset()->As<Texture>();
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->HasPixels());

    // A texture the tree lacks leaves the atlas without one (the content check refuses it).
    auto bare = Assets::Load<SpriteAtlas>("atlas/J/J.spriteatlas");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->TextureAsset());
    std::string error;
    EXPECT_FALSE(SpriteAtlas::Read(R"({"format":"atlas/1","texture":{"image":7}})", "atlas/K/K.spriteatlas", error));
    Assets::ResetForTesting();
}

}  // namespace
}  // namespace engine
