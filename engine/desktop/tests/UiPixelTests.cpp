// The UI drawn by GL into the screen, read back and checked by region statistics (never
// exact bytes, which differ between GL drivers): an image's colour times its alpha, the
// top colour where the event system's raycast finds its top graphic, text ink inside the
// characters' cells only, masked children clipped, and a texture's upload freed once the
// texture is gone.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/desktop/DrawList.h"
#include "engine/desktop/Png.h"
#include "engine/desktop/tests/DesktopFixture.h"
#include "engine/desktop/tests/UiBuild.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine::desktop::testing {

// An immediate-mode label at the top-left corner of the screen, every frame.
class CornerLabel : public Component {
    ENGINE_COMPONENT(CornerLabel, Component)
public:
    void OnImmediateGui() override {
        Gui::Label({20, 20, 300, 60}, "FPS 30 帧", {.color = Color::White, .fontSize = 40, .background = Color::Blue});
    }
};
ENGINE_REGISTER_COMPONENT(CornerLabel) {}

namespace {

constexpr Vector2 Center{540, 960};

struct Mean {
    double r = 0, g = 0, b = 0;
    int inked = 0;  // pixels brighter than the black background
    int count = 0;
};

class UiPixels : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        // An opaque black backdrop, so what is drawn over it shows its own colour × alpha.
        Image* back = Box("Backdrop", root, {0, 0}, {1080, 1920}, Color::Black);
        back->raycastTarget = false;
    }

    RectTransform* SubCanvas(const char* name) {
        RectTransform* rt = RectTransform::Create(name, root);
        rt->GetGameObject()->AddComponent<Canvas>();
        rt->GetGameObject()->AddComponent<GraphicRaycaster>();
        return rt;
    }

    void Frame() {
        engine.Step();
        pixels = window->ReadScreen(width, height);
        ASSERT_EQ(width, 1080);
        ASSERT_EQ(height, 1920);
    }

    // Screen pixel (origin bottom-left) as RGB 0..255.
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }

    // Over the screen rect [x0, x1) x [y0, y1), shrunk by `inset` (edges are blended).
    Mean MeanOf(float x0, float y0, float x1, float y1, int inset = 2) const {
        Mean m;
        for (int y = static_cast<int>(y0) + inset; y < static_cast<int>(y1) - inset; ++y)
            for (int x = static_cast<int>(x0) + inset; x < static_cast<int>(x1) - inset; ++x) {
                const uint8_t* p = At(x, y);
                m.r += p[0], m.g += p[1], m.b += p[2];
                if (p[0] + p[1] + p[2] > 60) ++m.inked;
                ++m.count;
            }
        if (m.count > 0) m.r /= m.count, m.g /= m.count, m.b /= m.count;
        return m;
    }

    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
};

TEST_F(UiPixels, AnImagesMeanColourIsItsColourTimesItsAlpha) {
    auto* group = RectTransform::Create("Group", root);
    group->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Box("Tinted", group, {-200, 300}, {300, 200}, {0.9f, 0.5f, 0.2f, 0.8f});
    Box("Opaque", root, {200, -300}, {200, 300}, {0.1f, 0.7f, 0.4f, 1});
    Frame();
    const struct {
        float x0, y0, x1, y1;
        Color expected;
    } cases[] = {
        {540 - 350, 960 + 200, 540 - 50, 960 + 400, {0.9f * 0.4f, 0.5f * 0.4f, 0.2f * 0.4f, 1}},
        {540 + 100, 960 - 450, 540 + 300, 960 - 150, {0.1f, 0.7f, 0.4f, 1}},
    };
    for (const auto& c : cases) {
        const Mean m = MeanOf(c.x0, c.y0, c.x1, c.y1);
        EXPECT_NEAR(m.r, c.expected.r * 255, 3);
        EXPECT_NEAR(m.g, c.expected.g * 255, 3);
        EXPECT_NEAR(m.b, c.expected.b * 255, 3);
    }
    // Around them the backdrop stays black.
    EXPECT_LT(MeanOf(0, 0, 300, 300).r, 1);
}

