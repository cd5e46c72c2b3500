#pragma once
// SDL events to the engine's input events: the mouse plays the phone's finger, the
// keyboard is read by place (scancode), the window's notices become the application's.
//
//   EventMapper mapper;
//   Letterbox box{windowWidth, windowHeight, Screen::Width(), Screen::Height()};
//   MappedEvent m = mapper.Map(sdlEvent, box);
//   for (const InputEvent& e : m.input) Input::Timeline().Add(frame, e);
//
// The left button is finger 0 and Mouse0 at once: the battle reads touches, drag views
// read the mouse, and the UI's event system takes the mouse only while no finger is
// down, so one click never counts twice. Right and middle are Mouse1 and Mouse2; with a
// shift key held the right button instead pins a second finger (finger 1) where it was
// pressed, until it is let go, so that a held on-screen button and a view drag combine.
// Positions are screen pixels, origin bottom-left, inside the letterboxed screen; a left
// press on the bars around it is no touch. In relative mode (the window's, while aiming)
// the pointer moves by the motion's relative amounts, unbounded by the window's edges,
// and every button acts where the pointer is, not at the hidden cursor's position.
// Typing becomes text events ("\b" for backspace, "\n" for return) and an input
// method's composition a composition event, so a recording holds them like any input.
// The mapper remembers only what is held, so that a lost focus lets go of every key and
// of both fingers.

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/desktop/Letterbox.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine::desktop {

// What one SDL event asks of the engine.
struct MappedEvent {
    enum class App : uint8_t { None, FocusLost, FocusGained, Minimised, Restored, Quit };
    std::vector<InputEvent> input;  // for the coming input snapshot, in order (typing too)
    App app = App::None;
};

class EventMapper {
public:
    MappedEvent Map(const SDL_Event& event, const Letterbox& box);

    // Whether the pointer should be relative: the right button aims (held, not pinning).
    bool WantsRelative() const;
    // The window switched relative mode on or off.
    void SetRelative(bool on) { relative_ = on; }

private:
    MappedEvent MapEvent(const SDL_Event& event, const Letterbox& box);
    void Press(MappedEvent& out, KeyCode key);
    void Release(MappedEvent& out, KeyCode key);
    void ReleaseAll(MappedEvent& out);

    std::bitset<KeyCodeLimit> held_;
    bool fingerDown_ = false;
    Vector2 finger_;
    bool pinned_ = false;  // finger 1, held by shift and the right button
    Vector2 pin_;
    bool relative_ = false;
    Vector2 pointer_;  // the last mouse position handed on
};

}  // namespace engine::desktop
