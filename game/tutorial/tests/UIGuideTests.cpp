// The guide anchors and the two overlays on a screen built in code, with the bundled guide
// templates: when an anchor is ready, the forced overlay's drawings, its mask and touch
// filter, its close (on a click of the target, a covered target, the dialog button) and
// the mission pause, and the light overlay's close on "FinishGuide".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/text/File.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UINoForceGuide.h"
#include "game/tutorial/tests/GuideFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/testing/TestUiRoot.h"

using namespace guidetest;

namespace {

// Hears "GuideClose" and notes what it saw then.
struct CloseListener {
    // Called at the moment of the event, so its answer shows what had already happened by then.
    std::function<std::string()> look;
    std::vector<std::string> seen;
    void OnClose(const EventArg&) { seen.push_back(look()); }
    CloseListener(std::function<std::string()> f) : look(std::move(f)) {
        // The listener is bound to this object's address, so the object must stay where it is
        // until its destructor runs.
        GameEventCenter::AddListener("GuideClose", GameEventCenter::EventListener(this, &CloseListener::OnClose));
    }
    ~CloseListener() {
        // Builds an equal listener from the same object and method to take out the one added
        // above. Without this, the event would later call into a destroyed object.
        GameEventCenter::RemoveListener("GuideClose", GameEventCenter::EventListener(this, &CloseListener::OnClose));
    }
};

// Builds a small screen of buttons and panels on the Main layer and lets the real guide code find
// them by anchor name. Each test then shows a guide by its id and steps frames until the overlay
// is up.
class UIGuideTest : public GuideFixture {
protected:
    void BeforeEngine() override {
        std::map<std::string, std::string> files;
        // The mask material is packed beside the two templates, since the tests read the overlay's
        // drawing back from material values.
        for (const char* f : {"UIGuide.prefab", "UINoForceGuide.prefab", "GuideMask.mat"})
            files[std::string("ui/prefabsx/guide/") + f] =
                engine::File::ReadAllText(std::string("content/ui/prefabsx/guide/") + f).value;
        packed = std::make_unique<PackedTemplates>(files);
        ASSERT_TRUE(packed->ok()) << packed->error();
    }
    void SetUp() override {
        GuideFixture::SetUp();
        engine::DisplayFacts& facts = engine::Platform::StandIns().display.facts;
        // The camera below fits this size: an orthographic size of 540 is half the height, and its
        // centre is (960, 540). One world unit is then one pixel, and world and screen points
        // agree.
        facts.width = 1920;
        facts.height = 1080;
        packed->StartDatabase();
        bind = TestUiRoot::Make();
        main = bind->CanvasParentList.at(XUI_Layer::Main)->Get();
        auto* cam = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 540;
        cam->GetTransform()->SetPosition({960, 540, -100});
        bind->Camera3D = cam;
        auto* materials = engine::GameObject::Create("Launcher")->AddComponent<DefaultMaterials>();
        materials->ImageGray = std::make_shared<engine::Material>();
        materials->ImageDefualt = std::make_shared<engine::Material>();
        // A global raw pointer to a component of this test's world, so TearDown sets it to null
        // before that world ends.
        GameWorld::Materials = materials;
        Step();
    }
    void TearDown() override {
        GameWorld::Materials = nullptr;
        GuideFixture::TearDown();
        // Released after the base teardown, so the packed templates last as long as the world that
        // was built from them.
        packed.reset();
    }

