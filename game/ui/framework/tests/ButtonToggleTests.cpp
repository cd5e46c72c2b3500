// Buttons, advert buttons, toggles and the grid layout, driven by pointers through the
// UI root's event system.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/platform/AdMgr.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/presentation/Sound.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_GameObject.h"
#include "game/ui/framework/XUI_GridLayout.h"
#include "game/ui/framework/XUI_Toggle.h"
#include "game/ui/framework/tests/BundledAtlases.h"
#include "game/ui/framework/tests/UiRootFixture.h"

namespace {

// Gives each test a 1920 x 1080 UI root with buttons and toggles on its Main layer, and records
// clicks in clicks_ and sounds in uiSounds_. Tests name places in screen pixels; the helpers turn
// these into positions from the layer's centre.
class Controls : public ::testing::Test {
protected:
    // The display size is set before the UI root is built. The debug switches, the sound state and
    // the call list are static and outlive a test, so they are set back here before use.
    void SetUp() override {
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        facts.width = 1920;
        facts.height = 1080;
        Sound::ResetForTesting();
        SDKUtils::Calls.clear();
        Dbg::isDebugBuild = false;
        ::Platform::ForceShowDebugButton = false;
        bind_ = MakeUiRoot();
        main_ = bind_->CanvasParentList.at(XUI_Layer::Main)->Get();
        // The 3D UI camera looks at the overlay canvases as the screen shows them.
        auto* cam = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
        cam->orthographic = true;
        // Half of the 1080 pixel height. With the camera over (960, 540), one world unit is one
        // pixel, so the canvas point (500, 500) is also the screen point (500, 500).
        cam->orthographicSize = 540;
        cam->GetTransform()->SetPosition({960, 540, -100});
        bind_->Camera3D = cam;
        auto* materials = engine::GameObject::Create("Launcher")->AddComponent<DefaultMaterials>();
        // Two separate materials, so a test can tell by the pointer which one a button has put on
        // its image.
        gray_ = std::make_shared<engine::Material>();
        default_ = std::make_shared<engine::Material>();
        materials->ImageGray = gray_;
        materials->ImageDefualt = default_;
        GameWorld::Materials = materials;
        engine_.Step(1);
    }
    void TearDown() override {
        // The pointer is static and its component goes with this test's engine, so it must not be
        // left for the next test.
        GameWorld::Materials = nullptr;
        Dbg::isDebugBuild = false;
        ::Platform::ForceShowDebugButton = false;
    }

