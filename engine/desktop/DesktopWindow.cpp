/*
 * Opens an SDL window with a GL 3.3 core context and ties it to the running engine through three
 * frame hooks: one polls events, one adds the help's labels, one draws and swaps. Events go
 * through the mapper to Apply, which files input on the engine's timeline and sends app changes to
 * the engine by way of Notify, telling the recorder of both. The Post methods queue made-up SDL
 * events that take the same road as real ones. The hooks hold a reference to the window's State,
 * so they have to be removed before it is destroyed.
 */
#include "engine/desktop/DesktopWindow.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <string_view>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopContent.h"
#include "engine/desktop/DrawList.h"
#include "engine/desktop/EventMapper.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Png.h"
#include "engine/desktop/WorldList.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screen.h"
#include "engine/text/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

// g++ names an AddressSanitizer build with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define DESKTOP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DESKTOP_ASAN 1
#endif
#endif

#if defined(DESKTOP_ASAN)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine::desktop {

namespace {

// First in the frame (before the clocks' own hooks read anything), and after every other
// drawing of the frame.
constexpr int PumpPriority = INT_MIN / 2;
constexpr int DrawPriority = 10000;
// The help's labels: after the immediate GUI's, before the drawing reads them.
constexpr int HelpPriority = DrawPriority - 1;

#if defined(DESKTOP_ASAN)
// Mesa's GL driver keeps a few allocations to the end, and Mesa unloads the driver (at
// exit, or when SDL closes GL) before the leak check runs, which then finds them held by
// nothing and cannot even name the library for a suppression. The sanitizer build keeps
// the GL libraries loaded to the end, so what they keep stays reachable.
void KeepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Every library loaded by now: SDL also unloads libEGL and libGL, which unload
            // Mesa's own libraries in turn.
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new and only finds what is already there; RTLD_NODELETE
            // then marks it to stay. The main program is listed with an empty name and is passed
            // over.
            if (!name.empty()) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next library.
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriversLoaded() {}
#endif

// The input field that typing goes into: the selection, while it has the focus.
InputField* FocusedField() {
    EventSystem* system = EventSystem::Current();
    GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsFocused() ? field : nullptr;
}

// A filled rectangle in drawable pixels (origin bottom-left), cleared through the scissor.
void Fill(float x, float y, float w, float h, const float (&colour)[4]) {
    // Needs the scissor test enabled, or the clear would cover the whole framebuffer. The corner
    // is cut to whole pixels and the size rounded, so a width of 4.6 becomes 5. The scissor box
    // and clear colour stay changed afterwards.
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w + 0.5f),
              static_cast<GLsizei>(h + 0.5f));
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A number in seven-segment digits, its lower-left corner at (x, y), digits `h` high.
void DrawNumber(int64_t number, float x, float y, float h) {
    // Segments a b c d e f g as bits 0..6, per digit.
    static constexpr uint8_t Digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    static constexpr float Ink[4] = {1, 1, 1, 1};
    // A negative number shows as 0, because a minus sign would index outside the digit table.
    const std::string text = std::to_string(number < 0 ? 0 : number);
    // Strokes are an eighth of the height but at least one pixel, so small digits do not vanish.
    const float w = h * 0.55f, t = std::max(1.0f, h / 8), half = h / 2;
    for (char c : text) {
        const uint8_t s = Digits[c - '0'];
        if (s & 0x01) Fill(x, y + h - t, w, t, Ink);            // a
        if (s & 0x02) Fill(x + w - t, y + half, t, half, Ink);  // b
        if (s & 0x04) Fill(x + w - t, y, t, half, Ink);         // c
        if (s & 0x08) Fill(x, y, w, t, Ink);                    // d
        if (s & 0x10) Fill(x, y, t, half, Ink);                 // e
        if (s & 0x20) Fill(x, y + half, t, half, Ink);          // f
        if (s & 0x40) Fill(x, y + (h - t) / 2, w, t, Ink);      // g
        // At a height of 20 a digit is 11 wide and the next starts 15.4 further on, a gap of 4.4.
        x += w * 1.4f;
    }
}

}  // namespace

