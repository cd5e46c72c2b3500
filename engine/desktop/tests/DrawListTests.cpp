// The UI draw list, built headless (no window, no GL) from canvases made in code: the
// order between and within canvases, the quads in screen pixels with the canvas groups'
// alpha, what is skipped, rect masks as scissors and stencil masks as nesting levels,
// and the characters' kinds and styles beside a text's quads; what is inked: glyphs set
// in their cells (effects first), digit sprites centred, the overlay's debug shapes with
// what lies behind the camera left out whole; an atlas's texture goes with its atlas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopContent.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/tests/UiBuild.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::desktop::testing {
namespace {

// The middle of the 1080x1920 screen that SetUp chooses. Screen points have y upwards, so adding a
// box's offset to this gives the pixel it is centred on.
constexpr Vector2 Center{540, 960};

// Every glyph 10x20 pixels, its bitmap's upper left 1 right of the pen and 30 above the
// baseline; notes what was asked for.
class FixedGlyphs final : public GlyphSource {
public:
    struct Asked {
        char32_t codePoint;
        int32_t size;
        bool bold;
    };
    std::vector<Asked> asked;
    const Glyph* Get(char32_t cp, int32_t size, bool bold, bool) override {
        // Each request is kept, repeats included, so a test can check how many glyphs were asked
        // for as well as which.
        asked.push_back({cp, size, bold});
        // Every request gets the same member, so the pointer holds as long as this object does.
        return &glyph_;
    }
    int64_t Generation() const override { return 0; }

private:
    // The uv rect runs from (0.25, 0.5) to (0.375, 0.75), its size being the last two numbers;
    // then come the offset from the pen and the size in pixels. The ink tests spell out these same
    // numbers, so change them together.
    Glyph glyph_{{0.25f, 0.5f, 0.125f, 0.25f}, 1, 30, 10, 20};
};

// For positions that went through float layout or projection; the tolerance is a thousandth of a
// unit on each axis.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class DrawListTest : public ::testing::Test {
protected:
    // The pixel values the tests expect depend on this resolution. The event system is there for
    // the raycast that one test compares with the drawing.
    void SetUp() override {
        Platform::Display().SetResolution(1080, 1920, false);
        root = NewCanvas("UIRoot", nullptr, 0);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A null parent makes a canvas of its own at the top. For a nested one, `override` makes its
    // order count against the other canvases instead of leaving it in its parent's place.
    RectTransform* NewCanvas(const char* name, Transform* parent, int32_t order, bool override = false) {
        RectTransform* rt = RectTransform::Create(name, parent);
        auto* canvas = rt->GetGameObject()->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->overrideSorting = override;
        rt->GetGameObject()->AddComponent<GraphicRaycaster>();
        return rt;
    }

    // Runs a frame, builds the list without a glyph source and names its draws in order. DrawOf
    // and the list's arrays then describe that build, so a test calls this first; those that need
    // glyphs step and build for themselves.
    std::vector<std::string> Order() {
        engine.Step();
        list.Build();
        std::vector<std::string> names;
        for (const UiDraw& d : list.Draws()) {
            std::string n = d.graphic->GetGameObject()->Name();
            // A mask that hides its own graphic still has to write the stencil, so it stays in the
            // list with its colour off.
            if (d.kind == UiDrawKind::MaskPush) n = "push " + n + (d.colorWrite ? "" : " (stencil only)");
            if (d.kind == UiDrawKind::MaskPop) n = "pop " + n;
            names.push_back(n);
        }
        return names;
    }

    // Finds the first draw of that name, which for a mask is its push and not its pop. The
    // reference points into the list, so take it anew after another Build.
    const UiDraw& DrawOf(const char* name) {
        for (const UiDraw& d : list.Draws())
            if (d.graphic->GetGameObject()->Name() == name) return d;
        ADD_FAILURE() << name << " is not drawn";
        return list.Draws().front();
    }

    // Members are destroyed in reverse, so the list goes before the engine whose graphics its
    // draws point to.
    Engine engine;
    RectTransform* root = nullptr;
    DrawList list;
};

// Top is filled first yet comes last by its order of 5. Over hangs below A, but its own order of 3
// takes it out of A's place and puts it after B, which belongs to the root's order of 0.
TEST_F(DrawListTest, CanvasesBySortingOrderGraphicsInHierarchyOrder) {
    RectTransform* top = NewCanvas("Top", nullptr, 5);
    Box("OnTop", top, {0, 0}, {10, 10});
    Image* a = Box("A", root, {0, 0}, {10, 10});
    Box("AChild", a->GetTransform(), {0, 0}, {10, 10});
    Box("B", root, {0, 0}, {10, 10});
    RectTransform* over = NewCanvas("Over", a->GetTransform(), 3, true);  // nested, over the root's
    Box("InOver", over, {0, 0}, {10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "AChild", "B", "InOver", "OnTop"}));
}

