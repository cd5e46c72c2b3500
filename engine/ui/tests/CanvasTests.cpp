// Canvases sized to the screen through their scaler, nested canvases' sorting,
// and canvas groups' alpha, interactivity and raycast blocking down the tree.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Gives every test its own engine with one root canvas on a 1280x720 screen, which is two thirds
// of the 1920x1080 reference used by the scaler tests.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1280, 720, false);
        root = RectTransform::Create("UIRoot");
        canvas = root->GetGameObject()->AddComponent<Canvas>();
    }
    // As a member, the engine exists before SetUp creates objects in it and is destroyed after the
    // test body's locals. The two pointers below refer to objects living in it.
    Engine engine{EngineOptions{.fast = true}};
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, ScalerFactorsForEachMode) {
    auto* scaler = root->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        Vector2 screen;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Worked from the 1920x1080 reference: 1280/1920 is 2/3 by width, and 540/1080 is 0.5 by
    // height. A 3840x540 screen has ratios 2 and 0.5, whose base-2 logs 1 and -1 average to 0, so
    // the factor is 1. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {M::MatchWidthOrHeight, 0, {1280, 720}, 2.0f / 3.0f},
        {M::MatchWidthOrHeight, 1, {1920, 540}, 0.5f},
        {M::MatchWidthOrHeight, 0.5f, {3840, 540}, 1.0f},  // 2x wide, 0.5x high: log-space middle
        {M::Expand, 0, {3840, 540}, 0.5f},
        {M::Shrink, 0, {3840, 540}, 2.0f},
    };
    for (const Case& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen, 96), c.factor, 1e-5f) << int(c.mode) << " " << c.match;
    }
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPhysicalSize;
    // With the scaler's default settings, 192 dots per inch is twice 96, hence 2. The screen size
    // plays no part in this mode.
    EXPECT_NEAR(scaler->ComputeScaleFactor({100, 100}, 192), 2.0f, 1e-6f);
    EXPECT_NEAR(scaler->ComputeScaleFactor({100, 100}, 0), 1.0f, 1e-6f);  // unknown dpi: the fallback
}

TEST_F(CanvasTest, RootCanvasRectIsTheScreenInCanvasUnits) {
    auto* scaler = root->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    RectTransform* panel = RectTransform::Create("Panel", root);
    // Anchors at opposite corners with a zero size delta make the panel fill its parent, so its
    // corners reveal where the root canvas lies.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    // The step runs the layout pass: the scaler sets the factor first, then the canvas sizes its
    // rect from it. 1280 / (2/3) gives 1920 units and 720 / (2/3) gives 1080.
    engine.Step();
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(root->GetRect().width, 1920, 1e-2f);
    EXPECT_NEAR(root->GetRect().height, 1080, 1e-2f);
    // Its lower-left corner is the screen's.
    const auto corners = panel->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0, 1e-3f);
    // Corner 2 is the upper right. World corners of an overlay canvas are in pixels, so they show
    // 1280x720 although the rect measures 1920x1080 units.
    EXPECT_NEAR(corners[2].x, 1280, 1e-2f);
    EXPECT_NEAR(corners[2].y, 720, 1e-2f);

    // A new resolution is picked up by the next frame's layout.
    Platform::Display().SetResolution(1920, 1080, false);
    engine.Step();
    // The screen now equals the reference, so one canvas unit is one pixel.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);
    EXPECT_NEAR(panel->GetWorldCorners()[2].x, 1920, 1e-2f);
}

