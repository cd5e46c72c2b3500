// Graphics on canvases: joining the nearest canvas and leaving it, depth in
// draw order, dirty marks and the rebuild pass, images from atlas sprites (native
// size, late binding, fills, slices, preserve aspect) and raw images.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float Eps = 1e-4f;

class GraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1920, 1080, false);
        SpriteAtlases::ResetForTesting();
        root = RectTransform::Create("UIRoot");
        canvas = root->GetGameObject()->AddComponent<Canvas>();
    }
    void TearDown() override { SpriteAtlases::ResetForTesting(); }

    Image* MakeImage(const char* name, Transform* parent, Vector2 size = {100, 100}) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        return rt->GetGameObject()->AddComponent<Image>();
    }
    static std::shared_ptr<SpriteAtlas> Atlas(const std::string& name) {
        const std::string json = R"({"format":"atlas/1","texture":{},"sprites":[
            {"name":"icon","rect":[0,0,64,32],"pivot":[0.5,0.5],"border":[0,0,0,0],"ppu":100},
            {"name":"frame","rect":[64,0,40,40],"pivot":[0.5,0.5],"border":[10,10,10,10],"ppu":200}]})";
        std::string error;
        auto atlas = SpriteAtlas::Read(json, "atlas/" + name + "/" + name + ".spriteatlas", error);
        EXPECT_TRUE(atlas) << error;
        return atlas;
    }

    Engine engine{EngineOptions{.fast = true}};
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
    std::shared_ptr<SpriteAtlas> atlas;
};

TEST_F(GraphicTest, JoinsTheNearestCanvasAndDrawsInHierarchyOrder) {
    Image* a = MakeImage("A", root);
    RectTransform* nestedRt = RectTransform::Create("Nested", root);
    auto* nested = nestedRt->GetGameObject()->AddComponent<Canvas>();
    Image* inner = MakeImage("Inner", nestedRt);
    Image* b = MakeImage("B", root);
    EXPECT_EQ(a->GetCanvas(), canvas);
    EXPECT_EQ(inner->GetCanvas(), nested);
    EXPECT_EQ(b->Depth(), 1);  // the nested canvas's graphics are not in the outer order
    EXPECT_EQ(inner->Depth(), 0);

    // A disabled nested canvas hands its graphics to the outer one, in hierarchy order.
    nested->SetEnabled(false);
    EXPECT_EQ(inner->GetCanvas(), canvas);
    EXPECT_EQ(inner->Depth(), 1);
    EXPECT_EQ(b->Depth(), 2);
    nested->SetEnabled(true);
    EXPECT_EQ(inner->GetCanvas(), nested);

    // Off: not drawn. Moved under another canvas: drawn there.
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(a->Depth(), -1);
    EXPECT_EQ(a->GetCanvas(), nullptr);
    a->GetGameObject()->SetActive(true);
    a->GetTransform()->SetParent(nestedRt, false);
    EXPECT_EQ(a->GetCanvas(), nested);
    EXPECT_EQ(a->Depth(), 1);
    EXPECT_EQ(canvas->Graphics().size(), 1u);

    // Without any canvas above, a graphic draws nowhere.
    Image* loose = MakeImage("Loose", nullptr);
    EXPECT_EQ(loose->GetCanvas(), nullptr);
    EXPECT_EQ(loose->Depth(), -1);
}

// The draw order is kept between frames: what changes it re-sorts it, frames without a
// change keep it, and a graphic destroyed while off leaves it.
TEST_F(GraphicTest, DrawOrderFollowsSiblingMovesAndDestroysAcrossFrames) {
    RectTransform* group = RectTransform::Create("Group", root);
    Image* a = MakeImage("A", group);
    Image* b = MakeImage("B", group);
    Image* c = MakeImage("C", root);
    auto order = [&] {
        std::string names;
        for (const Graphic* g : canvas->Graphics()) names += g->GetGameObject()->Name();
        return names;
    };
    engine.Step();
    EXPECT_EQ(order(), "ABC");
    engine.Step();
    EXPECT_EQ(order(), "ABC");

    // A sibling move, by the graphic or by a plain object above it.
    b->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(order(), "BAC");
    EXPECT_EQ(a->Depth(), 1);
    group->SetAsLastSibling();
    engine.Step();
    EXPECT_EQ(order(), "CBA");
    EXPECT_EQ(a->Depth(), 2);
    EXPECT_EQ(c->Depth(), 0);

    // Moved while off, it still joins the canvas it lands under; destroyed, it is gone.
    Image* off = MakeImage("D", nullptr);
    off->SetEnabled(false);
    off->GetTransform()->SetParent(root, false);
    engine.Step();
    Object::DestroyNow(off->GetGameObject());
    engine.Step();
    EXPECT_EQ(order(), "CBA");
}