    // A 200 x 100 button at a screen point, with the screen's own click listener first.
    XUI_Button* MakeButton(const char* name, engine::Vector2 screen) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, main);
        rt->SetSizeDelta({200, 100});
        // Positions count from the middle of the 1920 x 1080 layer: the screen point (500, 500)
        // becomes (-460, -40).
        rt->SetAnchoredPosition({screen.x - 960, screen.y - 540});
        rt->GetGameObject()->AddComponent<XUI_Image>();
        auto* button = rt->GetGameObject()->AddComponent<XUI_Button>();
        // The suffix records whether the overlay was still open when the click reached this
        // listener, which lets a test tell who ran first. It is added before any anchor's
        // listener.
        button->onClick.AddListener(
            [this, name] { clicks.push_back(std::string(name) + (UIGuide::IsShow() ? "+guide" : "")); });
        return button;
    }
    // An image on the Tips layer over a screen point.
    engine::GameObject* Cover(engine::Vector2 screen) {
        engine::RectTransform* rt = engine::RectTransform::Create("Cover",
                                                                  bind->CanvasParentList.at(XUI_Layer::Tips)->Get());
        // Larger than the 200 x 100 button on both sides, so no edge of a button at the same point
        // stays free.
        rt->SetSizeDelta({400, 300});
        rt->SetAnchoredPosition({screen.x - 960, screen.y - 540});
        rt->GetGameObject()->AddComponent<XUI_Image>();
        // Brings the canvases up to date at once, so the cover counts from the next frame's touch
        // test on.
        engine::Canvas::ForceUpdateCanvases();
        return rt->GetGameObject();
    }
    // Checks before each step, so a condition that already holds costs no frame. After the last
    // step it checks once more and returns that answer.
    bool StepUntil(const std::function<bool()>& done, int frames = 30) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }
    // Reads the material of the view that exists now, so it may be called only after the overlay
    // has been created. The pointer is borrowed from the image.
    static engine::Material* Mask() { return UIGuide::View()->Bind()->MaskRoot->GetMaterial().get(); }
    static engine::Material* Bg() { return UIGuide::View()->Bind()->DialogBg->GetMaterial().get(); }
    // Null counts as not active. Only the object's own flag is read, so an active child under a
    // hidden parent still gives true.
    static bool Active(engine::GameObject* go) { return go && go->ActiveSelf(); }
    template <class C>
    static bool Active(const engine::Ref<C>& c) {
        // The same rule for a reference to a component, answered by the object that carries it.
        return c && c->GetGameObject()->ActiveSelf();
    }

    std::unique_ptr<PackedTemplates> packed;
    XUIManagerBind* bind = nullptr;
    engine::RectTransform* main = nullptr;
    std::vector<std::string> clicks;
};

// Three cases block the widget in one way each, and None shows that the same setup opens without a
// block.
TEST_F(UIGuideTest, AButtonStepWaitsUntilItsWidgetCanBeTouched) {
    enum Block { Hidden, Disabled, Covered, None };
    for (Block block : {Hidden, Disabled, Covered, None}) {
        SCOPED_TRACE(block);
        // Starts a new world for each case, because guide 20 is saved as finished once it has been
        // shown and would carry over. The calls stay paired: the runner's own SetUp is ended here,
        // and its TearDown ends the last round.
        TearDown();
        SetUp();
        XUI_Button* button = MakeButton("Fight", {500, 500});
        engine::GameObject* cover = nullptr;
        if (block == Hidden) button->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
        if (block == Disabled) button->isEnable(false);
        if (block == Covered) cover = Cover({500, 500});
        GuideMgr::SetGuideButtonName(button, "BTN_A");
        ASSERT_TRUE(GuideMgr::TryShowGuide(20, nullptr));
        // Time enough for the overlay to open if the block were ignored. With None nothing is
        // checked here, since it may already be open.
        Step(10);
        if (block != None) {
            EXPECT_FALSE(UIGuide::IsShow());
            EXPECT_FALSE(GuideMgr::IsFinished(20)) << "nothing saved while it waits";
            if (block == Hidden) button->GetGameObject()->GetComponent<engine::CanvasGroup>()->SetAlpha(1);
            if (block == Disabled) button->isEnable(true);
            if (cover) engine::Object::DestroyNow(cover);
        }
        EXPECT_TRUE(StepUntil([] { return UIGuide::IsShow(); })) << "shown once the widget is ready";
        // The step is saved when it is shown, not when it is closed: nothing has closed it yet.
        EXPECT_TRUE(GuideMgr::IsFinished(20));
        // The anchor is a GuideTarget component that naming put on the button's own object.
        EXPECT_EQ(UIGuide::View()->Target(), button->GetGameObject()->GetComponent<GuideTarget>());
    }
}

