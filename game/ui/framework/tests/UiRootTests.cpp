// The UI root: layer lookups and sizing, battle canvases, effects on layers, the shared
// UI raycast list and the hierarchy helpers; and the launcher scene's root.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/Image.h"
#include "game/kernel/Layers.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/presentation/Effect.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"
#include "game/ui/framework/tests/UiRootFixture.h"

namespace {

// Drives the static XUI_Manager against a UI root and checks which object each lookup, canvas,
// effect or raycast ends up with. Each test gets its own engine from the fixture member, built
// before the test body and destroyed after it. Tests that need a root call MakeUiRoot, which makes
// the bind and initialises the manager on it; until then the manager's bind, camera and canvas
// lookups give null. The last two tests use the launcher scene's root instead, one checking how
// the scene is put together and the other how the layers fit several screens.
class UiRoot : public ::testing::Test {
protected:
    engine::Engine engine_{engine::EngineOptions{.fast = true}};
};

// No root is made here, so each lookup has to cope with a missing bind and return null. The
// raycast call returns a reference, so it needs a real, empty list to refer to.
TEST_F(UiRoot, NothingBeforeInit) {
    EXPECT_EQ(XUI_Manager::GetUiBind(), nullptr);
    EXPECT_EQ(XUI_Manager::Camera3D(), nullptr);
    EXPECT_EQ(XUI_Manager::CameraBg(), nullptr);
    EXPECT_EQ(XUI_Manager::GetCanvas(XUI_Layer::Main), nullptr);
    // The shared list exists even before Init.
    EXPECT_TRUE(XUI_Manager::GetRayCastResult({1, 1}).empty());
}

TEST_F(UiRoot, InitKeepsTheRootAndEveryLayerHasItsEntries) {
    XUIManagerBind* bind = MakeUiRoot();
    // The camera is put on the bind after the manager was initialised, and the manager still
    // returns it below. Camera3D() therefore reads the bind at each call and does not keep what
    // Init saw. CameraBg is left unset and stays null.
    bind->Camera3D = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
    EXPECT_EQ(XUI_Manager::GetUiBind(), bind);
    EXPECT_EQ(XUI_Manager::OvuiRoot.Get(), bind->GetGameObject());
    EXPECT_EQ(XUI_Manager::Camera3D(), bind->Camera3D.Get());
    EXPECT_EQ(XUI_Manager::CameraBg(), nullptr);
    // Both collections hold one entry per layer, so a new layer needs an entry in each of them and
    // a higher count here.
    EXPECT_EQ(bind->CanvasParentList.size(), 9u);
    EXPECT_EQ(bind->CanvasList.size(), 9u);
    // The bind's member names differ from the layer names: Main is backed by MainCity and ViewTop
    // by MinMapCanvas.
    EXPECT_EQ(XUI_Manager::GetCanvas(XUI_Layer::Main), bind->MainCity.Get());
    EXPECT_EQ(XUI_Manager::GetCanvasByLayer(XUI_Layer::ViewTop), bind->MinMapCanvas.Get());
    EXPECT_EQ(XUI_Manager::GetCanvas(XUI_Layer::View3D)->Name(), "View3D");

    // The splash is switched through its object's own active flag, which is why ActiveSelf is read
    // and not the state of the canvas component.
    XUI_Manager::EnableSplashCanvas(false);
    EXPECT_FALSE(bind->Splash.Get()->GetGameObject()->ActiveSelf());
    XUI_Manager::EnableSplashCanvas(true);
    EXPECT_TRUE(bind->Splash.Get()->GetGameObject()->ActiveSelf());
}

TEST_F(UiRoot, SetDeltaSize2SizesTheSafeAreaLayers) {
    // The layers start at 100 by 100, so a layer that the call leaves alone can be told from one
    // that it sized to 1920 wide.
    XUIManagerBind* bind = MakeUiRoot({100, 100});
    // For ratio 0.9 and offset 32, the top edge sits at 1080 * 0.9 = 972 and the bottom edge at
    // 32, so the height is 940. The centre is then at 502, which is 38 below the screen's centre
    // at 540, hence y = -38.
    const struct { float ratio, offset, height, y; } cases[] = {{1.0f, 0.0f, 1080, 0}, {0.9f, 32.0f, 940, -38}};
    for (const auto& c : cases) {
        // The second case runs on layers that the first has already sized, so the call must set
        // absolute values and not scale what it finds.
        XUI_Manager::SetDeltaSize2({1920, 1080}, c.ratio, c.offset);
        for (XUI_Layer layer : kAllLayers) {
            auto* rt = bind->GetCanvas(layer)->GetTransform()->As<engine::RectTransform>();
            // Three groups come out of this: Bg, Splash and SelfHurt keep their size, Loding takes
            // the full 1080 whatever the ratio and offset, and the remaining layers get the
            // reduced height and the shift.
            const bool sized = layer != XUI_Layer::Bg && layer != XUI_Layer::Splash && layer != XUI_Layer::SelfHurt;
            const float height = !sized ? 100 : layer == XUI_Layer::Loding ? 1080 : c.height;
            const float y = layer == XUI_Layer::Loding || !sized ? 0 : c.y;
            EXPECT_FLOAT_EQ(rt->SizeDelta().y, height) << engine::EnumName(layer) << " ratio " << c.ratio;
            EXPECT_FLOAT_EQ(rt->SizeDelta().x, sized ? 1920 : 100) << engine::EnumName(layer);
            EXPECT_NEAR(rt->AnchoredPosition().y, y, 1e-3) << engine::EnumName(layer) << " ratio " << c.ratio;
        }
    }
}

TEST_F(UiRoot, BattleCanvasesAreMadeOncePerLayer) {
    XUIManagerBind* bind = MakeUiRoot();
    const struct {
        XUI_MissionLayer layer;
        const char* name;
        int objectLayer;
    } cases[] = {{XUI_MissionLayer::Name, "Name", 0},
                 {XUI_MissionLayer::Hud, "Hud", 0},
                 {XUI_MissionLayer::HurtNum, "HurtNum", 0},
                 {XUI_MissionLayer::Camera2Hud, "Camera2Hud", Layers::Camera2UI}};
    for (const auto& c : cases) {
        // The first request for a layer creates its canvas under MissionCanvas, named after the
        // layer. Only Camera2Hud goes on an object layer other than 0.
        engine::Transform* t = XUI_Manager::GetMissionCanvas(c.layer);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Name(), c.name);
        EXPECT_EQ(t->GetGameObject()->Layer(), c.objectLayer);
        EXPECT_EQ(t->Parent(), bind->MissionCanvas.Get()->GetTransform());
        auto* canvas = t->GetGameObject()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace);
        // No battle camera here: the canvas takes what the battle camera reports (none).
        EXPECT_EQ(canvas->worldCamera.Get(), nullptr);
        // The count is taken after the first request, so the second one must return the same
        // transform and add no child.
        const int children = bind->MissionCanvas.Get()->GetTransform()->ChildCount();
        EXPECT_EQ(XUI_Manager::GetMissionCanvas(c.layer), t);
        EXPECT_EQ(bind->MissionCanvas.Get()->GetTransform()->ChildCount(), children);
    }
    engine::GameObject* widget = engine::GameObject::Create("Bar");
    XUI_Manager::ShowMissionOvui(widget->GetTransform(), XUI_MissionLayer::Hud);
    EXPECT_EQ(widget->GetTransform()->Parent(), XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud));
}

