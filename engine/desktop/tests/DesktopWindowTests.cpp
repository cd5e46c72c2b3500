// The window's pump on a live engine: typing (and an input method's commits) reaches the
// focused input field only, with backspace and return; the window's notices reach the
// application (focus, pause on minimise, quit on close, once); a recorder sees what the pump
// hands on, and a replay's window takes nothing but a close; a minimised window draws
// nothing; F1 shows the keys with the game's controls; a click at a window point lands on
// its screen point, also in a resized window, and none on the bars.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/desktop/DesktopContent.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/tests/DesktopFixture.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace engine::desktop::testing {

// Notes the application notices it receives.
class NoticeRecorder : public Component {
    ENGINE_COMPONENT(NoticeRecorder, Component)
public:
    std::vector<std::string> seen;
    void OnAppPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnAppQuit() override { seen.push_back("quit"); }
};
ENGINE_REGISTER_COMPONENT(NoticeRecorder) {}

namespace {

using DesktopWindowPump = WindowTest;

TEST_F(DesktopWindowPump, TypingGoesIntoTheFocusedInputFieldOnly) {
    auto* field = Widget<InputField>("Name", {0, 0}, {400, 100});
    auto* ok = Widget<Button>("Ok", {0, -400}, {200, 100});
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    engine.Step();

    Post(TextInput("x"));  // nothing has the focus yet
    engine.Step();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(SDL_IsTextInputActive());

    Click(270, 480);
    ASSERT_TRUE(field->IsFocused());
    engine.Step();
    EXPECT_TRUE(SDL_IsTextInputActive());  // on for the input method while a field edits

    Post(TextInput("新兵"));  // a commit of the input method
    Post(Key(true, SDL_SCANCODE_BACKSPACE));
    Post(Key(false, SDL_SCANCODE_BACKSPACE));
    Post(TextInput("李A"));
    engine.Step();
    EXPECT_EQ(field->GetText(), "新李A");
    // An input method's composition shows in the field until its commit.
    SDL_Event composing;
    SDL_zero(composing);
    composing.type = SDL_TEXTEDITING;
    std::strncpy(composing.edit.text, "bing", sizeof composing.edit.text - 1);
    composing.edit.start = 4;
    Post(composing);
    engine.Step();
    EXPECT_EQ(field->GetText(), "新李A");
    EXPECT_EQ(field->Composition(), "bing");
    composing.edit.text[0] = '\0';
    composing.edit.start = 0;
    Post(composing);
    engine.Step();
    EXPECT_EQ(field->Composition(), "");
    Post(Key(true, SDL_SCANCODE_RETURN));
    engine.Step(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"新李A"}));
    EXPECT_FALSE(SDL_IsTextInputActive());

    Post(TextInput("z"));  // after the editing ended
    engine.Step();
    EXPECT_EQ(field->GetText(), "新李A");

    // A tap elsewhere also ends an editing.
    Click(270, 480);
    ASSERT_TRUE(field->IsFocused());
    Click(270, 680);  // the Ok button
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
    (void)ok;
}

TEST_F(DesktopWindowPump, WindowNoticesReachTheApplication) {
    auto* recorder = GameObject::Create("Recorder")->AddComponent<NoticeRecorder>();
    Post(Key(true, SDL_SCANCODE_W));
    engine.Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));

    Post(WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));  // no key stays stuck while away
    Post(WindowNotice(SDL_WINDOWEVENT_FOCUS_GAINED));
    Post(WindowNotice(SDL_WINDOWEVENT_MINIMIZED));
    engine.Step();
    EXPECT_TRUE(engine.AppPaused());
    Post(WindowNotice(SDL_WINDOWEVENT_RESTORED));
    Post(WindowNotice(SDL_WINDOWEVENT_RESTORED));  // a second restore resumes nothing
    engine.Step();
    EXPECT_FALSE(engine.AppPaused());
    EXPECT_FALSE(engine.QuitRequested());

    Post(WindowNotice(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;  // SDL follows a closed last window with a quit
    Post(quit);
    engine.Step();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"blur", "focus", "pause", "resume", "quit"}));
}

TEST_F(DesktopWindowPump, AMinimisedWindowDrawsNothingUntilItIsRestored) {
    const auto image = [&](const char* name) {
        RectTransform* rt = RectTransform::Create(name, root);
        rt->SetSizeDelta({100, 100});
        rt->GetGameObject()->AddComponent<Image>();
    };
    image("Before");
    engine.Step();
    const size_t drawn = window->Drawn().Draws().size();
    ASSERT_GT(drawn, 0u);
    window->PostMinimise();
    engine.Step();
    image("WhileMinimised");
    engine.Step(2);
    EXPECT_EQ(window->Drawn().Draws().size(), drawn);  // the list of before the minimise
    Post(WindowNotice(SDL_WINDOWEVENT_RESTORED));
    engine.Step();
    EXPECT_EQ(window->Drawn().Draws().size(), drawn + 1);
}