TEST_F(UiPixels, TheTopColourIsWhatTheRaycastFindsOnTop) {
    // Overlapping graphics on two sibling canvases of equal order, over one of the root.
    RectTransform* a = SubCanvas("A");
    RectTransform* b = SubCanvas("B");
    Box("Base", root, {0, 0}, {600, 600}, {0.8f, 0.8f, 0.8f, 1});
    Box("A0", a, {-100, 0}, {300, 300}, {1, 0, 0, 1});
    Box("A1", a, {100, 100}, {300, 300}, {0, 1, 0, 1});
    Box("B0", b, {0, -100}, {300, 300}, {0, 0, 1, 1});
    Frame();
    EventSystem* es = EventSystem::Current();
    const Vector2 probes[] = {Center + Vector2(-50, -50), Center + Vector2(50, 50), Center + Vector2(0, -200),
                              Center + Vector2(-260, 250)};
    for (const Vector2 p : probes) {
        const RaycastResult hit = es->RaycastTop(p);
        ASSERT_TRUE(hit.IsValid()) << p.x << "," << p.y;
        const Color want = hit.GetGameObject()->GetComponent<Image>()->GetColor();
        const uint8_t* got = At(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(got[0], want.r * 255, 2) << hit.GetGameObject()->Name();
        EXPECT_NEAR(got[1], want.g * 255, 2) << hit.GetGameObject()->Name();
        EXPECT_NEAR(got[2], want.b * 255, 2) << hit.GetGameObject()->Name();
        EXPECT_EQ(window->Drawn().TopAt(p), hit.GetGameObject()->GetComponent<Image>());
    }
}

TEST_F(UiPixels, TextHasInkInsideItsCharactersCellsAndNoneOutside) {
    RectTransform* rt = RectTransform::Create("Label", root);
    rt->SetSizeDelta({800, 200});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(64);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("新兵<b>AB</b>8");
    text->raycastTarget = false;
    Frame();
    const UiDraw* draw = nullptr;
    for (const UiDraw& d : window->Drawn().Draws())
        if (d.graphic == text) draw = &d;
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->quadCount, 5u);
    int cells = 0;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (uint32_t q = draw->firstQuad; q < draw->firstQuad + draw->quadCount; ++q) {
        const UiQuad& quad = window->Drawn().Quads()[q];
        const Mean m = MeanOf(quad.position[3].x, quad.position[3].y, quad.position[1].x, quad.position[1].y, 0);
        const double ink = static_cast<double>(m.inked) / m.count;
        EXPECT_GT(ink, 0.08) << "character " << q - draw->firstQuad;
        EXPECT_LT(ink, 0.75) << "character " << q - draw->firstQuad;
        ++cells;
        x0 = std::min(x0, quad.position[3].x), x1 = std::max(x1, quad.position[1].x);
        y0 = std::min(y0, quad.position[3].y), y1 = std::max(y1, quad.position[1].y);
    }
    EXPECT_EQ(cells, 5);
    // The text's rect outside the cells: left, right, above and below the line.
    EXPECT_EQ(MeanOf(540 - 400, 960 - 100, x0, 960 + 100, 0).inked, 0);
    EXPECT_EQ(MeanOf(x1, 960 - 100, 540 + 400, 960 + 100, 0).inked, 0);
    EXPECT_EQ(MeanOf(x0, y1, x1, 960 + 100, 0).inked, 0);
    EXPECT_EQ(MeanOf(x0, 960 - 100, x1, y0, 0).inked, 0);
}

TEST_F(UiPixels, MaskedChildrenAreClipped) {
    // A rect mask and a stencil mask, each with a child twice as wide as itself.
    RectTransform* view = RectTransform::Create("View", root);
    view->SetSizeDelta({200, 200});
    view->SetAnchoredPosition({0, 400});
    view->GetGameObject()->AddComponent<RectMask2D>();
    Box("Wide", view, {0, 0}, {400, 100}, {1, 1, 0, 1});
    Image* stencil = Box("Stencil", root, {0, -400}, {200, 200}, {0, 0, 1, 1});
    stencil->GetGameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box("Inside", stencil->GetTransform(), {0, 0}, {400, 100}, {0, 1, 1, 1});
    Frame();
    const Mean inRect = MeanOf(540 - 100, 960 + 350, 540 + 100, 960 + 450);
    EXPECT_NEAR(inRect.r, 255, 2);
    EXPECT_NEAR(inRect.b, 0, 2);
    EXPECT_EQ(MeanOf(540 - 200, 960 + 350, 540 - 100, 960 + 450).inked, 0);
    EXPECT_EQ(MeanOf(540 + 100, 960 + 350, 540 + 200, 960 + 450).inked, 0);
    const Mean inStencil = MeanOf(540 - 100, 960 - 450, 540 + 100, 960 - 350);
    EXPECT_NEAR(inStencil.g, 255, 2);
    EXPECT_NEAR(inStencil.r, 0, 2);
    EXPECT_EQ(MeanOf(540 - 200, 960 - 450, 540 - 100, 960 - 350).inked, 0);
    EXPECT_EQ(MeanOf(540 + 100, 960 - 450, 540 + 200, 960 - 350).inked, 0);
    // The mask's own graphic is not shown: above and below the child stays black.
    EXPECT_EQ(MeanOf(540 - 100, 960 - 500, 540 + 100, 960 - 450).inked, 0);
}