// The boxes overlap across the screen: L0 covers -50 to 50 from the centre, R0 -30 to 70 and L1
// -10 to 90. So -40 meets L0 alone, 5 and 30 meet all three, and 80 meets L1 alone. The test does
// not name a winner, only that the graphic seen on top is the one a click would hit.
TEST_F(DrawListTest, SiblingCanvasesOfEqualOrderDrawAsTheRaycastRanksThem) {
    RectTransform* left = NewCanvas("Left", root, 0);
    RectTransform* right = NewCanvas("Right", root, 0);
    Box("L0", left, {0, 0}, {100, 100}, Color::Red);
    Box("L1", left, {40, 0}, {100, 100}, Color::Green);
    Box("R0", right, {20, 0}, {100, 100}, Color::Blue);
    engine.Step();
    list.Build();
    EventSystem* es = EventSystem::Current();
    for (const Vector2 at :
         {Center + Vector2(-40, 0), Center + Vector2(5, 0), Center + Vector2(30, 0), Center + Vector2(80, 0)}) {
        const GameObject* hit = es->RaycastTop(at).GetGameObject();
        const Graphic* drawn = list.TopAt(at);
        ASSERT_NE(hit, nullptr);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GetGameObject()->Name(), hit->Name()) << "at " << at.x;
    }
}

TEST_F(DrawListTest, QuadsInScreenPixelsWithTheGroupsAlpha) {
    RectTransform* panel = RectTransform::Create("Panel", root);
    // The scale also acts on the child's offset: the image's centre lies 10 * 2 = 20 right of the
    // screen's centre, and its 100x50 becomes 200x100.
    panel->SetLocalScale({2, 2, 1});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = Box("Image", panel, {10, 0}, {100, 50}, {1, 0, 0, 0.8f});
    // From here on, each box is left out for a reason of its own: culled, a colour without alpha,
    // an inactive object, and a group faded to 0.
    Box("Culled", root, {0, 0}, {10, 10})->SetCulled(true);
    Box("Clear", root, {0, 0}, {10, 10}, {1, 1, 1, 0});
    Box("Hidden", root, {0, 0}, {10, 10})->GetGameObject()->SetActive(false);
    auto* fading = RectTransform::Create("Fading", root);
    fading->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Box("Faded", fading, {0, 0}, {10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"Image"}));
    const UiDraw& d = DrawOf("Image");
    ASSERT_EQ(d.quadCount, 1u);
    EXPECT_EQ(d.graphic, image);
    const UiQuad& q = list.Quads()[d.firstQuad];
    // The bounds are taken over the four corners, so the check does not depend on the order they
    // are stored in.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vector2& p : q.position)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    EXPECT_FLOAT_EQ(x0, 540 + 20 - 100);
    EXPECT_FLOAT_EQ(x1, 540 + 20 + 100);
    EXPECT_FLOAT_EQ(y0, 960 - 50);
    EXPECT_FLOAT_EQ(y1, 960 + 50);
    // The group's 0.5 times the image's own 0.8.
    for (const Color& c : q.color) EXPECT_FLOAT_EQ(c.a, 0.4f);
}