TEST_F(UiRoot, EffectsGoOnTheUiLayerUnderTheLayerRect) {
    engine::LogCapture log;
    Effect* early = engine::GameObject::Create("Early")->AddComponent<Effect>();
    // No root exists yet, so the manager logs the error and leaves the effect without a parent.
    XUI_Manager::ShowEffect(early, XUI_Layer::Tips);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "ShowUIView 层级错误，使用了存在不存在的层：Tips"));
    EXPECT_EQ(early->GetTransform()->Parent(), nullptr);

    XUIManagerBind* bind = MakeUiRoot();
    Effect* effect = engine::GameObject::Create("Hit")->AddComponent<Effect>();
    engine::GameObject* child = engine::GameObject::Create("Spark");
    child->GetTransform()->SetParent(effect->GetTransform());
    // With no parent, the world position equals the local one. Seeing (5, 5, 5) as the local
    // position after the show proves that reparenting keeps local values and lets the world
    // position change.
    effect->GetTransform()->SetPosition({5, 5, 5});
    XUI_Manager::ShowEffect(effect, XUI_Layer::View3D);
    // The rect for the View3D layer is the bind's View member.
    EXPECT_EQ(effect->GetTransform()->Parent(), bind->View.Get());
    EXPECT_EQ(effect->GetTransform()->LocalPosition(), engine::Vector3(5, 5, 5));  // local values kept
    EXPECT_EQ(effect->GetGameObject()->Layer(), Layers::Ui);
    // The object layer is set on the whole hierarchy, not just on the effect's own object.
    EXPECT_EQ(child->Layer(), Layers::Ui);

    Effect* full = engine::GameObject::Create("Full")->AddComponent<Effect>();
    XUI_Manager::ShowFullScreenEffect(full, XUI_Layer::Tips);
    EXPECT_EQ(full->GetTransform()->Parent(), bind->Tips.Get());
    // A full-screen effect is scaled to the size of the root, here the 1920 by 1080 default of
    // MakeUiRoot, with z left at 1.
    EXPECT_EQ(full->GetTransform()->LocalScale(), engine::Vector3(1920, 1080, 1));
}