    // A 200 x 100 button at a screen point with its own hit image and an "ImageDisplay"
    // child; configure runs before its creation.
    template <class T = XUI_Button>
    T* MakeButton(const char* name, engine::Vector2 screen, const std::function<void(T*)>& configure = {}) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, main_);
        rt->SetSizeDelta({200, 100});
        // Positions count from the centre of the 1920 x 1080 layer: the screen point (500, 500)
        // becomes (-460, -40), and the button covers 400 to 600 across and 450 to 550 up.
        rt->SetAnchoredPosition({screen.x - 960, screen.y - 540});
        // Kept inactive while components are added, so the button first becomes active with the
        // fields that configure has set, such as isDebug or AdIcon.
        rt->GetGameObject()->SetActive(false);
        rt->GetGameObject()->AddComponent<XUI_Image>();
        engine::RectTransform* display = engine::RectTransform::Create("ImageDisplay", rt);
        display->SetSizeDelta({200, 100});
        // The child covers the whole button; as no raycast target it leaves the hit to the
        // button's own image.
        display->GetGameObject()->AddComponent<XUI_Image>()->raycastTarget = false;
        T* button = rt->GetGameObject()->AddComponent<T>();
        button->soundId = UISoundId::BtnClick;
        if (configure) configure(button);
        rt->GetGameObject()->SetActive(true);
        // The lambda keeps the pointer, not a copy of the text, so name must outlive the button;
        // the tests pass literals.
        button->onClick.AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }
    // Active from the start, unlike MakeButton, so a field that must be set before activation
    // needs its own setup, as the debug toggle has.
    XUI_Toggle* MakeToggle(const char* name, engine::Vector2 screen, engine::ToggleGroup* group = nullptr) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, main_);
        rt->SetSizeDelta({200, 100});
        rt->SetAnchoredPosition({screen.x - 960, screen.y - 540});
        rt->GetGameObject()->AddComponent<XUI_Image>();
        auto* toggle = rt->GetGameObject()->AddComponent<XUI_Toggle>();
        if (group) toggle->SetGroup(group);
        return toggle;
    }

    // A press now, held for that many frames, then released at the same point.
    void Tap(engine::Vector2 at, int heldFrames = 1) {
        // Brings the canvases up to date first, so that the hit test sees objects placed or moved
        // since the last frame.
        engine::Canvas::ForceUpdateCanvases();
        engine::EventSystem* events = engine::EventSystem::Current();
        // The two flags mean pressed now and released now; with both false the pointer only stays
        // or moves.
        events->ProcessPointer(0, at, true, false);
        for (int i = 0; i < heldFrames; ++i) {
            engine_.Step(1);
            engine::Canvas::ForceUpdateCanvases();
            events->ProcessPointer(0, at, false, false);
        }
        events->ProcessPointer(0, at, false, true);
        engine_.Step(1);
    }
    // Counts from the start of the test, so the expected numbers add up over several taps.
    int Sounds() const { return static_cast<int>(uiSounds_.ids.size()); }

    // Declared first, so it is built before the other members and destroyed after them: the
    // materials held here are let go while the engine still exists.
    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    UiSoundCalls uiSounds_;
    XUIManagerBind* bind_ = nullptr;
    engine::RectTransform* main_ = nullptr;
    std::shared_ptr<engine::Material> gray_;
    std::shared_ptr<engine::Material> default_;
    std::vector<std::string> clicks_;
};

// Disabling a button takes away its click but not its sound, and switches its display image
// between the gray and the default material.
TEST_F(Controls, TapClicksWithSoundAndDisabledButtonOnlySounds) {
    XUI_Button* ok = MakeButton("Ok", {500, 500});
    XUI_Button* off = MakeButton("Off", {1200, 500});
    ASSERT_NE(ok->DisplayImage.Get(), nullptr);
    EXPECT_EQ(ok->DisplayImage->Name(), "ImageDisplay");

    Tap({500, 500});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(uiSounds_.ids, (std::vector<int32_t>{static_cast<int32_t>(UISoundId::BtnClick)}));

    // Setting the current value changes nothing, not even the material.
    const bool ownBefore = off->DisplayImage->HasOwnMaterial();
    off->isEnable(true);
    EXPECT_EQ(off->DisplayImage->HasOwnMaterial(), ownBefore);
    off->isEnable(false);
    EXPECT_EQ(off->DisplayImage->GetMaterial(), gray_);
    engine_.Step(5);  // past the sound's repeat guard
    Tap({1200, 500});
    EXPECT_EQ(clicks_.size(), 1u);
    // One sound from Ok and one from the disabled Off, while the click list has not grown.
    EXPECT_EQ(Sounds(), 2);
    off->isEnable(true);
    EXPECT_EQ(off->DisplayImage->GetMaterial(), default_);
    engine_.Step(5);
    Tap({1200, 500});
    EXPECT_EQ(clicks_.back(), "Off");

    // Without sound switch or id a click is silent.
    ok->EnableSound = false;
    engine_.Step(5);
    Tap({500, 500});
    // Ok's first tap and the two taps on Off make three; the silenced tap adds none.
    EXPECT_EQ(Sounds(), 3);
}

