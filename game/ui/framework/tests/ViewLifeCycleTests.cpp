// The view bases: hiding through the visibility group, and the pop-up's open and close
// animations on unscaled time with their interruptions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_List.h"
#include "game/ui/framework/tests/ViewFixture.h"

class TvPopup : public XUI_OpenView {
    ENGINE_COMPONENT(TvPopup, XUI_OpenView)
public:
    void OnBeforeClose() override {
        XUI_OpenView::OnBeforeClose();
        Trace().push_back("BeforeClose");
    }
};
class TvFull : public XUI_FullView {
    ENGINE_COMPONENT(TvFull, XUI_FullView)
public:
    void PlayOpenSfx() override { Trace().push_back("Sfx"); }
};
ENGINE_REGISTER_COMPONENT(TvPopup) {}
ENGINE_REGISTER_COMPONENT(TvFull) {}

namespace {

class PopupTest : public ViewFixture {
protected:
    void SetUp() override {
        Start({{"Popup.prefab", TestUiRoot::Template("Popup")}, {"Full.prefab", TestUiRoot::Template("Full")}});
        XUI_List::_<TvPopup>("test/Popup.prefab", XUI_Layer::ViewTop, XUI_LoadType::Single);
        XUI_List::_<TvFull>("test/Full.prefab", XUI_Layer::Main, XUI_LoadType::Single);
        // A paused game: the animations run on unscaled time all the same.
        engine::Time::SetTimeScale(0.0f);
    }
    float Scale(TvPopup* p) { return p->GetTransform()->LocalScale().x; }
    // Steps until cond holds; the unscaled seconds it took.
    template <class F>
    float Timed(F cond) {
        const float start = engine::Time::UnscaledTime();
        EXPECT_TRUE(StepUntil(cond, 60));
        return engine::Time::UnscaledTime() - start;
    }
};

constexpr float kFrame = 1.0f / 30.0f;

}  // namespace

TEST_F(PopupTest, OpensIn0_2AndClosesIn0_16UnscaledSecondsAtTimeScaleZero) {
    TvPopup* popup = XUI_Manager::ImmediatelyShow<TvPopup>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->InOpen);
    EXPECT_FLOAT_EQ(Scale(popup), 0.0f);
    float peak = 0.0f;
    const float open = Timed([&] {
        peak = std::max(peak, Scale(popup));
        return popup->InOpen;
    });
    EXPECT_NEAR(open, 0.2f, 2 * kFrame);
    EXPECT_NEAR(peak, 1.05f, 0.02f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);

    bool closed = false;
    XUI_Manager::Close(popup, [&] { closed = true; });
    EXPECT_FALSE(popup->InOpen);
    EXPECT_EQ(Trace().back(), "BeforeClose");
    const float close = Timed([&] { return closed; });
    EXPECT_NEAR(close, 0.16f, 2 * kFrame);
    // Ready for the next show: hidden with alpha 1 and its own scale.
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);
}

TEST_F(PopupTest, ClosingDuringTheOpeningCutsItOffAndRunsTheCloseInFull) {
    TvPopup* popup = XUI_Manager::ImmediatelyShow<TvPopup>();
    ASSERT_TRUE(popup);
    Step(3);
    bool closed = false;
    XUI_Manager::Close(popup, [&] { closed = true; });
    EXPECT_FLOAT_EQ(Scale(popup), 1.0f);  // back to its own scale at once
    bool everOpen = false;
    const float close = Timed([&] {
        everOpen |= popup->InOpen;
        return closed;
    });
    EXPECT_FALSE(everOpen);
    EXPECT_NEAR(close, 0.16f, 2 * kFrame);
}