// Graphics leave their canvas from any place in it (first, middle, last) and the draw
// order stays the hierarchy's. One that joined a canvas while off and is enabled under
// another leaves the first: destroyed, it stays behind on neither.
TEST_F(GraphicTest, GraphicsLeaveFromAnyPlaceAndDrawOnOneCanvasAtATime) {
    std::vector<Image*> images;
    for (const char* name : {"A", "B", "C", "D", "E"}) images.push_back(MakeImage(name, root));
    auto order = [](Canvas* c) {
        std::string names;
        for (const Graphic* g : c->Graphics()) names += g->GetGameObject()->Name();
        return names;
    };
    for (size_t i : {0u, 2u, 4u}) images[i]->SetEnabled(false);
    EXPECT_EQ(order(canvas), "BD");
    images[4]->SetEnabled(true);
    images[0]->SetEnabled(true);
    EXPECT_EQ(order(canvas), "ABDE");
    EXPECT_EQ(images[4]->Depth(), 3);
    EXPECT_EQ(images[2]->Depth(), -1);

    RectTransform* nestedRt = RectTransform::Create("Nested", root);
    auto* nested = nestedRt->GetGameObject()->AddComponent<Canvas>();
    nested->SetEnabled(false);
    Image* moved = MakeImage("F", nullptr);
    moved->SetEnabled(false);
    moved->GetTransform()->SetParent(nestedRt, false);  // lands on the outer canvas: the nested one is off
    nested->SetEnabled(true);
    moved->SetEnabled(true);
    EXPECT_EQ(moved->GetCanvas(), nested);
    EXPECT_EQ(order(nested), "F");
    EXPECT_EQ(order(canvas), "ABDE");
    Object::DestroyNow(moved->GetGameObject());
    engine.Step();
    EXPECT_EQ(order(nested), "");
    // The outer canvas's rebuild pass reads its own graphics only.
    images[1]->SetColor(Color::Red);
    engine.Step();
    EXPECT_FALSE(images[1]->VerticesDirty());
    EXPECT_EQ(order(canvas), "ABDE");
}

// The rebuild pass rebuilds the waiting graphics canvas by canvas in draw order: an
// object's own graphics before its children's, nested canvases' graphics on their own.
TEST_F(GraphicTest, TheRebuildPassGoesInDrawOrder) {
    std::string rebuilt;
    auto track = [&](Graphic* g) {
        g->AddMeshModifier([&rebuilt, name = g->GetGameObject()->Name()](VertexHelper&) { rebuilt += name + " "; });
    };
    track(root->GetGameObject()->AddComponent<Image>());  // "UIRoot"
    Image* p = MakeImage("P", root);
    Image* p1 = MakeImage("P1", p->GetTransform());
    RectTransform* nestedRt = RectTransform::Create("Nested", p->GetTransform());
    nestedRt->GetGameObject()->AddComponent<Canvas>();
    Image* inner = MakeImage("Inner", nestedRt);
    Image* p2 = MakeImage("P2", p->GetTransform());
    Image* q = MakeImage("Q", root);
    for (Graphic* g : {static_cast<Graphic*>(p), static_cast<Graphic*>(p1), static_cast<Graphic*>(inner),
                       static_cast<Graphic*>(p2), static_cast<Graphic*>(q)})
        track(g);
    q->GetTransform()->SetAsFirstSibling();
    engine.Step();
    EXPECT_EQ(rebuilt, "UIRoot Q P P1 P2 Inner ");

    // A few waiting ones, after moves: the same order the canvas draws them in.
    p2->GetTransform()->SetAsFirstSibling();
    for (Graphic* g :
         {static_cast<Graphic*>(q), static_cast<Graphic*>(p2), static_cast<Graphic*>(inner), static_cast<Graphic*>(p)})
        g->SetColor(Color::Red);
    std::string drawn;
    for (const Graphic* g : canvas->Graphics())
        if (g->VerticesDirty()) drawn += g->GetGameObject()->Name() + " ";
    rebuilt.clear();
    engine.Step();
    EXPECT_EQ(drawn, "Q P P2 ");
    EXPECT_EQ(rebuilt, drawn + "Inner ");
}