TEST_F(UiRoot, TheRaycastListIsSharedAndHoldsTheLastCall) {
    XUIManagerBind* bind = MakeUiRoot();
    engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
    // The display gets the same size as the root, so a screen pixel equals a canvas unit. The
    // images are placed from the centre at (960, 540): left is centred on x = 960 - 500 = 460 and
    // right on x = 1460, the two points cast at below.
    facts.width = 1920;
    facts.height = 1080;
    engine::Canvas::ForceUpdateCanvases();
    auto* left = engine::RectTransform::Create("Left", bind->MainCity.Get());
    left->SetSizeDelta({100, 100});
    left->SetAnchoredPosition({-500, 0});
    left->GetGameObject()->AddComponent<engine::Image>();
    auto* right = engine::RectTransform::Create("Right", bind->Tips.Get());
    right->SetSizeDelta({100, 100});
    right->SetAnchoredPosition({500, 0});
    right->GetGameObject()->AddComponent<engine::Image>();
    engine_.Step(1);

    std::vector<engine::RaycastResult>& first = XUI_Manager::GetRayCastResult({460, 540});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].GetGameObject(), left->GetGameObject());
    std::vector<engine::RaycastResult>& second = XUI_Manager::GetRayCastResult({1460, 540});
    // Both calls return the same vector, and the second replaces the contents of the first. A
    // caller that needs its hits after another raycast has to copy them.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].GetGameObject(), right->GetGameObject());
}

TEST_F(UiRoot, RemovingChildren) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // An engine Ref reads as null once its object is destroyed, so the checks below can ask about
    // dead objects, which a raw pointer would not allow.
    std::vector<engine::Ref<engine::GameObject>> kids;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* c = engine::GameObject::Create("Child");
        c->GetTransform()->SetParent(parent->GetTransform());
        kids.emplace_back(c);
    }
    // The children are detached inside the call but destroyed only when the frame ends, so the
    // parent is already empty while the objects are still alive.
    XUI_Manager::RemoveAllChild(parent);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    EXPECT_NE(kids[0].Get(), nullptr);  // gone at the end of the frame
    engine_.Step(1);
    for (const auto& k : kids) EXPECT_EQ(k.Get(), nullptr);

    engine::GameObject* child = engine::GameObject::Create("Now");
    child->GetTransform()->SetParent(parent->GetTransform());
    engine::Ref<engine::GameObject> ref(child);
    // This variant destroys before it returns, so the Ref is null without a step in between.
    XUI_Manager::RemoveAllChildImmediate(parent->GetTransform());
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(ref.Get(), nullptr);

    XUI_Manager::RemoveAllChild(static_cast<engine::GameObject*>(nullptr));  // nothing

    engine::GameObject* top = engine::GameObject::Create("Top");
    engine::GameObject* below = engine::GameObject::Create("Below");
    below->GetTransform()->SetParent(top->GetTransform());
    // The layer number is passed on to the children as well as set on the object itself.
    XUI_Manager::SetLayers(top, 31);
    EXPECT_EQ(top->Layer(), 31);
    EXPECT_EQ(below->Layer(), 31);
}

// The launcher scene's UI root: nine layers in draw order, each a canvas that is also
// its parent rect, with the game's raycaster; the cameras, MissionCanvas, an event
// system and a scaler on the portrait reference canvas.
TEST_F(UiRoot, TheLauncherSceneHoldsTheRoot) {
    std::ifstream in("content/launcher/launcher.corvex");
    ASSERT_TRUE(in) << "run from the repository root";
    std::stringstream text;
    text << in.rdbuf();
    // Reading yields only descriptions of the scene's objects; components come into being when a
    // root is instantiated below.
    auto scene = engine::TemplateReader::ReadScene(text.str(), "launcher/launcher.corvex");
    ASSERT_NE(scene, nullptr);
    // The root alone: the launcher's own component would start the whole game.
    XUIManagerBind* bind = nullptr;
    for (const engine::ObjectDesc& root : scene->Desc()->roots)
        if (root.name == "UIRoot") bind = engine::Instantiate(root)->GetComponent<XUIManagerBind>();
    ASSERT_NE(bind, nullptr);
    ASSERT_NE(bind->Camera3D.Get(), nullptr);
    EXPECT_TRUE(bind->Camera3D.Get()->orthographic);
    ASSERT_NE(bind->CameraBg.Get(), nullptr);
    ASSERT_NE(bind->MissionCanvas.Get(), nullptr);
    EXPECT_NE(bind->GetComponent<engine::EventSystem>(), nullptr);
    auto* scaler = bind->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(720, 1280));
    // Starting at -1 lets the first layer have order 0 and sibling index 0. The comparisons are
    // strict, so two layers may not share a sorting order, and the order of kAllLayers has to
    // match the draw order.
    int previousOrder = -1;
    int sibling = -1;
    for (XUI_Layer layer : kAllLayers) {
        engine::RectTransform* parent = bind->GetParent(layer);
        engine::Canvas* canvas = bind->GetCanvas(layer);
        ASSERT_NE(parent, nullptr) << engine::EnumName(layer);
        ASSERT_NE(canvas, nullptr) << engine::EnumName(layer);
        // Clearing the canvas object's children removes the views and keeps the rect.
        EXPECT_EQ(canvas->GetGameObject(), parent->GetGameObject()) << engine::EnumName(layer);
        EXPECT_NE(canvas->GetComponent<XUI_GraphicRaycaster>(), nullptr) << engine::EnumName(layer);
        EXPECT_GT(canvas->EffectiveSortingOrder(), previousOrder) << engine::EnumName(layer);
        EXPECT_GT(parent->GetSiblingIndex(), sibling) << engine::EnumName(layer);
        previousOrder = canvas->EffectiveSortingOrder();
        sibling = parent->GetSiblingIndex();
    }
}