// A caller that finds its request void once the view has come closes it from the show
// callback: the opening that follows must not cut that close off.
TEST_F(PopupTest, ClosingFromItsOwnShowCallbackClosesOnceTheShowHasFinished) {
    TvPopup* shown = nullptr;
    int closed = 0;
    XUI_Manager::Show<TvPopup>([&](TvPopup* popup) {
        shown = popup;
        XUI_Manager::Close(popup, [&] { ++closed; });
        XUI_Manager::Close(popup, [&] { ++closed; });
    });
    ASSERT_TRUE(StepUntil([&] { return shown != nullptr; }));
    bool everOpen = false;
    EXPECT_TRUE(StepUntil([&] {
        everOpen |= shown->InOpen;
        return closed == 2;
    }));
    EXPECT_FALSE(everOpen);
    Step(10);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(shown->GetGameObject()->ActiveSelf());
}

TEST_F(PopupTest, ShowingAgainDuringTheClosingKeepsItOpenAndTheCloseNeverCompletes) {
    TvPopup* popup = XUI_Manager::ImmediatelyShow<TvPopup>();
    ASSERT_TRUE(StepUntil([&] { return popup->InOpen; }));
    bool closed = false;
    XUI_Manager::Close(popup, [&] { closed = true; });
    Step(2);
    ASSERT_EQ(XUI_Manager::ImmediatelyShow<TvPopup>(), popup);
    EXPECT_FLOAT_EQ(Scale(popup), 0.0f);  // the opening starts again from 0
    ASSERT_TRUE(StepUntil([&] { return popup->InOpen; }));
    Step(10);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
}

TEST_F(PopupTest, ClosingAnInactivePopupPlaysAndCallsNothing) {
    TvPopup* popup = XUI_Manager::ImmediatelyShow<TvPopup>();
    ASSERT_TRUE(StepUntil([&] { return popup->InOpen; }));
    popup->GetGameObject()->SetActive(false);
    int notified = 0;
    popup->OnClose([&](XUI_Instance*) { ++notified; });
    Step(10);
    EXPECT_EQ(notified, 0);
}

TEST_F(PopupTest, FullViewsPlayTheirOpeningSoundAtEveryShowAndRecordGameTime) {
    engine::Time::SetTimeScale(1.0f);
    Step(5);
    TvFull* full = XUI_Manager::ImmediatelyShow<TvFull>();
    ASSERT_TRUE(full);
    EXPECT_EQ(Trace().back(), "Sfx");
    EXPECT_FLOAT_EQ(full->ViewOpenTime, engine::Time::GameTime());
    XUI_Manager::Close(full, nullptr);
    Trace().clear();
    XUI_Manager::ImmediatelyShow<TvFull>();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Sfx"}));
}

// ---- The visibility group ----

