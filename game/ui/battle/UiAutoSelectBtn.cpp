#include "game/ui/battle/UiAutoSelectBtn.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiAutoSelectBtn) {}

void UiAutoSelectBtn::TryShow() {
    HOTFIX_STATIC(UiAutoSelectBtn, TryShow);
    ++TryShowCount;
    if (!MissionDataMgr::Data().AutoChoose) return;
    Shown = true;
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UiAutoSelectBtn>([](UiAutoSelectBtn* view) {
        if (!view) return;
        view->_lastChoose = true;
        view->_downAutoPlay = true;
        MissionAutoPlayMgr::StartAutoSelect();
    });
}

bool UiAutoSelectBtn::SwitchOn() {
    HOTFIX_STATIC(UiAutoSelectBtn, SwitchOn);
    return MissionAutoPlayMgr::AutoSelect;
}

void UiAutoSelectBtn::OnLoadFinish() {
    HOTFIX(UiAutoSelectBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiAutoPlayBtnBind>();
    XUI_Button* btn = _uiBind ? _uiBind->Btn.Get() : nullptr;
    if (!btn) {
        Dbg::LogError("UiAutoSelectBtn: the template has no UiAutoPlayBtnBind with its button");
        return;
    }
    btn->onClick.AddListener(this, &UiAutoSelectBtn::OnClick);
    btn->OnDown = [this] { OnBtnDown(); };
}

void UiAutoSelectBtn::OnShow() {
    HOTFIX(UiAutoSelectBtn, OnShow);
    XUI_Instance::OnShow();
    UpdateText();
}

void UiAutoSelectBtn::Update() {
    HOTFIX(UiAutoSelectBtn, Update);
    XUI_Instance::Update();
    if (SwitchOn() != _lastChoose) UpdateText();
}

void UiAutoSelectBtn::OnBtnDown() {
    HOTFIX(UiAutoSelectBtn, OnBtnDown);
    _downAutoPlay = SwitchOn();
}

void UiAutoSelectBtn::OnClick() {
    HOTFIX(UiAutoSelectBtn, OnClick);
    // The state at the press-down decides, whatever changed before the release.
    if (_downAutoPlay) {
        MissionAutoPlayMgr::StopAutoSelect();
    } else {
        MissionAutoPlayMgr::StartAutoSelect();
    }
}

void UiAutoSelectBtn::UpdateText() {
    HOTFIX(UiAutoSelectBtn, UpdateText);
    _lastChoose = SwitchOn();
    UiAutoPlayBtnBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Image* on = bind->ImageSelect.Get()) on->SetActiveByCanvasGroup(_lastChoose);
    if (XUI_Image* off = bind->Image.Get()) off->SetActiveByCanvasGroup(!_lastChoose);
    if (XUI_Text* tips = bind->ClickTips.Get()) tips->SetText(G::R(_lastChoose ? "点击关闭" : "点击开始"));
}