// Across, outer spans 440 to 640 and inner 570 to 670, so 570 to 640 is left. Upwards, inner is
// the taller, so outer's 860 to 1060 decides. The box's own size plays no part in the clip.
TEST_F(DrawListTest, RectMasksClipToTheIntersectionOfTheMasksAbove) {
    RectTransform* outer = RectTransform::Create("Outer", root);
    outer->SetSizeDelta({200, 200});
    outer->GetGameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = RectTransform::Create("Inner", outer);
    inner->SetSizeDelta({100, 400});
    inner->SetAnchoredPosition({80, 0});
    inner->GetGameObject()->AddComponent<RectMask2D>();
    Box("Clipped", inner, {0, 0}, {150, 150});
    Box("Free", root, {0, 0}, {10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"Clipped", "Free"}));
    const UiDraw& d = DrawOf("Clipped");
    ASSERT_TRUE(d.clipped);
    EXPECT_FLOAT_EQ(d.clip.x, 540 + 30);  // inner's left edge
    EXPECT_FLOAT_EQ(d.clip.width, 70);    // to outer's right edge
    EXPECT_FLOAT_EQ(d.clip.y, 960 - 100);
    EXPECT_FLOAT_EQ(d.clip.height, 200);
    // A sibling of the masks, so nothing above it clips.
    EXPECT_FALSE(DrawOf("Free").clipped);
}

TEST_F(DrawListTest, StencilMasksNestAndShowTheirGraphicWhenAsked) {
    Image* outer = Box("Outer", root, {0, 0}, {400, 400});
    outer->GetGameObject()->AddComponent<Mask>();
    Image* inner = Box("Inner", outer->GetTransform(), {0, 0}, {200, 200});
    // Hiding the mask's graphic must not stop it from masking: Deep is still cut to Inner's
    // 200x200.
    inner->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box("Deep", inner->GetTransform(), {0, 0}, {300, 300});
    Box("Beside", outer->GetTransform(), {150, 0}, {100, 100});
    Box("After", root, {0, 0}, {10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"push Outer", "push Inner (stencil only)", "Deep", "pop Inner",
                                                 "Beside", "pop Outer", "After"}));
    const std::vector<UiDraw>& d = list.Draws();
    // A push carries the level outside its mask and a pop the level inside: Outer is pushed at 0
    // and popped at 1, Inner pushed at 1 and popped at 2. What lies between sits one level deeper
    // than the push.
    const std::vector<int32_t> levels{0, 1, 2, 2, 1, 1, 0};
    for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i].stencil, levels[i]) << i;
    // Deep shows only inside Inner; outside it the point falls to Beside.
    EXPECT_EQ(list.TopAt(Center + Vector2(50, 0)), DrawOf("Deep").graphic);
    // Deep's own rect reaches 150 and so covers this point, but Inner ends at 100. Beside, from
    // 100 to 200, is what shows.
    EXPECT_EQ(list.TopAt(Center + Vector2(130, 0)), DrawOf("Beside").graphic);
    // Above Inner and Beside only Outer is left, and it can be hit because it shows its graphic.
    EXPECT_EQ(list.TopAt(Center + Vector2(0, 150)), outer);
}