TEST_F(CanvasTest, NestedCanvasesInheritModeAndSortingUnlessOverriding) {
    // Set on the root alone; the nested canvas reports this 3 until it overrides sorting.
    canvas->sortingOrder = 3;
    RectTransform* popup = RectTransform::Create("Popup", root);
    auto* nested = popup->GetGameObject()->AddComponent<Canvas>();
    nested->renderMode = RenderMode::ScreenSpaceCamera;  // ignored: the root's mode counts
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_EQ(nested->EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    EXPECT_EQ(nested->EffectiveSortingOrder(), 10);
    // The lookup climbs from the label and stops at the nearest canvas, here the nested one rather
    // than the root.
    EXPECT_EQ(Canvas::FindFor(RectTransform::Create("Label", popup)->GetGameObject()), nested);
    EXPECT_EQ(Canvas::AllCanvases().size(), 2u);
    // Disabling takes the canvas off the list at once, without waiting for a frame.
    nested->SetEnabled(false);
    EXPECT_EQ(Canvas::AllCanvases().size(), 1u);
}

TEST_F(CanvasTest, AWorldCanvasUnderAScreenCanvasDrawsInTheWorld) {
    // The battle canvases hang under the UI root's screen canvas and draw over creatures.
    RectTransform* battle = RectTransform::Create("Hud", root);
    auto* world = battle->GetGameObject()->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    // World space makes a canvas its own root even below another canvas, in contrast to the nested
    // camera canvas of the previous test.
    EXPECT_TRUE(world->IsRootCanvas());
    EXPECT_EQ(world->RootCanvas(), world);
    EXPECT_EQ(world->EffectiveRenderMode(), RenderMode::WorldSpace);
    EXPECT_EQ(Canvas::FindFor(RectTransform::Create("Bar", battle)->GetGameObject()), world);
}

// Hears group changes below a group.
class GroupListener : public Component {
    // Counts each notification and runs an optional callback, so a test can also sample the
    // group's state at the moment it is told.
    ENGINE_COMPONENT(GroupListener, Component)
public:
    int calls = 0;
    std::function<void()> heard;
    void OnCanvasGroupChanged() override {
        ++calls;
        if (heard) heard();
    }
};

TEST_F(CanvasTest, CanvasGroupsCombineDownTheTree) {
    RectTransform* window = RectTransform::Create("Window", root);
    RectTransform* body = RectTransform::Create("Body", window);
    RectTransform* button = RectTransform::Create("Button", body);
    auto* outer = window->GetGameObject()->AddComponent<CanvasGroup>();
    auto* inner = body->GetGameObject()->AddComponent<CanvasGroup>();
    // Added after both groups, so the count starts with the first change made below.
    auto* listener = button->GetGameObject()->AddComponent<GroupListener>();
    GameObject* b = button->GetGameObject();

    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.25f);
    // One call per SetAlpha: a change in either ancestor group reaches the button.
    EXPECT_EQ(listener->calls, 2);

    outer->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(b));
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(b));
    // A group that ignores its parents stops the walk.
    inner->SetIgnoreParentGroups(true);
    // The outer group still blocks nothing, but the walk now ends at the inner one. The alpha is
    // likewise the inner 0.5 alone instead of 0.25.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(b));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.5f);
    // A disabled group counts for nothing.
    inner->SetEnabled(false);
    // With the inner group skipped the outer one applies again, so this 0.5 is the outer alpha.
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(b));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.5f);
    // Two alpha changes, the raycast flag, the ignore flag and the disabling make five.
    EXPECT_EQ(listener->calls, 5);
    // Setting a value it already has tells nobody.
    outer->SetAlpha(0.5f);
    EXPECT_EQ(listener->calls, 5);
}

// Setting the three values at once tells the subtree once, when any of them changes.
TEST_F(CanvasTest, AGroupSetAtOnceIsOneChange) {
    RectTransform* button = RectTransform::Create("Button", root);
    auto* group = root->GetGameObject()->AddComponent<CanvasGroup>();
    struct Seen {
        float alpha;
        bool blocks, interactable;
    };
    std::vector<Seen> seen;
    auto* listener = button->GetGameObject()->AddComponent<GroupListener>();
    listener->heard = [&] { seen.push_back({group->Alpha(), group->BlocksRaycasts(), group->Interactable()}); };

    // The alpha clamps to the 1 it already had, but both flags change, giving one notification.
    // The next call repeats the same state and gives none; the third changes interactable and
    // gives the second.
    group->Set(2.0f, false, false);  // alpha clamps as SetAlpha's does
    group->Set(1.0f, false, false);
    group->Set(1.0f, false, true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].alpha, 1.0f);
    EXPECT_FALSE(seen[0].blocks);
    EXPECT_FALSE(seen[0].interactable);
    EXPECT_TRUE(seen[1].interactable);
    // Alpha and raycast blocking change together, yet a single entry is added and it already shows
    // both new values. The callback runs after the whole state is stored.
    group->Set(0.0f, true, true);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].alpha, 0.0f);
    EXPECT_TRUE(seen[2].blocks);
    listener->heard = nullptr;  // the engine's teardown outlives `seen`
}

}  // namespace

ENGINE_REGISTER_COMPONENT(GroupListener) {}

}  // namespace engine
