/*
 * Turns touch or mouse input into drag state held in static members, and sends the matching
 * events. Update does nothing until Init has run, then performs the finger step. A press records
 * the start, a held press feeds UpdateTouchDragEvent, and a release goes to OnEndTouch, which
 * chooses the closing event and resets the state. Two start points serve different ends:
 * _startTouchPos stays put during a touch and decides the direction, while _dragStartTouchPos
 * moves up whenever the finger rests and decides whether the end was fast.
 */
#include "game/ui/framework/XUI_TouchDragMgr.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/GameEventCenter.h"

ENGINE_REGISTER(ClickDesc) {}

void XUI_TouchDragMgr::Init() {
    HOTFIX_STATIC(XUI_TouchDragMgr, Init);
    _inited = true;
}

void XUI_TouchDragMgr::Update() {
    HOTFIX_STATIC(XUI_TouchDragMgr, Update);
    if (!_inited) return;
    UpdateFingerTouch();
}

void XUI_TouchDragMgr::UpdateFingerTouch() {
    HOTFIX_STATIC(XUI_TouchDragMgr, UpdateFingerTouch);
    if (engine::Input::TouchCount() <= 0) {
        _inTouch = false;
        return;
    }
    // Only the first finger counts; others are ignored.
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            _dragTime = 0.0f;
            _startTouchPos = touch.position;
            _currTouchPos = touch.position;
            _dragStartTouchPos = touch.position;
            _inTouch = true;
            break;
        case engine::TouchPhase::Stationary: _currTouchPos = touch.position; break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: OnEndTouch(); break;
        // Nothing to do here, because the block below takes the position while a touch is in
        // progress.
        case engine::TouchPhase::Moved: break;
    }
    // OnEndTouch has cleared _inTouch by now, so a released touch gets no further drag step.
    if (_inTouch) {
        _currTouchPos = touch.position;
        UpdateTouchDragEvent();
    }
}

void XUI_TouchDragMgr::UpdateMouseTouch() {
    HOTFIX_STATIC(XUI_TouchDragMgr, UpdateMouseTouch);
    const engine::Vector3 m = engine::Input::MousePosition();
    const engine::Vector2 pos{m.x, m.y};
    if (engine::Input::GetMouseButtonDown(0)) {
        _inTouch = true;
        _dragTime = 0.0f;
        _startTouchPos = pos;
        _currTouchPos = pos;
        _dragStartTouchPos = pos;
        _moveDir = TouchMoveDir::Idle;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        OnEndTouch();
    }
    if (_inTouch) {
        _currTouchPos = pos;
        UpdateTouchDragEvent();
    }
}

void XUI_TouchDragMgr::OnEndTouch() {
    HOTFIX_STATIC(XUI_TouchDragMgr, OnEndTouch);
    if (!_inTouch) return;
    GameEventCenter::Send("Touch_ClickedScreen");
    // Only x counts: 30 px in 0.2 s is fast, while 30 px in 0.5 s or 15 px in 0.1 s is a plain
    // end.
    if (std::fabs(_currTouchPos.x - _dragStartTouchPos.x) > FastDragMinDis && _dragTime < FastDragTimeLimit) {
        // Sent before the reset below, which would turn the direction into Idle.
        GameEventCenter::Send("Touch_EndDragFast", _moveDir);
    } else {
        GameEventCenter::Send("Touch_EndDrag");
    }
    _dragTime = 0.0f;
    _curTouchDragDelta = engine::Vector2{};
    _moveDir = TouchMoveDir::Idle;
    _inTouch = false;
}

void XUI_TouchDragMgr::UpdateTouchDragEvent() {
    HOTFIX_STATIC(XUI_TouchDragMgr, UpdateTouchDragEvent);
    if (_sampleInterval.NextTime()) {
        // A move of 3 px since the last sample restarts the stroke from here, one of 5 px lets it
        // run on.
        if (std::fabs(_currTouchPos.x - _lastSamplePos.x) < RestDis) {
            _dragTime = 0.0f;
            _dragStartTouchPos = _currTouchPos;
        }
        _lastSamplePos = _currTouchPos;
    }
    _dragTime += engine::Time::DeltaTime();
    _curTouchDragDelta = _currTouchPos - _startTouchPos;
    const float dx = _curTouchDragDelta.x;
    const float dy = _curTouchDragDelta.y;
    if (std::fabs(dx) > std::fabs(dy)) {
        // A distance of 15 across and 4 down passes; 15 across and 12 down is too slanted and
        // changes nothing.
        if (std::fabs(dx) > HorizTouchDis && std::fabs(dy) < VertTouchDis) {
            // The distance runs from the touch's start, so a drag that went 50 px right and came
            // back to 20 is still Right; it turns Left only beyond 10 px on the other side. Up and
            // Down match neither branch, so a vertical swipe does not become a horizontal drag.
            if (dx > 0 && (_moveDir == TouchMoveDir::Idle || _moveDir == TouchMoveDir::Left)) {
                _moveDir = TouchMoveDir::Right;
                GameEventCenter::Send("Touch_StartDrag", _moveDir);
            } else if (dx < 0 && (_moveDir == TouchMoveDir::Idle || _moveDir == TouchMoveDir::Right)) {
                _moveDir = TouchMoveDir::Left;
                GameEventCenter::Send("Touch_StartDrag", _moveDir);
            }
        }
    } else if (std::fabs(dy) > VertTouchDis && std::fabs(dy) > std::fabs(dx) && _moveDir == TouchMoveDir::Idle) {
        // Reached only from Idle, so a horizontal drag keeps its direction. Equal distances, such
        // as 15 and 15, fail the strict comparison and set none.
        _moveDir = dy > 0 ? TouchMoveDir::Up : TouchMoveDir::Down;
    }
}
