// The loading views: shown through the UI manager, closing themselves one second of real
// time after their progress reaches 1, with the tip line and the open count.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/config/LoadingTipDeploy.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UiMainCityBg.h"

namespace {

// These tests work through frames: ShowView asks the manager for a view, steps the fixture until
// the callback delivers it, and the test then sets progress and steps again until the view's Ref
// goes empty, which is how a close is observed. Closes are also counted through the close event,
// in a file-wide counter because the listener is a plain function. SetUp zeroes the counter, so
// each test counts from nothing.
int g_closeEvents = 0;
void OnCloseLoadingView(const EventArg&) { ++g_closeEvents; }

class LoadingViewTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        g_closeEvents = 0;
        GameEventCenter::AddListener(GameEventName::CloseLoadingView, EventListener(&OnCloseLoadingView));
    }
    void TearDown() override {
        // Removal is given a second EventListener built from the same function, so it has to match
        // by target and not by object.
        GameEventCenter::RemoveListener(GameEventName::CloseLoadingView, EventListener(&OnCloseLoadingView));
        SceneFlowFixture::TearDown();
    }
    // Shows a loading view; first runs in its show callback.
    engine::Ref<UiMissionLoadingView> ShowView(std::function<void(UiMissionLoadingView*)> first = {}) {
        engine::Ref<UiMissionLoadingView> view;
        // The callback writes into the local above by reference, so it has to run before this
        // function returns; the wait below gives it five frames.
        XUI_Manager::Show<UiMissionLoadingView>([&view, first](UiMissionLoadingView* v) {
            view = v;
            v->Process(0.0f);
            v->SetLoadingInfo(0);
            // Runs last, so progress set by a test replaces the zero given above.
            if (first) first(v);
        });
        // An ASSERT can't be used in a function that returns a value, so callers check the Ref
        // themselves.
        EXPECT_TRUE(StepUntil([&] { return view.Get() != nullptr; }, 5));
        return view;
    }
};

}  // namespace

TEST_F(LoadingViewTest, ClampsProgressAndClosesOneRealSecondLaterEvenAtTimeScaleZero) {
    engine::Ref<UiMissionLoadingView> view = ShowView([](UiMissionLoadingView* v) { v->Process(1.5f); });
    ASSERT_TRUE(view.Get());
    EXPECT_TRUE(UiLoadingView::IsShowing());
    EXPECT_FLOAT_EQ(view->Process(), 1.0f);
    ASSERT_TRUE(view->UiBind && view->UiBind->slider.Get());
    EXPECT_FLOAT_EQ(view->UiBind->slider->Value(), 1.0f);
    // The tip set in the show callback stays while the view waits.
    const std::string tip = view->TipText();
    EXPECT_FALSE(tip.empty());

    // Scaled time now stands still, so a wait measured in it would never end.
    engine::Time::SetTimeScale(0.0f);
    const double start = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return !view.Get(); }, 60));
    const double waited = engine::Time::RealtimeSinceStartup() - start;
    EXPECT_GE(waited, 1.0);
    EXPECT_LT(waited, 1.2);
    EXPECT_FALSE(UiLoadingView::IsShowing());
    EXPECT_EQ(g_closeEvents, 1);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingViewTest, StaysOpenBelowOneAndTheCountCoversTwoViews) {
    engine::Ref<UiMissionLoadingView> a = ShowView();
    engine::Ref<UiMissionLoadingView> b = ShowView();
    ASSERT_TRUE(a.Get() && b.Get());
    EXPECT_EQ(UiLoadingView::_showCount, 2);
    a->Process(0.5f);
    // Longer than the 45 frames allowed for a close below, so a view that ignored its progress
    // would be gone by now.
    Step(60);
    EXPECT_TRUE(a.Get());

    a->Process(1.0f);
    ASSERT_TRUE(StepUntil([&] { return !a.Get(); }, 45));
    EXPECT_TRUE(UiLoadingView::IsShowing());  // b is still open
    // Increments stop at 1 because the read goes through the slider.
    b->Process(b->Process() + 0.7f);
    // The first step leaves b at 0.7; 0.7 + 0.7 = 1.4 is then held at 1.
    b->Process(b->Process() + 0.7f);
    EXPECT_FLOAT_EQ(b->Process(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !b.Get(); }, 45));
    EXPECT_FALSE(UiLoadingView::IsShowing());
    EXPECT_EQ(g_closeEvents, 2);
}

TEST_F(LoadingViewTest, TipLineComesFromTheTipTable) {
    engine::Ref<UiMissionLoadingView> view = ShowView();
    ASSERT_TRUE(view.Get());
    const std::string tip = view->TipText();
    bool fromTable = false;
    // The comparison binds before |=, so one matching row is enough, and an empty table leaves the
    // flag false.
    for (LoadingTipDeploy* row : TableMgr::GetTable<LoadingTipDeploy>()) fromTable |= row->tip == tip;
    EXPECT_TRUE(fromTable) << tip;
}

TEST_F(LoadingViewTest, EmptyTipTableBlanksTheTipLine) {
    // A header without rows. It has to be in place before ShowView, whose callback picks the tip.
    tables["ui/loading/loadingTips"] = "id\ttip\r\n";
    engine::Ref<UiMissionLoadingView> view = ShowView();
    ASSERT_TRUE(view.Get());
    EXPECT_EQ(view->TipText(), "");
}

TEST_F(LoadingViewTest, UnregisteredViewIsLoggedAndNotShown) {
    engine::LogCapture log;
    bool called = false;
    XUI_Manager::Show<UiLoadingView>([&](UiLoadingView*) { called = true; });
    // Three frames, so that a late callback would be noticed too.
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UI未注册，请在XUI_LIST中注册:UiLoadingView"));
    EXPECT_TRUE(ShownViews().empty());
}

// The view manager's two load types, on the city's bare Single views and the Multi
// loading view.
TEST_F(LoadingViewTest, SingleViewsAreReusedAndClearKeepsTheLoadingLayer) {
    XUI_Instance* first = nullptr;
    XUI_Manager::Show<UiMainCityBg>([&](UiMainCityBg* v) { first = v; });
    ASSERT_TRUE(StepUntil([&] { return first != nullptr; }, 5));
    // The Ref tells whether the view still exists, which the raw pointer can't.
    engine::Ref<XUI_Instance> bg(first);
    bool closed = false;
    XUI_Manager::Close(first, [&] { closed = true; });
    EXPECT_TRUE(closed);
    ASSERT_TRUE(bg.Get());
    EXPECT_FALSE(bg->GetGameObject()->ActiveSelf());  // Single: kept, deactivated

    XUI_Instance* again = nullptr;
    XUI_Manager::Show<UiMainCityBg>([&](UiMainCityBg* v) { again = v; });
    EXPECT_EQ(again, first);  // from the cache, at once
    EXPECT_TRUE(bg->GetGameObject()->ActiveSelf());

    engine::Ref<UiMissionLoadingView> loading = ShowView();
    ASSERT_TRUE(loading.Get());
    XUI_Manager::Clear();
    // Clear's destruction may be deferred, so a frame passes before the Refs are read.
    Step(1);
    EXPECT_FALSE(bg.Get());
    EXPECT_TRUE(loading.Get());
    ASSERT_EQ(ShownViews().size(), 1u);
    // A Multi view is destroyed by its close.
    XUI_Manager::Close(loading.Get(), nullptr);
    Step(1);
    EXPECT_FALSE(loading.Get());
    EXPECT_FALSE(UiLoadingView::IsShowing());
}
