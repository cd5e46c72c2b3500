// Number images drawn from the bundled number template: the three character tables,
// the layout by alignment, reuse of character images, style changes and colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/boot/tests/PackedContent.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

namespace {

// Draws numbers through the real asset path: bundled atlases and the number template are copied to
// a temporary folder, packed, and loaded through the bundle manager and resource database. These
// keep global state, so it is reset before and after each test. engine_ is a member, so it exists
// before SetUp and lasts until after TearDown, and the resets run while it is alive.
class NumberImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        SpriteAtlasMgr::SpriteCache.clear();
        // The bundled atlases and number template, packed as the game ships them.
        const std::filesystem::path base = engine::testing::TempDir();
        const std::filesystem::path content = base / "content";
        // Overwriting lets the copy succeed when the temporary folder still holds files from an
        // earlier test.
        const auto options = std::filesystem::copy_options::recursive |
                             std::filesystem::copy_options::overwrite_existing;
        // The recursive copy creates its target folder but not the folders above it, so these have
        // to exist first.
        std::filesystem::create_directories(content / "ui" / "prefabsx");
        std::filesystem::copy("content/atlas", content / "atlas", options);
        std::filesystem::copy("content/ui/prefabsx/templete", content / "ui" / "prefabsx" / "templete", options);
        std::filesystem::create_directories(content / "shaders");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // packing reads the folder.
        std::ofstream(content / "shaders" / "Std.shader") << "shader text";
        ASSERT_TRUE(PackAndUse(content.string(), base.string()));
        // The order matters: the manager starts on the files just packed, and the database is set
        // up after the manager.
        ASSERT_TRUE(AssetBundles::AssetBundleManager::Initialize());
        ResourcesDatabase::InitInstance();
        engine::GameObject* catcher = engine::GameObject::Create("SpriteAtlas");
        // The atlas component is added before the number widget, so it is in place when the widget
        // first needs sprites.
        catcher->AddComponent<SpriteAtlasMgr>();
        number = engine::RectTransform::Create("number")->GetGameObject()->AddComponent<XUI_NumberImage>();
    }
    void TearDown() override {
        SpriteAtlasMgr::SpriteCache.clear();
        ResourcesDatabase::ResetForTesting();
        AssetBundles::AssetBundleManager::ResetForTesting();
        engine::SpriteAtlases::ResetForTesting();
        engine::Assets::ResetForTesting();
    }

    // at() throws on a bad index, so a missing image fails the test and does not read past the
    // list.
    XUI_Image* Image(size_t i) const { return number->Images().at(i).Get(); }
    float X(size_t i) const { return Image(i)->RectTransform()->AnchoredPosition().x; }
    // Spare images are hidden by a zero scale and stay in the list, so the scale is what tells
    // them apart.
    bool Hidden(size_t i) const { return Image(i)->GetTransform()->LocalScale() == engine::Vector3(0, 0, 0); }
    std::string Sprite(size_t i) const { return Image(i)->Sprite() ? Image(i)->SpriteName() : ""; }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    XUI_NumberImage* number = nullptr;
};

TEST_F(NumberImageTest, TheTablesCoverEveryShortNumberText) {
    for (ENumberStyle style : {ENumberStyle::Default, ENumberStyle::Fire, ENumberStyle::Cirt}) {
        const XUI_NumberImage::CharTable& table = XUI_NumberImage::Table(style);
        // The keys are strings and not single chars, because a sign such as ∞ takes several bytes.
        for (const char* c : {"0", "9", "-", "+", "/", " ", "∞", "X", "x", "*", ".", "k", "K", "M", "b", "T", "%"}) {
            // A fatal check, because at() on the next line would throw for a missing key.
            ASSERT_TRUE(table.count(c)) << c;
            EXPECT_NE(table.at(c), nullptr) << c;
        }
        // The three multiplication signs are one sprite; the percent sign is shared.
        EXPECT_EQ(table.at("X"), table.at("*"));
        EXPECT_EQ(table.at("%"), XUI_NumberImage::Table(ENumberStyle::Default).at("%"));
    }
    EXPECT_EQ(XUI_NumberImage::Table(ENumberStyle::Fire).at("7")->Name(), "fire7");
    EXPECT_EQ(XUI_NumberImage::Table(ENumberStyle::Cirt).at(".")->Name(), "cirt_dot");
    // Lower case m has no drawing of its own in this style and shares the sprite of the capital.
    EXPECT_EQ(XUI_NumberImage::Table(ENumberStyle::Default).at("m")->Name(), "M");
}

