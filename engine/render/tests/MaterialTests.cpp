/*
 * Checks how shaders, materials and textures are read from documents, and how materials, atlases
 * and pooled render textures behave in use. The MaterialTest fixture writes a shader, a texture
 * and a material into a mounted tree; its tests load them through Assets and compare values that
 * come from the material with ones that fall back to the shader. The packing, pool and reader
 * tests stand apart and need no Engine. Assets, Shader and the temporary pool keep static state,
 * so tests reset it before relying on it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/tests/RenderTestSupport.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    // The Assets and Shader state outlives a fixture, so it is cleared before the tree is mounted
    // and again in TearDown. Otherwise a material edited by one test could turn up in the next.
    void SetUp() override {
        Assets::ResetForTesting();
        Shader::ResetForTesting();
        root = render_test::MountTree();
        // The declared types matter to the material: four plain numbers can be a color or a
        // vector, and the shader's declaration settles which one _Center is.
        render_test::WriteResource(root, "shader/Rim.shader",
                                   R"({"format":"shader/1","name":"Custom/Rim","tags":{"RenderType":"Opaque"},
                                       "props":{"_Brightness":["float",1.5],"_Color":["color",[1,0,0,1]],
                                                "_Center":["vector",[0,0,0,0]],"_MainTex":["texture","white"]}})");
        render_test::WriteResource(root, "tex/Blood.tga", R"({"width":4,"height":2,"format":"RGBA32"})");
        // Leaves out _Brightness and _MainTex, which only the shader has, and adds _RimPower and
        // _BloodTex, which the shader does not declare. Both directions are checked below.
        render_test::WriteResource(root, "mat/Hero.mat",
                                   R"({"format":"mat/1","shader":"Custom/Rim","queue":3000,
                                       "props":{"_Color":[1,1,1,0.5],"_Center":[1,2,3,4],"_RimPower":2,
                                                "_BloodTex":{"asset":"tex/Blood.tga"}},"keywords":["RIM_ON"]})");
    }
    void TearDown() override {
        Assets::ResetForTesting();
        Shader::ResetForTesting();
    }
    Engine engine{{.fast = true}};
    std::string root;
};

TEST_F(MaterialTest, ReadsMaterialOverItsShadersDefaults) {
    ASSERT_TRUE(Assets::Load<Shader>("shader/Rim.shader"));
    auto mat = Assets::Load<Material>("mat/Hero.mat");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->GetShader()->ShaderName(), "Custom/Rim");
    EXPECT_FALSE(mat->GetShader()->IsStandIn());
    EXPECT_EQ(mat->GetShader()->GetTag("RenderType"), "Opaque");
    EXPECT_EQ(mat->RenderQueue(), 3000);
    EXPECT_EQ(mat->GetColor("_Color"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(mat->GetVector("_Center"), Vector4(1, 2, 3, 4));  // declared a vector by the shader
    EXPECT_FLOAT_EQ(mat->GetFloat("_Brightness"), 1.5f);        // the shader's default
    EXPECT_FLOAT_EQ(mat->GetFloat("_RimPower"), 2.0f);
    ASSERT_TRUE(mat->GetTexture("_BloodTex"));
    // The width of 4 comes from Blood.tga, so the asset reference inside the material was followed
    // to the file.
    EXPECT_EQ(mat->GetTexture("_BloodTex")->Width(), 4);
    // Properties declared by the shader count even when the material does not set them. The lookup
    // by id below must agree with the lookup by name.
    EXPECT_TRUE(mat->HasProperty("_MainTex"));
    EXPECT_TRUE(mat->HasProperty(Shader::PropertyToID("_Brightness")));
    EXPECT_FALSE(mat->HasProperty("_Distortion"));
    EXPECT_TRUE(mat->IsKeywordEnabled("RIM_ON"));
    // An unknown shader is a stand-in with no declared properties.
    auto standIn = Shader::Find("UI/Default");
    EXPECT_TRUE(standIn->IsStandIn());
    EXPECT_TRUE(standIn->IsSupported());
    // Asking again gives the same object, so shaders can be compared by pointer.
    EXPECT_EQ(Shader::Find("UI/Default"), standIn);
}

TEST_F(MaterialTest, BadDocumentsAreRefusedWithAReason) {
    const char* bad[] = {
        R"({"format":"mat/2"})",
        R"({"format":"mat/1","props":{"_Color":[1,1]}})",
        R"({"format":"mat/1","props":{"_Color":"red"}})",
        R"({"format":"mat/1","queue":"x"})",
        R"([1,2)",
    };
    // The cases are an unknown format version, a color with two numbers, a color given as text, a
    // queue that is not a number, and broken JSON. The error string is new in each round, so a
    // reason cannot carry over from the case before.
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(Material::Read(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_EQ(Shader::Read(R"({"format":"shader/1","name":"X","props":{"_A":["matrix",1]}})", error), nullptr);
    // The message has to name the property at fault, not just say that the shader is bad.
    EXPECT_NE(error.find("_A"), std::string::npos);
    // Through the database: logged, null, nothing cached.
    render_test::WriteResource(root, "mat/Broken.mat", "{");
    // Must exist before the load, as it has to be listening when the error is logged.
    LogCapture log;
    EXPECT_EQ(Assets::Load<Material>("mat/Broken.mat"), nullptr);
    EXPECT_GT(log.Count(LogType::Error), 0u);
}

TEST_F(MaterialTest, RendererInstancesAreItsOwnWhileSharedEditsReachEveryUser) {
    auto shared = Assets::Load<Material>("mat/Hero.mat");
    ASSERT_TRUE(shared);
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Both renderers hold the same object, so one edit shows through both.
    shared->SetFloat("_Brightness", 3);
    EXPECT_FLOAT_EQ(a->SharedMaterial()->GetFloat("_Brightness"), 3);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Brightness"), 3);

    // The first GetMaterial call copies the shared material and puts the copy in the renderer's
    // slot. From then on SharedMaterial returns the copy too, so even a call meant only for
    // reading cuts the renderer off from shared edits.
    auto instance = a->GetMaterial();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(a->GetMaterial(), instance);  // made once
    EXPECT_EQ(a->SharedMaterial(), instance);
    EXPECT_EQ(instance->MaterialName(), "Hero (Instance)");
    instance->SetColor("_Color", Color::Red);
    EXPECT_EQ(b->SharedMaterial()->GetColor("_Color"), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 1, 1, 0.5f));
    // Later shared edits no longer reach the instance.
    shared->SetFloat("_Brightness", 4);
    // The copy was taken while the value was 3, and it keeps that value.
    EXPECT_FLOAT_EQ(instance->GetFloat("_Brightness"), 3);
    EXPECT_FLOAT_EQ(b->SharedMaterial()->GetFloat("_Brightness"), 4);
    EXPECT_TRUE(a->HasInstance(0));
    // Renderer b was only asked for SharedMaterial, which makes no copy.
    EXPECT_FALSE(b->HasInstance(0));
}

TEST(TexturePacking, RectsAreDisjointPaddedAndInsideTheAtlas) {
    std::vector<std::shared_ptr<Texture>> sources;
    // Square, tall, wide and single-pixel sources. The widths stay below 256 because each one is
    // also stored as the red value of its texture.
    const int sizes[][2] = {{64, 64}, {32, 128}, {100, 20}, {16, 16}, {64, 30}, {1, 1}, {128, 64}};
    for (const auto& s : sizes) {
        auto t = Texture::Create(s[0], s[1]);
        std::vector<Color32> px(static_cast<size_t>(s[0] * s[1]), Color32{static_cast<uint8_t>(s[0]), 0, 0, 255});
        t->SetPixels(px);
        sources.push_back(t);
    }
    Texture atlas;
    const int padding = 2;
    auto uvs = atlas.PackTextures(sources, padding, 1024);
    ASSERT_EQ(uvs.size(), sources.size());
    const float side = static_cast<float>(atlas.Width());
    EXPECT_EQ(atlas.Width(), atlas.Height());
    for (size_t i = 0; i < uvs.size(); ++i) {
        // The returned rectangles are fractions of the atlas; multiplying by its side gives
        // texels. One side serves both axes because the atlas is square.
        const Rect px(uvs[i].x * side, uvs[i].y * side, uvs[i].width * side, uvs[i].height * side);
        EXPECT_FLOAT_EQ(px.width, static_cast<float>(sizes[i][0]));
        EXPECT_GE(px.x, 0);
        EXPECT_LE(px.XMax(), side);
        EXPECT_LE(px.YMax(), side);
        // Pixels copied into place.
        EXPECT_EQ(atlas.GetPixel(static_cast<int>(px.x), static_cast<int>(px.y)).r, sizes[i][0]);
        for (size_t j = i + 1; j < uvs.size(); ++j) {
            // The other rectangle grows by the padding on each side, so a width of 64 becomes 68
            // and a gap that is too narrow shows up as an overlap.
            const Rect other(uvs[j].x * side - padding, uvs[j].y * side - padding, uvs[j].width * side + 2 * padding,
                             uvs[j].height * side + 2 * padding);
            // Half a texel comes off each side again, so that rounding, or a gap of exactly the
            // padding, is not taken for an overlap.
            EXPECT_FALSE(px.Overlaps(Rect(other.x + 0.5f, other.y + 0.5f, other.width - 1, other.height - 1)))
                << i << " " << j;
        }
    }
    // Too big for the limit: scaled down evenly, still one rect per source.
    Texture small;
    auto scaled = small.PackTextures(sources, padding, 64);
    EXPECT_EQ(scaled.size(), sources.size());
    // The widest source is 128, twice the limit, so sizes can no longer match the sources; just
    // the count and the limit are checked.
    EXPECT_LE(small.Width(), 64);
}

TEST(RenderTexturePool, TemporariesAreReusedByDescriptionAndReleased) {
    // The pool is static and may hold textures from earlier tests, which would upset the counts
    // below.
    RenderTexture::ClearTemporaryPool();
    RenderTexture* a = RenderTexture::GetTemporary(480, 270, 0);
    RenderTexture* b = RenderTexture::GetTemporary(480, 270, 0);
    // The first texture is still in use, so an equal request must get another one.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsTemporary());
    RenderTexture::ReleaseTemporary(a);
    // Same size and depth as the released texture, so that one is handed out again instead of a
    // new one.
    EXPECT_EQ(RenderTexture::GetTemporary(480, 270, 0), a);
    RenderTexture* c = RenderTexture::GetTemporary(240, 135, 16, TextureFormat::R8);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Format(), TextureFormat::R8);
    // The texture a was taken again, so a, b and c are all out.
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 3);
    for (RenderTexture* t : {a, b, c}) RenderTexture::ReleaseTemporary(t);
    RenderTexture::ReleaseTemporary(a);  // twice: ignored
    // A count of 4 would mean that a was pooled twice, and two later requests could then share one
    // texture.
    EXPECT_EQ(RenderTexture::TemporaryPooled(), 3);
    RenderTexture::ClearTemporaryPool();
    EXPECT_EQ(RenderTexture::TemporaryPooled(), 0);
}

TEST(TextureReader, JsonPngAndBadInput) {
    std::string error;
    // A PNG signature and header with no image data. Numbers are big-endian, so the width bytes 0,
    // 0, 1, 0 give 256. The reader must take the size from the header alone.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,  0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   1,   0,    0,    0,    0,    64, 8, 6, 0,  0,   0};
    auto t = Texture::Read(ByteView(png, sizeof png), error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Width(), 256);
    EXPECT_EQ(t->Height(), 64);
    const std::string json = R"({"width":2,"height":1,"format":"R8","pixels":[[1,2,3,4],[5,6,7,8]]})";
    t = Texture::Read(AsBytes(json), error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->Format(), TextureFormat::R8);
    // The second pixel is [5,6,7,8], so its alpha is 8. The channels are kept as written, even
    // though the format is R8.
    EXPECT_EQ(t->GetPixel(1, 0).a, 8);
    // One pixel where two are needed, a negative width, an unknown format name, and a PNG
    // signature without a header.
    for (const std::string& bad :
         std::vector<std::string>{R"({"width":2,"height":1,"pixels":[[1,2,3,4]]})", R"({"width":-1,"height":1})",
                                  R"({"width":1,"height":1,"format":"Nope"})", std::string("\x89PNG\r\n\x1a\n", 8)}) {
        // The string is reused between cases, so an old message would satisfy the check below if
        // it were not cleared.
        error.clear();
        EXPECT_EQ(Texture::Read(AsBytes(bad), error), nullptr) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
