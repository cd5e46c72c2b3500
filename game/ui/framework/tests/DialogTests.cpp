// The common dialog over the bundled template: its two layouts, the default texts, the
// refill of a shown dialog (also from its own callback), the first load's guard and the
// automatic confirmation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/File.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UIDialogTop.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/tests/ViewFixture.h"

namespace {

// Puts the common dialog through requests, clicks and automatic confirmation, using a single real
// template read from the content folder and packed under this same path. Tests ask for a dialog
// through the static Show calls, step frames until it is open, then read its bound controls.
// Callbacks made by Note write their names into calls_, which shows who answered and in what
// order. The auto-select flags and the effect creator are static, so TearDown puts them back after
// each test.
constexpr const char* kTemplate = "ui/prefabsx/common/UIDialog.prefab";

class DialogTest : public ViewFixture {
protected:
    // The order matters: the template is packed before the engine exists, and the database and the
    // UI root come after the engine. A failed assertion ends SetUp, and gtest then skips the test
    // body but still runs TearDown.
    void SetUp() override {
        const auto text = engine::File::ReadAllText(std::string("content/") + kTemplate);
        ASSERT_TRUE(text.Ok()) << "the bundled dialog template";
        packed_ = std::make_unique<PackedTemplates>(std::map<std::string, std::string>{{kTemplate, text.value}});
        ASSERT_TRUE(packed_->ok()) << packed_->error();
        // At 30 frames a second, Step(9) is 0.3 s and Step(30) a full second.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = 1.0 / 30.0});
        packed_->StartDatabase();
        bind_ = TestUiRoot::Make();
        // Answers at once with an Effect on an empty object, so an effect request finishes within
        // the call.
        EffectFactory::SetCreator([](const std::string&, EffectFactory::CreatedNotify notify) {
            notify(engine::GameObject::Create("fx")->AddComponent<Effect>());
        });
    }
    void TearDown() override {
        MissionAutoPlayMgr::AutoSelect = false;
        MissionAutoPlayMgr::LogicAutoSelect = false;
        EffectFactory::SetCreator(nullptr);
        ViewFixture::TearDown();
    }
    // Null in two cases: there is no instance yet, or the cached one is not open.
    template <class T = UIDialog>
    T* Shown() {
        T* d = XUI_Manager::GetInstance<T>();
        return d && d->XUI_OpenView::InOpen ? d : nullptr;
    }
    // A timeout is a non-fatal failure here and the result is null, so callers assert on the
    // pointer before using it.
    template <class T = UIDialog>
    T* WaitOpen() {
        EXPECT_TRUE(StepUntil([this] { return Shown<T>() != nullptr; })) << "the dialog never opened";
        return Shown<T>();
    }
    static engine::RectTransform* SureRect(UIDialog* d) {
        return dynamic_cast<engine::RectTransform*>(d->Bind()->Sure->GetTransform());
    }
    static bool CancelShown(UIDialog* d) { return d->Bind()->Cancel->GetGameObject()->ActiveSelf(); }
    static std::string TextOf(const engine::Ref<XUI_Text>& t) { return t->GetText(); }
    // Keeps its own copy of the text, so the callback may outlive the argument. It also holds the
    // fixture pointer and must not run after the test.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls_.push_back(what); };
    }

    std::vector<std::string> calls_;
};

