// The count-down label on the server clock, and binding listeners to controls by path.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/kernel/TimeUtility.h"
#include "game/ui/framework/UIBtnCd.h"
#include "game/ui/framework/UIEvents.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"

namespace {

// Drives the count-down label on a fixed wall clock and checks that event listeners reach controls
// found by path. The fixture puts the label and the count-down on one object, and its two
// callbacks count the ends and record the text at each label update. Tests start a count with
// SetCd, move the clock with Pass and then read the label, since the text follows the server time
// and not the number of frames. The binding test stands apart, with its own engine and a small
// tree of controls.
class CountDown : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetFixedOffset(0);
        now_ = engine::DateTime(2026, 3, 10, 12, 0, 0);
        engine::WallClock::SetFixedUtc(now_);
        // Must follow SetFixedUtc: the stamp is read from the wall clock, so taken earlier it
        // would start the server time at some other moment than noon.
        TimeUtility::SetServerTimeStamp(TimeUtility::GetCurrentSeconds());
        engine::RectTransform* rt = engine::RectTransform::Create("Cd");
        label_ = rt->GetGameObject()->AddComponent<XUI_Text>();
        cd_ = rt->GetGameObject()->AddComponent<UIBtnCd>();
        cd_->Label = label_;
        cd_->EndAction = [this] { ++ends_; };
        // Copies the text at the time of the callback, so shown_ holds one entry per label update
        // and a needless rewrite shows up as an extra entry.
        cd_->UpdateLabelAction = [this] { shown_.push_back(label_->GetText()); };
    }
    // The fixed clock is static state and would otherwise stay frozen for later tests.
    void TearDown() override { engine::WallClock::Reset(); }

    // Moves the server clock on by whole seconds, then runs a frame.
    void Pass(int seconds) {
        now_ = now_.AddSeconds(seconds);
        engine::WallClock::SetFixedUtc(now_);
        // One frame runs however far the clock jumps, so Pass(89) skips the seconds in between,
        // and Pass(0) runs a frame within the same second.
        engine_.Step(1);
    }
    // Hiding works through the alpha of the label's canvas group, so the object's active state
    // says nothing here.
    bool LabelShown() { return label_->CanvasGroup()->Alpha() >= 1.0f; }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
    engine::DateTime now_;
    XUI_Text* label_ = nullptr;
    UIBtnCd* cd_ = nullptr;
    int ends_ = 0;
    std::vector<std::string> shown_;
};

TEST_F(CountDown, NinetySecondsCountOncePerServerSecondThenHide) {
    // The fraction is dropped: 90.7 gives 90 whole seconds, shown as 01:30.
    cd_->SetCd(90.7f);
    engine_.Step(1);
    EXPECT_EQ(label_->GetText(), "01:30");
    engine_.Step(5);  // the same second: the label is not rewritten
    EXPECT_EQ(shown_, (std::vector<std::string>{"01:30"}));
    Pass(1);
    EXPECT_EQ(label_->GetText(), "01:29");
    EXPECT_TRUE(LabelShown());

    cd_->SetCd(10);  // ignored while running
    // Had the second SetCd been accepted, this frame would show 00:10.
    Pass(0);
    EXPECT_EQ(label_->GetText(), "01:29");

    // 1 + 0 + 89 seconds have now passed, which uses up the 90 exactly.
    Pass(89);
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(cd_->isOver);
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(cd_->EndTime, -1);
    // Another second past the end must not call EndAction again.
    Pass(1);
    EXPECT_EQ(ends_, 1);

    // After the end a new count-down starts.
    cd_->SetCd(5);
    Pass(0);
    EXPECT_EQ(label_->GetText(), "00:05");
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(cd_->isOver);
}