TEST_F(Controls, LongPressFiresOnceAndSwallowsTheClick) {
    int longPresses = 0;
    XUI_Button* hold = MakeButton("Hold", {500, 500});
    hold->SetLongPress([&] { ++longPresses; }, true);
    // Held well past the moment the long press fires, which shows that it fires once per press and
    // not again while the button stays down.
    Tap({500, 500}, 36);  // 1.2 s at 30 frames a second
    EXPECT_EQ(longPresses, 1);
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(Sounds(), 1);  // the sound plays all the same

    // The swallowed click must belong to that one press only.
    Tap({500, 500});  // the next short press clicks again
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Hold"}));
    EXPECT_EQ(longPresses, 1);

    // Game time drives it: frozen, nothing fires.
    engine::Time::SetTimeScale(0);
    Tap({500, 500}, 45);
    // Put back before the next taps, which need running game time again. The frozen press counted
    // as a short one and clicked, hence two clicks.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks_.size(), 2u);

    // Without an action a long press never swallows a click.
    hold->RemoveLongPress();
    Tap({500, 500}, 40);
    EXPECT_EQ(clicks_.size(), 3u);
}

TEST_F(Controls, PressTweenKeepsTheFirstRestingScale) {
    // Written out as a std::function because the button type cannot be deduced from a bare lambda.
    XUI_Button* b = MakeButton("Tween", {500, 500},
                               std::function<void(XUI_Button*)>([](XUI_Button* x) { x->SetUseTween(true); }));
    engine::Transform* display = b->DisplayImage->GetTransform();
    // Changed after the button was made, so the resting scale has to be the one found at the press
    // and not the one at creation.
    display->SetLocalScale({2, 2, 2});
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Canvas::ForceUpdateCanvases();
    events->ProcessPointer(0, {500, 500}, true, false);
    engine_.Step(1);
    // One frame into the tween the scale is on its way from 2 to 1.7, which is 0.85 of the resting
    // scale.
    EXPECT_LT(display->LocalScale().x, 2.0f);
    EXPECT_GT(display->LocalScale().x, 1.7f);
    // No frame runs between this release and the next press. A button that took the scale of that
    // moment as its resting one would shrink a little further with each quick tap.
    events->ProcessPointer(0, {500, 500}, false, true);
    // A second press while the first tween still plays starts again from the resting scale.
    events->ProcessPointer(0, {500, 500}, true, false);
    EXPECT_EQ(display->LocalScale(), engine::Vector3(2, 2, 2));
    engine_.Step(10);
    EXPECT_NEAR(display->LocalScale().x, 1.7f, 1e-4);
    events->ProcessPointer(0, {500, 500}, false, true);
    // The release restores the scale at once, without a frame in between.
    EXPECT_EQ(display->LocalScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(b->RestingScale(), engine::Vector3(2, 2, 2));

    // A disabled button does not animate.
    b->isEnable(false);
    events->ProcessPointer(0, {500, 500}, true, false);
    engine_.Step(10);
    EXPECT_EQ(display->LocalScale(), engine::Vector3(2, 2, 2));
    events->ProcessPointer(0, {500, 500}, false, true);
}

// A debug control needs a debug build or the force switch to be visible. The switches are changed
// around the creation of each button, as they are read when it becomes active.
TEST_F(Controls, DebugButtonsAndTogglesStayHiddenInARelease) {
    auto debug = std::function<void(XUI_Button*)>([](XUI_Button* b) { b->isDebug = true; });
    XUI_Button* hidden = MakeButton("Debug", {500, 500}, debug);
    EXPECT_FALSE(hidden->GetActive());
    // Neither way of showing may bring the button back.
    hidden->SetActiveByCanvasGroup(true);
    hidden->SetActiveSafe(true);
    EXPECT_FALSE(hidden->GetActive());
    hidden->SetActiveSafe(false);  // hiding still applies
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());

    ::Platform::ForceShowDebugButton = true;
    XUI_Button* forced = MakeButton("Forced", {800, 500}, debug);
    EXPECT_TRUE(forced->GetActive());
    ::Platform::ForceShowDebugButton = false;

    Dbg::isDebugBuild = true;
    XUI_Button* shown = MakeButton("Dev", {1100, 500}, debug);
    EXPECT_TRUE(shown->GetActive());
    // The switch is also read at each request to show: a button that was visible stays hidden once
    // it has been hidden and the build no longer counts as debug.
    Dbg::isDebugBuild = false;
    shown->SetActiveByCanvasGroup(false);
    shown->SetActiveByCanvasGroup(true);
    EXPECT_FALSE(shown->GetActive());

    engine::RectTransform* rt = engine::RectTransform::Create("DebugToggle", main_);
    // Inactive until IsDebug is set, for the same reason as in MakeButton.
    rt->GetGameObject()->SetActive(false);
    auto* toggle = rt->GetGameObject()->AddComponent<XUI_Toggle>();
    toggle->IsDebug = true;
    rt->GetGameObject()->SetActive(true);
    // The toggle is hidden through its group's alpha, so the test reads that and not the object's
    // active flag.
    EXPECT_EQ(toggle->CanvasGroup()->Alpha(), 0.0f);
    toggle->SetActiveSafe(true);
    EXPECT_EQ(toggle->CanvasGroup()->Alpha(), 0.0f);
}