// Lives on the heap behind a pointer, so its address stays fixed for the hooks that capture it by
// reference.
struct DesktopWindow::State {
    DesktopOptions options;
    Engine* engine = nullptr;
    Engine::HookId pumpHook = 0, drawHook = 0;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string description;
    EventMapper mapper;
    bool textInput = false;
    SDL_Rect textInputAt{};  // where the input method was last told the field is
    // Set only when the minimise itself caused the pause, so a restore does not lift a pause that
    // was there before.
    bool pausedByMinimise = false;
    bool minimised = false;  // between a minimise and a restore: nothing is drawn
    DrawList drawn;
    WorldList world;
    std::unique_ptr<GlRenderer> renderer;  // null when its shaders failed: the clear only
    bool overlay = false;
    bool triggers = false;
    bool help = false;
    bool playerInput = true;
    bool relative = false;  // SDL's relative mouse mode is on
    PumpRecorder recorder;
    Engine::HookId helpHook = 0;
    // A posted motion's relative part is measured from here; buttons update it as well.
    int32_t lastPosted[2] = {0, 0};  // the last posted mouse event's window point
    int64_t framesDrawn = 0;
    std::chrono::steady_clock::duration drawing{};  // building, drawing and showing them
    // The cost of the frames since the last report (logged once a second).
    struct Cost {
        std::chrono::steady_clock::duration lists{}, submit{};
        int64_t frames = 0;
    } cost;
    std::chrono::steady_clock::time_point costSince{};

    void Pump();
    void Apply(const MappedEvent& m, int64_t frame);
    void Notify(AppEvent notice, int64_t frame);
    void FollowRelative();
    void ShowTextInputAt(const InputField& field);
    void ToggleFullscreen();
    void ShowHelp() const;
    void Draw();
    bool SaveScreenshot(const std::string& path) const;
};

DesktopWindow::DesktopWindow(DesktopOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
}

