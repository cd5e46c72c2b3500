// Widgets driven through the event system on a real canvas: buttons, toggles
// and groups, sliders, scroll rects and input fields.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// A slider that tells when the finger is lifted (as screens extend it).
class ReleaseSlider : public Slider {
    ENGINE_COMPONENT(ReleaseSlider, Slider)
public:
    int releases = 0;
    void OnPointerUp(PointerEventData& e) override {
        Slider::OnPointerUp(e);
        ++releases;
    }
};
ENGINE_REGISTER_COMPONENT(ReleaseSlider) {}

namespace {

constexpr Vector2 Center{960, 540};
constexpr float Eps = 1e-3f;

class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Display().SetResolution(1920, 1080, false);
        root = RectTransform::Create("UIRoot");
        root->GetGameObject()->AddComponent<Canvas>();
        root->GetGameObject()->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        engine.Step();
    }
    // A rect with an image (to be hit) centred `at` from its parent's centre.
    RectTransform* Box(const char* name, Transform* parent, Vector2 at, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        rt->GetGameObject()->AddComponent<Image>();
        return rt;
    }
    template <class W>
    W* Widget(const char* name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        return Box(name, parent ? parent : root, at, size)->GetGameObject()->template AddComponent<W>();
    }
    // An input field in the middle with its label and placeholder texts.
    std::tuple<InputField*, Text*, Text*> LabelledField() {
        auto* field = Widget<InputField>("Field", {0, 0}, {300, 60});
        auto* label = RectTransform::Create("Text", field->GetTransform())->GetGameObject()->AddComponent<Text>();
        auto* hint = RectTransform::Create("Placeholder", field->GetTransform())->GetGameObject()->AddComponent<Text>();
        field->textComponent = label;
        field->placeholder = hint;
        return {field, label, hint};
    }
    void Frame(int n = 1) { engine.Step(n); }
    void Tap(Vector2 p) {
        Input::Timeline().Next().TouchBegin(0, p);
        Frame();
        Input::Timeline().Next().TouchEnd(0, p);
        Frame();
    }
    // Press at `from`, move through `path` one frame each, then lift (unless keepDown).
    void Drag(Vector2 from, const std::vector<Vector2>& path, bool keepDown = false) {
        Input::Timeline().Next().TouchBegin(1, from);
        Frame();
        for (Vector2 p : path) {
            Input::Timeline().Next().TouchMove(1, p);
            Frame();
        }
        if (keepDown) return;
        Input::Timeline().Next().TouchEnd(1);
        Frame();
    }

    Engine engine{EngineOptions{.fast = true}};
    RectTransform* root = nullptr;
};

