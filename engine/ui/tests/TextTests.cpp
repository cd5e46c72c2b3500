// Text metrics, layout and vertices: the fixed metrics, four vertices per
// character with tags, wrapping at spaces and between CJK characters, truncation,
// best fit, quads, and the text component's preferred sizes and text getter.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

constexpr float Eps = 1e-4f;

TextGenerationSettings Box(float w, float h, int32_t size = 20) {
    TextGenerationSettings s;
    s.fontSize = size;
    s.generationExtents = {w, h};
    s.pivot = {0, 1};  // vertices measured from the box's top-left corner
    return s;
}

TEST(TextMetricsTest, FixedProviderAdvancesAndLineHeight) {
    const TextMetrics& m = TextMetrics::Current();
    struct Case {
        char32_t c;
        float advance;
    } cases[] = {{U'a', 10}, {U' ', 10}, {U'~', 10}, {U'中', 20}, {U'é', 20}, {U'あ', 20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(m.Advance(c.c, 20, FontStyle::Normal, nullptr), c.advance) << int(c.c);
    EXPECT_FLOAT_EQ(m.LineHeight(20, nullptr), 24);
    EXPECT_TRUE(m.CanBreakBetween(U'中', U'文'));
    EXPECT_TRUE(m.CanBreakBetween(U'a', U'中'));
    EXPECT_FALSE(m.CanBreakBetween(U'a', U'b'));
}

TEST(TextGeneratorTest, FourVerticesPerCharacterTagsIncluded) {
    TextGenerator gen;
    TextGenerationSettings s = Box(200, 50);
    const std::string text = "a<color=red>b</color>";
    gen.Populate(text, s);
    ASSERT_EQ(text.size(), 21u);
    ASSERT_EQ(gen.Verts().size(), 4u * 21u);
    // Vertex 4k+3 is the lower-left corner of character k; 4k its upper-left.
    const UIVertex& aLowerLeft = gen.Verts()[3];
    EXPECT_NEAR(aLowerLeft.position.x, 0, Eps);
    EXPECT_NEAR(aLowerLeft.position.y, -24, Eps);     // bottom of the first line
    EXPECT_NEAR(gen.Verts()[0].position.y, -4, Eps);  // the 20-high glyph box on that line
    // 'b' is character 12, right after the 10-wide 'a', drawn red.
    const UIVertex& bLowerLeft = gen.Verts()[4 * 12 + 3];
    EXPECT_NEAR(bLowerLeft.position.x, 10, Eps);
    EXPECT_NEAR(gen.Verts()[4 * 12 + 1].position.x, 20, Eps);  // upper-right
    EXPECT_EQ(bLowerLeft.color, Color::Red);
    EXPECT_EQ(aLowerLeft.color, Color::White);
    // Tag characters draw nothing: their four vertices sit on the pen.
    for (int k = 1; k < 12; ++k)
        for (int v = 0; v < 4; ++v) EXPECT_EQ(gen.Verts()[4 * k + v].position, gen.Verts()[4 * k + 3].position) << k;
    // Without rich text the tags are plain characters.
    s.richText = false;
    gen.Populate(text, s);
    EXPECT_EQ(gen.Verts().size(), 84u);
    EXPECT_NEAR(gen.Verts()[4 * 12 + 3].position.x, 120, Eps);
}

TEST(TextGeneratorTest, TagsThatDoNotParseArePlainText) {
    TextGenerator gen;
    const TextGenerationSettings s = Box(1000, 50);
    struct Case {
        const char* text;
        float width;
    } cases[] = {
        {"<b>ab</b>", 20},               // bold keeps the fixed advance
        {"a</color>b", 100},             // nothing open: plain
        {"<color=nope>a</color>", 210},  // unknown colour: both plain ("<color=nope>" 12, "a", "</color>" 8)
        {"<size=40>a</size>b", 30},
        {"<i>a", 10},  // left open: still a tag
        {"a<b", 30},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(gen.GetPreferredWidth(c.text, s), c.width) << c.text;
}

TEST(TextGeneratorTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    TextGenerator gen;
    struct Case {
        const char* text;
        float width;
        int lines;
        std::vector<int> starts;
    } cases[] = {
        {"hello world", 60, 2, {0, 6}},  // the space hangs at the end of line one
        {"hello world", 110, 1, {0}},   {"中文中文", 50, 2, {0, 2}},
        {"ab中文", 45, 2, {0, 3}},                                // "ab中" 40 fits, the break before 文 is allowed
        {"abcdefgh", 30, 3, {0, 3, 6}},                           // a word wider than the line breaks inside
        {"a\nb", 100, 2, {0, 2}},       {"a\n", 100, 2, {0, 2}},  // a final line break opens an empty line
    };
    for (const Case& c : cases) {
        TextGenerationSettings s = Box(c.width, 1000);
        gen.Populate(c.text, s);
        ASSERT_EQ(gen.LineCount(), c.lines) << c.text << " in " << c.width;
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(gen.Lines()[i].startCharIdx, c.starts[i]) << c.text << " line " << i;
        EXPECT_NEAR(gen.GetPreferredHeight(c.text, s), 24.0f * c.lines, Eps) << c.text;
    }
    // Line two of "hello world" starts at the left edge, one line lower.
    gen.Populate("hello world", Box(60, 1000));
    EXPECT_NEAR(gen.Verts()[4 * 6 + 3].position.x, 0, Eps);
    EXPECT_NEAR(gen.Verts()[4 * 6 + 3].position.y, -48, Eps);
}

TEST(TextGeneratorTest, TruncationDropsTheVerticesOfCutLinesButNeverTheFirst) {
    TextGenerator gen;
    TextGenerationSettings s = Box(20, 50);  // two characters a line, two lines of 24 fit
    gen.Populate("aabbcc", s);
    EXPECT_EQ(gen.LineCount(), 2);
    EXPECT_EQ(gen.Verts().size(), 4u * 4u);
    s.generationExtents.y = 10;  // not even one line fits: the first still shows
    gen.Populate("aabbcc", s);
    EXPECT_EQ(gen.Verts().size(), 8u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    gen.Populate("aabbcc", s);
    EXPECT_EQ(gen.Verts().size(), 24u);
    EXPECT_EQ(gen.LineCount(), 3);
}

TEST(TextGeneratorTest, AlignmentPlacesLinesInTheBox) {
    TextGenerator gen;
    struct Case {
        TextAnchor anchor;
        float x;  // left of "ab" (20 wide) in a 100 x 100 box
        float bottom;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, -24},
        {TextAnchor::UpperRight, 80, -24},
        {TextAnchor::MiddleCenter, 40, -62},
        {TextAnchor::LowerCenter, 40, -100},
    };
    for (const Case& c : cases) {
        TextGenerationSettings s = Box(100, 100);
        s.textAnchor = c.anchor;
        gen.Populate("ab", s);
        EXPECT_NEAR(gen.Verts()[3].position.x, c.x, Eps) << int(c.anchor);
        EXPECT_NEAR(gen.Verts()[3].position.y, c.bottom, Eps) << int(c.anchor);
    }
}

TEST(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
    TextGenerator gen;
    TextGenerationSettings s = Box(100, 30);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    gen.Populate("abcdefghij", s);  // 5 x size wide, 1.2 x size high
    EXPECT_EQ(gen.FontSizeUsedForBestFit(), 20);
    s.generationExtents = {10, 10};  // nothing fits: the minimum
    gen.Populate("abcdefghij", s);
    EXPECT_EQ(gen.FontSizeUsedForBestFit(), 10);
}

TEST(TextGeneratorTest, QuadTagDrawsItsBoxOnTheTagsFirstCharacter) {
    TextGenerator gen;
    const TextGenerationSettings s = Box(1000, 100);
    const std::string text = "x<quad id=7 size=30 width=2 />y";
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth(text, s), 10 + 60 + 10);
    EXPECT_FLOAT_EQ(gen.GetPreferredHeight(text, s), 36);  // the quad is the line's tallest
    gen.Populate(text, s);
    const size_t quadFirst = 1;
    EXPECT_NEAR(gen.Verts()[4 * quadFirst + 3].position.x, 10, Eps);
    EXPECT_NEAR(gen.Verts()[4 * quadFirst + 1].position.x, 70, Eps);
    EXPECT_NEAR(gen.Verts()[4 * quadFirst].position.y - gen.Verts()[4 * quadFirst + 3].position.y, 30, Eps);
}

// ---- The component ----

class LocalisedText : public Text {
    ENGINE_COMPONENT(LocalisedText, Text)
public:
    const std::string& GetText() const override {
        static const std::string translated = "translated";
        return text_ == "key" ? translated : text_;
    }
};
ENGINE_REGISTER_COMPONENT(LocalisedText) {}

class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1920, 1080, false);
        root = RectTransform::Create("UIRoot");
        canvas = root->GetGameObject()->AddComponent<Canvas>();
        label = RectTransform::Create("Label", root);
        label->SetSizeDelta({100, 50});
    }
    Engine engine{EngineOptions{.fast = true}};
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* label = nullptr;
};

