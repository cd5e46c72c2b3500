// Screen fitting of the UI 3D camera, and the render, particle, light and canvas-group
// switches of the scene-object tools.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_Manager.h"

namespace {

void SetScreen(int w, int h, float safeBottom = 0) {
    engine::DisplayFacts& f = engine::Platform::StandIns().display.facts;
    f.width = w;
    f.height = h;
    f.safeArea = engine::Rect(0, safeBottom, static_cast<float>(w), static_cast<float>(h) - safeBottom);
}

TEST(ScreenScale, CanvasSizeAndCameraFitting) {
    engine::Engine eng;
    auto* camera = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
    engine::RectTransform* root = engine::RectTransform::Create("UIRoot", nullptr);
    auto* bind = root->GetGameObject()->AddComponent<XUIManagerBind>();
    bind->Camera3D = camera;
    engine::RectTransform* main = engine::RectTransform::Create("MainCityCanvas", root);
    bind->MainCityCanvas = main->GetGameObject()->AddComponent<engine::Canvas>();
    // ScreenScaleHelper is not handed the camera or the Main canvas by this test, so both must be
    // bound to the manager before the first Init().
    XUI_Manager::Init(bind);
    struct Case {
        int w, h;
        float cw, ch, z, ortho;
    };
    // Width over height is compared with StandardRatio, 0.56338. 1080x2400 is 0.45, so the width
    // is held at 720 and the height becomes 720 * 2400 / 1080 = 1600. 1536x2048 is 0.75, so the
    // height is held at 1280 and the width becomes 960. The expected z is -2385 * height / 1280,
    // and the orthographic size is half the height.
    const Case cases[] = {
        {1080, 1920, 720, 1280, -2385, 640},
        {1080, 2400, 720, 1600, -2981.25f, 800},
        {1536, 2048, 960, 1280, -2385, 640},
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        const engine::Vector2 s = ScreenScaleHelper::GetCanvasSize();
        EXPECT_FLOAT_EQ(s.x, c.cw) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.y, c.ch) << c.w << "x" << c.h;
        ScreenScaleHelper::Init();
        EXPECT_FLOAT_EQ(camera->GetTransform()->LocalPosition().z, c.z) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.ortho);
        EXPECT_FLOAT_EQ(camera->nearClipPlane, 100);
        EXPECT_FLOAT_EQ(camera->farClipPlane, 4500);
        // No safe-area inset: the Main layer fills the canvas size.
        EXPECT_FLOAT_EQ(main->SizeDelta().y, c.ch);
        EXPECT_FLOAT_EQ(main->AnchoredPosition().y, 0.0f);
    }
    // Relies on the screen left by the last row, 1536x2048, which is exactly 3:4.
    EXPECT_TRUE(ScreenScaleHelper::IsWidth4Height3());

    // Exactly the standard ratio takes the height-1280 branch.
    ScreenScaleHelper::StandardRatio = 0.5f;
    // 1000 / 2000 equals the ratio set above. The other branch would give 720 * 2 = 1440, so 1280
    // shows which side equality falls on.
    SetScreen(1000, 2000);
    EXPECT_FLOAT_EQ(ScreenScaleHelper::GetCanvasSize().y, 1280.0f);
    // The ratio is static, so it is put back before anything else reads it.
    ScreenScaleHelper::StandardRatio = 0.56338f;

    // A safe area 80 pixels above the bottom.
    SetScreen(1080, 2400, 80);
    ScreenScaleHelper::AdjustCamera();
    // Ratio 2320/2400 of a 1600 high canvas, less the 32 offset.
    const float height = 1600.0f * (2320.0f / 2400.0f) - 32.0f;
    EXPECT_FLOAT_EQ(main->SizeDelta().y, height);
    // In numbers, the height is 1546.67 - 32 = 1514.67 and the position is -42.67 + 32 = -10.67.
    // Without an inset the loop above expects the full height and position 0, so the 32 offset
    // applies to the inset case.
    EXPECT_FLOAT_EQ(main->AnchoredPosition().y, (1600.0f - height) * -0.5f + 32.0f);
}