TEST_F(DialogTest, LayoutsSwitchBackAndForthAndEmptyTextsTakeTheDefaults) {
    UIDialog::Show("first", "", "", "", Note("sure1"), Note("cancel1"));
    UIDialog* d = WaitOpen();
    ASSERT_TRUE(d);
    EXPECT_TRUE(CancelShown(d));
    // With two buttons, confirm is anchored to the bottom right corner, 160 to its left and 70 up.
    EXPECT_EQ(SureRect(d)->AnchorMin(), engine::Vector2(1, 0));
    EXPECT_EQ(SureRect(d)->AnchorMax(), engine::Vector2(1, 0));
    EXPECT_EQ(SureRect(d)->AnchoredPosition(), engine::Vector2(-160, 70));
    EXPECT_EQ(TextOf(d->Bind()->Text), "first");
    EXPECT_EQ(TextOf(d->Bind()->Title), "提示");
    EXPECT_EQ(TextOf(d->Bind()->SureText), "确认");
    EXPECT_EQ(TextOf(d->Bind()->CancelText), "取消");

    // One button: cancel hidden, confirm centred at the bottom; the earlier cancel is dropped.
    UIDialog::ShowSingle("second", "Title", "OK", Note("sure2"));
    Step();
    EXPECT_FALSE(CancelShown(d));
    EXPECT_EQ(SureRect(d)->AnchorMin(), engine::Vector2(0.5f, 0));
    EXPECT_EQ(SureRect(d)->AnchorMax(), engine::Vector2(0.5f, 0));
    EXPECT_EQ(SureRect(d)->AnchoredPosition(), engine::Vector2(0, 70));
    EXPECT_EQ(TextOf(d->Bind()->Title), "Title");
    EXPECT_EQ(TextOf(d->Bind()->SureText), "OK");
    // The button is hidden, so its handler is called directly. If the refill had kept cancel1 from
    // the first request, it would be noted now.
    d->OnClickCancel();
    EXPECT_TRUE(calls_.empty());

    UIDialog::Show("third", "", "", "No", Note("sure3"), Note("cancel3"));
    Step();
    EXPECT_TRUE(CancelShown(d));
    EXPECT_EQ(SureRect(d)->AnchorMin(), engine::Vector2(1, 0));
    EXPECT_EQ(SureRect(d)->AnchoredPosition(), engine::Vector2(-160, 70));
    EXPECT_EQ(TextOf(d->Bind()->CancelText), "No");
    // The empty text brings the default back; "OK" from the second request must not linger in the
    // reused view.
    EXPECT_EQ(TextOf(d->Bind()->SureText), "确认");
}

