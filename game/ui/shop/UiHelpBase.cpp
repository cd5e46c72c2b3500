/*
 * Gives help pages their shared behaviour: wiring the close controls once the template has loaded,
 * then recording a click under the subclass's button type whenever OnShow runs.
 */
#include "game/ui/shop/UiHelpBase.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/ScrollRect.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UiHelpBind) {
    r.Field("CloseBtn", &UiHelpBind::CloseBtn);
    r.Field("CloseBg", &UiHelpBind::CloseBg);
    r.Field("ScrollRect", &UiHelpBind::ScrollRect);
}

ENGINE_REGISTER_COMPONENT(UiHelpBase) {}

void UiHelpBase::OnLoadFinish() {
    HOTFIX(UiHelpBase, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiHelpBind>();
    // Without the bind component the page gets no close listeners from here; a template that has
    // it may still leave out either button.
    if (!_bind) {
        Dbg::LogError("UiHelpBase: the template has no UiHelpBind");
        return;
    }
    if (XUI_Button* b = _bind->CloseBtn.Get()) b->onClick.AddListener(this, &UiHelpBase::OnClickClose);
    if (XUI_Button* b = _bind->CloseBg.Get()) b->onClick.AddListener(this, &UiHelpBase::OnClickClose);
}

void UiHelpBase::OnShow() {
    HOTFIX(UiHelpBase, OnShow);
    XUI_OpenView::OnShow();
    MaincityBtnClick::Record(GetButtonType());
}

void UiHelpBase::OnClickClose() {
    HOTFIX(UiHelpBase, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}