TEST_F(UiPixels, F3ShowsTheLabelsOverEverything) {
    Box("Cover", root, {0, 0}, {1080, 1920}, {1, 0, 0, 1});  // the label goes over it
    GameObject::Create("Hud")->AddComponent<CornerLabel>();
    Frame();
    // The label's rect, from the top-left corner: y from 1900 down to 1840 on the screen.
    EXPECT_NEAR(MeanOf(20, 1840, 320, 1900).r, 255, 2);  // off: the red cover
    Post(Key(true, SDL_SCANCODE_F3));
    Post(Key(false, SDL_SCANCODE_F3));
    Frame();
    const Mean label = MeanOf(20, 1840, 320, 1900, 0);
    EXPECT_LT(label.r, 120);  // the blue background, with white glyphs
    EXPECT_GT(label.b, 200);
    int white = 0;
    for (int y = 1840; y < 1900; ++y)
        for (int x = 20; x < 320; ++x)
            if (At(x, y)[0] > 200 && At(x, y)[1] > 200) ++white;
    EXPECT_GT(white, 300);  // the text's ink
    EXPECT_LT(white, 300 * 60 / 2);
    EXPECT_NEAR(MeanOf(400, 1000, 600, 1200).r, 255, 2);  // elsewhere the cover
    Post(Key(true, SDL_SCANCODE_F3));
    Frame();
    EXPECT_NEAR(MeanOf(20, 1840, 320, 1900).r, 255, 2);
}

TEST_F(UiPixels, AScreenshotIsThePngOfTheScreen) {
    Box("Mark", root, {-440, 860}, {200, 200}, {1, 0, 0, 1});
    Frame();
    const std::string path = (engine::testing::TempDir() / "ui-screenshot.png").string();
    ASSERT_TRUE(window->SaveScreenshot(path));
    int32_t w = 0, h = 0;
    std::vector<uint8_t> read;
    ASSERT_TRUE(ReadPng(path, w, h, read));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    ASSERT_EQ(read.size(), pixels.size());
    // The red mark is at the top-left of the image, as on the screen.
    const uint8_t* p = &read[(static_cast<size_t>(50) * 1080 + 50) * 4];
    EXPECT_GT(p[0], 250);
    EXPECT_LT(p[1], 5);
    EXPECT_TRUE(read == pixels);
}

TEST_F(UiPixels, ATexturesUploadIsFreedOnceTheTextureIsGone) {
    // The window's context is current here: its live texture names.
    const auto uploads = [] {
        int n = 0;
        for (GLuint name = 1; name < 1024; ++name)
            if (glIsTexture(name)) ++n;
        return n;
    };
    Frame();
    const int before = uploads();
    auto texture = Texture::Create(2, 2);
    ASSERT_TRUE(texture->SetPixels(std::vector<Color32>(4, Color32{0, 255, 0, 255})));
    RectTransform* rt = RectTransform::Create("Raw", root);
    rt->SetSizeDelta({200, 200});
    auto* raw = rt->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    Frame();
    EXPECT_GT(At(540, 960)[1], 250);  // drawn
    EXPECT_EQ(uploads(), before + 1);
    raw->SetTexture(nullptr);
    texture.reset();
    Frame();
    EXPECT_EQ(uploads(), before);
}

}  // namespace
}  // namespace engine::desktop::testing
