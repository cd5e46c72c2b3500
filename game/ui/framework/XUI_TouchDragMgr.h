#pragma once
// Tracks the first finger on the screen and announces drags and releases on the bus:
// "Touch_StartDrag" (Left or Right, once per turn of a horizontal drag),
// "Touch_ClickedScreen" at every release, then "Touch_EndDragFast" (with the direction)
// or "Touch_EndDrag". A vertical swipe sets Up or Down without an event.
//
// A drag stroke restarts while the finger rests (less than 4 px of x movement between
// samples taken every 0.1 s of game time), so a short final flick still counts as fast.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "game/kernel/Conditionable.h"
#include "game/kernel/RelayInterval.h"

// One click: the finger and where it was.
class ClickDesc : public Conditionable {
    ENGINE_TYPE(ClickDesc, Conditionable)
public:
    int32_t fingerId = 0;
    engine::Vector2 position;
};

class XUI_TouchDragMgr {
public:
    enum class TouchMoveDir : int32_t { Idle = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    static constexpr float FastDragMinDis = 20.0f;
    static constexpr float FastDragTimeLimit = 0.4f;
    static constexpr float HorizTouchDis = 10.0f;
    static constexpr float VertTouchDis = 10.0f;
    // Below this x movement between two samples the finger counts as resting.
    static constexpr float RestDis = 4.0f;

    static void Init();
    // Per-frame step once initialised: the finger step.
    static void Update();

    static engine::Vector2 CurrTouchPos() { return _currTouchPos; }
    static void SetCurrTouchPos(engine::Vector2 v) { _currTouchPos = v; }
    static engine::Vector2 StartTouchPos() { return _startTouchPos; }
    static void SetStartTouchPos(engine::Vector2 v) { _startTouchPos = v; }
    static engine::Vector2 DragStartTouchPos() { return _dragStartTouchPos; }
    static void SetDragStartTouchPos(engine::Vector2 v) { _dragStartTouchPos = v; }
    static bool InTouch() { return _inTouch; }
    static void SetInTouch(bool b) { _inTouch = b; }
    static engine::Vector2 CurTouchDragDelta() { return _curTouchDragDelta; }
    static void SetCurTouchDragDelta(engine::Vector2 v) { _curTouchDragDelta = v; }
    static TouchMoveDir Direction() { return _moveDir; }

    static void UpdateFingerTouch();
    // The same tracking from the primary mouse button (not called by Update).
    static void UpdateMouseTouch();
    static void OnEndTouch();
    static void UpdateTouchDragEvent();

private:
    static inline engine::Vector2 _currTouchPos{};
    static inline engine::Vector2 _startTouchPos{};
    static inline engine::Vector2 _dragStartTouchPos{};
    static inline bool _inTouch = false;
    static inline engine::Vector2 _curTouchDragDelta{};
    static inline float _dragTime = 0.0f;
    static inline TouchMoveDir _moveDir = TouchMoveDir::Idle;
    static inline bool _inited = false;
    static inline RelayInterval _sampleInterval{0.1f};
    static inline engine::Vector2 _lastSamplePos{};
};