TEST_F(Controls, CanClickOnlyWhenTopmost) {
    XUI_Button* free = MakeButton("Free", {500, 500});
    XUI_Button* covered = MakeButton("Covered", {1200, 500});
    XUI_Button* bg = MakeButton("BgBtn", {1500, 800});
    engine::RectTransform* cover = engine::RectTransform::Create("Cover", main_);
    cover->SetSizeDelta({400, 300});
    // The cover spans 1000 to 1400 across and 390 to 690 up, so it hides the whole of Covered and
    // leaves Free alone. Made later, it lies on top.
    cover->SetAnchoredPosition({1200 - 960, 0});
    cover->GetGameObject()->AddComponent<XUI_Image>();
    engine::RectTransform* lid = engine::RectTransform::Create("Lid", main_);
    lid->SetSizeDelta({400, 300});
    lid->SetAnchoredPosition({1500 - 960, 800 - 540});
    lid->GetGameObject()->AddComponent<XUI_Image>();
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(free->CanClick());
    EXPECT_FALSE(covered->CanClick());
    // BgBtn lies wholly under Lid and still answers yes, and it does so below without a camera
    // too; apart from its place, only its name sets it apart from Covered.
    EXPECT_TRUE(bg->CanClick());
    // An ordinary button is checked through this camera, so without one even the uncovered button
    // answers no.
    bind_->Camera3D = nullptr;
    EXPECT_FALSE(free->CanClick());
    EXPECT_TRUE(bg->CanClick());
}

TEST_F(Controls, AdButtonReportsOnceWhenReachable) {
    // A local of the test, so the bundles are closed before the fixture's engine goes.
    BundledAtlases atlases;
    // Must come before the button is made, as its activation already asks for the advert icon's
    // sprite.
    ASSERT_TRUE(atlases.Use());
    engine::RectTransform* badge = engine::RectTransform::Create("Badge", main_);
    badge->SetAnchoredPosition({600, 400});
    auto* icon = badge->GetGameObject()->AddComponent<XUI_Image>();
    MakeButton<XUI_AdButton>("Ad", {500, 500}, std::function<void(XUI_AdButton*)>([icon](XUI_AdButton* b) {
                                 b->AdType = EAdType::RollBuff;
                                 b->AdIcon = icon;
                             }));
    // No frame has run since the button was made: the icon is set during activation.
    EXPECT_EQ(icon->SpriteName(), "icon_ad");
    engine::Canvas::ForceUpdateCanvases();
    engine_.Step(100);
    // A single entry after 100 frames shows that the button reports once and not at each check.
    EXPECT_EQ(AdAnswers::BtnShows(), (std::vector<EAdType>{EAdType::RollBuff}));

    // Covered at first, it reports once it comes free; an advert button has no long press.
    int longPresses = 0;
    auto* late = MakeButton<XUI_AdButton>("Late", {1200, 500});
    late->RefreshAdType(EAdType::TryWeapon);
    late->SetLongPress([&] { ++longPresses; }, false);
    engine::RectTransform* cover = engine::RectTransform::Create("Cover", main_);
    cover->SetSizeDelta({400, 300});
    cover->SetAnchoredPosition({1200 - 960, 0});
    cover->GetGameObject()->AddComponent<XUI_Image>();
    engine_.Step(60);
    // Still only the first button's report, as the second has been covered all this time.
    EXPECT_EQ(AdAnswers::BtnShows().size(), 1u);
    cover->GetGameObject()->SetActive(false);
    engine_.Step(60);
    EXPECT_EQ(AdAnswers::BtnShows(), (std::vector<EAdType>{EAdType::RollBuff, EAdType::TryWeapon}));
    // Longer than the 36 frames that set off a long press on a plain button; here the press ends
    // as a click.
    Tap({1200, 500}, 45);
    EXPECT_EQ(longPresses, 0);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Late"}));
}