TEST(VisibilityGroup, RealChangesOnlyAndWidgetsHiddenByThemselvesStayHidden) {
    engine::Engine eng(engine::EngineOptions{.fast = true});
    engine::RectTransform* panel = engine::RectTransform::Create("panel", nullptr);
    engine::RectTransform* childRect = engine::RectTransform::Create("child", panel);
    engine::RectTransform* hiddenRect = engine::RectTransform::Create("hidden", panel);
    auto* parent = panel->GetGameObject()->AddComponent<XUI_GameObject>();
    auto* child = childRect->GetGameObject()->AddComponent<XUI_GameObject>();
    auto* hidden = hiddenRect->GetGameObject()->AddComponent<XUI_GameObject>();
    auto* image = childRect->GetGameObject()->AddComponent<XUI_Image>();
    EXPECT_EQ(parent->TransForm, panel);
    EXPECT_EQ(parent->RectTransform(), panel);
    child->SetActiveByCanvasGroup(true);
    image->CanvasGroupIsActive = true;
    hidden->SetActiveByCanvasGroup(false);

    parent->SetActiveByCanvasGroup(false);
    EXPECT_FALSE(parent->CanvasGroupIsActive);
    EXPECT_FLOAT_EQ(parent->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(child->CanvasGroup()->Alpha(), 0.0f);  // followed its parent
    EXPECT_FALSE(child->CanvasGroup()->BlocksRaycasts());
    // No change the second time: the children are not touched.
    child->CanvasGroup()->SetAlpha(0.5f);
    parent->SetActiveByCanvasGroup(false);
    EXPECT_FLOAT_EQ(child->CanvasGroup()->Alpha(), 0.5f);

    parent->SetActiveByCanvasGroup(true);
    EXPECT_FLOAT_EQ(child->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(image->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(hidden->CanvasGroup()->Alpha(), 0.0f);  // hidden by its own call

    // Showing an inactive widget activates it.
    panel->GetGameObject()->SetActive(false);
    parent->CanvasGroup()->SetAlpha(0.0f);
    parent->SetActiveByCanvasGroup(true);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
}

// A pooled view shown and hidden again and again: children added, moved away,
// destroyed or switched off between the calls are followed as they are at each call.
TEST(VisibilityGroup, ChildrenChangedBetweenCallsAreFollowed) {
    engine::Engine eng(engine::EngineOptions{.fast = true});
    engine::RectTransform* panel = engine::RectTransform::Create("panel", nullptr);
    engine::RectTransform* elsewhere = engine::RectTransform::Create("elsewhere", nullptr);
    engine::RectTransform* plainRect = engine::RectTransform::Create("plain", panel);
    auto* view = panel->GetGameObject()->AddComponent<XUI_GameObject>();
    view->SetActiveByCanvasGroup(true);
    view->SetActiveByCanvasGroup(false);

    // Added after the first calls: a widget below, an image on a grandchild, and an
    // image added to an object already in place.
    engine::RectTransform* firstRect = engine::RectTransform::Create("first", panel);
    auto* first = firstRect->GetGameObject()->AddComponent<XUI_GameObject>();
    first->SetActiveByCanvasGroup(true);
    engine::RectTransform* deepRect = engine::RectTransform::Create("deep", firstRect);
    auto* deep = deepRect->GetGameObject()->AddComponent<XUI_Image>();
    deep->SetActiveByCanvasGroup(true);
    view->SetActiveByCanvasGroup(true);
    view->SetActiveByCanvasGroup(false);
    EXPECT_FLOAT_EQ(first->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(deep->CanvasGroup()->Alpha(), 0.0f);
    auto* late = plainRect->GetGameObject()->AddComponent<XUI_Image>();
    late->SetActiveByCanvasGroup(true);
    late->CanvasGroup()->SetAlpha(0.0f);
    view->SetActiveByCanvasGroup(true);
    EXPECT_FLOAT_EQ(late->CanvasGroup()->Alpha(), 1.0f);

    // Moved out, switched off, destroyed: no longer touched; moved back: followed again.
    deepRect->SetParent(elsewhere, false);
    firstRect->GetGameObject()->SetActive(false);
    view->SetActiveByCanvasGroup(false);
    EXPECT_FLOAT_EQ(deep->CanvasGroup()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(first->CanvasGroup()->Alpha(), 1.0f);
    firstRect->GetGameObject()->SetActive(true);
    deepRect->SetParent(panel, false);
    view->SetActiveByCanvasGroup(true);
    view->SetActiveByCanvasGroup(false);
    EXPECT_FLOAT_EQ(first->CanvasGroup()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(deep->CanvasGroup()->Alpha(), 0.0f);
    engine::Object::DestroyNow(firstRect->GetGameObject());
    view->SetActiveByCanvasGroup(true);  // nothing left of the destroyed child to reach
    EXPECT_FLOAT_EQ(deep->CanvasGroup()->Alpha(), 1.0f);
}

TEST_F(PopupTest, CloseAllOpenViewClosesTheOpenPopupsWithoutNotify) {
    engine::Time::SetTimeScale(1.0f);
    TvPopup* popup = XUI_Manager::ImmediatelyShow<TvPopup>();
    TvFull* full = XUI_Manager::ImmediatelyShow<TvFull>();
    ASSERT_TRUE(popup && full);
    XUI_Manager::CloseAllOpenView();
    EXPECT_EQ(Trace().back(), "BeforeClose");
    ASSERT_TRUE(StepUntil([&] { return !popup->GetGameObject()->ActiveSelf(); }, 30));
    EXPECT_TRUE(full->InOpen());  // not a pop-up
}