TEST_F(DialogTest, TheLastRequestWinsAndItsCallbackRunsBeforeTheClose) {
    // Opens the dialog once so that it is cached. The requests below then refill a live view,
    // where during a first load they would be dropped.
    UIDialog::ShowSingle("warm", "", "", nullptr);
    UIDialog* d = WaitOpen();
    ASSERT_TRUE(d);
    // Two requests in one frame on the cached dialog.
    UIDialog::Show("a", "", "", "", Note("sureA"), Note("cancelA"));
    UIDialog::Show("b", "", "", "", Note("sureB"), Note("cancelB"));
    ASSERT_TRUE(WaitOpen());
    EXPECT_EQ(TextOf(d->Bind()->Text), "b");
    bool openWhenCalled = false;
    UIDialog::Show("c", "", "", "", nullptr, [&] {
        calls_.push_back("cancelC");
        // Open and at full scale means that the closing has not begun when the callback runs.
        openWhenCalled = d->XUI_OpenView::InOpen && d->GetTransform()->LocalScale() == engine::Vector3::One;
    });
    ASSERT_TRUE(WaitOpen());
    d->Bind()->Cancel->onClick.Invoke();
    // Checked with no frame in between: the click runs the callback before Invoke returns. The
    // close itself takes some frames, hence the wait that follows.
    EXPECT_TRUE(openWhenCalled);
    ASSERT_TRUE(StepUntil([&] { return !d->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(calls_, std::vector<std::string>{"cancelC"});
    // A closed dialog keeps no callback and stays cached.
    d->OnClickSure();
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(XUI_Manager::GetInstance<UIDialog>(), d);
}

// The callback refills the dialog while the click on the old request is still being handled. The
// close belonging to that click must then not take the new request down. Both buttons are tried,
// since each has its own handler.
TEST_F(DialogTest, ACallbackThatShowsTheDialogAgainLeavesTheNewRequestShowing) {
    UIDialog::Show(
        "ask", "", "", "", [this] { UIDialog::ShowSingle("next", "", "", Note("sureNext")); },
        [this] { UIDialog::Show("asked again", "", "", "", nullptr, Note("cancelAgain")); });
    UIDialog* d = WaitOpen();
    ASSERT_TRUE(d);
    d->Bind()->Cancel->onClick.Invoke();
    ASSERT_TRUE(WaitOpen());
    // Ten frames, a third of a second, let a wrongly started close become visible before the
    // check.
    Step(10);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextOf(d->Bind()->Text), "asked again");
    // The new request's own callbacks answer it, and then the dialog closes.
    d->Bind()->Cancel->onClick.Invoke();
    EXPECT_EQ(calls_, std::vector<std::string>{"cancelAgain"});
    ASSERT_TRUE(StepUntil([&] { return !d->GetGameObject()->ActiveSelf(); }));

    UIDialog::Show(
        "ask", "", "", "", [this] { UIDialog::ShowSingle("next", "", "", Note("sureNext")); }, nullptr);
    ASSERT_TRUE(WaitOpen());
    d->Bind()->Sure->onClick.Invoke();
    ASSERT_TRUE(WaitOpen());
    Step(10);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextOf(d->Bind()->Text), "next");
    // The two-button dialog was refilled by ShowSingle, so its layout must have changed as well.
    EXPECT_FALSE(CancelShown(d));
    d->Bind()->Sure->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return !d->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(calls_, (std::vector<std::string>{"cancelAgain", "sureNext"}));
}

TEST_F(DialogTest, RequestsDuringTheFirstLoadAreDroppedAndTopIsItsOwnInstance) {
    UIDialog::Show("first", "", "", "", nullptr, nullptr);
    UIDialog::ShowSingle("second", "", "", nullptr);
    // UIDialogTop is another class, but the guard goes by template path, so this request is
    // dropped too.
    UIDialogTop::ShowSingle("top", "", "", nullptr);  // the same template path is loading
    UIDialog* d = WaitOpen();
    ASSERT_TRUE(d);
    Step(10);
    EXPECT_EQ(TextOf(d->Bind()->Text), "first");
    // Null shows that the request was dropped and not merely delayed.
    EXPECT_EQ(XUI_Manager::GetInstance<UIDialogTop>(), nullptr);

    UIDialogTop::ShowSingle("top", "", "", Note("top"));
    UIDialogTop* top = WaitOpen<UIDialogTop>();
    ASSERT_TRUE(top);
    // Cast to the base type to compare the two pointers; one template gives two separate views,
    // each under its own layer.
    EXPECT_NE(static_cast<UIDialog*>(top), d);
    EXPECT_EQ(top->GetTransform()->Parent(), Layer(XUI_Layer::Loding));
    EXPECT_EQ(d->GetTransform()->Parent(), Layer(XUI_Layer::Tips));
    EXPECT_EQ(TextOf(top->Bind()->Text), "top");
    top->Bind()->Sure->onClick.Invoke();
    EXPECT_EQ(calls_, std::vector<std::string>{"top"});
}

TEST_F(DialogTest, AutoSelectConfirmsOnceHalfASecondOfRealTimeLaterWhilePaused) {
    MissionAutoPlayMgr::AutoSelect = true;
    MissionAutoPlayMgr::LogicAutoSelect = true;
    // Stops game time, so a delay counted on it would not run out and the wait below would fail.
    engine::Time::SetTimeScale(0.0f);
    UIDialog::Show("auto", "", "", "", Note("sure"), Note("cancel"));
    // Filled in the frame the view is first there.
    ASSERT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UIDialog>() != nullptr; }));
    UIDialog* d = XUI_Manager::GetInstance<UIDialog>();
    const float filledAt = engine::Time::GameTime();  // frozen
    const float start = engine::Time::UnscaledTime();
    ASSERT_TRUE(StepUntil([&] { return !calls_.empty(); }));
    // The margin of 0.05 s leaves room for one frame of 1/30 s.
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.5f, 0.05f);
    EXPECT_EQ(engine::Time::GameTime(), filledAt);
    ASSERT_TRUE(StepUntil([&] { return !d->GetGameObject()->ActiveSelf(); }));
    // One more second gives a repeated confirmation time to show up as a second "sure".
    Step(30);
    EXPECT_EQ(calls_, std::vector<std::string>{"sure"});
}

TEST_F(DialogTest, AutoSelectGivesARefillAHalfSecondOfItsOwn) {
    UIDialog::ShowSingle("warm", "", "", nullptr);
    UIDialog* d = WaitOpen();
    ASSERT_TRUE(d);
    MissionAutoPlayMgr::AutoSelect = true;
    MissionAutoPlayMgr::LogicAutoSelect = true;
    UIDialog::Show("first", "", "", "", Note("sure1"), nullptr);
    Step(9);  // 0.3 s
    const float refilled = engine::Time::UnscaledTime();
    // Refilled 0.3 s into the first wait. If the old timer still ran, it would confirm about 0.2 s
    // from here, well outside the 0.5 s expected below, so the refill must start the wait afresh.
    UIDialog::Show("second", "", "", "", Note("sure2"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !calls_.empty(); }));
    EXPECT_NEAR(engine::Time::UnscaledTime() - refilled, 0.5f, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return !d->GetGameObject()->ActiveSelf(); }));
    // The first request was replaced before its time was up, so sure1 is absent.
    EXPECT_EQ(calls_, std::vector<std::string>{"sure2"});
}

}  // namespace