// The template writes the enumerations by name and the switches as booleans, and both must arrive
// in the component's fields.
TEST_F(Controls, TemplatesSetSoundAndAdvertPlacement) {
    auto asset = engine::TemplateReader::ReadTemplate(
        R"({"format":"tmpl/1","root":{"id":1,"name":"AdBtn","components":[{"id":2,"type":"XUI_AdButton",)"
        R"("f":{"soundId":"BtnClick","AdType":"RollBuff","UseTween":true,"EnableSound":false}}]}})",
        "test/AdBtn.prefab");
    ASSERT_NE(asset, nullptr);
    engine::GameObject* go = GameObjectTools::InstantiateGO(&asset->Root());
    ASSERT_NE(go, nullptr);
    auto* ad = go->GetComponent<XUI_AdButton>();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->soundId, UISoundId::BtnClick);
    EXPECT_EQ(ad->AdType, EAdType::RollBuff);
    EXPECT_TRUE(ad->UseTween);
    EXPECT_FALSE(ad->EnableSound);
}

TEST_F(Controls, TogglesSelectInTheirGroupAndLongPressOncePerPress) {
    auto* group = engine::GameObject::Create("Tabs")->AddComponent<engine::ToggleGroup>();
    XUI_Toggle* a = MakeToggle("A", {300, 500}, group);
    XUI_Toggle* b = MakeToggle("B", {700, 500}, group);
    XUI_Toggle* loose = MakeToggle("Loose", {1100, 500});
    a->SetIsOn(true);
    // In a group SetOn succeeds and switches the other toggle off; without a group it returns
    // false and changes nothing.
    EXPECT_TRUE(b->SetOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(loose->SetOn());
    EXPECT_FALSE(loose->IsOn());

    int clicks = 0;
    int longPresses = 0;
    std::vector<std::string> pointer;
    a->onClick = [&] { ++clicks; };
    a->onDown = [&](engine::GameObject* go) { pointer.push_back("down " + go->Name()); };
    a->onUp = [&](engine::GameObject* go) { pointer.push_back("up " + go->Name()); };
    // Half a second is 15 frames at 30 a second, so the 40 frames of the tap below pass it more
    // than twice over, yet it fires once.
    a->SignLongPressAction([&] { ++longPresses; }, 0.5f);
    Tap({300, 500}, 40);
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 1);  // a long press does not swallow the click
    EXPECT_TRUE(a->IsOn());
    EXPECT_EQ(pointer, (std::vector<std::string>{"down A", "up A"}));

    // Sliding off before the time cancels it.
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Canvas::ForceUpdateCanvases();
    events->ProcessPointer(0, {300, 500}, true, false);
    // About 0.17 s, short of the 0.5 s needed. The pointer then leaves the toggle, and the 30
    // frames after that would have been enough.
    engine_.Step(5);
    events->ProcessPointer(0, {1500, 900}, false, false);
    engine_.Step(30);
    events->ProcessPointer(0, {1500, 900}, false, true);
    EXPECT_EQ(longPresses, 1);
}