TEST_F(Widgets, OnlyTheTopOfTwoOverlappingButtonsIsClicked) {
    auto* below = Widget<Button>("Below", {0, 0}, {200, 100});
    auto* above = Widget<Button>("Above", {100, 0}, {200, 100});  // later sibling: drawn on top
    std::vector<std::string> log;
    below->onClick.AddListener([&] { log.push_back("below"); });
    above->onClick.AddListener([&] { log.push_back("above 1"); });
    const EventHandlerId second = above->onClick.AddListener([&] { log.push_back("above 2"); });
    above->onClick.AddListener([&] { log.push_back("above 3"); });
    Frame();

    Tap(Center + Vector2(50, 0));  // where they overlap
    EXPECT_EQ(log, (std::vector<std::string>{"above 1", "above 2", "above 3"}));
    log.clear();
    Tap(Center + Vector2(-80, 0));  // only the lower one there
    EXPECT_EQ(log, (std::vector<std::string>{"below"}));

    log.clear();
    above->onClick.RemoveListener(second);
    above->Press();  // a tap from code
    EXPECT_EQ(log, (std::vector<std::string>{"above 1", "above 3"}));

    // Not interactable (own flag, or a canvas group above): taps and Press do nothing,
    // and the lower button does not get the tap either.
    log.clear();
    above->SetInteractable(false);
    Tap(Center + Vector2(50, 0));
    above->Press();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(above->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    above->SetInteractable(true);
    auto* group = root->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(above->IsInteractable());
    Tap(Center + Vector2(50, 0));
    EXPECT_TRUE(log.empty());
    group->SetIgnoreParentGroups(false);
    group->SetInteractable(true);
    EXPECT_TRUE(above->IsInteractable());

    above->onClick.RemoveAllListeners();
    EXPECT_EQ(above->onClick.ListenerCount(), 0u);
    Tap(Center + Vector2(50, 0));
    EXPECT_TRUE(log.empty());
}

// Listeners bound as (object, method) are removed by the same pair.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

TEST_F(Widgets, ListenersBoundToMethodsAndThrowingListeners) {
    auto* b = Widget<Button>("B", {0, 0}, {100, 100});
    Counter a, c;
    b->onClick.AddListener(&a, &Counter::Hit);
    b->onClick.AddListener(&a, &Counter::Other);
    b->onClick.AddListener(&c, &Counter::Hit);
    b->onClick.Invoke();
    EXPECT_EQ(a.hits, 101);
    EXPECT_TRUE(b->onClick.RemoveListener(&a, &Counter::Hit));
    EXPECT_FALSE(b->onClick.RemoveListener(&a, &Counter::Hit));
    b->onClick.Invoke();
    EXPECT_EQ(a.hits, 201);
    EXPECT_EQ(c.hits, 2);

    // A listener that throws during a tap is logged by the event system; the frame goes on.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    LogCapture capture;
    Tap(Center);
    EXPECT_TRUE(capture.Contains(LogType::Error, "boom"));
    // Called from code, the exception reaches the caller.
    EXPECT_THROW(b->Press(), std::runtime_error);
}

TEST_F(Widgets, TogglesInAGroupKeepExactlyOneOn) {
    auto* groupGo = RectTransform::Create("Tabs", root)->GetGameObject();
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* t = Widget<Toggle>("Tab", {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 100});
        t->SetGroup(group);
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
        tabs.push_back(t);
    }
    Frame();
    // Without allowSwitchOff the group switches its first toggle on at start.
    EXPECT_TRUE(tabs[0]->IsOn());
    log.clear();

    Tap(Center + Vector2(200, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "2 on"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{tabs[2]}));
    // A tap on the one that is on cannot switch the last one off.
    log.clear();
    Tap(Center + Vector2(200, 0));
    EXPECT_TRUE(tabs[2]->IsOn());

    // Selecting one from code: all off, then that one on.
    log.clear();
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    tabs[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"2 off", "1 on"}));
    tabs[0]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(tabs[1]->IsOn());
    EXPECT_EQ(log.size(), 2u);

    // A toggle without group flips both ways.
    auto* lone = Widget<Toggle>("Lone", {0, 300}, {100, 100});
    Frame();
    Tap(Center + Vector2(0, 300));
    EXPECT_TRUE(lone->IsOn());
    Tap(Center + Vector2(0, 300));
    EXPECT_FALSE(lone->IsOn());
    // allowSwitchOff lets the group go empty.
    group->allowSwitchOff = true;
    tabs[0]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, SliderClampsItsValue) {
    auto* s = Widget<Slider>("S", {0, 0}, {200, 20});
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetMinValue(0.1f);
    s->SetMaxValue(3);
    struct Case {
        float set, expect;
    };
    const Case cases[] = {{1.25f, 1.25f}, {5, 3}, {-2, 0.1f}, {0.1f, 0.1f}};
    for (const Case& c : cases) {
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->Value(), c.expect) << c.set;
    }
    // Setting the value it already has runs no listener; the min reclamp does.
    EXPECT_EQ(heard, (std::vector<float>{0.1f, 1.25f, 3, 0.1f}));
    s->SetValue(2.6f);
    s->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(s->Value(), 3);
    s->SetMaxValue(2);
    EXPECT_FLOAT_EQ(s->Value(), 2);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), (2 - 0.1f) / (2 - 0.1f));
    s->SetValueWithoutNotify(1);
    EXPECT_FLOAT_EQ(heard.back(), 2);
    s->SetWholeNumbers(false);
    s->SetMinValue(0);
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->Value(), 0.5f);
}