TEST_F(TextComponentTest, PreferredSizesOfRichTextInCanvasUnits) {
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("a<size=40>中</size>b c");
    // Width on one line: a 10, 中 40, b 10, space 10, c 10; height of the line of the 40 size.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
    // Wrapped at the rect's 100: one line, as tall as its largest character.
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48);
    label->SetSizeDelta({65, 50});  // "a中b " then "c"
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 48 + 24);

    // A canvas scaled by 2 measures in pixels and divides back: the same units.
    canvas->SetScaleFactor(2);
    EXPECT_FLOAT_EQ(text->PixelsPerUnit(), 2);
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
    TextGenerator gen;
    EXPECT_FLOAT_EQ(gen.GetPreferredWidth(text->GetText(), text->GetGenerationSettings({})), 160);
}

TEST_F(TextComponentTest, UnderscoreWidthsRoundHalfToEven) {
    // An underline is as many "_" as the text's width holds, rounded half to even.
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    auto* underscore = RectTransform::Create("U", root)->GetGameObject()->AddComponent<Text>();
    underscore->SetFontSize(20);
    underscore->SetText("_");
    const float u = underscore->PreferredWidth();
    struct Case {
        const char* text;
        long count;
    } cases[] = {{"abc", 3}, {"ab<size=10>c</size>", 2}, {"abc<size=10>d</size>", 4}};
    for (const Case& c : cases) {
        text->SetText(c.text);
        EXPECT_EQ(std::lrint(text->PreferredWidth() / u), c.count) << c.text;
    }
}

