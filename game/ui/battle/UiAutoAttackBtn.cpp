#include "game/ui/battle/UiAutoAttackBtn.h"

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

ENGINE_REGISTER_COMPONENT(UiAutoAttackBtn) {}

void UiAutoAttackBtn::TryShow() {
    HOTFIX_STATIC(UiAutoAttackBtn, TryShow);
    ++TryShowCount;
    if (!MissionDataMgr::Data().AutoAttack) return;
    Shown = true;
    if (!XUI_Manager::GetUiBind()) return;
    XUI_Manager::Show<UiAutoAttackBtn>([](UiAutoAttackBtn* view) {
        if (!view) return;
        view->_lastChoose = true;
        view->_downAutoPlay = true;
        MissionAutoPlayMgr::StartAutoPlay();
    });
}

bool UiAutoAttackBtn::SwitchOn() {
    HOTFIX_STATIC(UiAutoAttackBtn, SwitchOn);
    return MissionAutoPlayMgr::AutoPlay;
}

void UiAutoAttackBtn::OnLoadFinish() {
    HOTFIX(UiAutoAttackBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UiAutoPlayBtnBind>();
    XUI_Button* btn = _uiBind ? _uiBind->Btn.Get() : nullptr;
    if (!btn) {
        Dbg::LogError("UiAutoAttackBtn: the template has no UiAutoPlayBtnBind with its button");
        return;
    }
    btn->onClick.AddListener(this, &UiAutoAttackBtn::OnClick);
    btn->OnDown = [this] { OnBtnDown(); };
}

void UiAutoAttackBtn::OnShow() {
    HOTFIX(UiAutoAttackBtn, OnShow);
    XUI_Instance::OnShow();
    UpdateText();
}

void UiAutoAttackBtn::Update() {
    HOTFIX(UiAutoAttackBtn, Update);
    XUI_Instance::Update();
    if (SwitchOn() != _lastChoose) UpdateText();
}

void UiAutoAttackBtn::OnBtnDown() {
    HOTFIX(UiAutoAttackBtn, OnBtnDown);
    _downAutoPlay = SwitchOn();
}

void UiAutoAttackBtn::OnClick() {
    HOTFIX(UiAutoAttackBtn, OnClick);
    // The state at the press-down decides, whatever changed before the release.
    if (_downAutoPlay) {
        MissionAutoPlayMgr::StopAutoPlay();
    } else {
        MissionAutoPlayMgr::StartAutoPlay();
    }
}

void UiAutoAttackBtn::UpdateText() {
    HOTFIX(UiAutoAttackBtn, UpdateText);
    _lastChoose = SwitchOn();
    UiAutoPlayBtnBind* bind = _uiBind.Get();
    if (!bind) return;
    if (XUI_Image* on = bind->ImageSelect.Get()) on->SetActiveByCanvasGroup(_lastChoose);
    if (XUI_Image* off = bind->Image.Get()) off->SetActiveByCanvasGroup(!_lastChoose);
    if (XUI_Text* tips = bind->ClickTips.Get()) tips->SetText(G::R(_lastChoose ? "点击关闭" : "点击开始"));
}
