/*
 * Turns one SDL event at a time into input events and an application notice, keeping just enough
 * state to pair each press with its release. Map runs MapEvent and then stores the position of the
 * last MouseMove it produced in pointer_, which later relative motions build on. Keys and mouse
 * buttons go through Press and Release, whose held_ bits drop repeats and stray releases. Finger 0
 * follows the left button and finger 1 is the pinned one, each with its own flag and last
 * position. Losing focus or being minimised runs ReleaseAll, so nothing stays held while the
 * window gets no events.
 */
#include "engine/desktop/EventMapper.h"

#include <algorithm>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/desktop/KeyMap.h"

namespace engine::desktop {

namespace {

// The id depends on the type: a finger number for touches, a key code for KeyDown and KeyUp, 0 for
// mouse moves and scrolls.
InputEvent Event(InputEvent::Type type, int32_t id) {
    InputEvent e;
    e.type = type;
    e.id = id;
    return e;
}

// For MouseScroll the position carries the wheel's delta, not a place on the screen.
InputEvent At(InputEvent::Type type, int32_t id, Vector2 p) {
    InputEvent e = Event(type, id);
    e.hasPosition = true;
    e.position = {p.x, p.y, 0};
    return e;
}

// The id stays 0 for plain text; a composition puts its start position there.
InputEvent Typed(InputEvent::Type type, std::string text, int32_t id = 0) {
    InputEvent e = Event(type, id);
    e.text = std::move(text);
    return e;
}

// SDL's button numbers as the engine's: left 0, right 1, middle 2, then the extra ones.
int ButtonIndex(uint8_t button) {
    // SDL counts middle as 2 and right as 3, so its numbers cannot be passed through. The caller
    // drops the event on -1.
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

}  // namespace

// Adds KeyDown only when the key goes from up to held, so a second press without a release between
// them adds nothing.
void EventMapper::Press(MappedEvent& out, KeyCode key) {
    const auto i = static_cast<int32_t>(key);
    if (held_.test(i)) return;
    held_.set(i);
    out.input.push_back(Event(InputEvent::Type::KeyDown, i));
}

// Quiet for a key that is not held, such as one whose release arrives after ReleaseAll has already
// let it go.
void EventMapper::Release(MappedEvent& out, KeyCode key) {
    const auto i = static_cast<int32_t>(key);
    if (!held_.test(i)) return;
    held_.reset(i);
    out.input.push_back(Event(InputEvent::Type::KeyUp, i));
}

// A press that pins finger 1 does not set Mouse1, so holding a pin leaves the pointer absolute.
bool EventMapper::WantsRelative() const { return held_.test(static_cast<size_t>(KeyCode::Mouse1)) && !pinned_; }

void EventMapper::ReleaseAll(MappedEvent& out) {
    // The fingers are cancelled, not lifted: what they held learns it was let go.
    if (fingerDown_) out.input.push_back(At(InputEvent::Type::TouchCancel, 0, finger_));
    // Each finger is cancelled at its own last position, and the flags are cleared so that a later
    // button release sends no TouchEnd for it.
    if (pinned_) out.input.push_back(At(InputEvent::Type::TouchCancel, 1, pin_));
    fingerDown_ = pinned_ = false;
    for (int32_t i = 1; i < KeyCodeLimit; ++i)
        if (held_.test(i)) Release(out, static_cast<KeyCode>(i));
}

MappedEvent EventMapper::Map(const SDL_Event& event, const Letterbox& box) {
    MappedEvent out = MapEvent(event, box);
    // TouchBegin and TouchMove do not update pointer_; they go along with a MouseMove at the same
    // place, or start at pointer_ itself.
    for (const InputEvent& e : out.input)
        if (e.type == InputEvent::Type::MouseMove) pointer_ = {e.position.x, e.position.y};
    return out;
}

MappedEvent EventMapper::MapEvent(const SDL_Event& event, const Letterbox& box) {
    MappedEvent out;
    switch (event.type) {
        // SDL's y grows downwards, hence the minus. Dividing by the scale turns window pixels into
        // screen pixels: at scale 2, xrel 10 and yrel 4 move the pointer by (5, -2).
        case SDL_MOUSEMOTION: {
            // Relative: the motion's own amounts in screen pixels (y up), past the edges.
            const Vector2 p = relative_ ? pointer_ + Vector2{static_cast<float>(event.motion.xrel),
                                                             -static_cast<float>(event.motion.yrel)} /
                                                         box.Scale()
                                        : box.ToScreenClamped(static_cast<float>(event.motion.x),
                                                              static_cast<float>(event.motion.y));
            out.input.push_back(At(InputEvent::Type::MouseMove, 0, p));
            // Clamping can map different cursor places on the bars to one screen point, so an
            // unchanged position sends no TouchMove.
            if (fingerDown_ && (event.motion.state & SDL_BUTTON_LMASK) && p != finger_) {
                finger_ = p;
                out.input.push_back(At(InputEvent::Type::TouchMove, 0, p));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
            const bool shift = held_.test(static_cast<size_t>(KeyCode::LeftShift)) ||
                               held_.test(static_cast<size_t>(KeyCode::RightShift));
            // Testing pinned_ first lets the button's release end the pin even if shift was let go
            // before it. If Mouse1 is already held, shift does not turn that press into a pin.
            if (button == 1 && (pinned_ || (down && shift && !held_.test(static_cast<size_t>(KeyCode::Mouse1))))) {
                // Shift and right: finger 1 stays where it was pressed until the button lets go.
                if (down && !pinned_) {
                    const std::optional<Vector2> p = box.ToScreen(x, y);
                    // On the bars nothing is pinned and Mouse1 is not pressed either, so the
                    // release that follows changes nothing held.
                    if (!p) break;
                    pinned_ = true;
                    pin_ = *p;
                    out.input.push_back(At(InputEvent::Type::TouchBegin, 1, pin_));
                } else if (!down) {
                    pinned_ = false;
                    out.input.push_back(At(InputEvent::Type::TouchEnd, 1, pin_));
                }
                break;
            }
            if (button != 0) {
                // While relative, the pointer is where the motions took it, not the cursor's.
                if (!relative_) out.input.push_back(At(InputEvent::Type::MouseMove, 0, box.ToScreenClamped(x, y)));
                down ? Press(out, MouseButtonKey(button)) : Release(out, MouseButtonKey(button));
                break;
            }
            if (down) {
                // While relative the finger goes down where the pointer is (the hidden
                // cursor may rest on a bar).
                const std::optional<Vector2> p = relative_ ? pointer_ : box.ToScreen(x, y);
                // This also ignores a second press while finger 0 is down, so one TouchBegin is
                // matched by one TouchEnd or TouchCancel.
                if (!p || fingerDown_) break;  // on the bars: no touch
                if (!relative_) out.input.push_back(At(InputEvent::Type::MouseMove, 0, *p));
                out.input.push_back(At(InputEvent::Type::TouchBegin, 0, *p));
                fingerDown_ = true;
                finger_ = *p;
                Press(out, KeyCode::Mouse0);
            } else {
                // The press was on the bars or the finger was already cancelled, so there is
                // nothing to end.
                if (!fingerDown_) break;
                // Clamped, unlike the press: a drag that ends on a bar must still lift the finger,
                // at the nearest point of the screen.
                const Vector2 p = relative_ ? pointer_ : box.ToScreenClamped(x, y);
                if (!relative_) out.input.push_back(At(InputEvent::Type::MouseMove, 0, p));
                out.input.push_back(At(InputEvent::Type::TouchEnd, 0, p));
                fingerDown_ = false;
                Release(out, KeyCode::Mouse0);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            Vector2 delta{event.wheel.preciseX, event.wheel.preciseY};
            // SDL reports flipped wheels with the opposite sign; a preciseY of 1 becomes -1 here.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = delta * -1.0f;
            if (delta != Vector2::Zero) out.input.push_back(At(InputEvent::Type::MouseScroll, 0, delta));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
            // Backspace and return are added here because SDL sends no text input for them. The
            // text goes into the list before the key's own KeyDown.
            const bool down = event.type == SDL_KEYDOWN;
            // A held backspace keeps deleting; a held return does not repeat.
            if (down && key == KeyCode::Backspace) out.input.push_back(Typed(InputEvent::Type::Text, "\b"));
            if (down && !event.key.repeat && (key == KeyCode::Return || key == KeyCode::KeypadEnter))
                out.input.push_back(Typed(InputEvent::Type::Text, "\n"));
            // Unmapped keys stop here, and so do repeats, which have had their text by now.
            if (key == KeyCode::None || (down && event.key.repeat)) break;
            down ? Press(out, key) : Release(out, key);
            break;
        }
        case SDL_TEXTINPUT: out.input.push_back(Typed(InputEvent::Type::Text, event.text.text)); break;
        case SDL_TEXTEDITING:
            // A negative start is raised to 0 before it becomes the id.
            out.input.push_back(Typed(InputEvent::Type::Composition, event.edit.text, std::max(0, event.edit.start)));
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseAll(out);
                    out.app = MappedEvent::App::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.app = MappedEvent::App::FocusGained; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // If the focus was lost first, nothing is held any more and this adds no
                    // second round of releases.
                    ReleaseAll(out);
                    out.app = MappedEvent::App::Minimised;
                    break;
                case SDL_WINDOWEVENT_RESTORED: out.app = MappedEvent::App::Restored; break;
                case SDL_WINDOWEVENT_CLOSE: out.app = MappedEvent::App::Quit; break;
                default: break;
            }
            break;
        case SDL_QUIT: out.app = MappedEvent::App::Quit; break;
        default: break;
    }
    return out;
}

}  // namespace engine::desktop