TEST_F(Widgets, SliderFollowsTheFingerAndHearsTheRelease) {
    // A 200-wide slider with a fill area and a fill rect, as templates build it.
    auto* s = Widget<ReleaseSlider>("S", {0, 0}, {200, 20});
    auto* area = RectTransform::Create("Fill Area", s->GetTransform());
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({1, 1});
    area->SetSizeDelta({0, 0});
    auto* fill = RectTransform::Create("Fill", area);
    fill->SetSizeDelta({0, 0});
    s->fillRect = fill;
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Frame();

    const Vector2 left = Center - Vector2(100, 0);
    Drag(left + Vector2(50, 0), {left + Vector2(100, 0), left + Vector2(300, 0)}, true);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f, 1.0f})) << "press, then every move while dragging";
    EXPECT_EQ(s->releases, 0);
    EXPECT_NEAR(fill->AnchorMax().x, 1, Eps);
    Input::Timeline().Next().TouchEnd(1);
    Frame();
    EXPECT_EQ(s->releases, 1);
    EXPECT_FLOAT_EQ(s->Value(), 1);

    s->SetValue(0.5f);
    EXPECT_NEAR(fill->AnchorMin().x, 0, Eps);
    EXPECT_NEAR(fill->AnchorMax().x, 0.5f, Eps);
    EXPECT_NEAR(fill->GetRect().width, 100, Eps);
    s->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_NEAR(fill->AnchorMin().x, 0.5f, Eps);
    heard.clear();
    Tap(left + Vector2(150, 0));  // a quarter from the right end
    EXPECT_EQ(heard, (std::vector<float>{0.25f}));

    // Not interactable: the finger moves nothing.
    s->SetInteractable(false);
    Tap(left + Vector2(20, 0));
    EXPECT_FLOAT_EQ(s->Value(), 0.25f);
}

class ScrollView : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        // A 300x200 view at the centre, its content 300x600 pinned to the top.
        view = Box("View", root, {0, 0}, {300, 200});
        content = RectTransform::Create("Content", view);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        Frame();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, DragMovesTheContent) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, Eps) << "at the top";
    std::vector<Vector2> heard;
    scroll->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v); });

    // Up by 150 pixels: the drag begins at the first move past the threshold (+30),
    // and from there the content follows the finger 1:1.
    Drag(Center, {Center + Vector2(0, 30), Center + Vector2(0, 150)});
    EXPECT_NEAR(content->AnchoredPosition().y, 120, Eps);
    EXPECT_NEAR(content->AnchoredPosition().x, 0, Eps) << "not horizontal";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 120.0f / 400, Eps);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 1 - 120.0f / 400, Eps);

    // Clamped: dragging past the bottom end stops at it.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(Center, {Center + Vector2(0, 30), Center + Vector2(0, 500)});
    EXPECT_NEAR(content->AnchoredPosition().y, 400, Eps);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, Eps);

    // Elastic: past the top it stretches less than the finger moved, then springs back.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, Eps);
    Drag(Center, {Center - Vector2(0, 30), Center - Vector2(0, 100)}, true);
    const float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100);
    Input::Timeline().Next().TouchEnd(1);
    Frame(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    // Disabled, it ignores drags.
    scroll->SetEnabled(false);
    Drag(Center, {Center + Vector2(0, 30), Center + Vector2(0, 100)});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollView, NormalisedPositionsAndContentSizedByAFitter) {
    // The wheel turned toward the user scrolls down the list; clamped at the top end.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EventSystem::Current()->ProcessScroll(Center, {0, -50});
    EXPECT_NEAR(content->AnchoredPosition().y, 50, Eps);
    EventSystem::Current()->ProcessScroll(Center, {0, 80});
    EXPECT_NEAR(content->AnchoredPosition().y, 0, Eps);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 400, Eps) << "the bottom end in view";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 200, Eps);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, Eps);

    // Rows added this frame: setting the position measures the content first.
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    auto* fit = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
        RectTransform::Create("Row", content)->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->GetRect().height, 1000, Eps);
    EXPECT_NEAR(content->AnchoredPosition().y, 800, Eps);

    // Content shorter than the view: it springs back to the top.
    for (int i = 0; i < 9; ++i) Object::Destroy(content->GetChild(i)->GetGameObject());
    Frame(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, Eps);
}

