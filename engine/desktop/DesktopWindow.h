#pragma once
// The game in a desktop window: an SDL2 window with a GL core context that shows the
// engine's screen letterboxed, and the pump that turns the window's mouse, keyboard and
// notices into the engine's input (EventMapper.h).
//
//   engine::Engine engine(options);
//   engine::desktop::DesktopWindow window({.windowWidth = 540, .windowHeight = 960});
//   if (!window.Open()) return 1;   // logged
//   while (!engine.QuitRequested()) engine.Step(1);
//
// Open hooks into the live engine, so whoever steps it gets the events: the pump runs
// first in Phase::Clocks (the input snapshot of the same frame sees them), the drawing
// last in Phase::Render, after the render record and the immediate GUI, and swaps. The
// engine's screen (Screen::Width/Height, which the game may change) is read each frame;
// a window resize never changes it. Typed text and an input method's composition are
// input events like the rest (the event system hands them to the focused input field);
// the text input (and an input method, its candidates at the field) is on only while a
// field has the focus. A lost focus releases every held key and both fingers, a minimised
// window pauses the application and draws nothing until it is restored, and closing the
// window quits the game (which sends the quit notice, so it saves).
// While the right button aims the mouse is relative (the view turns on past the window's
// edges). A session's recorder sees every input event and application notice the pump
// hands the engine; a replayed session takes no player input (closing still quits).
//
// Each frame draws the 3D view (WorldList.h) and over it the UI (DrawList.h) into an
// off-screen target of the engine's screen size with GlRenderer and shows it letterboxed;
// the frame's cost (building the lists, GL submit, total) is logged once a second. F2
// shows the triggers as outlines, F3 the immediate-mode labels and the debug shapes over
// everything; F1 shows the keys, F11 switches full screen, F12 saves a screenshot into
// the data folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppLifecycle.h"

namespace engine {
struct InputEvent;
}

namespace engine::desktop {

class WorldList;

// What the pump did to the engine, in order, under the frame whose input sees it.
struct PumpRecorder {
    std::function<void(int64_t frame, const InputEvent& event)> input;
    std::function<void(int64_t frame, AppEvent notice)> notice;
};
class DrawList;

struct DesktopOptions {
    int32_t windowWidth = 540;  // window coordinates
    int32_t windowHeight = 960;
    bool fullscreen = false;  // the desktop's resolution
    bool vsync = false;       // the game's loop paces itself; vsync only adds a wait
    std::string title = "CoverShooter";
};

class DesktopWindow {
public:
    explicit DesktopWindow(DesktopOptions options = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Starts SDL's video, opens the window and its GL 3.3 core context and hooks into the
    // live engine. False (logged) when there is no engine, display or context.
    bool Open();
    bool IsOpen() const;
    // The video driver and the context's GL version and renderer, once open.
    std::string Description() const;
    // Posts the notice a minimised window gets, which the next frame's pump reads (a
    // scripted run's stand-in for the player).
    void PostMinimise();

    // Sees what the pump hands the engine from now on (empty: nobody).
    void SetRecorder(PumpRecorder recorder);
    // Off: the mouse, the keyboard and the window's notices reach nothing but a close.
    void SetPlayerInput(bool on);
    // Whether the keys' help is shown (F1 toggles it).
    void SetHelp(bool on);
    // The help's lines, as F1 shows them: the window's keys and the game's controls.
    static std::vector<std::string> HelpLines();

    // Posts the SDL events a mouse at that screen point (origin bottom-left) sends: a
    // motion with the buttons held (SDL_BUTTON_*MASK bits), or a press or release of a
    // button (SDL_BUTTON_*), which the next frame's pump reads as the player's (a test
    // driver's stand-in for the player's hand). False when SDL refuses the event.
    bool PostMouseMotion(float screenX, float screenY, uint32_t buttonsHeld);
    static constexpr uint8_t LeftButton = 1;  // SDL_BUTTON_LEFT
    static constexpr uint32_t LeftHeld = 1;   // SDL_BUTTON_LMASK
    bool PostMouseButton(bool down, uint8_t button, float screenX, float screenY);
    // Posts the SDL event of typed text (at most 31 bytes of UTF-8), as a keyboard or an
    // input method's commit sends it.
    bool PostText(const std::string& text);

    // What the last frame drew (empty before the first one).
    const DrawList& Drawn() const;
    // The last frame's screen: RGBA rows from the top, at the engine's screen size.
    std::vector<uint8_t> ReadScreen(int32_t& width, int32_t& height) const;
    // Writes the last frame's screen as a PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path) const;
    // Whether the labels and debug shapes are drawn (F3 toggles it).
    void SetOverlay(bool on);
    // Whether the triggers are drawn as outlines (F2 toggles it).
    void SetTriggers(bool on);
    // What the last frame's 3D view drew.
    const WorldList& World() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::desktop