TEST_F(GraphicTest, DirtyMarksAreClearedByTheLayoutPass) {
    Image* img = MakeImage("A", root, {80, 40});
    EXPECT_TRUE(img->VerticesDirty());
    engine.Step();
    EXPECT_FALSE(img->VerticesDirty());
    EXPECT_FALSE(img->MaterialDirty());
    // No sprite: one quad of its colour over the rect, lower-left first.
    ASSERT_EQ(img->Mesh().VertexCount(), 4);
    EXPECT_EQ(img->Mesh().GetVertex(0).position, Vector3(-40, -20, 0));
    EXPECT_EQ(img->Mesh().GetVertex(2).position, Vector3(40, 20, 0));

    img->SetColor(Color::Red);
    EXPECT_TRUE(img->VerticesDirty());
    img->GetRectTransform()->SetSizeDelta({10, 10});  // a resized rect rebuilds too
    engine.Step();
    EXPECT_EQ(img->Mesh().GetVertex(0).color, Color::Red);
    EXPECT_EQ(img->Mesh().GetVertex(0).position, Vector3(-5, -5, 0));

    // Materials: the shared default until an own one is set.
    EXPECT_EQ(img->GetMaterial(), Graphic::DefaultMaterial());
    auto gray = std::make_shared<Material>(std::make_shared<Shader>("UI/Gray"));
    img->SetMaterial(gray);
    EXPECT_TRUE(img->MaterialDirty());
    EXPECT_EQ(img->GetMaterial(), gray);
    img->SetMaterial(nullptr);
    EXPECT_EQ(img->GetMaterial(), Graphic::DefaultMaterial());

    // Canvas-group alpha multiplies into the effective colour, not the own one.
    root->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.5f);
    EXPECT_FLOAT_EQ(img->GetColor().a, 1.0f);
}