TEST_F(CountDown, ShowZeroAndHoursFormats) {
    cd_->SetShowHour(true);
    cd_->SetShowZeroLabel(true);
    // 3725 = 1 * 3600 + 2 * 60 + 5, hence 01:02:05.
    cd_->SetCd(3725);
    Pass(0);
    EXPECT_EQ(label_->GetText(), "01:02:05");
    Pass(3725);
    EXPECT_EQ(label_->GetText(), "00:00:00");
    EXPECT_TRUE(LabelShown());
    // With the zero label on, reaching the end still calls EndAction, but the label stays visible
    // and isOver stays false. The SetCd(2) below is accepted all the same.
    EXPECT_FALSE(cd_->isOver);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(shown_.back(), "00:00:00");

    cd_->SetShowHour(false);
    cd_->SetCd(2);
    Pass(2);  // straight to the end, never above zero
    EXPECT_EQ(label_->GetText(), "00:00");
    EXPECT_EQ(ends_, 2);
}

TEST_F(CountDown, ClearStopsWithoutEndAction) {
    cd_->SetCd(30);
    Pass(0);
    cd_->Clear();
    EXPECT_FALSE(LabelShown());
    // 40 seconds exceed the 30 that were set, so a count that had survived Clear would end here.
    // Clear hides the label but leaves its last text in place.
    Pass(40);
    EXPECT_EQ(ends_, 0);
    EXPECT_EQ(label_->GetText(), "00:30");
    // Cleared, a new count-down may start at once.
    cd_->SetCd(3);
    Pass(0);
    EXPECT_EQ(label_->GetText(), "00:03");
}

TEST(UIEventsBinding, FindsControlsByPathAndAddsNothingWithoutOne) {
    engine::Engine e({.fast = true});
    engine::RectTransform* root = engine::RectTransform::Create("View");
    root->GetGameObject()->AddComponent<engine::Canvas>();
    engine::RectTransform* panel = engine::RectTransform::Create("Panel", root);
    auto* button = engine::RectTransform::Create("Btn", panel)->GetGameObject()->AddComponent<XUI_Button>();
    auto* toggle = engine::RectTransform::Create("Tog", panel)->GetGameObject()->AddComponent<XUI_Toggle>();
    auto* input = engine::RectTransform::Create("Input", panel)->GetGameObject()->AddComponent<engine::InputField>();
    auto* slider = engine::RectTransform::Create("Slider", panel)->GetGameObject()->AddComponent<engine::Slider>();
    engine::RectTransform* plain = engine::RectTransform::Create("Plain", panel);

    std::vector<std::string> heard;
    engine::GameObject* go = root->GetGameObject();
    // The explicit std::function type picks the overload, and with it the kind of control looked
    // for. Paths are relative to the object passed in, so "Panel/Btn" does not name the root
    // itself.
    EXPECT_EQ(UIEvents::Add(go, "Panel/Btn", std::function<void()>([&] { heard.push_back("click"); })), button);
    EXPECT_EQ(
        UIEvents::Add(go, "Panel/Tog", std::function<void(bool)>([&](bool on) { heard.push_back(on ? "on" : "off"); })),
        toggle);
    EXPECT_EQ(UIEvents::Add(go, "Panel/Input", std::function<void(const std::string&)>([&](const std::string& s) {
                                heard.push_back("text " + s);
                            })),
              input);
    EXPECT_EQ(UIEvents::Add(go, "Panel/Slider", std::function<void(float)>([&](float v) {
                                // Scaled to a whole number to keep the text exact: 0.5 * 10 gives
                                // "value 5".
                                heard.push_back("value " + std::to_string(static_cast<int>(v * 10)));
                            })),
              slider);
    button->onClick.Invoke();
    toggle->onValueChanged.Invoke(true);
    input->onValueChanged.Invoke("ab");
    slider->onValueChanged.Invoke(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "on", "text ab", "value 5"}));

    // No object at the path, or one without that control: null, and no control is added.
    EXPECT_EQ(UIEvents::Add(go, "Panel/Missing", std::function<void()>([] {})), nullptr);
    EXPECT_EQ(UIEvents::Add(go, "Panel/Plain", std::function<void()>([] {})), nullptr);
    EXPECT_EQ(UIEvents::Add(go, "Panel/Plain", std::function<void(bool)>([](bool) {})), nullptr);
    EXPECT_EQ(plain->GetGameObject()->GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(plain->GetGameObject()->GetComponent<XUI_Toggle>(), nullptr);
}

}  // namespace