TEST_F(DesktopWindowPump, ARecorderSeesWhatThePumpHandsOnAndAReplayTakesNoPlayerInput) {
    std::vector<std::string> seen;
    window->SetRecorder(PumpRecorder{
        .input =
            [&](int64_t frame, const InputEvent& e) {
                if (e.type == InputEvent::Type::Text) return seen.push_back(std::to_string(frame) + " text " + e.text);
                seen.push_back(std::to_string(frame) + (e.type == InputEvent::Type::KeyDown ? " down " : " up ") +
                               std::to_string(e.id));
            },
        .notice =
            [&](int64_t frame, AppEvent n) {
                seen.push_back(std::to_string(frame) + (n == AppEvent::FocusLost ? " focus lost" : " notice"));
            },
    });
    const int64_t frame = Input::Timeline().Next().Number();
    Post(Key(true, SDL_SCANCODE_W));
    Post(TextInput("新兵"));  // typing is input like the rest: a replay types it again
    Post(WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Step();
    const std::string f = std::to_string(frame);
    const std::string w = std::to_string(static_cast<int>(KeyCode::W));
    EXPECT_EQ(seen, (std::vector<std::string>{f + " down " + w, f + " text 新兵", f + " up " + w, f + " focus lost"}));

    seen.clear();
    window->SetPlayerInput(false);
    Post(Key(true, SDL_SCANCODE_A));
    Post(WindowNotice(SDL_WINDOWEVENT_MINIMIZED));
    engine.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(engine.AppPaused());
    EXPECT_TRUE(seen.empty());
    Post(WindowNotice(SDL_WINDOWEVENT_CLOSE));
    engine.Step();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DesktopWindowPump, F1ShowsTheKeysOverTheScreen) {
    auto texts = [] {
        std::vector<std::string> out;
        for (const GuiLabel& l : Gui::Labels()) out.push_back(l.text);
        return out;
    };
    // The game's controls come among the window's keys.
    DesktopContent::SetHelpLines({"W: walk"});
    Post(Key(true, SDL_SCANCODE_F1));
    engine.Step();
    DesktopContent::Clear();
    const std::vector<std::string> shown = texts();
    EXPECT_EQ(shown.front(), "keys (F1 hides them):");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "W: walk"), shown.end());
    EXPECT_EQ(shown.back(), "F2 triggers, F3 debug labels, F11 full screen, F12 screenshot");
    Post(Key(false, SDL_SCANCODE_F1));
    Post(Key(true, SDL_SCANCODE_F1));
    engine.Step();
    EXPECT_TRUE(texts().empty());
}

TEST_F(DesktopWindowPump, AClickLandsOnTheScreenPointAlsoInAResizedWindow) {
    int clicks = 0, edgeClicks = 0;
    auto* button = Widget<Button>("Button", {200, -300}, {100, 100});
    button->onClick.AddListener([&] { ++clicks; });
    // At the screen's left edge, level with the button: a click on the bar beside it that
    // were held to the screen's edge would land here.
    auto* edge = Widget<Button>("Edge", {-490, -300}, {100, 100});
    edge->onClick.AddListener([&] { ++edgeClicks; });
    // The button's centre, 200 right of and 300 below the screen's centre, is the screen
    // point (740, 660): in the 540x960 window, at half scale with y from the top, (370, 630).
    Click(370, 630);
    EXPECT_EQ(clicks, 1);
    // A posted click goes there too.
    window->PostMouseButton(true, DesktopWindow::LeftButton, 740, 660);
    engine.Step();
    window->PostMouseButton(false, DesktopWindow::LeftButton, 740, 660);
    engine.Step();
    EXPECT_EQ(clicks, 2);

    // A wide window: the screen between two bars, at a scale of 600/1920 = 0.3125, 337.5
    // wide from x = 331.25. The button's centre: x = 331.25 + 740 * 0.3125 = 562.5,
    // y = (1920 - 660) * 0.3125 = 393.75.
    SDL_Window* sdl = nullptr;
    for (Uint32 id = 1; id < 16 && !sdl; ++id) sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, 1000, 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    if (w != 1000 || h != 600) GTEST_SKIP() << "the video driver keeps the window at " << w << "x" << h;
    engine.Step();
    Click(562, 394);
    EXPECT_EQ(clicks, 3);
    // On the left bar, level with both: no click at all.
    Click(150, 394);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(edgeClicks, 0);
    // The edge button itself is there: x = 331.25 + 50 * 0.3125.
    Click(347, 394);
    EXPECT_EQ(edgeClicks, 1);
    // And the posted click still finds the button.
    window->PostMouseButton(true, DesktopWindow::LeftButton, 740, 660);
    engine.Step();
    window->PostMouseButton(false, DesktopWindow::LeftButton, 740, 660);
    engine.Step();
    EXPECT_EQ(clicks, 4);
}

}  // namespace
}  // namespace engine::desktop::testing
