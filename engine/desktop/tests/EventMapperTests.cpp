// The mapping of SDL events onto the engine's input, as the next frames' Input state, on
// synthetic events (no window): the left button as finger 0 and Mouse0, positions
// letterboxed with y up, the other buttons, the wheel, keys by place, and a lost focus
// letting go of everything. Then the keyboard table, and the text and window notices.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/desktop/EventMapper.h"
#include "engine/desktop/KeyMap.h"
#include "engine/desktop/tests/DesktopFixture.h"
#include "engine/input/Input.h"

namespace engine::desktop::testing {
namespace {

// Runs tables of hand-made SDL events through an EventMapper and checks what comes out. In the
// input test the mapped events go onto the timeline under the next frame's number, the engine
// steps once, and the row's checks read the static Input state. One mapper serves all the frames
// of a row, so held buttons, fingers and aiming carry over from frame to frame. The typing test
// reads what Map returns directly, with no engine, and the key test calls KeyFromScancode alone.
// Events are given in window units with y down, expectations in screen units with y up.
SDL_Event Motion(int x, int y, uint32_t buttons) {
    SDL_Event e;
    // SDL_Event is a union, so the whole of it is cleared; a field not set below then reads as
    // zero instead of stack garbage.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    // A mask of the buttons held during the motion (SDL_BUTTON_LMASK and the like), not a button
    // number as in a press.
    e.motion.state = buttons;
    return e;
}

// A motion in relative mode: the cursor stands still, the amounts move the pointer.
SDL_Event Relative(int xrel, int yrel) {
    // The absolute position stays at the middle of the Tall window, so a pointer that moves can
    // only have moved by xrel and yrel.
    SDL_Event e = Motion(270, 480, 0);
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

// Fills both the precise amounts and the whole ones. The cast drops the fraction, 0.5 becoming 0,
// so a result that keeps the half can only come from the precise fields.
SDL_Event Wheel(float x, float y, bool flipped) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<int>(x);
    e.wheel.y = static_cast<int>(y);
    // Flipped means the amounts arrive with their signs reversed: the row that sends (0.5, 2)
    // flipped expects a scroll of (-0.5, -2).
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// The position is in window units from the top left, as SDL reports it, and goes through the row's
// Letterbox only when mapped.
SDL_Event Down(uint8_t button, int x, int y) { return MouseButton(true, button, x, y); }
SDL_Event Up(uint8_t button, int x, int y) { return MouseButton(false, button, x, y); }

// The portrait phone in a 540x960 window (scale 0.5), and in a wide 1080x960 one, where
// the screen is 540 units wide between two 270-unit bars.
constexpr Letterbox Tall{540, 960, 1080, 1920};
// Here window x 540 becomes (540 - 270) / 0.5 = 540 on the screen, and an x below 270 lies on the
// left bar.
constexpr Letterbox Wide{1080, 960, 1080, 1920};

// All the events of one case land in the same frame, in the order listed. An empty list still
// steps the engine, which shows how a state ages with no new input.
struct FrameCase {
    std::vector<SDL_Event> events;
    std::function<void()> expect;  // the Input state after the frame
};

// The frames of a row run in order on one mapper, so a later frame may rely on what an earlier one
// left held. Rows that leave out the last field run without relative mode.
struct Row {
    const char* name;
    Letterbox box;
    std::vector<FrameCase> frames;
    bool relative = false;  // the window can turn the pointer relative (while aiming)
};

// Finger `id` of this frame, which must be there.
Touch FingerOf(int32_t id) {
    for (const Touch& t : Input::Touches())
        if (t.fingerId == id) return t;
    // Records the failure without stopping the test; the empty Touch returned below lets the
    // caller's remaining checks run.
    ADD_FAILURE() << "no finger " << id;
    return {};
}

// For rows with exactly one finger, which must be finger 0; rows with a pinned finger use FingerOf
// instead. The ASSERT leaves only this helper, before GetTouch(0) could be asked for a touch that
// is not there.
void ExpectTouch(TouchPhase phase, Vector2 at) {
    ASSERT_EQ(Input::TouchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, phase);
    EXPECT_EQ(t.position, at);
}

// The checks are lambdas that capture nothing: they read the static Input state, so they mean
// something only right after the step of their own frame.
TEST(EventMapper, SdlEventsBecomeTheNextFramesInput) {
    const std::vector<Row> rows = {
        {"left press: finger 0 and Mouse0 at the screen point, y up",
         Tall,
         {{{Down(SDL_BUTTON_LEFT, 270, 480)},
           [] {
               // The window's middle: 270 / 0.5 = 540 and (960 - 480) / 0.5 = 960. The y flip does
               // not show at this point; the drag row below proves it.
               ExpectTouch(TouchPhase::Began, {540, 960});
               EXPECT_TRUE(Input::GetMouseButtonDown(0));
               EXPECT_EQ(Input::MousePosition(), Vector3(540, 960, 0));
           }},
          {{},
           [] {
               // No event arrives in this frame, yet the held finger is still reported, now as
               // Stationary.
               ExpectTouch(TouchPhase::Stationary, {540, 960});
           }}}},
        {"drag and lift: the finger moves with the held button and ends where lifted",
         Tall,
         {{{Down(SDL_BUTTON_LEFT, 100, 100)},
           [] {
               // y is measured from the bottom: (960 - 100) / 0.5 = 1720.
               ExpectTouch(TouchPhase::Began, {200, 1720});
           }},
          {{Motion(110, 120, SDL_BUTTON_LMASK)},
           [] {
               ExpectTouch(TouchPhase::Moved, {220, 1680});
               // 10 units right and 20 down in the window make +20 and -40 on the screen, since
               // down is negative there.
               EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -40));
           }},
          {{Up(SDL_BUTTON_LEFT, 110, 120)},
           [] {
               // A lifted finger is still counted in the frame it ends; only the empty frame after
               // it has no touch.
               ExpectTouch(TouchPhase::Ended, {220, 1680});
               EXPECT_TRUE(Input::GetMouseButtonUp(0));
           }},
          {{}, [] { EXPECT_EQ(Input::TouchCount(), 0); }}}},
        {"hover: the mouse moves, no finger",
         Tall,
         {{{Motion(10, 10, 0)},
           [] {
               EXPECT_EQ(Input::TouchCount(), 0);
               EXPECT_EQ(Input::MousePosition(), Vector3(20, 1900, 0));
               EXPECT_FALSE(Input::GetMouseButton(0));
           }}}},
        {"letterbox: a press on a bar is no touch, one on the screen is",
         Wide,
         {{{Down(SDL_BUTTON_LEFT, 100, 480), Up(SDL_BUTTON_LEFT, 100, 480)},
           [] {
               // The press at x 100 is on the left bar, which ends at 270. Its release in the same
               // frame must not produce a touch either.
               EXPECT_EQ(Input::TouchCount(), 0);
               EXPECT_FALSE(Input::GetMouseButtonDown(0));
           }},
          {{Down(SDL_BUTTON_LEFT, 540, 480)},
           [] {
               ExpectTouch(TouchPhase::Began, {540, 960});
           }},
          {{Motion(0, 0, SDL_BUTTON_LMASK)},
           [] {
               // A finger that began on the screen is not lost over a bar: x would be (0 - 270) /
               // 0.5 = -540 and is clamped to 0, while y 0 is the top, 1920.
               ExpectTouch(TouchPhase::Moved, {0, 1920});
           }}}},  // held to the edge
        {"right and middle: Mouse1 and Mouse2, no finger",
         Tall,
         {{{Down(SDL_BUTTON_RIGHT, 50, 50), Down(SDL_BUTTON_MIDDLE, 50, 50)},
           [] {
               EXPECT_EQ(Input::TouchCount(), 0);
               EXPECT_TRUE(Input::GetMouseButtonDown(1));
               EXPECT_TRUE(Input::GetMouseButtonDown(2));
               EXPECT_FALSE(Input::GetMouseButton(0));
           }},
          {{Up(SDL_BUTTON_RIGHT, 50, 50)},
           [] {
               EXPECT_TRUE(Input::GetMouseButtonUp(1));
               // Only the right button was released, so the middle one stays held.
               EXPECT_TRUE(Input::GetMouseButton(2));
           }}}},
        {"wheel: the scroll delta, y away from the user, a flipped wheel turned back",
         Tall,
         {{{Wheel(0, 1, false)}, [] { EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1)); }},
          {{Wheel(0.5f, 2, true)}, [] { EXPECT_EQ(Input::MouseScrollDelta(), Vector2(-0.5f, -2)); }},
          {{}, [] { EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero); }}}},
        {"keys by place: the key at Z's place is Z whatever the layout names it; repeats are no presses",
         Tall,
         {{{[] {
               // A key event carries both a scancode, the key's place, and a keysym, the layout's
               // name for it. Changing only the keysym makes the two disagree, so the result shows
               // which one the mapper reads.
               SDL_Event e = Key(true, SDL_SCANCODE_Z);
               e.key.keysym.sym = SDLK_y;  // a German layout
               return e;
           }()},
           [] {
               EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
               EXPECT_FALSE(Input::GetKey(KeyCode::Y));
           }},
          {{Key(true, SDL_SCANCODE_Z, true)},
           [] {
               // A repeat must leave the key held without making a new press, or a held key would
               // fire again and again.
               EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
               EXPECT_TRUE(Input::GetKey(KeyCode::Z));
           }},
          {{Key(false, SDL_SCANCODE_Z)}, [] { EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z)); }}}},
        {"focus lost: every held key and button let go, the finger cancelled",
         Tall,
         {{{Down(SDL_BUTTON_LEFT, 270, 480), Down(SDL_BUTTON_RIGHT, 270, 480), Key(true, SDL_SCANCODE_W),
            Key(true, SDL_SCANCODE_LSHIFT)},
           [] {
               EXPECT_TRUE(Input::GetKey(KeyCode::W));
               EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
           }},
          {{WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST)},
           [] {
               // Only the left button made a finger, so one touch is cancelled, at its last
               // position. The phase is Canceled and not Ended, so that a lost focus can be told
               // from a lift.
               ExpectTouch(TouchPhase::Canceled, {540, 960});
               EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
               EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
               EXPECT_TRUE(Input::GetMouseButtonUp(0));
               EXPECT_TRUE(Input::GetMouseButtonUp(1));
               EXPECT_FALSE(Input::AnyKey());
           }},
          // The button's own release, after the focus came back, is no second release.
          {{WindowNotice(SDL_WINDOWEVENT_FOCUS_GAINED), Up(SDL_BUTTON_LEFT, 270, 480), Key(false, SDL_SCANCODE_W)},
           [] {
               EXPECT_EQ(Input::TouchCount(), 0);
               EXPECT_FALSE(Input::GetMouseButtonUp(0));
               // The key's late release is dropped in the same way, because the focus loss already
               // let W go.
               EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
           }}}},
        {"shift and right: finger 1 pinned where pressed while finger 0 drags; no Mouse1",
         Tall,
         {{{Key(true, SDL_SCANCODE_LSHIFT), Down(SDL_BUTTON_RIGHT, 50, 900), Key(false, SDL_SCANCODE_LSHIFT)},
           [] {
               // Shift counts at the moment of the press: it is released again within this frame
               // and the finger stays. A failed ASSERT leaves this lambda only, so the later
               // frames still run.
               ASSERT_EQ(Input::TouchCount(), 1);
               EXPECT_EQ(FingerOf(1).phase, TouchPhase::Began);
               // 50 / 0.5 = 100 and (960 - 900) / 0.5 = 120.
               EXPECT_EQ(FingerOf(1).position, Vector2(100, 120));
               EXPECT_FALSE(Input::GetMouseButton(1));
           }},
          {{Down(SDL_BUTTON_LEFT, 270, 480), Motion(300, 400, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)},
           [] {
               ASSERT_EQ(Input::TouchCount(), 2);
               // The motion's mask has the right button in it too, but a motion moves finger 0
               // alone.
               EXPECT_EQ(FingerOf(1).phase, TouchPhase::Stationary);
               EXPECT_EQ(FingerOf(1).position, Vector2(100, 120));
               // Press and drag fall in one frame, and the position is the last one: 300 / 0.5 =
               // 600 and (960 - 400) / 0.5 = 1120.
               EXPECT_EQ(FingerOf(0).position, Vector2(600, 1120));
           }},
          {{Up(SDL_BUTTON_RIGHT, 300, 400)},
           [] {
               EXPECT_EQ(FingerOf(1).phase, TouchPhase::Ended);
               // The button was released at (300, 400), yet the finger ends where it was pinned,
               // not under the cursor.
               EXPECT_EQ(FingerOf(1).position, Vector2(100, 120));
               EXPECT_EQ(FingerOf(0).phase, TouchPhase::Stationary);
               // The release belongs to the finger, so it must not show up as a Mouse1 that was
               // never pressed.
               EXPECT_FALSE(Input::GetMouseButtonUp(1));
           }},
          // Without shift the right button is Mouse1 again.
          {{Down(SDL_BUTTON_RIGHT, 300, 400)},
           [] {
               EXPECT_TRUE(Input::GetMouseButtonDown(1));
               // The one touch is finger 0, whose left button has not been released in this row.
               EXPECT_EQ(Input::TouchCount(), 1);
           }}}},
        {"a shift pressed while the right button aims pins nothing",
         Tall,
         {{{Down(SDL_BUTTON_RIGHT, 50, 50), Key(true, SDL_SCANCODE_RSHIFT), Up(SDL_BUTTON_RIGHT, 50, 50)},
           [] {
               // The press came before the shift, so it remains a plain Mouse1. Press and release
               // share a frame, and both edges are still reported.
               EXPECT_EQ(Input::TouchCount(), 0);
               EXPECT_TRUE(Input::GetMouseButtonDown(1));
               EXPECT_TRUE(Input::GetMouseButtonUp(1));
           }}}},
        {"focus lost: both fingers cancelled, the pinned one where it was pressed",
         Tall,
         {{{Key(true, SDL_SCANCODE_RSHIFT), Down(SDL_BUTTON_RIGHT, 50, 900), Down(SDL_BUTTON_LEFT, 270, 480)},
           [] { EXPECT_EQ(Input::TouchCount(), 2); }},
          {{WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST)},
           [] {
               ASSERT_EQ(Input::TouchCount(), 2);
               EXPECT_EQ(FingerOf(0).phase, TouchPhase::Canceled);
               EXPECT_EQ(FingerOf(1).phase, TouchPhase::Canceled);
               // A cancelled pinned finger keeps the place of its press. The right button's own
               // release in the next frame then brings no touch back.
               EXPECT_EQ(FingerOf(1).position, Vector2(100, 120));
               EXPECT_FALSE(Input::AnyKey());
           }},
          {{Up(SDL_BUTTON_RIGHT, 50, 900)}, [] { EXPECT_EQ(Input::TouchCount(), 0); }}}},
        {"aiming turns the pointer relative: it moves by the amounts, past the screen's edge",
         Tall,
         {{{Down(SDL_BUTTON_RIGHT, 270, 480)},
           [] {
               // This press starts the aiming; the loop below then turns the mapper relative,
               // ready for the next frame's amounts.
               EXPECT_TRUE(Input::GetMouseButtonDown(1));
               EXPECT_EQ(Input::MousePosition(), Vector3(540, 960, 0));
           }},
          {{Relative(300, -10)},
           [] {
               // 300 / 0.5 = 600 is added to 540, giving 1140, past the screen's width of 1080
               // with no clamp. The -10 is upwards in the window, so y gains 20.
               EXPECT_EQ(Input::MousePosition(), Vector3(1140, 980, 0));
               // The axis gives a tenth of the screen distance: 600 units make 60.
               EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 60.0f);
           }},
          {{Up(SDL_BUTTON_RIGHT, 270, 480), Motion(10, 10, 0)},
           [] {
               EXPECT_TRUE(Input::GetMouseButtonUp(1));
               // The release ended the aiming before the motion of the same frame was mapped, so
               // (10, 10) is read as an absolute place again.
               EXPECT_EQ(Input::MousePosition(), Vector3(20, 1900, 0));
           }}},
         true},
        {"while aiming the left button fires where the pointer is, even with the cursor over a bar",
         Wide,
         {{{Down(SDL_BUTTON_RIGHT, 540, 480)}, [] { EXPECT_EQ(Input::MousePosition(), Vector3(540, 960, 0)); }},
          {{Relative(20, 0)}, [] { EXPECT_EQ(Input::MousePosition(), Vector3(580, 960, 0)); }},
          {{Down(SDL_BUTTON_LEFT, 10, 480)},
           [] {
               // The cursor's x of 10 is on the left bar, where a press is normally no touch.
               // While aiming the press takes the pointer's place instead, 540 + 20 / 0.5 = 580.
               ExpectTouch(TouchPhase::Began, {580, 960});
               EXPECT_TRUE(Input::GetMouseButtonDown(0));
               EXPECT_EQ(Input::MousePosition(), Vector3(580, 960, 0));  // the view does not jerk
           }},
          {{Up(SDL_BUTTON_LEFT, 10, 480)},
           [] {
               ExpectTouch(TouchPhase::Ended, {580, 960});
               EXPECT_TRUE(Input::GetMouseButtonUp(0));
               EXPECT_EQ(Input::MousePosition(), Vector3(580, 960, 0));
           }}},
         true},
        {"without relative mode (a driver that has none) aiming keeps the absolute pointer",
         Tall,
         {{{Down(SDL_BUTTON_RIGHT, 270, 480), Motion(1000, 2000, SDL_BUTTON_RMASK)},
           [] { EXPECT_EQ(Input::MousePosition(), Vector3(1080, 0, 0)); }}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine and mapper for each row, so that nothing held at the end of one row reaches
        // the next.
        Engine engine;
        EventMapper mapper;
        for (size_t f = 0; f < row.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            // Taken before the events are added, so that all of them carry the number of the frame
            // the Step below plays.
            const int64_t frame = Input::Timeline().Next().Number();
            for (const SDL_Event& e : row.frames[f].events) {
                // One SDL event may give several input events or none: a lost focus lets go of
                // everything held, a press on a bar gives nothing.
                for (const InputEvent& in : mapper.Map(e, row.box).input) Input::Timeline().Add(frame, in);
                // Done after each event and not once a frame, since a release and a motion in one
                // frame must already differ in mode. It stands in for the window's answer: a row
                // without relative mode refuses the wish, and there a motion to (1000, 2000) is
                // clamped to the corner (1080, 0).
                mapper.SetRelative(row.relative && mapper.WantsRelative());
            }
            // The events take effect in Input only through the step, so the checks must follow it.
            engine.Step();
            row.frames[f].expect();
        }
    }
}