// Every character of every style's table, drawn alone in that style, shows the table's
// own sprite.
TEST_F(NumberImageTest, EveryCharacterDrawsItsStylesSprite) {
    for (ENumberStyle style : {ENumberStyle::Default, ENumberStyle::Fire, ENumberStyle::Cirt}) {
        number->SetNumberStyle(style);
        for (const auto& [c, sprite] : XUI_NumberImage::Table(style)) {
            // The style is set before the text because it takes effect only when a text is drawn.
            number->SetText(c);
            EXPECT_EQ(Image(0)->Sprite(), sprite) << c << " in style " << static_cast<int>(style);
        }
    }
}

TEST_F(NumberImageTest, CentredLeftAndRightLayouts) {
    number->SetText("123");
    ASSERT_EQ(number->Images().size(), 3u);
    // Characters are 25 wide, so three take 75. Centred, the first has its middle at -37.5 + 12.5
    // = -25 and each next one is 25 further on.
    EXPECT_FLOAT_EQ(X(0), -25.0f);
    EXPECT_FLOAT_EQ(X(1), 0.0f);
    EXPECT_FLOAT_EQ(X(2), 25.0f);
    EXPECT_EQ(Sprite(0), "number1");
    EXPECT_EQ(Image(0)->RectTransform()->AnchorMin(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(Image(0)->RectTransform()->SizeDelta(), engine::Vector2(25, 20));
    EXPECT_FALSE(Image(0)->UseRaycast());
    EXPECT_EQ(Image(0)->GetTransform()->Parent(), number->GetTransform());

    number->SetText("12");
    // Two characters take 50, so the middles move to -12.5 and 12.5. The third image is kept but
    // hidden.
    EXPECT_FLOAT_EQ(X(0), -12.5f);
    EXPECT_FLOAT_EQ(X(1), 12.5f);
    EXPECT_TRUE(Hidden(2));

    // Right: image 0 holds the last character, half a character in from the right edge.
    number->SetAlign(TextAlign::Right);
    number->SetText("123");
    EXPECT_EQ(Sprite(0), "number3");
    EXPECT_EQ(Sprite(2), "number1");
    EXPECT_FLOAT_EQ(X(0), -12.5f);
    EXPECT_FLOAT_EQ(X(1), -37.5f);
    EXPECT_FLOAT_EQ(X(2), -62.5f);
    EXPECT_EQ(Image(0)->RectTransform()->AnchorMax(), engine::Vector2(1, 0.5f));

    // Left with spacing: a step of width plus space.
    number->SetAlign(TextAlign::Left);
    number->SetSpacingX(5);
    // The spacing applies at once, with no new SetText. The first middle is half a width in, at
    // 12.5, and the step is 25 + 5 = 30.
    EXPECT_FLOAT_EQ(X(0), 12.5f);
    EXPECT_FLOAT_EQ(X(1), 42.5f);
    EXPECT_FLOAT_EQ(X(2), 72.5f);
    EXPECT_EQ(Sprite(0), "number1");
    EXPECT_EQ(Image(0)->RectTransform()->AnchorMin(), engine::Vector2(0, 0.5f));
}

TEST_F(NumberImageTest, ShortNumberTextsDraw) {
    number->SetText(XUI_Utility::TransNumTo_K_M(12345));
    ASSERT_EQ(number->text(), "12.3K");
    const std::vector<std::string> sprites = {"number1", "number2", "dot", "number3", "K"};
    for (size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(Sprite(i), sprites[i]);
    // Five characters take 125, so the first middle is at -62.5 + 12.5 = -50 and the last at 50.
    EXPECT_FLOAT_EQ(X(0), -50.0f);
    EXPECT_FLOAT_EQ(X(4), 50.0f);
    number->SetText("∞");
    EXPECT_EQ(Sprite(0), "Infinite");
    // One sign gets one image in the centre, although it is several bytes long: the text is split
    // by character, not by byte.
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    number->SetNumberStyle(ENumberStyle::Cirt);
    number->SetText("50%");
    EXPECT_EQ(Sprite(0), "cirt5");
    EXPECT_EQ(Sprite(2), "Percent");
}

TEST_F(NumberImageTest, ShorterTextsKeepTheirImagesScaledToZero) {
    number->SetText("12345");
    number->SetText("7");
    // The list does not shrink with the text. Four images wait at zero scale, and the next longer
    // text uses them again.
    ASSERT_EQ(number->Images().size(), 5u);
    EXPECT_FALSE(Hidden(0));
    for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(Hidden(i)) << i;
    number->SetText("78");
    EXPECT_EQ(number->Images().size(), 5u);
    EXPECT_FALSE(Hidden(1));
    // A destroyed image is replaced where it stood.
    engine::Object::DestroyNow(Image(1)->GetGameObject());
    // Drops the dead entry, taking the list from five to four, before the next text walks over the
    // images.
    number->RemoveNullImage();
    EXPECT_EQ(number->Images().size(), 4u);
    number->SetText("789");
    EXPECT_EQ(Sprite(2), "number9");
}

TEST_F(NumberImageTest, AStyleChangeShowsAtTheNextTextAndRebuildsEqualTexts) {
    number->SetText("12");
    number->SetNumberStyle(ENumberStyle::Fire);
    EXPECT_EQ(Sprite(0), "number1");  // not yet
    // The text is the same as before, so it is the pending style change that makes this call
    // redraw.
    number->SetText("12");
    EXPECT_EQ(Sprite(0), "fire1");
    // From now on an equal text rebuilds, and resets the alpha.
    number->SetColor({1, 0, 0, 0.5f});
    number->SetText("12");
    // The rebuild resets only the alpha; the red tint set above stays.
    EXPECT_FLOAT_EQ(Image(0)->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(Image(0)->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(Image(0)->GetColor().g, 0.0f);
}

TEST_F(NumberImageTest, AnEqualTextCostsNothingUntilTheStyleChanged) {
    number->SetText("12");
    number->SetColor({1, 1, 1, 0.5f});
    // With no style change an equal text returns without touching the images, so the half alpha
    // survives. The test above shows the opposite once a style has been set.
    number->SetText("12");
    EXPECT_FLOAT_EQ(Image(0)->GetColor().a, 0.5f);
    number->SetText("34");
    EXPECT_FLOAT_EQ(Image(0)->GetColor().a, 1.0f);  // a new text shows opaque digits
    EXPECT_FLOAT_EQ(Image(1)->GetColor().a, 1.0f);
}

TEST_F(NumberImageTest, AnUnknownCharacterIsLoggedAndDrawsNothing) {
    // Must exist before SetText, because it records only what is logged during its lifetime.
    engine::LogCapture log;
    number->SetText("1a");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "不支持的字符！！！！:a"));
    EXPECT_EQ(Sprite(0), "number1");
    // The unknown character still takes a place in the layout, as an image without a sprite.
    EXPECT_EQ(Image(1)->Sprite(), nullptr);
}

TEST_F(NumberImageTest, ARebuildBeforeAnyTextShowsNothing) {
    // Changing a size triggers a rebuild, which must cope with having no text yet and create no
    // images.
    number->SetWidth(30);
    EXPECT_TRUE(number->Images().empty());
    number->SetText("8");
    EXPECT_EQ(Image(0)->RectTransform()->SizeDelta(), engine::Vector2(30, 20));
    // A size change reaches images that are already drawn; no new text is needed.
    number->SetHeight(40);
    EXPECT_EQ(Image(0)->RectTransform()->SizeDelta(), engine::Vector2(30, 40));
}

TEST_F(NumberImageTest, ChildImagesOfTheTemplateAreReusedAndDestroyedWithTheWidget) {
    engine::RectTransform* rect = engine::RectTransform::Create("preset");
    engine::RectTransform::Create("a", rect)->GetGameObject()->AddComponent<XUI_Image>();
    engine::RectTransform::Create("b", rect)->GetGameObject()->AddComponent<XUI_Image>();
    // Added after the two children, so that it finds their images and takes them over.
    auto* preset = rect->GetGameObject()->AddComponent<XUI_NumberImage>();
    preset->SetText("5");
    // One character needs one image, yet both children are in the list: they were adopted, and
    // none was created.
    ASSERT_EQ(preset->Images().size(), 2u);
    EXPECT_EQ(preset->Images()[0]->GetGameObject()->Name(), "a");
    engine::Ref<XUI_Image> kept = preset->Images()[1];
    // Only the component is destroyed, not its object, so the children go because the widget
    // removes them. That removal may wait for the end of the frame, hence the step before the
    // check.
    engine::Object::DestroyNow(preset);
    engine_.Step(1);
    EXPECT_EQ(kept.Get(), nullptr);
}

}  // namespace
