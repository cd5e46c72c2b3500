#pragma once
// A live engine shown in a real window (SDL's offscreen driver unless the environment
// names another), with an overlay canvas and its event system, and helpers that post
// synthetic SDL events to the window's own event queue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::desktop::testing {

// Mesa's software GL with no X server and no sound card, as in CI.
inline void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "4", 0);
}

inline SDL_Event MouseButton(bool down, uint8_t button, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event Key(bool down, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return e;
}

inline SDL_Event WindowNotice(SDL_WindowEventID id) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

inline SDL_Event TextInput(const char* text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

// The portrait phone's screen (1080x1920) in a 540x960 window: a window point is half
// its screen point, with y from the top.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        Platform::Display().SetResolution(1080, 1920, false);
        root = RectTransform::Create("UIRoot");
        root->GetGameObject()->AddComponent<Canvas>();
        root->GetGameObject()->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        window = std::make_unique<DesktopWindow>(DesktopOptions{.windowWidth = 540, .windowHeight = 960});
        ASSERT_TRUE(window->Open()) << "no window or GL context under the " << SDL_getenv("SDL_VIDEODRIVER")
                                    << " video driver";
        engine.Step();
    }

    // A rect with an image (to be hit), centred `at` screen pixels from the screen's centre.
    template <class W>
    W* Widget(const char* name, Vector2 at, Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, root);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        rt->GetGameObject()->AddComponent<Image>();
        return rt->GetGameObject()->template AddComponent<W>();
    }

    // Posts an event to the window's queue: the next frame's pump reads it.
    static void Post(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Click(int x, int y) {
        Post(MouseButton(true, SDL_BUTTON_LEFT, x, y));
        engine.Step();
        Post(MouseButton(false, SDL_BUTTON_LEFT, x, y));
        engine.Step();
    }

    Engine engine;  // fast: one frame step a frame
    RectTransform* root = nullptr;
    std::unique_ptr<DesktopWindow> window;  // closed before the engine goes
};

}  // namespace engine::desktop::testing