TEST_F(GraphicTest, SpritesByAtlasNameBindLateAndGiveNativeSizes) {
    Image* img = MakeImage("Icon", root);
    img->SetSprite("Icon", "icon");
    EXPECT_EQ(img->SpriteName(), "icon");
    EXPECT_EQ(img->NativeSize(), Vector2(0, 0));  // the atlas is not loaded yet
    img->Rebuild();
    EXPECT_EQ(img->Mesh().VertexCount(), 0);  // waits for its atlas

    atlas = Atlas("Icon");  // kept alive: the registry only watches it
    SpriteAtlases::Register(atlas);
    EXPECT_EQ(img->NativeSize(), Vector2(64, 32));
    img->SetNativeSize();
    EXPECT_EQ(img->GetRectTransform()->SizeDelta(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(img->PreferredWidth(), 64);

    // A sprite of 200 pixels per unit on a canvas of 100 is half as large.
    img->SetSprite("Icon", "frame");
    EXPECT_EQ(img->NativeSize(), Vector2(20, 20));
    canvas->referencePixelsPerUnit = 200;
    EXPECT_EQ(img->NativeSize(), Vector2(40, 40));
}

TEST_F(GraphicTest, FilledSlicedAndAspectMeshes) {
    atlas = Atlas("Icon");  // kept alive: the registry only watches it
    SpriteAtlases::Register(atlas);
    Image* img = MakeImage("Bar", root, {200, 100});
    img->SetSprite("Icon", "icon");
    img->SetImageType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1.0f);
    img->SetFillAmount(0.25f);
    img->Rebuild();
    ASSERT_EQ(img->Mesh().VertexCount(), 4);
    EXPECT_NEAR(img->Mesh().GetVertex(0).position.x, -100, Eps);
    EXPECT_NEAR(img->Mesh().GetVertex(2).position.x, -50, Eps);
    img->SetFillOrigin(1);  // from the right
    img->Rebuild();
    EXPECT_NEAR(img->Mesh().GetVertex(0).position.x, 50, Eps);
    img->SetFillAmount(0);
    img->Rebuild();
    EXPECT_EQ(img->Mesh().VertexCount(), 0);

    // Sliced: nine quads, the borders in canvas units (10 px at 200 ppu = 5).
    img->SetSprite("Icon", "frame");
    img->SetImageType(Image::Type::Sliced);
    img->Rebuild();
    ASSERT_EQ(img->Mesh().VertexCount(), 36);
    EXPECT_NEAR(img->Mesh().GetVertex(2).position.x, -95, Eps);  // first quad's upper-right
    img->SetFillCenter(false);
    img->Rebuild();
    EXPECT_EQ(img->Mesh().VertexCount(), 32);

    // Preserve aspect: a 64 x 32 sprite in a 200 x 200 rect draws 200 x 100, centred.
    img->SetImageType(Image::Type::Simple);
    img->SetSprite("Icon", "icon");
    img->GetRectTransform()->SetSizeDelta({200, 200});
    img->SetPreserveAspect(true);
    img->Rebuild();
    EXPECT_NEAR(img->Mesh().GetVertex(0).position.y, -50, Eps);
    EXPECT_NEAR(img->Mesh().GetVertex(1).position.y, 50, Eps);

    // Cover fit: the rect filled at the sprite's aspect, the overflow cropped evenly (a
    // 64 x 32 sprite in a square draws its middle half; in a 400 x 100 rect its middle
    // half of the height). A fitted image keeps fitting.
    img->SetPreserveAspect(false);
    img->SetCoverFit(true);
    struct Case {
        Vector2 size, uvMin, uvMax;
    } cases[] = {
        {{200, 200}, {0.25f, 0}, {0.75f, 1}}, {{400, 100}, {0, 0.25f}, {1, 0.75f}}, {{64, 32}, {0, 0}, {1, 1}}};
    for (const Case& c : cases) {
        img->GetRectTransform()->SetSizeDelta(c.size);
        img->Rebuild();
        ASSERT_EQ(img->Mesh().VertexCount(), 4);
        const UIVertex lo = img->Mesh().GetVertex(0), hi = img->Mesh().GetVertex(2);
        EXPECT_NEAR(lo.position.x, -c.size.x / 2, Eps);
        EXPECT_NEAR(hi.position.y, c.size.y / 2, Eps);
        EXPECT_NEAR(lo.uv0.x, c.uvMin.x, Eps) << c.size.x;
        EXPECT_NEAR(lo.uv0.y, c.uvMin.y, Eps) << c.size.x;
        EXPECT_NEAR(hi.uv0.x, c.uvMax.x, Eps) << c.size.x;
        EXPECT_NEAR(hi.uv0.y, c.uvMax.y, Eps) << c.size.x;
    }
    img->SetPreserveAspect(true);
    img->GetRectTransform()->SetSizeDelta({200, 200});
    img->Rebuild();
    EXPECT_NEAR(img->Mesh().GetVertex(0).position.y, -50, Eps) << "fitting inside wins over covering";
    EXPECT_NEAR(img->Mesh().GetVertex(0).uv0.x, 0, Eps);
}

// The area a fan of (a, b, c, c) quads covers.
float FanArea(const VertexHelper& vh) {
    float area = 0;
    for (int q = 0; q < vh.QuadCount(); ++q) {
        const Vector3 a = vh.GetVertex(4 * q).position, b = vh.GetVertex(4 * q + 1).position,
                      c = vh.GetVertex(4 * q + 2).position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST_F(GraphicTest, RadialFillsCoverTheSweptPart) {
    atlas = Atlas("Icon");
    SpriteAtlases::Register(atlas);
    Image* img = MakeImage("Cooldown", root, {100, 100});
    img->SetSprite("Icon", "icon");  // without a sprite an image is a plain rect
    img->SetImageType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int32_t origin;
        bool clockwise;
        float amount;
        float area;
    } cases[] = {
        {Image::FillMethod::Radial360, 2, true, 0.125f, 1250},  // from the top to the upper-right corner
        {Image::FillMethod::Radial360, 2, true, 0.25f, 2500},
        {Image::FillMethod::Radial360, 0, false, 0.5f, 5000},
        {Image::FillMethod::Radial360, 1, true, 1.0f, 10000},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 5000},   // the left half, swept over the top
        {Image::FillMethod::Radial180, 0, true, 0.25f, 1250},  // 45 degrees up from the left: a corner triangle
        {Image::FillMethod::Radial90, 0, true, 0.5f, 5000},    // corner to corner: the upper-left triangle
        {Image::FillMethod::Radial90, 2, false, 1.0f, 10000},
    };
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        img->Rebuild();
        EXPECT_NEAR(FanArea(img->Mesh()), c.area, 0.5f) << int(c.method) << " " << c.origin << " " << c.amount;
    }
    // A quarter from the top, clockwise, stays in the upper-right quadrant.
    img->SetFillMethod(Image::FillMethod::Radial360);
    img->SetFillOrigin(2);
    img->SetFillClockwise(true);
    img->SetFillAmount(0.25f);
    img->Rebuild();
    for (const UIVertex& v : img->Mesh().Vertices()) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
}

TEST_F(GraphicTest, RawImageDrawsItsUvRectAndSizesToTheTexture) {
    RectTransform* rt = RectTransform::Create("Raw", root);
    auto* raw = rt->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(Texture::Create(128, 64));
    raw->SetUvRect({0.5f, 0, 0.5f, 1});
    raw->SetNativeSize();
    EXPECT_EQ(rt->SizeDelta(), Vector2(64, 64));
    raw->Rebuild();
    ASSERT_EQ(raw->Mesh().VertexCount(), 4);
    EXPECT_EQ(raw->Mesh().GetVertex(0).uv0, Vector2(0.5f, 0));
    EXPECT_EQ(raw->Mesh().GetVertex(2).uv0, Vector2(1, 1));
}

}  // namespace
}  // namespace engine
