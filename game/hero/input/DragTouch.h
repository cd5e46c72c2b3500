#pragma once
// Turns presses of any mouse button (a single touch arrives as the left button) into a
// drag: begin, move, stay and end events with the positions of each step, in screen
// pixels. Each frame takes the first case that applies: a button went down (begin), a
// button is held (move or stay), a button went up (end).
//
//   DragTouch* drag = obj->AddComponent<DragTouch>();
//   drag->OnDragMove.Add([](DragTouch& d, float dt) { Pan(d.moveDelta()); });
//
// A step counts as a move when x or y differs by more than minMoveDis from the sample
// before the latest one, so slow steps add up over two frames.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class DragTouch : public engine::Component {
    ENGINE_COMPONENT(DragTouch, engine::Component)
public:
    static constexpr float minMoveDis = 0.5f;

    engine::Event<DragTouch&> OnDragBegain;
    // The second argument is the frame's duration in seconds.
    engine::Event<DragTouch&, float> OnDragMove;
    engine::Event<DragTouch&> OnDragStaty;
    engine::Event<DragTouch&> OnDragEnd;

    engine::Vector2 begainPositon() const { return _begainPos; }
    engine::Vector2 moveDelta() const { return _moveDelta; }
    engine::Vector2 lastPosition() const { return _lastPos; }
    engine::Vector2 nowPosition() const { return _nowPos; }
    engine::Vector2 endPosition() const { return _endPos; }

    void OnUpdate() override;

    // The mouse position sampled in this frame.
    engine::Vector3 mousePos3D;

private:
    engine::Vector2 _begainPos;
    engine::Vector2 _moveDelta;
    engine::Vector2 _nowPos;
    engine::Vector2 _lastPos;
    engine::Vector2 _endPos;
};
