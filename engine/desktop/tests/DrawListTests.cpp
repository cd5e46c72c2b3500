// The UI draw list, built headless (no window, no GL) from canvases made in code: the
// order between and within canvases, the quads in screen pixels with the canvas groups'
// alpha, what is skipped, rect masks as scissors and stencil masks as nesting levels,
// and the characters' kinds and styles beside a text's quads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/tests/UiBuild.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::desktop::testing {
namespace {

constexpr Vector2 Center{540, 960};

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1080, 1920, false);
        root = NewCanvas("UIRoot", nullptr, 0);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    RectTransform* NewCanvas(const char* name, Transform* parent, int32_t order, bool override = false) {
        RectTransform* rt = RectTransform::Create(name, parent);
        auto* canvas = rt->GetGameObject()->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->overrideSorting = override;
        rt->GetGameObject()->AddComponent<GraphicRaycaster>();
        return rt;
    }

    std::vector<std::string> Order() {
        engine.Step();
        list.Build();
        std::vector<std::string> names;
        for (const UiDraw& d : list.Draws()) {
            std::string n = d.graphic->GetGameObject()->Name();
            if (d.kind == UiDrawKind::MaskPush) n = "push " + n + (d.colorWrite ? "" : " (stencil only)");
            if (d.kind == UiDrawKind::MaskPop) n = "pop " + n;
            names.push_back(n);
        }
        return names;
    }

    const UiDraw& DrawOf(const char* name) {
        for (const UiDraw& d : list.Draws())
            if (d.graphic->GetGameObject()->Name() == name) return d;
        ADD_FAILURE() << name << " is not drawn";
        return list.Draws().front();
    }

    Engine engine;
    RectTransform* root = nullptr;
    DrawList list;
};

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
    panel->SetLocalScale({2, 2, 1});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = Box("Image", panel, {10, 0}, {100, 50}, {1, 0, 0, 0.8f});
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
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vector2& p : q.position)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    EXPECT_FLOAT_EQ(x0, 540 + 20 - 100);
    EXPECT_FLOAT_EQ(x1, 540 + 20 + 100);
    EXPECT_FLOAT_EQ(y0, 960 - 50);
    EXPECT_FLOAT_EQ(y1, 960 + 50);
    for (const Color& c : q.color) EXPECT_FLOAT_EQ(c.a, 0.4f);
}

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
    EXPECT_FALSE(DrawOf("Free").clipped);
}

TEST_F(DrawListTest, StencilMasksNestAndShowTheirGraphicWhenAsked) {
    Image* outer = Box("Outer", root, {0, 0}, {400, 400});
    outer->GetGameObject()->AddComponent<Mask>();
    Image* inner = Box("Inner", outer->GetTransform(), {0, 0}, {200, 200});
    inner->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box("Deep", inner->GetTransform(), {0, 0}, {300, 300});
    Box("Beside", outer->GetTransform(), {150, 0}, {100, 100});
    Box("After", root, {0, 0}, {10, 10});
    EXPECT_EQ(Order(), (std::vector<std::string>{"push Outer", "push Inner (stencil only)", "Deep", "pop Inner",
                                                 "Beside", "pop Outer", "After"}));
    const std::vector<UiDraw>& d = list.Draws();
    const std::vector<int32_t> levels{0, 1, 2, 2, 1, 1, 0};
    for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i].stencil, levels[i]) << i;
    // Deep shows only inside Inner; outside it the point falls to Beside.
    EXPECT_EQ(list.TopAt(Center + Vector2(50, 0)), DrawOf("Deep").graphic);
    EXPECT_EQ(list.TopAt(Center + Vector2(130, 0)), DrawOf("Beside").graphic);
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
    const std::vector<char32_t> cps{U'a', U'新', 0, U'c', U'd'};
    const std::vector<FontStyle> styles{FontStyle::Normal, FontStyle::Bold, FontStyle::Normal, FontStyle::Normal,
                                        FontStyle::Italic};
    for (uint32_t i = 0; i < d.quadCount; ++i) {
        const UiGlyph& g = list.Glyphs()[d.firstQuad + i];
        EXPECT_EQ(g.codePoint, cps[i]) << i;
        EXPECT_EQ(g.style, styles[i]) << i;
        EXPECT_EQ(g.kind, i == 2 ? TextCharKind::Quad : TextCharKind::Glyph) << i;
    }
    const std::vector<UICharStyle>& all = text->CachedTextGenerator().CharacterStyles();
    ASSERT_EQ(all.size(), text->CachedTextGenerator().Characters().size());
    EXPECT_EQ(all[1].kind, TextCharKind::Tag);
    EXPECT_FLOAT_EQ(all[0].size, 40);
    const auto quad = std::find_if(all.begin(), all.end(), [](const auto& s) { return s.kind == TextCharKind::Quad; });
    ASSERT_NE(quad, all.end());
    EXPECT_FLOAT_EQ(quad->size, 20);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& s) { return s.kind == TextCharKind::Break; }), 1);
}

}  // namespace
}  // namespace engine::desktop::testing