TEST_F(Widgets, InputFieldFocusTypingAndEndOfEditing) {
    auto [field, label, hint] = LabelledField();
    field->SetCharacterLimit(4);
    Widget<Button>("Ok", {0, 200}, {100, 60});
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Frame();

    field->Append("ignored");  // not focused: the keyboard is not up
    EXPECT_EQ(field->GetText(), "");
    Tap(Center);
    EXPECT_TRUE(field->IsFocused());
    field->Append("12");
    field->Append("中文字");  // the limit counts characters
    EXPECT_EQ(field->GetText(), "12中文");
    EXPECT_EQ(changed, (std::vector<std::string>{"12", "12中文"}));
    EXPECT_EQ(label->GetText(), "12中文");
    EXPECT_FALSE(hint->Enabled());

    // A tap on the button takes the focus: the editing ends once.
    Tap(Center + Vector2(0, 200));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"12中文"}));

    // From code: focus, text, end.
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->Enabled());
    field->DeactivateInputField();
    field->DeactivateInputField();
    EXPECT_EQ(ended, (std::vector<std::string>{"12中文", ""}));
    EXPECT_EQ(changed.size(), 2u);

    // Not interactable: no focus.
    field->SetInteractable(false);
    field->ActivateInputField();
    Tap(Center);
    EXPECT_FALSE(field->IsFocused());
}

// Typing arrives as input (a replay's as much as a keyboard's): the event system hands the
// frame's text to the focused field, where "\b" deletes a character and "\n" ends the
// editing; an input method's composition shows after the text until it is committed.
TEST_F(Widgets, TypedInputReachesTheFocusedFieldOnly) {
    auto [field, label, hint] = LabelledField();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    Frame();
    const auto type = [this](std::string_view text) {
        Input::Timeline().Next().Text(text);
        Frame();
    };

    type("x");  // nothing has the focus
    EXPECT_EQ(field->GetText(), "");
    Tap(Center);
    ASSERT_TRUE(field->IsFocused());
    Input::Timeline().Next().Composition("xin", 3);
    Frame();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(label->GetText(), "xin");  // composing shows, is not typed yet
    EXPECT_FALSE(hint->Enabled());
    Input::Timeline().Next().Composition("", 0).Text("新兵");  // the commit
    Frame();
    EXPECT_EQ(field->GetText(), "新兵");
    EXPECT_EQ(label->GetText(), "新兵");
    type("\b李A\b\bB");
    EXPECT_EQ(field->GetText(), "新B");
    type("\b\b\b");  // past the start: nothing left to delete
    EXPECT_EQ(field->GetText(), "");
    type("C\nD");  // return ends the editing; what follows goes nowhere
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"C"}));
    type("E");
    EXPECT_EQ(field->GetText(), "C");

    // A composition left when the editing ends is dropped.
    Tap(Center);
    Input::Timeline().Next().Composition("li", 2);
    Frame();
    EXPECT_EQ(label->GetText(), "Cli");
    field->DeactivateInputField();
    EXPECT_EQ(label->GetText(), "C");
}

}  // namespace
}  // namespace engine
