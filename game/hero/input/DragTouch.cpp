/*
 * Samples the mouse once per frame, shifts the previous sample from _nowPos to _lastPos, and
 * raises one drag event after the fields are up to date, so listeners can read them from the
 * component.
 */
#include "game/hero/input/DragTouch.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(DragTouch) {}

namespace {

constexpr int ButtonCount = 3;  // left, right, middle

bool AnyButton(bool (*query)(int)) {
    for (int b = 0; b < ButtonCount; ++b)
        if (query(b)) return true;
    return false;
}

engine::Vector2 ToScreen(const engine::Vector3& p) { return {p.x, p.y}; }

}  // namespace

void DragTouch::OnUpdate() {
    HOTFIX(DragTouch, OnUpdate);
    if (AnyButton(&engine::Input::GetMouseButtonDown)) {
        mousePos3D = engine::Input::MousePosition();
        _begainPos = ToScreen(mousePos3D);
        _nowPos = _begainPos;
        OnDragBegain.Raise(*this);
    } else if (AnyButton(&engine::Input::GetMouseButton)) {
        mousePos3D = engine::Input::MousePosition();
        const engine::Vector2 pos = ToScreen(mousePos3D);
        // With _lastPos.x 10.0, _nowPos.x 10.4 and a new x of 10.8, the 0.8 difference exceeds 0.5
        // and counts as a move, while moveDelta is just 0.4.
        const bool moved = std::fabs(pos.x - _lastPos.x) > minMoveDis || std::fabs(pos.y - _lastPos.y) > minMoveDis;
        const engine::Vector2 old = _nowPos;
        _lastPos = old;
        _nowPos = pos;
        if (moved) {
            _moveDelta = pos - old;
            OnDragMove.Raise(*this, engine::Time::DeltaTime());
        } else {
            OnDragStaty.Raise(*this);
        }
    } else if (AnyButton(&engine::Input::GetMouseButtonUp)) {
        _endPos = ToScreen(engine::Input::MousePosition());
        _lastPos = _nowPos;
        _nowPos = _endPos;
        OnDragEnd.Raise(*this);
    }
}
