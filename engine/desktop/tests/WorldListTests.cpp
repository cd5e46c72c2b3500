// The 3D view's list built headless: the solids' triangles made once a frame for every
// camera pass, each pass's batches only of what its culling mask sees, ribbons turned to
// each pass's camera, and the camera order and the clear colour the screen starts from.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/WorldList.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine::desktop::testing {
namespace {

class WorldListTest : public ::testing::Test {
protected:
    void TearDown() override { WorldPainters::Clear(); }

    Camera* AddCamera(const char* name, float depth, int32_t mask, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        cam->cullingMask = mask;
        cam->clearFlags = CameraClearFlags::Depth;
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Zero - at));
        return cam;
    }
    void Box(const char* name, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>();
    }

    // The vertices a pass's batches draw, in order.
    std::vector<const WorldVertex*> Drawn(const WorldPass& pass) const {
        std::vector<const WorldVertex*> out;
        for (uint32_t b = pass.firstBatch; b < pass.firstBatch + pass.batchCount; ++b)
            for (uint32_t v = 0; v < list.Batches()[b].vertexCount; ++v)
                out.push_back(&list.Vertices()[list.Batches()[b].firstVertex + v]);
        return out;
    }

    Engine engine;
    WorldList list;
};

TEST_F(WorldListTest, SolidsAreMeshedOnceAndEachPassDrawsWhatItSees) {
    AddCamera("Everything", 2, -1, {0, 0, -10});
    AddCamera("NoLayerFive", 1, ~(1 << 5), {10, 0, 0});
    Box("Plain", 0);
    Box("Five", 5);
    WorldPainters::Register("Streak", [](WorldPaint& paint) {
        paint.Streak({-1, 2, 0}, {1, 2, 0}, 0.2f, Color::White, 0);
    });
    engine.Step();
    list.Build();
    ASSERT_EQ(list.Passes().size(), 2u);
    EXPECT_EQ(list.Passes()[0].camera->GetGameObject()->Name(), "NoLayerFive");  // by depth
    // Two boxes of six faces of two triangles, once; then a two-triangle ribbon per pass.
    EXPECT_EQ(list.Vertices().size(), 2u * 36u + 2u * 6u);
    const std::vector<const WorldVertex*> all = Drawn(list.Passes()[1]);
    const std::vector<const WorldVertex*> some = Drawn(list.Passes()[0]);
    ASSERT_EQ(all.size(), 2u * 36u + 6u);
    ASSERT_EQ(some.size(), 36u + 6u);
    // Both passes draw the same solid vertices, the layer-0 box's.
    EXPECT_EQ(some[0], all[0]);
    for (size_t i = 0; i < 36; ++i) EXPECT_EQ(some[i]->shade, static_cast<float>(WorldShade::Lit));
    // The ribbon's width lies across the line and across each camera's view of it.
    for (const auto& [pass, eye] : {std::pair{&all, Vector3{0, 0, -10}}, std::pair{&some, Vector3{10, 0, 0}}}) {
        const WorldVertex& left = *(*pass)[pass->size() - 6];
        const WorldVertex& right = *(*pass)[pass->size() - 5];
        EXPECT_EQ(left.shade, static_cast<float>(WorldShade::Unlit));
        const Vector3 across = right.position - left.position;
        EXPECT_NEAR(across.Magnitude(), 0.2f, 1e-4f);
        const Vector3 start = (left.position + right.position) * 0.5f;
        EXPECT_NEAR(Vector3::Distance(start, {-1, 2, 0}), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across, Vector3::Right), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(across.Normalized(), (eye - start).Normalized()), 0.0f, 1e-4f);
    }
}

TEST_F(WorldListTest, TheScreenStartsFromTheFirstCameraThatClearsToAColour) {
    EXPECT_EQ(FirstClearColor(), ScreenClear);  // no camera
    Camera* late = AddCamera("Late", 5, -1, {0, 0, -10});
    late->clearFlags = CameraClearFlags::SolidColor;
    late->backgroundColor = Color{0, 1, 0, 0.5f};
    Camera* early = AddCamera("Early", 0, -1, {0, 0, -10});  // clears the depth only
    early->clearFlags = CameraClearFlags::Depth;
    engine.Step();
    EXPECT_EQ(FirstClearColor(), (Color{0, 1, 0, 1}));
    const std::vector<const Camera*> order = CamerasInRenderOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], early);
    late->GetGameObject()->SetActive(false);
    EXPECT_EQ(CamerasInRenderOrder().size(), 1u);
    EXPECT_EQ(FirstClearColor(), ScreenClear);
}

TEST_F(WorldListTest, ATintedObjectIsOneFigureOverItsSolidsInTheLastPassThatSeesThem) {
    AddCamera("Earlier", 0, -1, {10, 0, 0});
    Camera* cam = AddCamera("Main", 1, ~(1 << 5), {0, 0, -10});
    // A body (a tall box) with a head (a small sphere) above it, tinted; an untinted box.
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    GameObject* head = GameObject::Create("Head");
    head->GetTransform()->SetParent(body->GetTransform());
    head->GetTransform()->SetLocalPosition({0, 1.5f, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // A thin sight line of the body reaching far past the screen's edges: what is off the
    // screen is not drawn, so it is not the largest part.
    GameObject* sight = GameObject::Create("Sight");
    sight->GetTransform()->SetParent(body->GetTransform());
    sight->AddComponent<BoxCollider>()->SetSize({400, 0.1f, 0.1f});
    Box("Plain", 0);
    // Seen by the earlier pass only.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetLayer(5);
    hidden->AddComponent<BoxCollider>();
    GameObject* behind = GameObject::Create("Behind");  // behind the main camera
    behind->GetTransform()->SetPosition({0, 0, -20});
    behind->AddComponent<BoxCollider>();
    const Color red{0.9f, 0.1f, 0.1f, 1};
    WorldPainters::Register("Tint", [&](WorldPaint& paint) {
        for (GameObject* go : {body, hidden, behind}) paint.Tint(go, red);
    });
    engine.Step();
    list.Build();
    ASSERT_EQ(list.Figures().size(), 2u);
    const WorldFigure* seen = nullptr;
    for (const WorldFigure& f : list.Figures())
        if (f.root == body) seen = &f;
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->color, red);
    const auto screen = [&](Vector3 p) { return cam->WorldToScreenPoint(p); };
    // The figure spans the body's foot to the head's top; its largest part is the body.
    EXPECT_NEAR(seen->rect.YMax(), screen({0, 1.8f, -0.3f}).y, 2.0f);
    EXPECT_NEAR(seen->rect.YMin(), screen({0, -1, -0.5f}).y, 2.0f);
    EXPECT_NEAR(seen->largest.YMax(), screen({0, 1, -0.5f}).y, 2.0f);
    EXPECT_NEAR(seen->largest.XMin(), screen({-0.5f, 0, -0.5f}).x, 2.0f);
    EXPECT_NEAR(seen->largest.XMax(), screen({0.5f, 0, -0.5f}).x, 2.0f);
    EXPECT_GE(seen->rect.XMin(), 0.0f);
    EXPECT_LE(seen->rect.XMax(), static_cast<float>(Screen::Width()));
    // The layer-5 box is a figure of the earlier pass; the one behind the main camera none.
    for (const WorldFigure& f : list.Figures()) EXPECT_NE(f.root, behind);
}

}  // namespace
}  // namespace engine::desktop::testing
