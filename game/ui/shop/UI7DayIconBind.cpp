/*
 * Keeps the sign-in entry icon in step with the sign-in state and opens the window on a click.
 * OnCreate wires the button, settles visibility and draws the first red point; after that the
 * "SignUpDataChange" event drives the red point until OnDestroyed drops the listener.
 */
#include "game/ui/shop/UI7DayIconBind.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/shop/UI7DayView.h"

ENGINE_REGISTER_COMPONENT(UI7DayIconBind) {
    r.Field("Btn", &UI7DayIconBind::Btn);
    r.Field("Name", &UI7DayIconBind::Name);
    r.Field("ImgRedPoint", &UI7DayIconBind::ImgRedPoint);
}

using EventListener = GameEventCenter::EventListener;

void UI7DayIconBind::OnClickBtn() {
    HOTFIX(UI7DayIconBind, OnClickBtn);
    // No setup callback is passed, so a window opened from here has no close action to run.
    XUI_Manager::Show<UI7DayView>(nullptr);
}

void UI7DayIconBind::RefreshRedPoint() {
    HOTFIX(UI7DayIconBind, RefreshRedPoint);
    if (XUI_Image* red = ImgRedPoint.Get()) red->SetActiveByCanvasGroup(Sign7DayMgr::IsTodayCanSign());
}

void UI7DayIconBind::OnSignUpDataChange(const EventArg& arg) {
    HOTFIX(UI7DayIconBind, OnSignUpDataChange, arg);
    RefreshRedPoint();
}

void UI7DayIconBind::OnCreate() {
    HOTFIX(UI7DayIconBind, OnCreate);
    if (XUI_Button* b = Btn.Get()) {
        b->onClick.AddListener(this, &UI7DayIconBind::OnClickBtn);
        GuideMgr::SetGuideButtonName(b, "SIGN_7_DAY_BTN");
    }
    GetGameObject()->SetActive(LockDataMgr::CheckIsUnLocked(ESystemType::Sign7Day));
    RefreshRedPoint();
    // Registered even when the icon has just been hidden. OnDestroyed must pass the same object
    // and method, or the event would keep pointing at a destroyed icon.
    GameEventCenter::AddListener("SignUpDataChange", EventListener(this, &UI7DayIconBind::OnSignUpDataChange));
}

void UI7DayIconBind::OnDestroyed() {
    HOTFIX(UI7DayIconBind, OnDestroyed);
    GameEventCenter::RemoveListener("SignUpDataChange", EventListener(this, &UI7DayIconBind::OnSignUpDataChange));
}