DesktopWindow::~DesktopWindow() {
    State& s = *state_;
    // Without a drawn frame there is no mean to report, and the division would be by zero.
    if (s.framesDrawn > 0)
        Log::Infof("desktop: {} frames drawn, mean frame cost {:.1f} ms at {}x{}", s.framesDrawn,
                   std::chrono::duration<double, std::milli>(s.drawing).count() / static_cast<double>(s.framesDrawn),
                   Screen::Width(), Screen::Height());
    // The engine may have gone or been replaced before the window; its hooks are touched only
    // while it is still the current one.
    if (s.engine && Engine::Current() == s.engine) {
        s.engine->RemoveHook(s.pumpHook);
        s.engine->RemoveHook(s.drawHook);
        s.engine->RemoveHook(s.helpHook);
    }
    if (s.relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    s.renderer.reset();  // its GL objects go while the context is there
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    // SDL_Quit ends every SDL subsystem, not just video, so anything else in the process that uses
    // SDL must be finished by now.
    if (s.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
}

bool DesktopWindow::IsOpen() const { return state_->window && state_->context; }

std::string DesktopWindow::Description() const { return state_->description; }

// Only queues the notice: the window itself is not minimised, and the pause comes when Pump polls
// the event.
void DesktopWindow::PostMinimise() {
    if (!state_->window) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(state_->window);
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error.
    if (SDL_PushEvent(&e) != 1) Log::Errorf("desktop: no minimise notice ({})", SDL_GetError());
}

namespace {

// A screen point (y up) in window units.
void ToWindow(SDL_Window* window, float sx, float sy, int32_t& x, int32_t& y) {
    // Window units, not drawable pixels: SDL's mouse events and text input rectangle use these,
    // and the two differ on high-density displays.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Letterbox{w, h, Screen::Width(), Screen::Height()}.ToWindow({sx, sy}, x, y);
}

}  // namespace

bool DesktopWindow::PostMouseMotion(float screenX, float screenY, uint32_t buttonsHeld) {
    if (!state_->window) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(state_->window);
    e.motion.state = buttonsHeld;
    ToWindow(state_->window, screenX, screenY, e.motion.x, e.motion.y);
    // After a post at x = 100, one at x = 130 carries 30. The first motion is measured from (0, 0)
    // unless a button was posted before it.
    e.motion.xrel = e.motion.x - state_->lastPosted[0];
    e.motion.yrel = e.motion.y - state_->lastPosted[1];
    state_->lastPosted[0] = e.motion.x;
    state_->lastPosted[1] = e.motion.y;
    return SDL_PushEvent(&e) == 1;
}

bool DesktopWindow::PostMouseButton(bool down, uint8_t button, float screenX, float screenY) {
    if (!state_->window) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(state_->window);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    ToWindow(state_->window, screenX, screenY, e.button.x, e.button.y);
    // A motion posted after the press is then relative to the press, as in a real drag.
    state_->lastPosted[0] = e.button.x;
    state_->lastPosted[1] = e.button.y;
    return SDL_PushEvent(&e) == 1;
}

bool DesktopWindow::PostText(const std::string& text) {
    if (!state_->window) return false;
    SDL_Event e;
    SDL_zero(e);
    // Text that would fill the whole buffer is refused, not cut: copy() adds no terminator, so the
    // last byte must stay the zero written by SDL_zero.
    if (text.size() >= sizeof(e.text.text)) return false;
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(state_->window);
    text.copy(e.text.text, text.size());
    return SDL_PushEvent(&e) == 1;
}

bool DesktopWindow::Open() {
    State& s = *state_;
    // A second call on an open window changes nothing, so the hooks are not added twice.
    if (IsOpen()) return true;
    s.engine = Engine::Current();
    if (!s.engine) {
        Log::Error("desktop: no engine to show in a window");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("desktop: no video ({})", SDL_GetError());
        return false;
    }
    // From here on a failure leaves what was made in State, where the destructor releases it.
    s.videoStarted = true;
    // These have to be set before the window is created, since SDL picks the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                s.options.windowWidth, s.options.windowHeight, flags);
    if (!s.window) {
        Log::Errorf("desktop: no window ({})", SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        Log::Errorf("desktop: no GL 3.3 core context ({})", SDL_GetError());
        return false;
    }
    // Called once the context exists, because only then are the driver's libraries loaded and able
    // to be pinned.
    KeepGlDriversLoaded();
    // The version comes as major * 10 + minor, so 3.3 is 33. Clearing the context on failure makes
    // IsOpen answer false.
    if (epoxy_gl_version() < 33) {
        Log::Errorf("desktop: the GL context is version {}, 3.3 is needed", epoxy_gl_version() / 10.0);
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(s.options.vsync ? 1 : 0);
    // SDL starts with text input on; it is on only while an input field has the focus.
    SDL_StopTextInput();
    s.description = fmt::format("{} video, GL {} on {}", SDL_GetCurrentVideoDriver(),
                                reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    s.renderer = std::make_unique<GlRenderer>();
    // A renderer that fails to start does not fail Open: Draw falls back to plain clears, and
    // screenshots report failure.
    if (!s.renderer->Init()) s.renderer.reset();
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    Log::Infof("desktop: a {}x{} window shows the {}x{} screen ({})", w, h, Screen::Width(), Screen::Height(),
               s.description);
    // Hooked up last, after every step that can fail, so a failed Open leaves no hook pointing
    // into State. The priorities place the help before the drawing within the Render phase.
    s.pumpHook = s.engine->AddHook(Phase::Clocks, PumpPriority, [&s] { s.Pump(); });
    s.drawHook = s.engine->AddHook(Phase::Render, DrawPriority, [&s] { s.Draw(); });
    s.helpHook = s.engine->AddHook(Phase::Render, HelpPriority, [&s] { s.ShowHelp(); });
    return true;
}

void DesktopWindow::State::Pump() {
    // Text input (and with it an input method's window) only while a field takes it.
    InputField* field = FocusedField();
    // SDL is told only when the focus state changes, not on every frame.
    if ((field != nullptr) != textInput) {
        textInput = field != nullptr;
        textInput ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    // The input method's candidates open at the field.
    if (field) ShowTextInputAt(*field);
    // Measured once for the whole batch of events, so a resize or a switch to full screen among
    // them counts for the mapping from the next pump on.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Letterbox box{w, h, Screen::Width(), Screen::Height()};
    // All events of this pump are filed under one frame, the timeline's next.
    const int64_t frame = Input::Timeline().Next().Number();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Repeats of a held key are ignored, so holding F1 flips the help once and does not make
        // it flicker.
        const SDL_Scancode key = e.type == SDL_KEYDOWN && !e.key.repeat ? e.key.keysym.scancode : SDL_SCANCODE_UNKNOWN;
        // The window's own keys are handled before the playerInput test, so they work during a
        // replay too. They are not swallowed: the event still goes on to the mapper.
        if (key == SDL_SCANCODE_F1) {
            help = !help;
            if (help)
                for (const std::string& line : HelpLines()) Log::Infof("desktop: {}", line);
        }
        if (key == SDL_SCANCODE_F2) triggers = !triggers;
        if (key == SDL_SCANCODE_F3) overlay = !overlay;
        if (key == SDL_SCANCODE_F11) ToggleFullscreen();
        if (key == SDL_SCANCODE_F12) {
            const std::string path = fmt::format("{}/screenshot-{}.png", Paths::PersistentPath(), frame);
            if (SaveScreenshot(path)) Log::Infof("desktop: screenshot {}", path);
        }
        // Mapped even during a replay, since a close request is only recognised through the
        // mapper.
        MappedEvent mapped = mapper.Map(e, box);
        if (!playerInput) {
            // A replay: only a close gets through.
            if (mapped.app != MappedEvent::App::Quit) continue;
            // Rebuilt with nothing but the quit, so that any input mapped along with it is
            // dropped.
            mapped = MappedEvent{.app = MappedEvent::App::Quit};
        }
        Apply(mapped, frame);
        // Checked after each event, not once per pump, so that the events behind a right-button
        // press in the same queue are already mapped in the new mode.
        FollowRelative();
    }
}

void DesktopWindow::State::ShowTextInputAt(const InputField& field) {
    RectTransform* rect = field.GetGameObject()->GetComponent<RectTransform>();
    Canvas* canvas = rect ? field.GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
    // A field without a rectangle or outside any canvas has no place on the screen; the input
    // method keeps the last one it was told.
    if (!canvas) return;
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    Camera* camera = canvas->EventCamera();
    // Corners 0 and 2 lie opposite each other. Without an event camera the corners are taken as
    // screen points already.
    const Vector3 low = camera ? camera->WorldToScreenPoint(corners[0]) : corners[0];
    const Vector3 high = camera ? camera->WorldToScreenPoint(corners[2]) : corners[2];
    SDL_Rect at;
    int32_t right = 0, bottom = 0;
    // Screen y runs up and window y runs down, so the window's top-left comes from the smallest x
    // and the largest y. Taking the minimum and maximum also covers a flipped field.
    ToWindow(window, std::min(low.x, high.x), std::max(low.y, high.y), at.x, at.y);
    ToWindow(window, std::max(low.x, high.x), std::min(low.y, high.y), right, bottom);
    // At least one unit each way, so a field squeezed to nothing still gives a usable rectangle.
    at.w = std::max(1, right - at.x);
    at.h = std::max(1, bottom - at.y);
    // Called on every pump while a field has the focus, so SDL hears of it only when the field has
    // moved or changed size.
    if (at.x == textInputAt.x && at.y == textInputAt.y && at.w == textInputAt.w && at.h == textInputAt.h) return;
    textInputAt = at;
    SDL_SetTextInputRect(&at);
}

void DesktopWindow::State::FollowRelative() {
    // Aiming holds the right button: the pointer turns relative so the view does not stop
    // at the window's edge. A driver without it (offscreen) keeps the absolute pointer.
    const bool want = mapper.WantsRelative();
    if (want == relative) return;
    // A refusal to turn it on leaves `relative` false, so it is tried again after the next event.
    // Turning it off is taken as done even when SDL reports an error, so the mapper is not left in
    // relative mode.
    if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0 && want) return;
    relative = want;
    mapper.SetRelative(want);
}

void DesktopWindow::State::ToggleFullscreen() {
    // FULLSCREEN_DESKTOP contains the plain FULLSCREEN bit, so a non-zero result covers both kinds
    // of full screen.
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warningf("desktop: no full screen ({})", SDL_GetError());
}

std::vector<std::string> DesktopWindow::HelpLines() {
    // The window's own keys, and among them the game's controls (DesktopContent).
    std::vector<std::string> lines = {
        "keys (F1 hides them):",
        "left button: the finger (tap, drag the view)",
        "right button held: the pointer turns relative (the view follows the mouse)",
        "shift + right button: a second finger held where pressed",
        "wheel: scroll",
    };
    const std::vector<std::string>& game = DesktopContent::HelpLines();
    lines.insert(lines.end(), game.begin(), game.end());
    lines.push_back("F2 triggers, F3 debug labels, F11 full screen, F12 screenshot");
    return lines;
}

void DesktopWindow::State::ShowHelp() const {
    if (!help) return;
    const float lineHeight = 40;
    float y = 20;
    for (const std::string& line : HelpLines()) {
        // Lines sit at y = 20, 60, 100 and so on, with a margin of 20 on either side: a screen
        // 1920 wide gives labels of 1880.
        Gui::Label({20, y, static_cast<float>(Screen::Width()) - 40, lineHeight}, line,
                   {.color = Color::White, .fontSize = 26, .background = Color{0, 0, 0, 0.7f}});
        y += lineHeight;
    }
}

void DesktopWindow::SetRecorder(PumpRecorder recorder) { state_->recorder = std::move(recorder); }

void DesktopWindow::SetPlayerInput(bool on) { state_->playerInput = on; }

void DesktopWindow::SetHelp(bool on) { state_->help = on; }

bool DesktopWindow::State::SaveScreenshot(const std::string& path) const {
    if (!renderer) return false;
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> pixels = renderer->ReadPixels(w, h);
    return WritePng(path, w, h, pixels);
}

const DrawList& DesktopWindow::Drawn() const { return state_->drawn; }

std::vector<uint8_t> DesktopWindow::ReadScreen(int32_t& width, int32_t& height) const {
    // Zeroed first, so without a renderer the caller gets a 0x0 size along with the empty pixels.
    width = height = 0;
    return state_->renderer ? state_->renderer->ReadPixels(width, height) : std::vector<uint8_t>{};
}

bool DesktopWindow::SaveScreenshot(const std::string& path) const { return state_->SaveScreenshot(path); }

void DesktopWindow::SetOverlay(bool on) { state_->overlay = on; }

void DesktopWindow::SetTriggers(bool on) { state_->triggers = on; }

const WorldList& DesktopWindow::World() const { return state_->world; }

void DesktopWindow::State::Notify(AppEvent notice, int64_t frame) {
    // The recorder is optional, and it hears of the notice before the engine acts on it.
    if (recorder.notice) recorder.notice(frame, notice);
    switch (notice) {
        case AppEvent::FocusLost: engine->NotifyFocus(false); break;
        case AppEvent::FocusGained: engine->NotifyFocus(true); break;
        case AppEvent::Paused: engine->NotifyPause(true); break;
        case AppEvent::Resumed: engine->NotifyPause(false); break;
        case AppEvent::Quit: engine->Quit(); break;
    }
}

void DesktopWindow::State::Apply(const MappedEvent& m, int64_t frame) {
    for (const InputEvent& e : m.input) {
        // Recorded under the same frame number it is filed under, so a recording lines up with the
        // timeline.
        if (recorder.input) recorder.input(frame, e);
        Input::Timeline().Add(frame, e);
    }
    switch (m.app) {
        case MappedEvent::App::None: break;
        case MappedEvent::App::FocusLost: Notify(AppEvent::FocusLost, frame); break;
        case MappedEvent::App::FocusGained: Notify(AppEvent::FocusGained, frame); break;
        case MappedEvent::App::Minimised:
            // Kept apart from the pause: drawing stops even when the app was already paused and no
            // notice is sent.
            minimised = true;
            if (!engine->AppPaused()) {
                pausedByMinimise = true;
                Notify(AppEvent::Paused, frame);
            }
            break;
        case MappedEvent::App::Restored:
            minimised = false;
            // If the app was paused before the minimise, it stays paused here.
            if (pausedByMinimise) {
                pausedByMinimise = false;
                Notify(AppEvent::Resumed, frame);
            }
            break;
        case MappedEvent::App::Quit:
            Log::Info("desktop: the window was closed");
            Notify(AppEvent::Quit, frame);
            break;
    }
}

void DesktopWindow::State::Draw() {
    // Nobody sees a minimised window: no lists, no drawing, no wait for the rasteriser.
    if (minimised || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) return;
    int dw = 0, dh = 0;
    // Drawable pixels, which GL works in; they can outnumber the window's units on a high-density
    // display.
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (renderer) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        // The first report's second begins with the first drawn frame, so start-up time is not
        // counted.
        if (costSince == Clock::time_point{}) costSince = start;
        // The help sets the same flag as the overlay, so F1 shows its labels even with F3 off.
        drawn.Build(renderer->Glyphs(), overlay || help);
        world.Build(triggers);
        const auto built = Clock::now();
        // Rendered at the engine's screen size first, then presented at the drawable's size, so
        // resizing the window does not change what the game lays out for.
        renderer->Render(drawn, Screen::Width(), Screen::Height(), &world);
        renderer->Present(dw, dh);
        SDL_GL_SwapWindow(window);
        // The rasteriser may still be at work: its time belongs to this frame.
        glFinish();
        const auto end = Clock::now();
        drawing += end - start;
        ++framesDrawn;
        cost.lists += built - start;
        cost.submit += end - built;
        ++cost.frames;
        // Checked after a frame is counted, so the means never divide by zero. Slow frames make
        // the interval longer than a second: at 400 ms each, the report comes after the third.
        if (end - costSince >= std::chrono::seconds(1)) {
            const auto ms = [&](Clock::duration d) {
                return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(cost.frames);
            };
            Log::Infof(
                "desktop: frame cost {:.1f} ms (draw lists {:.1f} ms, GL submit {:.1f} ms) over {} frames at "
                "{}x{}",
                ms(cost.lists + cost.submit), ms(cost.lists), ms(cost.submit), cost.frames, Screen::Width(),
                Screen::Height());
            cost = {};
            costSince = end;
        }
        return;
    }
    const Letterbox box{dw, dh, Screen::Width(), Screen::Height()};
    const float scale = box.Scale();
    // The scissor is off for the first clear, which blackens the whole drawable including the
    // bars, and on afterwards because Fill depends on it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    const float x0 = box.OffsetX(), y0 = box.OffsetY();
    const float sw = box.screenWidth * scale, sh = box.screenHeight * scale;
    Fill(x0, y0, sw, sh, {ScreenClear.r, ScreenClear.g, ScreenClear.b, ScreenClear.a});
    // A screen area 1080 pixels high gives digits of 27 and a margin of 16.2.
    const float digit = sh * 0.025f, margin = digit * 0.6f;
    // The frame count goes in the top-left corner; y runs up here, so the margin and the digit's
    // height are taken off the top edge.
    DrawNumber(Time::FrameCount(), x0 + margin, y0 + sh - margin - digit, digit);
    glDisable(GL_SCISSOR_TEST);
    SDL_GL_SwapWindow(window);
}

}  // namespace engine::desktop