TEST_F(DrawListTest, TextQuadsKnowTheirCharacters) {
    RectTransform* rt = RectTransform::Create("Label", root);
    rt->SetSizeDelta({600, 100});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("a<b>新</b><quad size=20 width=2/>\nc<i>d</i>");
    EXPECT_EQ(Order(), (std::vector<std::string>{"Label"}));
    const UiDraw& d = DrawOf("Label");
    EXPECT_EQ(d.kind, UiDrawKind::Text);
    // Tags and the line break draw nothing: a, 新, the quad's box, c, d.
    ASSERT_EQ(d.quadCount, 5u);
    // The quad tag's box has no character, hence the 0 in the middle.
    const std::vector<char32_t> cps{U'a', U'新', 0, U'c', U'd'};
    const std::vector<FontStyle> styles{FontStyle::Normal, FontStyle::Bold, FontStyle::Normal, FontStyle::Normal,
                                        FontStyle::Italic};
    for (uint32_t i = 0; i < d.quadCount; ++i) {
        // The glyph records run parallel to the quads: one index serves both.
        const UiGlyph& g = list.Glyphs()[d.firstQuad + i];
        EXPECT_EQ(g.codePoint, cps[i]) << i;
        EXPECT_EQ(g.style, styles[i]) << i;
        EXPECT_EQ(g.kind, i == 2 ? TextCharKind::Quad : TextCharKind::Glyph) << i;
    }
    // Unlike the quads, these styles have an entry for each character of the string, tags and line
    // break included. Entry 1 is thus the "<" that opens the bold tag, just after the a.
    const std::vector<UICharStyle>& all = text->CachedTextGenerator().CharacterStyles();
    ASSERT_EQ(all.size(), text->CachedTextGenerator().Characters().size());
    EXPECT_EQ(all[1].kind, TextCharKind::Tag);
    EXPECT_FLOAT_EQ(all[0].size, 40);
    const auto quad = std::find_if(all.begin(), all.end(), [](const auto& s) { return s.kind == TextCharKind::Quad; });
    ASSERT_NE(quad, all.end());
    // The tag's own size wins over the font size of 40.
    EXPECT_FLOAT_EQ(quad->size, 20);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& s) { return s.kind == TextCharKind::Break; }), 1);
}

TEST_F(DrawListTest, TextsAreInkedGlyphByGlyphInTheirCellsTheShadowFirst) {
    RectTransform* rt = RectTransform::Create("Label", root);
    rt->SetSizeDelta({600, 100});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("a b");
    auto* shadow = rt->GetGameObject()->AddComponent<Shadow>();
    // Right and down, since y points up.
    shadow->effectDistance = {2, -3};
    shadow->effectColor = Color{0, 0, 0, 0.5f};
    engine.Step();
    FixedGlyphs glyphs;
    list.Build(&glyphs);
    const UiDraw& d = DrawOf("Label");
    ASSERT_EQ(d.quadCount, 3u);
    // a and b (the space inks nothing), each two triangles: the shadow's, then the text's.
    ASSERT_EQ(d.vertexCount, 4u * 6u);
    // Two letters in two copies. The space keeps its quad but asks for no glyph.
    ASSERT_EQ(glyphs.asked.size(), 4u);
    EXPECT_EQ(glyphs.asked[0].codePoint, U'a');
    EXPECT_EQ(glyphs.asked[0].size, 40);
    EXPECT_FALSE(glyphs.asked[0].bold);
    EXPECT_EQ(glyphs.asked[1].codePoint, U'b');
    // Copy 0 is the shadow, drawn first so that the text covers it; copy 1 is the text, at no
    // offset.
    for (int copy = 0; copy < 2; ++copy) {
        for (int c = 0; c < 2; ++c) {
            // The cell's lower left; the glyph from 1 to 11 across, and from the baseline
            // (0.12 of the cell's height up) 30 up to 10 down.
            const Vector2 cell = list.Quads()[d.firstQuad + (c == 0 ? 0 : 2)].position[3];
            // The shadow's vertices are the text's moved by the effect distance.
            const Vector2 offset = copy == 0 ? Vector2{2, -3} : Vector2{0, 0};
            // Six vertices a glyph, the copies one after the other: the text's b is glyph 1 * 2 +
            // 1 = 3 and starts 18 vertices in.
            const UiVertex* v = &list.Vertices()[d.firstVertex + static_cast<uint32_t>((copy * 2 + c) * 6)];
            // The baseline is 0.12 * 40 = 4.8 above the cell's bottom, so the glyph's top lies at
            // 34.8 and its bottom at 14.8.
            ExpectNear(v[0].position, cell + offset + Vector2{1, 4.8f + 30}, "upper left");
            ExpectNear(v[2].position, cell + offset + Vector2{11, 4.8f + 10}, "lower right");
            ExpectNear(v[0].uv, {0.25f, 0.5f}, "upper left's uv");
            ExpectNear(v[2].uv, {0.375f, 0.75f}, "lower right's uv");
            EXPECT_EQ(v[0].ink, static_cast<float>(UiInk::Glyph));
            EXPECT_FLOAT_EQ(v[0].color.a, copy == 0 ? 0.5f : 1.0f);
        }
    }
}

