// The launcher's UI root through the bundled scene flow: its layers, touches read by the
// tracker the UI manager ticks, and new battle canvases for each scene.

#include <any>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_GraphicRaycaster.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"
#include "game/ui/framework/tests/acceptance/ViewsOnLayersFixture.h"

namespace {

// The listeners append here in the order the bus calls them, so one comparison checks both which
// events came and their sequence.
std::vector<std::string> touches;

// The any_cast throws std::bad_any_cast unless the event carries exactly a TouchMoveDir, so a
// changed payload type fails the test too. Every direction but Right becomes "other".
std::string Dir(const EventArg& a) {
    return std::any_cast<XUI_TouchDragMgr::TouchMoveDir>(a) == XUI_TouchDragMgr::TouchMoveDir::Right ? "Right"
                                                                                                     : "other";
}
void OnStartDrag(const EventArg& a) { touches.push_back("Touch_StartDrag " + Dir(a)); }
void OnClicked(const EventArg&) { touches.push_back("Touch_ClickedScreen"); }
void OnFast(const EventArg& a) { touches.push_back("Touch_EndDragFast " + Dir(a)); }
// Registered although the expected list has no such entry: a plain end of drag beside the fast one
// would add a line and break the comparison.
void OnEnd(const EventArg&) { touches.push_back("Touch_EndDrag"); }

}  // namespace

TEST_F(ViewsOnLayersAcrossSceneChange, TheLauncherRootHoldsTheNineLayers) {
    const XUI_Layer order[] = {XUI_Layer::Bg,   XUI_Layer::Splash, XUI_Layer::SelfHurt,
                               XUI_Layer::Main, XUI_Layer::View3D, XUI_Layer::ViewTop,
                               XUI_Layer::Tips, XUI_Layer::Guide,  XUI_Layer::Loding};
    // Starts below the first valid index, so a layer at sibling 0 passes. The indices must rise
    // strictly in the listed order, but gaps between them are allowed.
    int sibling = -1;
    for (XUI_Layer layer : order) {
        engine::RectTransform* rect = XUI_Manager::GetCanvas(layer);
        engine::Canvas* canvas = XUI_Manager::GetCanvasByLayer(layer);
        ASSERT_NE(rect, nullptr) << engine::EnumName(layer);
        ASSERT_NE(canvas, nullptr) << engine::EnumName(layer);
        // The two lookups must agree: the rect and the canvas of a layer are components of one
        // object.
        EXPECT_EQ(rect->GetGameObject(), canvas->GetGameObject());
        EXPECT_NE(canvas->GetComponent<XUI_GraphicRaycaster>(), nullptr);
        EXPECT_GT(rect->GetSiblingIndex(), sibling) << engine::EnumName(layer);
        sibling = rect->GetSiblingIndex();
    }
    ASSERT_NE(XUI_Manager::Camera3D(), nullptr);
    EXPECT_TRUE(XUI_Manager::Camera3D()->orthographic);
    EXPECT_NE(XUI_Manager::CameraBg(), nullptr);
    EXPECT_EQ(XUI_Manager::OvuiRoot.Get(), uiBind->GetGameObject());
}

TEST_F(ViewsOnLayersAcrossSceneChange, InjectedTouchesReachTheBusThroughTheUiTick) {
    GameEventCenter::AddListener("Touch_StartDrag", EventListener(&OnStartDrag));
    GameEventCenter::AddListener("Touch_ClickedScreen", EventListener(&OnClicked));
    GameEventCenter::AddListener("Touch_EndDragFast", EventListener(&OnFast));
    GameEventCenter::AddListener("Touch_EndDrag", EventListener(&OnEnd));
    Frame(5);
    engine::InputTimeline& t = engine::Input::Timeline();
    // Touches are keyed to frame numbers, so the script starts on the frame after the current one,
    // once five frames have run.
    const int64_t base = engine::Time::FrameCount() + 1;
    // The finger goes from x 600 through 640 to 690 while y changes only from 500 to 505: 90 to
    // the right against 5 across, so the direction is clearly Right. It is lifted one frame after
    // the last move.
    t.At(base).TouchBegin(0, {600, 500});
    t.At(base + 1).TouchMove(0, {640, 502});
    t.At(base + 2).TouchMove(0, {690, 505});
    t.At(base + 3).TouchEnd(0);
    // Four frames carry the touches, base to base + 3; the other two leave room for the events to
    // arrive.
    Frame(6);
    // EXPECT rather than ASSERT, so the listeners below are still removed when the comparison
    // fails.
    EXPECT_EQ(touches,
              (std::vector<std::string>{"Touch_StartDrag Right", "Touch_ClickedScreen", "Touch_EndDragFast Right"}));
    GameEventCenter::RemoveListener("Touch_StartDrag", EventListener(&OnStartDrag));
    GameEventCenter::RemoveListener("Touch_ClickedScreen", EventListener(&OnClicked));
    GameEventCenter::RemoveListener("Touch_EndDragFast", EventListener(&OnFast));
    GameEventCenter::RemoveListener("Touch_EndDrag", EventListener(&OnEnd));
}

TEST_F(ViewsOnLayersAcrossSceneChange, EachSceneGetsNewBattleCanvases) {
    bool arrived = false;
    SceneLoader::EnterMainCity([&] { arrived = true; });
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 400));
    // Arrival is reported separately from the loading view closing, so both are awaited before the
    // city's canvas is taken.
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 40));
    engine::Ref<engine::Transform> cityHud(XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud));
    ASSERT_NE(cityHud.Get(), nullptr);
    Step(40);  // past the click interval

    SceneLoader::EnterMission(1, 1, 1, nullptr);
    // The wave manager can still be null while the mission loads, hence the check before
    // StartedWave is read.
    ASSERT_TRUE(
        StepUntil([] { return MissionWaveMgr::WaveMgr() && MissionWaveMgr::WaveMgr()->StartedWave == 1; }, 400));
    ASSERT_NE(Mission::ActiveMission(), nullptr);
    engine::Transform* hud = XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud);
    engine::Transform* fps = XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Camera2Hud);
    EXPECT_NE(hud, cityHud.Get());
    EXPECT_EQ(hud->Parent(), uiBind->MissionCanvas.Get()->GetTransform());
    // The two battle canvases differ in object layer as well as in camera: the Hud one is on
    // Default with the main camera, the Camera2Hud one on Camera2UI with the first-person camera.
    EXPECT_EQ(hud->GetGameObject()->Layer(), Layers::Default);
    EXPECT_EQ(fps->GetGameObject()->Layer(), Layers::Camera2UI);
    // Bound to this mission's cameras, whatever the battle camera reports.
    EXPECT_EQ(hud->GetGameObject()->GetComponent<engine::Canvas>()->worldCamera.Get(), CameraMain::MainCamera());
    EXPECT_EQ(fps->GetGameObject()->GetComponent<engine::Canvas>()->worldCamera.Get(), CameraMain::GetFpsCamera());
    // A second lookup within the scene returns the same canvas, so the difference from the city's
    // canvas above comes from the scene change and not from each call making a new one.
    EXPECT_EQ(XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud), hud);
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 40));

    engine::Ref<engine::Transform> missionHud(hud);
    // Still true from the first entry; without the reset the wait below would end at once and the
    // last check would look at the mission's own canvas.
    arrived = false;
    SceneLoader::EnterMainCity([&] { arrived = true; });
    ASSERT_TRUE(StepUntil([&] { return arrived; }, 400));
    EXPECT_NE(XUI_Manager::GetMissionCanvas(XUI_MissionLayer::Hud), missionHud.Get());
}