// Each row gives a panel width and a number of children, with the columns and the height expected
// for cells of 100 x 50 and gaps of 20 x 10.
TEST(GridLayout, CellsByColumnsAndRows) {
    engine::Engine e({.fast = true});
    struct Case {
        const char* name;
        float width;
        int children;
        bool fit;
        int columns;
        float height;
    };
    // Two cells and a gap take 220 of the 230, a third would need 340. At exactly 340 three fit,
    // and a panel narrower than a cell still gets one column. Five children in two columns make
    // three rows, so 3 x 50 + 2 x 10 = 170.
    const Case cases[] = {
        {"two columns, three rows", 230, 5, true, 2, 3 * 50 + 2 * 10},
        {"narrower than a cell", 50, 3, true, 1, 3 * 50 + 2 * 10},
        {"exactly three", 340, 3, true, 3, 50},
        {"no children", 340, 0, true, 3, 0},
        {"kept height", 230, 3, false, 2, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform* panel = engine::RectTransform::Create("Panel");
        panel->SetSizeDelta({c.width, 400});
        std::vector<engine::RectTransform*> cells;
        for (int i = 0; i < c.children; ++i) cells.push_back(engine::RectTransform::Create("Cell", panel));
        auto* grid = panel->GetGameObject()->AddComponent<XUI_GridLayout>();
        grid->FitHeight = c.fit;
        grid->CellSize = {100, 50};
        grid->Space = {20, 10};
        grid->Sort();
        EXPECT_FLOAT_EQ(panel->GetRect().height, c.height);
        if (c.fit) {
            EXPECT_EQ(panel->Pivot(), engine::Vector2(0.5f, 1.0f));
            EXPECT_EQ(panel->AnchorMin(), engine::Vector2(0.5f, 0.5f));
            EXPECT_EQ(panel->AnchorMax(), engine::Vector2(0.5f, 0.5f));
        }
        // Read after Sort, which moves the pivot to the top edge when it fits the height.
        const float pivotY = panel->Pivot().y;
        for (int i = 0; i < c.children; ++i) {
            const int row = i / c.columns;
            const int column = i % c.columns;
            const engine::Vector3 p = cells[i]->LocalPosition();
            // Half a cell in from the left edge, then 120 for each cell and gap: at width 230 the
            // columns stand at -65 and 55.
            EXPECT_FLOAT_EQ(p.x, 50 - c.width / 2 + 120 * column) << i;
            // The first term is the top edge seen from the pivot, 0 for a fitted panel. From there
            // it goes down half a cell and 60 for each row, so the second row of a fitted panel
            // stands at -85.
            EXPECT_FLOAT_EQ(p.y, c.height * (1 - pivotY) - 25 - 60 * row) << i;
            EXPECT_EQ(cells[i]->SizeDelta(), engine::Vector2(100, 50));
            EXPECT_EQ(cells[i]->AnchorMin(), engine::Vector2(0, 1));
        }
        // No frame runs in this loop, so the panel is removed at once before the next case builds
        // its own.
        engine::Object::DestroyNow(panel->GetGameObject());
    }
}

// An inactive child is left out in any case; one faded to alpha 0 is left out only with
// CheckActiveByCanvasGroup.
TEST(GridLayout, HiddenChildrenLeaveNoGap) {
    engine::Engine e({.fast = true});
    engine::RectTransform* panel = engine::RectTransform::Create("Panel");
    panel->SetSizeDelta({230, 400});
    engine::RectTransform* first = engine::RectTransform::Create("A", panel);
    engine::RectTransform* inactive = engine::RectTransform::Create("B", panel);
    engine::RectTransform* faded = engine::RectTransform::Create("C", panel);
    engine::RectTransform* last = engine::RectTransform::Create("D", panel);
    inactive->GetGameObject()->SetActive(false);
    faded->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    auto* grid = panel->GetGameObject()->AddComponent<XUI_GridLayout>();
    grid->CellSize = {100, 50};
    grid->Space = {20, 10};
    grid->Sort();
    EXPECT_EQ(grid->childs.size(), 3u);  // the faded one counts without the switch
    grid->CheckActiveByCanvasGroup = true;
    grid->Sort();
    ASSERT_EQ(grid->childs.size(), 2u);
    EXPECT_FLOAT_EQ(first->LocalPosition().x, -65);
    // With the faded child gone, D is the second cell and stands in the second column: 50 - 115 +
    // 120 = 55. As the third it would have started a new row at -65.
    EXPECT_FLOAT_EQ(last->LocalPosition().x, 55);
}

}  // namespace