TEST_F(DrawListTest, DigitSpritesInkABoldDigitCentredInTheirCell) {
    // Gives the digit a sprite name stands for, or -1 for none. The function is shared through
    // DesktopContent, so it is cleared once the list is built.
    DesktopContent::SetDigitSprites([](const std::string& name) { return name == "seven" ? 7 : -1; });
    std::string error;
    const auto atlas = SpriteAtlas::Read(R"({"format":"atlas/1","texture":{},"sprites":[
        {"name":"seven","rect":[0,0,10,10],"pivot":[0.5,0.5],"border":[0,0,0,0],"ppu":100},
        {"name":"eight","rect":[0,0,10,10],"pivot":[0.5,0.5],"border":[0,0,0,0],"ppu":100}]})",
                                         "atlas/N/N.spriteatlas", error);
    ASSERT_TRUE(atlas) << error;
    Box("Square", root, {-200, 0}, {100, 100})->SetSprite(atlas->GetSprite("seven"));
    Box("Narrow", root, {200, 0}, {20, 100})->SetSprite(atlas->GetSprite("seven"));
    // From the same atlas, but its name maps to no digit, so it stays a plain sprite.
    Box("NoDigit", root, {0, 300}, {100, 100})->SetSprite(atlas->GetSprite("eight"));
    engine.Step();
    FixedGlyphs glyphs;
    list.Build(&glyphs);
    DesktopContent::Clear();
    EXPECT_EQ(DrawOf("NoDigit").kind, UiDrawKind::Sprite);
    struct Case {
        const char* name;
        float size;    // the digit's height: the cell's, or twice its width when narrower
        Vector2 from;  // the digit's cell (size / 2 wide) from the image's lower left
    };
    // Square: a digit 100 high has a cell 50 wide, which leaves 25 on each side. Narrow: 20 wide
    // allows a height of only 40, which leaves (100 - 40) / 2 = 30 below it.
    for (const Case& c : {Case{"Square", 100, {25, 0}}, Case{"Narrow", 40, {0, 30}}}) {
        const UiDraw& d = DrawOf(c.name);
        ASSERT_EQ(d.kind, UiDrawKind::Digit) << c.name;
        EXPECT_EQ(d.digit, 7);
        ASSERT_EQ(d.vertexCount, 6u) << c.name;
        // Corner 0 is the lower left of an image's quad; in the text test above it is corner 3.
        const Vector2 lowerLeft = list.Quads()[d.firstQuad].position[0];
        const UiVertex& upperLeft = list.Vertices()[d.firstVertex];
        // The baseline scales with the digit: 12 up in Square and 4.8 up in Narrow, each plus the
        // glyph's 30.
        ExpectNear(upperLeft.position, lowerLeft + c.from + Vector2{1, c.size * 0.12f + 30}, c.name);
    }
    // One glyph for each digit, in drawing order, and none for the plain sprite.
    ASSERT_EQ(glyphs.asked.size(), 2u);
    EXPECT_EQ(glyphs.asked[0].codePoint, U'7');
    EXPECT_EQ(glyphs.asked[0].size, 100);
    EXPECT_TRUE(glyphs.asked[0].bold);
    EXPECT_EQ(glyphs.asked[1].size, 40);
}