TEST_F(TextComponentTest, DrawingAndMeasuringReadTheOverriddenText) {
    auto* text = label->GetGameObject()->AddComponent<LocalisedText>();
    text->SetFontSize(20);
    text->SetText("key");
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 100);  // "translated"
    engine.Step();                                 // the layout pass rebuilds dirty graphics
    EXPECT_FALSE(text->VerticesDirty());
    EXPECT_EQ(text->Mesh().VertexCount(), 40);
    // The same text again changes nothing; a new one marks the mesh dirty.
    text->SetText("key");
    EXPECT_FALSE(text->VerticesDirty());
    text->SetText("ab");
    EXPECT_TRUE(text->VerticesDirty());
    engine.Step();
    EXPECT_EQ(text->Mesh().VertexCount(), 8);
}

TEST_F(TextComponentTest, MeshModifiersSeeTheGeneratedVertices) {
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetText("abc");
    int seen = 0;
    const int id = text->AddMeshModifier([&](VertexHelper& vh) {
        seen = vh.VertexCount();
        vh.AddRect({0, 0}, {5, 1}, Color::Blue);  // an underline quad
    });
    text->Rebuild();
    EXPECT_EQ(seen, 12);
    EXPECT_EQ(text->Mesh().VertexCount(), 16);
    text->RemoveMeshModifier(id);
    text->Rebuild();
    EXPECT_EQ(text->Mesh().VertexCount(), 12);
}

}  // namespace
}  // namespace engine
