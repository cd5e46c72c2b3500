// The game's UI raycaster: one graphic per canvas, the deepest drawn that passes its own
// test; no hit outside the viewport; scene colliders never block it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_GraphicRaycaster.h"

namespace {

// A graphic that refuses every point in its own raycast test.
class RefusesClicks : public engine::Component, public engine::RaycastFilter {
    ENGINE_COMPONENT(RefusesClicks, engine::Component)
public:
    bool IsRaycastLocationValid(engine::Vector2, engine::Camera*) override { return false; }
};
ENGINE_REGISTER_COMPONENT(RefusesClicks) {}

class Raycaster : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        facts.width = 1920;
        facts.height = 1080;
    }

    // An overlay canvas filling the screen, with the game's raycaster.
    XUI_GraphicRaycaster* OverlayCanvas(const char* name) {
        engine::RectTransform* rt = engine::RectTransform::Create(name);
        rt->GetGameObject()->AddComponent<engine::Canvas>();
        return rt->GetGameObject()->AddComponent<XUI_GraphicRaycaster>();
    }
    engine::Image* Box(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt->GetGameObject()->AddComponent<engine::Image>();
    }
    std::vector<engine::RaycastResult> Cast(XUI_GraphicRaycaster* r, engine::Vector2 p) {
        engine::Canvas::ForceUpdateCanvases();
        engine::PointerEventData data;
        data.position = p;
        std::vector<engine::RaycastResult> out;
        r->Raycast(data, out);
        return out;
    }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
};

TEST_F(Raycaster, OnlyTheTopmostOfOverlappingGraphics) {
    XUI_GraphicRaycaster* r = OverlayCanvas("Canvas");
    engine::Image* lower = Box(r->GetTransform(), "Lower", {0, 0}, {400, 400});
    engine::Image* upper = Box(r->GetTransform(), "Upper", {100, 0}, {400, 400});
    engine_.Step(1);

    auto hits = Cast(r, {1000, 540});  // both
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject(), upper->GetGameObject());
    EXPECT_EQ(hits[0].module.Get(), r);
    EXPECT_EQ(hits[0].depth, upper->Depth());
    EXPECT_EQ(hits[0].distance, 0.0f);
    hits = Cast(r, {800, 540});  // the lower one only
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject(), lower->GetGameObject());
    EXPECT_TRUE(Cast(r, {100, 100}).empty());

    // An upper graphic refusing the point in its own test is passed over.
    upper->GetGameObject()->AddComponent<RefusesClicks>();
    hits = Cast(r, {1000, 540});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject(), lower->GetGameObject());
    // Not a raycast target: likewise.
    lower->raycastTarget = false;
    EXPECT_TRUE(Cast(r, {1000, 540}).empty());
}

TEST_F(Raycaster, EqualDepthsKeepTheEarlierGraphic) {
    XUI_GraphicRaycaster* a = OverlayCanvas("A");
    XUI_GraphicRaycaster* b = OverlayCanvas("B");
    engine::Image* first = Box(a->GetTransform(), "First", {0, 0}, {200, 200});
    engine::Image* second = Box(b->GetTransform(), "Second", {0, 0}, {200, 200});
    engine_.Step(1);
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(first->Depth(), second->Depth());
    std::vector<engine::Graphic*> out;
    XUI_GraphicRaycaster::Raycast2(nullptr, {960, 540}, {first, second}, out);
    EXPECT_EQ(out, (std::vector<engine::Graphic*>{first}));
    out.clear();
    XUI_GraphicRaycaster::Raycast2(nullptr, {960, 540}, {second, first}, out);
    EXPECT_EQ(out, (std::vector<engine::Graphic*>{second}));
}

TEST_F(Raycaster, WorldCanvasOutsideTheViewportAndBehindACollider) {
    auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    cam->GetTransform()->SetPosition({0, 0, -10});
    engine::RectTransform* rt = engine::RectTransform::Create("World");
    rt->SetSizeDelta({4, 4});
    auto* canvas = rt->GetGameObject()->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = cam;
    auto* r = rt->GetGameObject()->AddComponent<XUI_GraphicRaycaster>();
    engine::Image* img = Box(rt, "Img", {0, 0}, {4, 4});
    // A wall between the camera and the canvas.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, -5});
    wall->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 1});
    engine_.Step(1);

    EXPECT_EQ(r->TargetCamera.Get(), nullptr);
    auto hits = Cast(r, {960, 540});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject(), img->GetGameObject());
    EXPECT_NEAR(hits[0].distance, 10.0f - cam->nearClipPlane, 1e-3);  // the ray starts on the near plane
    EXPECT_EQ(r->TargetCamera.Get(), cam);                            // cached

    // The camera draws the left half of the screen only: a point on the right is outside.
    cam->rect = engine::Rect(0, 0, 0.5f, 1);
    EXPECT_TRUE(Cast(r, {1500, 540}).empty());
}

}  // namespace
