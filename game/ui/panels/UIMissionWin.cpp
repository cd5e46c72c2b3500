/*
 * Shows the banner and takes it down when the "ShowMissionEndUI" event arrives. Loading hides the
 * animation object and subscribes, showing activates the object, and destruction unsubscribes.
 */
#include "game/ui/panels/UIMissionWin.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UIMissionWinBind) { r.Field("animator", &UIMissionWinBind::animator); }

ENGINE_REGISTER_COMPONENT(UIMissionWin) {}

void UIMissionWin::Show() {
    HOTFIX_STATIC(UIMissionWin, Show);
    XUI_Manager::Show<UIMissionWin>(nullptr);
}

void UIMissionWin::OnLoadFinish() {
    HOTFIX(UIMissionWin, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIMissionWinBind>();
    // Hidden here so that OnShow really switches it from inactive to active; an object that was
    // already active would not restart.
    if (_bind && _bind->animator) _bind->animator->SetActive(false);
    GameEventCenter::AddListener("ShowMissionEndUI", GameEventCenter::EventListener(this, &UIMissionWin::CloseView));
}

void UIMissionWin::OnShow() {
    HOTFIX(UIMissionWin, OnShow);
    XUI_OpenView::OnShow();
    if (_bind && _bind->animator) _bind->animator->SetActive(true);
}

void UIMissionWin::CloseView(const EventArg& arg) {
    HOTFIX(UIMissionWin, CloseView, arg);
    XUI_Manager::Close(this, nullptr);
}

void UIMissionWin::OnDestroyed() {
    HOTFIX(UIMissionWin, OnDestroyed);
    // Names the same object, method and event as the subscription in OnLoadFinish; they must
    // change together, or a destroyed banner would stay subscribed.
    GameEventCenter::RemoveListener("ShowMissionEndUI", GameEventCenter::EventListener(this, &UIMissionWin::CloseView));
    XUI_OpenView::OnDestroyed();
}