// The launcher's root at the phone's screens: the root canvas is the reference canvas size,
// the layers fill it (in screen pixels), and a bottom safe-area inset moves the safe layers'
// bottom up by the offset and cuts their height to the ratio; the loading layer and the three
// layers below Main always fill the screen.
TEST_F(UiRoot, TheLauncherRootIsTheCanvasSizeAtEveryScreen) {
    engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
    // The display facts are restored on the last line. The ASSERT checks come before the first
    // change and the loop uses only EXPECT, so the restore is reached; an ASSERT inside the loop
    // could skip it.
    const engine::DisplayFacts before = facts;
    XUIManagerBind* bind = TestUiRoot::FromLauncherScene();
    ASSERT_NE(bind, nullptr);
    auto* root = bind->GetTransform()->As<engine::RectTransform>();
    ASSERT_NE(root, nullptr);
    // The canvas scale is the smaller of width / 720 and height / 1280, so the canvas never gets
    // smaller than the reference. At 1536 by 2048 the ratios are 2.13 and 1.6, and dividing by 1.6
    // gives 960 by 1280.
    const struct {
        int w, h;
        float inset;  // the safe area's bottom edge, in pixels
        float cw, ch;
    } cases[] = {{1080, 1920, 0, 720, 1280},
                 {1080, 2400, 0, 720, 1600},
                 {1536, 2048, 0, 960, 1280},
                 {1080, 2400, 80, 720, 1600}};
    for (const auto& c : cases) {
        const std::string screen = std::to_string(c.w) + "x" + std::to_string(c.h) + " inset " +
                                   std::to_string(static_cast<int>(c.inset));
        facts.width = c.w;
        facts.height = c.h;
        facts.safeArea = {0, c.inset, static_cast<float>(c.w), c.h - c.inset};
        // The first update gives the root its size for the new screen before AdjustCamera runs,
        // and the second brings the layers up to date before their corners are read.
        engine::Canvas::ForceUpdateCanvases();
        ScreenScaleHelper::AdjustCamera();
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_FLOAT_EQ(root->SizeDelta().x, c.cw) << screen;
        EXPECT_FLOAT_EQ(root->SizeDelta().y, c.ch) << screen;
        EXPECT_EQ(ScreenScaleHelper::GetCanvasSize(), root->SizeDelta()) << screen;
        const float pixels = c.w / c.cw;  // screen pixels per canvas unit
        // With an inset of 80 on 2400 pixels the ratio is 2320 / 2400. The safe layers' top edge
        // is then 1600 * ratio * 1.5 = 2320 pixels, and their bottom edge is 32 * 1.5 = 48 pixels,
        // as the offset is a fixed 32 canvas units and not the inset itself.
        const float ratio = c.inset > 0 ? (c.h - c.inset) / c.h : 1.0f;
        const float offset = c.inset > 0 ? 32.0f : 0.0f;
        for (XUI_Layer layer : kAllLayers) {
            const bool safe = layer == XUI_Layer::Main || layer == XUI_Layer::View3D || layer == XUI_Layer::ViewTop ||
                              layer == XUI_Layer::Tips || layer == XUI_Layer::Guide;
            // Corner 0 is the bottom left and corner 2 the top right.
            const std::array<engine::Vector3, 4> corners = bind->GetParent(layer)->GetWorldCorners();
            const std::string at = screen + " " + std::string(engine::EnumName(layer));
            EXPECT_NEAR(corners[0].x, 0, 0.01) << at;
            EXPECT_NEAR(corners[2].x, c.w, 0.01) << at;
            EXPECT_NEAR(corners[0].y, safe ? offset * pixels : 0, 0.01) << at;
            EXPECT_NEAR(corners[2].y, safe ? c.ch * ratio * pixels : c.h, 0.01) << at;
        }
    }
    facts = before;
}

}  // namespace
