#pragma once
// Input as a timeline of device events, keyed by frame number (Time::FrameCount()
// of the frame whose input snapshot first sees them). Tests and demos script it;
// the window back end feeds it with Next().
//
//   auto& t = engine::Input::Timeline();
//   t.At(1).TouchBegin(0, {100, 200});
//   t.At(3).TouchEnd(0);
//   t.At(5).Key(engine::KeyCode::R).Release();
//
// Recorded timelines are JSON (LoadJson / SaveJson):
//   {"events":[{"frame":1,"type":"touchBegin","finger":0,"x":100,"y":200},
//              {"frame":5,"type":"keyUp","key":"r"},
//              {"frame":6,"type":"mouseDown","button":1},
//              {"frame":7,"type":"gyro","rate":[0,0.5,0],"attitude":[0,0,0,1]},
//              {"frame":8,"type":"text","text":"新兵\b"},
//              {"frame":8,"type":"composition","text":"li","cursor":2}]}
// Types: touchBegin, touchMove, touchEnd, touchCancel (finger, x, y; x and y
// optional for the last two), mouseMove (x, y), mouseDown, mouseUp (button),
// keyDown, keyUp (key: a name of KeyCode.h or its number), gyro, mouseScroll (x, y:
// the wheel's movement, y positive away from the user), text (what the keyboard or an
// input method typed, UTF-8: "\b" deletes a character, "\n" ends the editing), and
// composition (text: what an input method is composing, not typed yet, "" when it ends;
// cursor: its caret in characters).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct InputEvent {
    enum class Type : uint8_t {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        MouseMove,
        KeyDown,
        KeyUp,  // mouse buttons are the keys Mouse0..Mouse6
        Gyro,
        MouseScroll,  // position holds the wheel's movement
        Text,         // text holds what was typed ("\b" a backspace, "\n" a return)
        Composition,  // text holds what an input method composes, id its caret
    };
    Type type = Type::KeyDown;
    int32_t id = 0;  // finger id, or the key code
    bool hasPosition = false;
    Vector3 position;     // touch/mouse position in pixels (origin bottom-left), or gyro rate
    Quaternion attitude;  // gyro only
    std::string text;     // text and composition only
};

class InputTimeline {
public:
    class Frame;

    // Press or release of one key on a frame: At(5).Key(KeyCode::R).Release().
    class KeyAction {
    public:
        Frame& Press();
        Frame& Release();

    private:
        friend class Frame;
        KeyAction(Frame& frame, KeyCode key) : frame_(frame), key_(key) {}
        Frame& frame_;
        KeyCode key_;
    };

    // Adds events to one frame, in call order.
    class Frame {
    public:
        Frame& TouchBegin(int32_t fingerId, Vector2 position);
        Frame& TouchMove(int32_t fingerId, Vector2 position);
        Frame& TouchEnd(int32_t fingerId);  // lifts where it last was
        Frame& TouchEnd(int32_t fingerId, Vector2 position);
        Frame& TouchCancel(int32_t fingerId);
        Frame& MouseMove(Vector2 position);
        Frame& MouseDown(int button);  // 0 left, 1 right, 2 middle
        Frame& MouseUp(int button);
        Frame& KeyDown(KeyCode key);
        Frame& KeyUp(KeyCode key);
        KeyAction Key(KeyCode key) { return KeyAction(*this, key); }
        // A gyroscope sample: rotation rate (radians per second) and attitude.
        Frame& Gyro(Vector3 rotationRate, Quaternion attitude);
        // The wheel moved by `delta` (y positive away from the user, x to the right).
        Frame& MouseScroll(Vector2 delta);
        // Typed text ("\b" a backspace, "\n" a return), and an input method's composition.
        Frame& Text(std::string_view typed);
        Frame& Composition(std::string_view composing, int32_t cursor);

        int64_t Number() const { return frame_; }

    private:
        friend class InputTimeline;
        Frame(InputTimeline& timeline, int64_t frame) : timeline_(timeline), frame_(frame) {}
        Frame& Add(InputEvent e);
        InputTimeline& timeline_;
        int64_t frame_;
    };

    Frame At(int64_t frame) { return Frame(*this, frame); }
    // The frame whose snapshot comes next: the current frame while its input phase
    // has not run yet, else the following one.
    Frame Next();

    void Add(int64_t frame, InputEvent event);
    // Removes and returns the events of every frame up to and including `frame`,
    // in frame order, then in the order they were added.
    std::vector<InputEvent> TakeUntil(int64_t frame);
    bool Empty() const { return frames_.empty(); }
    size_t Size() const;
    void Clear() { frames_.clear(); }
    const std::map<int64_t, std::vector<InputEvent>>& Frames() const { return frames_; }

    // Replaces the timeline with a recorded one. A malformed text logs an error
    // and leaves the timeline as it was.
    bool LoadJson(std::string_view text);
    std::string SaveJson() const;

private:
    std::map<int64_t, std::vector<InputEvent>> frames_;
};

}  // namespace engine
