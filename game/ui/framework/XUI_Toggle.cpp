/*
 * Adds a timed long press, pointer callbacks and hiding through a canvas group to the engine's
 * toggle. Pointer down and up go through ChangeToggleState, which records or clears the start of
 * the press, and OnUpdate measures the held time from it. The pointer overrides run the engine's
 * handling before the game's callback.
 */
#include "game/ui/framework/XUI_Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_Toggle) {
    r.Field("longPressTime", &XUI_Toggle::longPressTime);
    r.Field("IsDebug", &XUI_Toggle::IsDebug);
}

bool XUI_Toggle::SetOn() {
    HOTFIX(XUI_Toggle, SetOn);
    engine::ToggleGroup* group = Group();
    if (!group) return false;
    // Clearing comes first; in the other order it would switch this toggle off again.
    group->SetAllTogglesOff();
    SetIsOn(true);
    return true;
}

void XUI_Toggle::SignLongPressAction(std::function<void()> action, float time) {
    HOTFIX(XUI_Toggle, SignLongPressAction, action, time);
    longPressAction = std::move(action);
    // Also overwrites the value registered as a component field.
    longPressTime = time;
}

engine::CanvasGroup* XUI_Toggle::CanvasGroup() {
    HOTFIX(XUI_Toggle, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(GetGameObject());
    return _canvasGroup.Get();
}

void XUI_Toggle::SetActiveSafe(bool b) {
    HOTFIX(XUI_Toggle, SetActiveSafe, b);
    // Hiding is still let through; only showing is refused.
    if (b && IsDebug && !Dbg::isDebugBuild) return;
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), b);
}

void XUI_Toggle::ChangeToggleState(bool down) {
    HOTFIX(XUI_Toggle, ChangeToggleState, down);
    isDown = down;
    downTime = down ? engine::Time::GameTime() : 0.0f;
}

void XUI_Toggle::OnCreate() {
    HOTFIX(XUI_Toggle, OnCreate);
    engine::Toggle::OnCreate();
    ChangeToggleState(false);
    if (IsDebug && !Dbg::isDebugBuild) GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), false);
}

void XUI_Toggle::OnPointerDown(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Toggle, OnPointerDown, eventData);
    engine::Toggle::OnPointerDown(eventData);
    ChangeToggleState(true);
    if (onDown) onDown(GetGameObject());
}

void XUI_Toggle::OnPointerUp(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Toggle, OnPointerUp, eventData);
    engine::Toggle::OnPointerUp(eventData);
    // Cleared before the callback, so onUp already sees isDown as false.
    ChangeToggleState(false);
    if (onUp) onUp(GetGameObject());
}

void XUI_Toggle::OnPointerEnter(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Toggle, OnPointerEnter, eventData);
    engine::Toggle::OnPointerEnter(eventData);
    if (onEnter) onEnter(GetGameObject());
}

void XUI_Toggle::OnPointerExit(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Toggle, OnPointerExit, eventData);
    engine::Toggle::OnPointerExit(eventData);
    if (onExit) onExit(GetGameObject());
    // Cleared after onExit, so that callback can still see a held press. Coming back does not
    // resume it, since only a new pointer down sets isDown again.
    isDown = false;
}

void XUI_Toggle::OnPointerClick(engine::PointerEventData& eventData) {
    HOTFIX(XUI_Toggle, OnPointerClick, eventData);
    engine::Toggle::OnPointerClick(eventData);
    if (onClick) onClick();
}

void XUI_Toggle::OnUpdate() {
    HOTFIX(XUI_Toggle, OnUpdate);
    if (!isDown || downTime <= 0) return;
    // With a press at 10.0 and a longPressTime of 0.5, the action runs in the first update whose
    // game time is above 10.5.
    if (engine::Time::GameTime() - downTime <= longPressTime) return;
    // Zeroed before the action runs, which limits it to once per press while isDown stays true.
    downTime = 0;
    if (longPressAction) {
        // The copy keeps the callable alive if the action itself replaces longPressAction, for
        // example through SignLongPressAction.
        std::function<void()> action = longPressAction;
        action();
    }
}