// Typing as input events: the text typed ("\b" a backspace, "\n" a return) and what an
// input method composes, each as one event; and the window's notices.
TEST(EventMapper, TypingAndWindowNotices) {
    // The fields are filled in order, so a row has to write the caret, 0 when there is no
    // composition, to reach app.
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<std::pair<InputEvent::Type, std::string>> typed;  // the text and composition events
        int32_t caret = 0;                                            // a composition's
        MappedEvent::App app;
    };
    using App = MappedEvent::App;
    using T = InputEvent::Type;
    SDL_Event composing;
    std::memset(&composing, 0, sizeof composing);
    composing.type = SDL_TEXTEDITING;
    // Copies at most one byte less than the array holds; the cleared event supplies the closing
    // zero.
    std::strncpy(composing.edit.text, "xin bing", sizeof composing.edit.text - 1);
    composing.edit.start = 3;
    const std::vector<Case> cases = {
        {"an input method's commit", TextInput("新兵"), {{T::Text, "新兵"}}, 0, App::None},
        {"an input method composing, its caret at 3", composing, {{T::Composition, "xin bing"}}, 3, App::None},
        {"backspace", Key(true, SDL_SCANCODE_BACKSPACE), {{T::Text, "\b"}}, 0, App::None},
        {"a held backspace repeats", Key(true, SDL_SCANCODE_BACKSPACE, true), {{T::Text, "\b"}}, 0, App::None},
        {"return ends the editing", Key(true, SDL_SCANCODE_RETURN), {{T::Text, "\n"}}, 0, App::None},
        {"so does the keypad's enter", Key(true, SDL_SCANCODE_KP_ENTER), {{T::Text, "\n"}}, 0, App::None},
        {"a held return does not repeat it", Key(true, SDL_SCANCODE_RETURN, true), {}, 0, App::None},
        {"a letter's key types nothing by itself", Key(true, SDL_SCANCODE_A), {}, 0, App::None},
        {"focus lost", WindowNotice(SDL_WINDOWEVENT_FOCUS_LOST), {}, 0, App::FocusLost},
        {"focus gained", WindowNotice(SDL_WINDOWEVENT_FOCUS_GAINED), {}, 0, App::FocusGained},
        {"minimised", WindowNotice(SDL_WINDOWEVENT_MINIMIZED), {}, 0, App::Minimised},
        {"restored", WindowNotice(SDL_WINDOWEVENT_RESTORED), {}, 0, App::Restored},
        {"the window closed", WindowNotice(SDL_WINDOWEVENT_CLOSE), {}, 0, App::Quit},
        {"the application asked to quit",
         [] {
             // Quitting arrives in two forms, as a closed window and as this event of its own, and
             // both must give App::Quit.
             SDL_Event e;
             std::memset(&e, 0, sizeof e);
             e.type = SDL_QUIT;
             return e;
         }(),
         {},
         0,
         App::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh mapper, so the repeat cases see a repeat with no press before it:
        // the event's own repeat flag decides.
        EventMapper mapper;
        const MappedEvent m = mapper.Map(c.event, Tall);
        std::vector<std::pair<InputEvent::Type, std::string>> typed;
        for (const InputEvent& e : m.input) {
            // Other kinds of input event, such as key presses, are left out of the comparison;
            // this test looks at text and compositions only.
            if (e.type != T::Text && e.type != T::Composition) continue;
            typed.emplace_back(e.type, e.text);
            // A composition carries its caret in the event's id field.
            if (e.type == T::Composition) EXPECT_EQ(e.id, c.caret);
        }
        // Compares order and count as well, so a case with an empty list proves that nothing was
        // typed.
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(m.app, c.app);
    }
}