TEST_F(DrawListTest, AnAtlasTextureGoesWithItsAtlas) {
    std::string error;
    auto atlas = SpriteAtlas::Read(
        R"({"format":"atlas/1","texture":{"width":1,"height":1,"pixels":[[255,0,0,255]]},"sprites":[
        {"name":"red","rect":[0,0,1,1],"pivot":[0.5,0.5],"border":[0,0,0,0],"ppu":100}]})",
        "atlas/R/R.spriteatlas", error);
    ASSERT_TRUE(atlas) << error;
    Image* image = Box("Red", root, {0, 0}, {100, 100});
    image->SetSprite(atlas->GetSprite("red"));
    engine.Step();
    list.Build();
    ASSERT_TRUE(DrawOf("Red").texture);
    // A weak pointer, so that the test itself does not keep the texture alive.
    const std::weak_ptr<Texture> texture = DrawOf("Red").texture;
    // The image lets go of its sprite and the test of the atlas. The list must be built again too,
    // as the draws of its last build hold the texture.
    image->SetSprite(std::shared_ptr<Sprite>{});
    atlas.reset();
    engine.Step();
    list.Build();
    EXPECT_TRUE(texture.expired());
}

TEST_F(DrawListTest, ADebugPrimitiveWithACornerBehindTheCameraIsLeftOutWhole) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    cam->nearClipPlane = 0.1f;
    engine.Step();
    // The camera at the origin looks along +z: the first quad has a corner behind it.
    DebugDraw::Begin(DebugPrimitive::Quads);
    // A quad is split into the triangles 0-1-2 and 0-2-3. Only corner 3 is at z = -5, so the first
    // triangle stays and the second goes whole, without being cut at the near plane.
    for (const Vector3& v : {Vector3{-1, -1, 5}, Vector3{-1, 1, 5}, Vector3{1, 1, 5}, Vector3{1, -1, -5}}) {
        DebugDraw::Vertex(v);
    }
    const std::vector<Vector3> front{{-1, -1, 4}, {-1, 1, 4}, {1, 1, 4}, {1, -1, 4}};
    for (const Vector3& v : front) DebugDraw::Vertex(v);
    DebugDraw::End();
    DebugDraw::Begin(DebugPrimitive::Lines);
    // The first line runs from behind the camera to the front and is dropped; the second, from (0,
    // 0, 5) to (1, 0, 5), is kept.
    for (const Vector3& v : {Vector3{0, 0, -5}, Vector3{0, 0, 5}, Vector3{0, 0, 5}, Vector3{1, 0, 5}})
        DebugDraw::Vertex(v);
    DebugDraw::End();
    // No glyph source is needed for shapes; the second argument asks for the debug overlay.
    list.Build(nullptr, true);
    ASSERT_EQ(list.OverlayDraws().size(), 3u);  // the labels', the quads', the lines'
    const UiDraw& quads = list.OverlayDraws()[1];
    const UiDraw& lines = list.OverlayDraws()[2];
    // Of the first quad the triangle in front; the second whole.
    ASSERT_EQ(quads.vertexCount, 3u + 6u);
    EXPECT_FALSE(quads.lines);
    // Projects a world point through the same camera, so the expected pixels need no numbers
    // worked out by hand.
    const auto at = [&](const Vector3& w) {
        const Vector3 p = cam->WorldToScreenPoint(w);
        return Vector2{p.x, p.y};
    };
    const size_t corners[6] = {0, 1, 2, 0, 2, 3};
    // The 3 skips the one triangle left of the first quad.
    for (uint32_t i = 0; i < 6; ++i)
        ExpectNear(list.Vertices()[quads.firstVertex + 3 + i].position, at(front[corners[i]]), "second quad");
    // One line of two points: the dropped line leaves no end behind.
    ASSERT_EQ(lines.vertexCount, 2u);
    EXPECT_TRUE(lines.lines);
    ExpectNear(list.Vertices()[lines.firstVertex].position, at({0, 0, 5}), "the line in front");
}

}  // namespace
}  // namespace engine::desktop::testing
