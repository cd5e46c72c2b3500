/*
 * Turns presses on the in-mission strip into calls on the test views and managers. OnLoadFinish
 * stores the bind, connects the handlers and hides the background; ShowBg later changes that
 * background from outside, finding the strip through the UI manager. The handlers keep no state in
 * the strip: the test flag the box button flips lives in BoxShootModeMgr.
 */
#include "game/devtools/UiMissionDebugBtns.h"

#include "engine/script/Hotfix.h"
#include "game/config/TableDatabase.h"
#include "game/devtools/UiBuffTestView.h"
#include "game/devtools/UiGunTestView.h"
#include "game/devtools/UiWaveTestView.h"
#include "game/kernel/Dbg.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiMissionDebugBtnsBind) {
    r.Field("BtnGun", &UiMissionDebugBtnsBind::BtnGun);
    r.Field("BtnBuff", &UiMissionDebugBtnsBind::BtnBuff);
    r.Field("BtnDiff", &UiMissionDebugBtnsBind::BtnDiff);
    r.Field("BtnWave", &UiMissionDebugBtnsBind::BtnWave);
    r.Field("ReloadTable", &UiMissionDebugBtnsBind::ReloadTable);
    r.Field("BtnSetting", &UiMissionDebugBtnsBind::BtnSetting);
    r.Field("boxShootButton", &UiMissionDebugBtnsBind::boxShootButton);
    r.Field("T1", &UiMissionDebugBtnsBind::T1);
    r.Field("T2", &UiMissionDebugBtnsBind::T2);
    r.Field("T3", &UiMissionDebugBtnsBind::T3);
    r.Field("T4", &UiMissionDebugBtnsBind::T4);
    r.Field("Bg", &UiMissionDebugBtnsBind::Bg);
}

ENGINE_REGISTER_COMPONENT(UiMissionDebugBtns) {}

// The strip, its bind and the image may each be missing, and every step passes null on to the
// next. The bind is also null while the strip exists but OnLoadFinish has not stored it yet.
void UiMissionDebugBtns::ShowBg(bool b) {
    HOTFIX_STATIC(UiMissionDebugBtns, ShowBg, b);
    UiMissionDebugBtns* strip = XUI_Manager::GetInstance<UiMissionDebugBtns>();
    UiMissionDebugBtnsBind* bind = strip ? strip->Bind() : nullptr;
    if (XUI_Image* bg = bind ? bind->Bg.Get() : nullptr) bg->SetActiveByCanvasGroup(b);
}

void UiMissionDebugBtns::OnLoadFinish() {
    HOTFIX(UiMissionDebugBtns, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    uiBind = GetComponent<UiMissionDebugBtnsBind>();
    UiMissionDebugBtnsBind* bind = uiBind.Get();
    if (!bind) {
        Dbg::LogError("UiMissionDebugBtns: the template has no UiMissionDebugBtnsBind");
        return;
    }
    // Takes the handler as a member pointer, so a handler must return nothing and take no
    // arguments. A null button is skipped.
    auto wire = [this](const engine::Ref<XUI_Button>& button, void (UiMissionDebugBtns::*action)()) {
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, action);
    };
    wire(bind->BtnGun, &UiMissionDebugBtns::OnDebugGun);
    wire(bind->BtnBuff, &UiMissionDebugBtns::OnDebugBuff);
    wire(bind->BtnDiff, &UiMissionDebugBtns::OnDebugDifficult);
    wire(bind->BtnWave, &UiMissionDebugBtns::OnDebugWave);
    wire(bind->ReloadTable, &UiMissionDebugBtns::OnReloadTable);
    wire(bind->boxShootButton, &UiMissionDebugBtns::OnBoxShoot);
    // Hidden by the same canvas-group call that ShowBg uses, so ShowBg(true) undoes exactly this.
    if (XUI_Image* bg = bind->Bg.Get()) bg->SetActiveByCanvasGroup(false);
}

void UiMissionDebugBtns::OnDebugGun() {
    HOTFIX(UiMissionDebugBtns, OnDebugGun);
    UiGunTestView::Show();
}

void UiMissionDebugBtns::OnDebugBuff() {
    HOTFIX(UiMissionDebugBtns, OnDebugBuff);
    UiBuffTestView::Show();
}

void UiMissionDebugBtns::OnDebugDifficult() { HOTFIX(UiMissionDebugBtns, OnDebugDifficult); }

void UiMissionDebugBtns::OnDebugWave() {
    HOTFIX(UiMissionDebugBtns, OnDebugWave);
    UiWaveTestView::Show();
}

void UiMissionDebugBtns::OnReloadTable() {
    HOTFIX(UiMissionDebugBtns, OnReloadTable);
    TableDatabase::UnLoadAll();
}

// The flag is read at the press and changed through SwitchTestMode, not written directly: while it
// is false the press asks for true, and the other way round.
void UiMissionDebugBtns::OnBoxShoot() {
    HOTFIX(UiMissionDebugBtns, OnBoxShoot);
    BoxShootModeMgr::SwitchTestMode(!BoxShootModeMgr::IsTestMode);
}