// Samples the table by hand first, then sweeps every scancode for the rules that must hold across
// it.
TEST(KeyMap, ScancodesMapByPlaceToDistinctNamedKeys) {
    // The samples sit at the ends of runs, where an offset would go wrong: SDL places 0 after 9,
    // and F13 does not follow F12 directly. F15 is the last function key mapped; F16 gives None.
    const std::vector<std::pair<SDL_Scancode, KeyCode>> rows = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_F13, KeyCode::F13},
        {SDL_SCANCODE_F15, KeyCode::F15},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
        {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDL_SCANCODE_TAB, KeyCode::Tab},
        {SDL_SCANCODE_DELETE, KeyCode::Delete},
        {SDL_SCANCODE_F16, KeyCode::None},
        {SDL_SCANCODE_APPLICATION, KeyCode::None},
    };
    for (const auto& [scancode, key] : rows) EXPECT_EQ(KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    // One below and one past the valid scancodes: both must give None rather than index outside
    // the table.
    EXPECT_EQ(KeyFromScancode(-1), KeyCode::None);
    EXPECT_EQ(KeyFromScancode(SDL_NUM_SCANCODES), KeyCode::None);

    // No two places give one key, and every key given has a name (so it can be recorded).
    std::set<KeyCode> seen;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const KeyCode key = KeyFromScancode(s);
        // None is the shared answer for unmapped places, so it would count as a repeat if it were
        // not skipped.
        if (key == KeyCode::None) continue;
        // insert gives false in second when the key is already in the set, which means an earlier
        // scancode mapped to it.
        EXPECT_TRUE(seen.insert(key).second) << "scancode " << s << " repeats key " << static_cast<int>(key);
        EXPECT_FALSE(KeyCodeName(key).empty()) << "scancode " << s;
    }
}

}  // namespace
}  // namespace engine::desktop::testing