// Checks a button step from its first drawing to its close, including the order in which a click
// is handled.
TEST_F(UIGuideTest, AButtonStepPointsAtItsTargetAndClosesOnItsClickAfterTheScreensListener) {
    XUI_Button* button = MakeButton("Fight", {500, 500});
    GuideMgr::SetGuideButtonName(button, "BTN_A");
    int done = 0;
    ASSERT_TRUE(GuideMgr::TryShowGuide(20, [&] { ++done; }));
    ASSERT_TRUE(StepUntil([] { return UIGuide::IsShow(); }));
    UIGuideBind* b = UIGuide::View()->Bind();
    EXPECT_TRUE(Active(b->MaskRoot));
    EXPECT_TRUE(Active(b->DialogRoot.Get()));
    EXPECT_FALSE(Active(b->DialogBg));
    EXPECT_FALSE(Active(b->DialogButton));
    EXPECT_FALSE(Active(b->DialogStyle[0].Get()));
    EXPECT_TRUE(Active(b->DialogStyle[1].Get())) << "tip_style 1";
    EXPECT_EQ(b->DialogText[0]->GetBaseText(), "tip20");
    EXPECT_EQ(b->Dialog->AnchoredPosition(), (engine::Vector2{0, 120}));
    EXPECT_EQ(b->headIcon[0]->GetTransform()->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1}));
    // The clear circle sits on the button and closes in on it, on unscaled time.
    const engine::Vector4 center = Mask()->GetVector("_Center");
    engine::Vector2 at;
    // The mask's centre is given in the local space of the overlay's parent, so the button's
    // position goes to a screen point first and from there into that rectangle.
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        UIGuide::View()->GetTransform()->Parent()->As<engine::RectTransform>(),
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, button->GetTransform()->Position()), nullptr, at);
    EXPECT_EQ(center, (engine::Vector4{at.x, at.y, 0, 0}));
    // A button step uses the circle, so the rectangle stays at zero. A rect step does the
    // opposite.
    EXPECT_EQ(Mask()->GetVector("_Rect"), (engine::Vector4{0, 0, 0, 0}));
    EXPECT_EQ(b->Finger->GetTransform()->Position(), button->GetTransform()->Position());
    // The radius starts above its final 100 and shrinks, so this has to be read before more frames
    // pass.
    EXPECT_GT(Mask()->GetFloat("_Silder"), 100.0f);
    // With game time stopped, the circle can only reach 100 if its movement runs on unscaled time.
    engine::Time::SetTimeScale(0);
    StepSeconds(0);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(Mask()->GetFloat("_Silder"), 100.0f);
    engine::Time::SetTimeScale(1);

    // A click on the target: the screen's listener first, then the step closes.
    CloseListener listener([&] { return std::string(done ? "after the action" : "before the action"); });
    button->onClick.Invoke();
    // The suffix proves that the overlay was still open when the screen's listener ran, so the
    // step closed after it.
    EXPECT_EQ(clicks, std::vector<std::string>{"Fight+guide"});
    EXPECT_FALSE(UIGuide::IsShow());
    EXPECT_EQ(done, 1);
    // The callback given to TryShowGuide has already run when "GuideClose" goes out, so a listener
    // sees its effects.
    EXPECT_EQ(listener.seen, std::vector<std::string>{"after the action"});
    // The screen's own listener still hears this click, while the step's callback does not run
    // again.
    button->onClick.Invoke();
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(done, 1) << "the anchor's listener went with the step";
}

