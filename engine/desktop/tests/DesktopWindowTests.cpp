// The window's pump on a live engine: typing (and an input method's commits) reaches the
// focused input field only, with backspace and return; the window's notices reach the
// application (focus, pause on minimise, quit on close, once); a recorder sees what the pump
// hands on, and a replay's window takes nothing but a close; F1 shows the keys; a mouse
// posted at a screen point lands there, also in a resized window.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Component.h"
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
            [&](int64_t frame, PumpRecorder::Notice n) {
                seen.push_back(std::to_string(frame) + " notice " + std::to_string(static_cast<int>(n)));
            },
    });
    const int64_t frame = Input::Timeline().Next().Number();
    Post(Key(true, SDL_SCANCODE_W));
    Post(TextInput("新兵"));  // typing is input like the rest: a replay types it again
    Post(WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Step();
    const std::string f = std::to_string(frame);
    const std::string w = std::to_string(static_cast<int>(KeyCode::W));
    EXPECT_EQ(seen, (std::vector<std::string>{f + " down " + w, f + " text 新兵", f + " up " + w, f + " notice 0"}));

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
    Post(Key(true, SDL_SCANCODE_F1));
    engine.Step();
    EXPECT_EQ(texts(), DesktopWindow::HelpLines());
    Post(Key(false, SDL_SCANCODE_F1));
    Post(Key(true, SDL_SCANCODE_F1));
    engine.Step();
    EXPECT_TRUE(texts().empty());
}

TEST_F(DesktopWindowPump, APostedClickLandsOnTheScreenPointAlsoInAResizedWindow) {
    int clicks = 0;
    auto* button = Widget<Button>("Button", {200, -300}, {100, 100});
    button->onClick.AddListener([&] { ++clicks; });
    // The button's centre: 200 right of and 300 below the screen's centre.
    auto click = [&] {
        window->PostMouseButton(true, DesktopWindow::LeftButton, 740, 660);
        engine.Step();
        window->PostMouseButton(false, DesktopWindow::LeftButton, 740, 660);
        engine.Step();
    };
    click();
    EXPECT_EQ(clicks, 1);
    // A wide window: the screen between two bars, at a scale of 600/1920.
    SDL_Window* sdl = nullptr;
    for (Uint32 id = 1; id < 16 && !sdl; ++id) sdl = SDL_GetWindowFromID(id);
    ASSERT_NE(sdl, nullptr);
    SDL_SetWindowSize(sdl, 1000, 600);
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    if (w != 1000 || h != 600) GTEST_SKIP() << "the video driver keeps the window at " << w << "x" << h;
    engine.Step();
    click();
    EXPECT_EQ(clicks, 2);
    // Beside it, no click.
    window->PostMouseButton(true, DesktopWindow::LeftButton, 900, 660);
    engine.Step();
    window->PostMouseButton(false, DesktopWindow::LeftButton, 900, 660);
    engine.Step();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::desktop::testing
