#pragma once
// A runner's finger: a touch down at a widget's screen position once the widget has stood
// still for a frame (not sliding in with its page or popping in), lifted in the next frame.
//
//   ScreenTap finger;
//   if (finger.Lift()) return;           // a touch went down last frame
//   if (finger.Tap(button)) ...          // down now; false while the button still moves

#include <optional>

#include "engine/math/Vector3.h"

namespace engine {
class Component;
}

class ScreenTap {
public:
    // The screen point of the widget's centre (an overlay canvas lays its widgets out in
    // screen pixels, a camera canvas through its camera); none without a canvas.
    static std::optional<engine::Vector3> ScreenPoint(engine::Component* widget);

    // The widget's screen point once it stood at that point when last asked (a widget
    // sliding in with its page or popping in is not there yet); none while it moves or has
    // no canvas. A point given starts the watch afresh. For fingers of other kinds (a mouse).
    std::optional<engine::Vector3> StillPoint(engine::Component* widget);

    // Lifts the touch put down in the frame before; true when there was one.
    bool Lift();
    // A touch down on the widget when it stood at the same point a frame ago; false (nothing
    // touched) while it moves, has no canvas, or a touch is still down.
    bool Tap(engine::Component* widget);
    bool Down() const { return down_; }

private:
    bool down_ = false;
    const engine::Component* last_ = nullptr;
    engine::Vector3 lastAt_;
};