// A true answer means that the overlay catches the touch; false lets it through to the screen
// below.
TEST_F(UIGuideTest, TheTouchFilterOpensAHoleOnlyOverAButtonTarget) {
    XUI_Button* button = MakeButton("Fight", {500, 500});
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", main);
    panel->SetSizeDelta({300, 300});
    panel->SetAnchoredPosition({1300 - 960, 500 - 540});
    GuideMgr::SetGuideButtonName(panel, "RECT_A");
    GuideMgr::SetGuideButtonName(button, "BTN_A");
    // The button covers x 400 to 600 and y 450 to 550, so the second point lies outside it. The
    // third is the centre of the panel, which covers x 1150 to 1450 and y 350 to 650.
    const engine::Vector2 onButton{500, 500}, beside{800, 800}, onPanel{1300, 500};
    struct Case {
        const char* name;
        int32_t guide;
        engine::Vector2 point;
        bool caught;
    };
    // A rect target is caught even at its centre: it is marked but cannot be pressed. A guide that
    // does not force lets touches through on its target and beside it.
    const Case cases[] = {
        {"no target", 12, onButton, true},       {"not_force", 22, onButton, false},
        {"not_force beside", 22, beside, false}, {"button inside", 20, onButton, false},
        {"button outside", 20, beside, true},    {"rect inside", 21, onPanel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the guide of the row before, and the two frames that follow let the close settle.
        if (UIGuide::IsShow()) UIGuide::TryClose();
        Step(2);
        GuideMgr::ShowGuide(c.guide, nullptr);
        // Waits for this guide's id as well, so the answer cannot come from the overlay of an
        // earlier row.
        ASSERT_TRUE(StepUntil([&] { return UIGuide::IsShow() && UIGuide::View()->Guide()->id == c.guide; }));
        EXPECT_EQ(UIGuide::View()->IsRaycastLocationValid(c.point, nullptr), c.caught);
    }
}

TEST_F(UIGuideTest, ARectStepFollowsItsTargetGrownByTenAndClosesThroughTheDialogButton) {
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", main);
    panel->SetSizeDelta({300, 200});
    GuideMgr::SetGuideButtonName(panel, "RECT_A");
    int done = 0;
    ASSERT_TRUE(GuideMgr::TryShowGuide(21, [&] { ++done; }));
    ASSERT_TRUE(StepUntil([] { return UIGuide::IsShow(); }));
    UIGuideBind* b = UIGuide::View()->Bind();
    EXPECT_FALSE(Active(b->MaskRoot));
    EXPECT_TRUE(Active(b->DialogButton));
    EXPECT_TRUE(Active(b->DialogBg)) << "tip_style 0";
    EXPECT_EQ(Mask()->GetVector("_Center"), (engine::Vector4{0, 0, 0, 0}));
    const engine::Vector4 first = Mask()->GetVector("_Rect");
    // The vector holds the left, bottom, right and top edges. Ten units are added on each side, so
    // a panel of 300 x 200 gives 300 + 20 = 320 and 200 + 20 = 220.
    EXPECT_FLOAT_EQ(first.z - first.x, 320);
    EXPECT_FLOAT_EQ(first.w - first.y, 220);
    panel->SetAnchoredPosition({100, -50});
    // One frame is enough for the rectangle to follow: its edges move by (100, -50) and its width
    // stays 320.
    Step();
    const engine::Vector4 moved = Mask()->GetVector("_Rect");
    EXPECT_FLOAT_EQ(moved.x - first.x, 100);
    EXPECT_FLOAT_EQ(moved.y - first.y, -50);
    EXPECT_FLOAT_EQ(moved.z - moved.x, 320);
    // Touches on a rect target do not reach it, so this button is the way to close such a step.
    b->DialogButton->onClick.Invoke();
    EXPECT_FALSE(UIGuide::IsShow());
    EXPECT_EQ(done, 1);
}

TEST_F(UIGuideTest, ACoveredButtonTargetIsDroppedAfterSixtyOneFrames) {
    // Both guides close in the same way. They differ in the log: the error is expected for 20 and
    // must be missing for 702.
    for (int32_t guide : {20, 702}) {
        SCOPED_TRACE(guide);
        TearDown();
        SetUp();
        XUI_Button* button = MakeButton("Fight", {500, 500});
        GuideMgr::SetGuideButtonName(button, guide == 20 ? "BTN_A" : "BTN_Q");
        int done = 0;
        ASSERT_TRUE(GuideMgr::TryShowGuide(guide, [&] { ++done; }));
        ASSERT_TRUE(StepUntil([] { return UIGuide::IsShow(); }));
        // Placed after the overlay has opened, because a button covered from the start would keep
        // the step waiting instead.
        Cover({500, 500});
        engine::LogCapture log;
        // The count rises by one in each covered frame. At 60 the overlay is still open, and the
        // next frame closes it.
        Step(60);
        EXPECT_TRUE(UIGuide::IsShow());
        EXPECT_EQ(UIGuide::View()->CanNotClickCount(), 60);
        Step();
        EXPECT_FALSE(UIGuide::IsShow());
        EXPECT_EQ(done, 1) << "the chain moves on as after any close";
        EXPECT_EQ(log.Contains(engine::LogType::Error, "force close guide " + std::to_string(guide)), guide != 702);
    }
}

TEST_F(UIGuideTest, AStepWithoutTargetOrTipClosesAtOnceAndPressingDownClosesADownCloseStep) {
    engine::LogCapture log;
    // This step has nothing to point at and nothing to say, so it closes by itself and leaves a
    // line in the log.
    GuideMgr::ShowGuide(31, nullptr);
    Step(3);
    EXPECT_TRUE(log.Contains("skip null guide"));
    EXPECT_FALSE(UIGuide::IsShow());

    ASSERT_TRUE(GuideMgr::TryShowGuide(60, nullptr));
    ASSERT_TRUE(StepUntil([] { return UIGuide::IsShow(); }));
    EXPECT_TRUE(Active(UIGuide::View()->Bind()->DialogButton));
    EXPECT_EQ(Bg()->GetFloat("_Silder"), 0.0f) << "center_holl 0";
    // Only the press is sent, with no click after it, so the close must come from the press
    // itself.
    UIGuide::View()->Bind()->DialogButton->OnDown();
    EXPECT_FALSE(UIGuide::IsShow());
}

// Runs the same check without and with a mission: the pause must follow the mission, not the
// overlay.
TEST_F(UIGuideTest, TheForcedOverlayPausesOnlyARunningMission) {
    for (bool inMission : {false, true}) {
        SCOPED_TRACE(inMission);
        // An aligned address that is not null and has no Mission behind it. It may be tested
        // against null, but reading through it would be undefined behaviour.
        Mission* fake = reinterpret_cast<Mission*>(alignof(Mission) * 16);
        Patch active("Mission.ActiveMission", [&](hp::Call& c) { c.SetResult(inMission ? fake : nullptr); });
        ASSERT_TRUE(GuideMgr::TryShowGuide(inMission ? 12 : 10, nullptr));
        ASSERT_TRUE(StepUntil([] { return UIGuide::IsShow(); }));
        EXPECT_EQ(GamePause::InPause(), inMission);
        // With no current guide, the close cannot start a following step, which could pause the
        // game again before the last check.
        GuideMgr::currentGuide.reset();  // no chain after this step
        UIGuide::TryClose();
        // The pause ends when the close completes, a few frames after TryClose, not inside that
        // call.
        Step(3);
        EXPECT_FALSE(GamePause::InPause()) << "released when the close completes";
    }
}

TEST_F(UIGuideTest, TheLightOverlayNeverPausesAndClosesOnFinishGuide) {
    Mission* fake = reinterpret_cast<Mission*>(alignof(Mission) * 16);
    // A mission counts as running for the whole test, the condition under which the forced overlay
    // would pause.
    Patch active("Mission.ActiveMission", [&](hp::Call& c) { c.SetResult(fake); });
    int done = 0;
    ASSERT_TRUE(GuideMgr::TryShowGuide(40, [&] { ++done; }));
    // The view may not exist yet in the first frames, so it is tested for null before it is asked.
    ASSERT_TRUE(StepUntil([] { return UINoForceGuide::View() && UINoForceGuide::View()->InShow(); }));
    EXPECT_FALSE(UIGuide::IsShow()) << "not the forced overlay";
    EXPECT_FALSE(GamePause::InPause());
    UIGuideBind* b = UINoForceGuide::View()->Bind();
    EXPECT_FALSE(Active(b->DialogButton));
    EXPECT_FALSE(Active(b->DialogBg));
    EXPECT_EQ(b->DialogText[1]->GetBaseText(), "tip40");
    // The overlay reacts inside Send: the checks below follow without a frame in between.
    GameEventCenter::Send("FinishGuide");
    EXPECT_FALSE(UINoForceGuide::View()->InShow());
    EXPECT_EQ(done, 1);
}

}  // namespace