// Two opposite corners are enough for a mesh that is used for its bounds and not drawn.
// RecalculateBounds() has to follow SetVertices() so that the bounds cover the new points.
std::shared_ptr<engine::Mesh> Box(engine::Vector3 min, engine::Vector3 max) {
    auto m = std::make_shared<engine::Mesh>();
    m->SetVertices({min, max});
    m->RecalculateBounds();
    return m;
}

TEST(RenderTools, QueuesSwitchesAndBounds) {
    engine::Engine eng;
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    auto shared = std::make_shared<engine::Material>();
    auto* r = child->AddComponent<engine::MeshRenderer>();
    child->AddComponent<engine::MeshFilter>()->sharedMesh = Box({10, 0, 0}, {12, 1, 1});
    r->SetSharedMaterials({shared, std::make_shared<engine::Material>()});
    // The first material keeps its default queue, so the 1500 set here is the lowest of the two
    // and the result expected from GetMinRenderQueue.
    r->SharedMaterials()[1]->SetRenderQueue(1500);

    EXPECT_EQ(GameObjectTools::GetMinRenderQueue(r), 1500);
    // The renderer sits on the child while root is passed, so this and the calls below also show
    // that the tools reach down the hierarchy.
    GameObjectTools::SetSharedRenderQueue(root, 3000);
    EXPECT_EQ(shared->RenderQueue(), 3000);
    GameObjectTools::SetRenderQueue(root, 3100);
    EXPECT_EQ(r->GetMaterials()[0]->RenderQueue(), 3100);
    EXPECT_EQ(shared->RenderQueue(), 3000);  // instances, not the shared material

    // The mesh spans x from 10 to 12, but the result also takes in the origin and so starts at 0.
    const engine::Bounds b = GameObjectTools::GetBounds(root);
    EXPECT_FLOAT_EQ(b.Min().x, 0.0f);  // widened from the origin
    EXPECT_FLOAT_EQ(b.Max().x, 12.0f);

    GameObjectTools::EnableRender(root, false);
    EXPECT_FALSE(r->Enabled());
    auto* ps = child->AddComponent<engine::ParticleSystem>();
    GameObjectTools::SetParticleLoop(root, false);
    EXPECT_FALSE(ps->loop);

    auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
    // The light is switched off before SetLights() runs, so the mask check shows that inactive
    // lights are reached too.
    light->GetGameObject()->SetActive(false);
    root->AddComponent<SceneTools>()->SetLights();
    EXPECT_EQ(light->cullingMask, 134459137);
}

TEST(RenderTools, CanvasGroupShowAndHide) {
    engine::Engine eng;
    auto* go = engine::GameObject::Create("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    // The result tells whether anything changed: hiding a group whose alpha is already 0 gives
    // false, while hiding one at 0.5 gives true.
    EXPECT_FALSE(GameObjectTools::SetActiveByCanvasGroup(group, false));
    group->SetAlpha(0.5f);
    EXPECT_TRUE(GameObjectTools::SetActiveByCanvasGroup(group, false));
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(go->ActiveSelf());  // hidden, still active
    go->SetActive(false);
    // Showing must undo both ways of being hidden, the alpha of 0 and the inactive object.
    EXPECT_TRUE(GameObjectTools::SetActiveByCanvasGroup(group, true));
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(GameObjectTools::GetActiveState(group));
}

TEST(RenderTools, WidgetsShowThroughTheirOwnCanvasGroup) {
    engine::Engine eng;
    auto* go = engine::GameObject::Create("Button");
    auto* widget = go->AddComponent<XUI_GameObject>();
    // No group yet: the widget adds one on first use and keeps it.
    EXPECT_TRUE(GameObjectTools::GetActiveState(widget));
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(widget->CanvasGroup(), group);
    EXPECT_FALSE(group->IgnoreParentGroups());
    group->SetAlpha(0);
    EXPECT_FALSE(GameObjectTools::GetActiveState(widget));
    // An image widget takes the group already on its object.
    auto* image = go->AddComponent<XUI_Image>();
    EXPECT_EQ(image->CanvasGroup(), group);
    EXPECT_FALSE(GameObjectTools::GetActiveState(image));
    // The cast picks the image overload for a null pointer; a missing widget counts as not shown.
    EXPECT_FALSE(GameObjectTools::GetActiveState(static_cast<XUI_Image*>(nullptr)));
}

}  // namespace
