// Views on the layers of the UI root across the bundled scene flow (main city -> mission
// 1 -> main city), on the controlled clock: a Single view's first and cached shows, two
// Multi views, a pop-up at time scale 0, the scene change's clear, a language switch and
// a missing template.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/config/LanguageMgr.h"
#include "game/hero/ConsumeData.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/tests/acceptance/ViewsOnLayersFixture.h"

ENGINE_REGISTER_COMPONENT(CityPanel) {}
ENGINE_REGISTER_COMPONENT(CityTip) {}
ENGINE_REGISTER_COMPONENT(CityPopup) {}
ENGINE_REGISTER_COMPONENT(MissingPanel) {}

TEST_F(ViewsOnLayersAcrossSceneChange, ViewsAreShownCachedClearedAndRebuilt) {
    XUI_List::_<CityPanel>("test/CityPanel.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    XUI_List::_<CityTip>("test/CityTip.prefab", XUI_Layer::Tips, XUI_LoadType::Multi);
    XUI_List::_<CityPopup>("test/CityPopup.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single);
    XUI_List::_<MissingPanel>("test/MissingPanel.prefab", XUI_Layer::Main, XUI_LoadType::Single);
    EnterMainCity();
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 60));

    // A Single view's first show: loaded, instantiated, then presented as the last view
    // of its layer; the caller hears of it before the view's OnShow.
    CityPanel* panel = nullptr;
    XUI_Manager::Show<CityPanel>([&](CityPanel* v) {
        panel = v;
        Note("notify@" + LayerOf(v));
    });
    int frames = 0;
    while (!panel && frames < 20) {
        Step(1);
        ++frames;
    }
    ASSERT_TRUE(panel);
    EXPECT_GE(frames, 2);
    engine::RectTransform* main = XUI_Manager::GetCanvas(XUI_Layer::Main);
    EXPECT_EQ(panel->GetTransform()->GetSiblingIndex(), main->ChildCount() - 1);

    // Cached: closed, then shown again inside the call, without OnLoadFinish.
    XUI_Manager::Close(panel, [] { Note("closed"); });
    EXPECT_FALSE(panel->InOpen());
    bool inside = false;
    XUI_Manager::Show<CityPanel>([&](CityPanel* v) {
        inside = true;
        EXPECT_EQ(v, panel);
        Note("again@" + LayerOf(v));
    });
    EXPECT_TRUE(inside);

    // Two Multi views, each with its own callback.
    std::vector<CityTip*> tips;
    XUI_Manager::Show<CityTip>([&](CityTip* v) { tips.push_back(v); });
    XUI_Manager::Show<CityTip>([&](CityTip* v) { tips.push_back(v); });
    ASSERT_TRUE(StepUntil([&] { return tips.size() == 2; }, 20));
    EXPECT_NE(tips[0], tips[1]);
    EXPECT_EQ(XUI_Manager::GetInstance<CityTip>(), nullptr);

    // A pop-up at time scale 0: 0.2 s to open and 0.16 s to close, unscaled.
    engine::Time::SetTimeScale(0.0f);
    CityPopup* popup = XUI_Manager::ImmediatelyShow<CityPopup>();
    ASSERT_TRUE(popup);
    float start = engine::Time::UnscaledTime();
    ASSERT_TRUE(StepUntil([&] { return popup->InOpen; }, 30));
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.2f, 0.07f);
    bool popupClosed = false;
    start = engine::Time::UnscaledTime();
    XUI_Manager::Close(popup, [&] { popupClosed = true; });
    ASSERT_TRUE(StepUntil([&] { return popupClosed; }, 30));
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.16f, 0.07f);
    Note("popup closed");
    engine::Time::SetTimeScale(1.0f);

    // Into mission 1: the Main and Tips views go, the loading view stays on Loding, and the
    // cache forgets the destroyed view at the end of the frame.
    Step(40);  // the click interval
    const std::vector<ConsumeData> consumed{{30001, 1}};
    engine::Ref<CityTip> tip(tips[0]);
    SceneLoader::EnterMission(1, 1, 1, &consumed);
    EXPECT_EQ(main->ChildCount(), 0);
    EXPECT_EQ(XUI_Manager::GetCanvas(XUI_Layer::Tips)->ChildCount(), 0);
    EXPECT_EQ(XUI_Manager::GetInstance<CityPanel>(), panel);
    Step(1);
    EXPECT_EQ(XUI_Manager::GetInstance<CityPanel>(), nullptr);
    EXPECT_FALSE(tip.Get());
    ASSERT_TRUE(
        StepUntil([] { return MissionWaveMgr::WaveMgr() && MissionWaveMgr::WaveMgr()->StartedWave == 1; }, 400));
    // Beside the loading view, the views the mission's HUD opened.
    std::vector<XUI_Instance*> shown = ShownViews();
    ASSERT_EQ(shown.size(), UiMissionView::AllMissionUi.size() + 1);
    EXPECT_TRUE(shown.back()->As<UiMissionLoadingView>());
    EXPECT_EQ(LayerOf(shown.back()), "Loding");
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 60));

    // Back in the main city, a hidden cached view is made again after a language switch.
    Step(40);
    EnterMainCity();
    CityPanel* rebuilt = XUI_Manager::ImmediatelyShow<CityPanel>();
    ASSERT_TRUE(rebuilt);
    XUI_Manager::Close(rebuilt, nullptr);
    LanguageMgr::GetInstance()->NotifySwitchLanguage();
    EXPECT_EQ(XUI_Manager::GetInstance<CityPanel>(), nullptr);
    ASSERT_TRUE(XUI_Manager::ImmediatelyShow<CityPanel>());

    // A missing template: logged, its YieldShow ends with null, a later show tries again.
    engine::LogCapture log;
    bool ended = false;
    XUI_Instance* delivered = rebuilt;
    engine::Routines::StartOnWorld(XUI_Manager::YieldShow<MissingPanel>([&](MissingPanel* v) {
        delivered = v;
        ended = true;
    }));
    ASSERT_TRUE(StepUntil([&] { return ended; }, 20));
    EXPECT_EQ(delivered, nullptr);
    Note("missing ended");
    const auto missingLogs = [&] {
        const std::vector<engine::LogMessage> messages = log.Messages();
        return std::count_if(messages.begin(), messages.end(), [](const engine::LogMessage& m) {
            return m.type == engine::LogType::Error && m.text.find("MissingPanel.prefab") != std::string::npos;
        });
    };
    const auto first = missingLogs();
    EXPECT_GT(first, 0);
    XUI_Manager::Show<MissingPanel>(nullptr);
    Step(5);
    EXPECT_GT(missingLogs(), first);

    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "CityPanel.OnLoadFinish", "notify@Main", "CityPanel.OnShow@Main",  // first show
                           "closed", "again@Main", "CityPanel.OnShow@Main",                   // cached
                           "CityTip.OnLoadFinish", "CityTip.OnShow@Tips",                     // two Multi views
                           "CityTip.OnLoadFinish", "CityTip.OnShow@Tips",                     //
                           "CityPopup.OnLoadFinish", "CityPopup.OnShow@ViewTop", "popup closed",
                           "CityPanel.OnLoadFinish", "CityPanel.OnShow@Main",  // made again after the clear
                           "CityPanel.OnLoadFinish", "CityPanel.OnShow@Main",  // and after the switch
                           "missing ended"}));
}
