/*
 * Runs a two-state button whose mode lives in the subclass, behind SwitchOn and SetMode. A press
 * records the mode, the click sets its opposite, and Update redraws once the mode differs from
 * what was last drawn.
 */
#include "game/ui/battle/UiAutoPlaySwitch.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiAutoPlaySwitch) {}

void UiAutoPlaySwitch::OnLoadFinish() {
    HOTFIX(UiAutoPlaySwitch, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiAutoPlayBtnBind>();
    XUI_Button* btn = _uiBind ? _uiBind->Btn.Get() : nullptr;
    if (!btn) {
        Dbg::LogError(std::string(GetType().Name()) + ": the template has no UiAutoPlayBtnBind with its button");
        return;
    }
    btn->onClick.AddListener(this, &UiAutoPlaySwitch::OnClick);
    // The press needs its own hook because onClick comes too late to tell the mode at the
    // press-down.
    btn->OnDown = [this] { OnBtnDown(); };
}

void UiAutoPlaySwitch::OnShow() {
    HOTFIX(UiAutoPlaySwitch, OnShow);
    XUI_Instance::OnShow();
    UpdateText();
}

void UiAutoPlaySwitch::Update() {
    HOTFIX(UiAutoPlaySwitch, Update);
    XUI_Instance::Update();
    if (SwitchOn() != _lastChoose) UpdateText();
}

// If the mode is on here and the mission stops it before the release, the click still asks for off
// rather than starting it again.
void UiAutoPlaySwitch::OnBtnDown() {
    HOTFIX(UiAutoPlaySwitch, OnBtnDown);
    _downAutoPlay = SwitchOn();
}

void UiAutoPlaySwitch::OnClick() {
    HOTFIX(UiAutoPlaySwitch, OnClick);
    // The state at the press-down decides, whatever changed before the release.
    SetMode(!_downAutoPlay);
}

// Stores the drawn state even without widgets, so Update does not call again every frame.
void UiAutoPlaySwitch::UpdateText() {
    HOTFIX(UiAutoPlaySwitch, UpdateText);
    _lastChoose = SwitchOn();
    UiAutoPlayBtnBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Image* on = bind->ImageSelect.Get()) on->SetActiveByCanvasGroup(_lastChoose);
    if (XUI_Image* off = bind->Image.Get()) off->SetActiveByCanvasGroup(!_lastChoose);
    if (XUI_Text* tips = bind->ClickTips.Get()) tips->SetText(G::R(_lastChoose ? "点击关闭" : "点击开始"));
}
