/*
 * Opens a static rules pop-up and closes it again from either of two buttons; it keeps no state of
 * its own.
 */
#include "game/ui/modes/UIPVPRule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UIPVPRuleBind) {
    r.Field("CloseBtn", &UIPVPRuleBind::CloseBtn);
    r.Field("CloseBg", &UIPVPRuleBind::CloseBg);
    r.Field("RewardGrid", &UIPVPRuleBind::RewardGrid);
}

ENGINE_REGISTER_COMPONENT(UIPVPRule) {}

void UIPVPRule::Show() {
    HOTFIX_STATIC(UIPVPRule, Show);
    // No set-up callback is passed, since the content comes entirely from the template.
    XUI_Manager::Show<UIPVPRule>(nullptr);
}

void UIPVPRule::OnLoadFinish() {
    HOTFIX(UIPVPRule, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    // Held only locally: once the listeners are attached, nothing here needs the bind component
    // again.
    UIPVPRuleBind* bind = GetGameObject()->GetComponent<UIPVPRuleBind>();
    if (!bind) {
        engine::Log::Error("UIPVPRule: the template has no UIPVPRuleBind");
        return;
    }
    // Both buttons share one handler, and an unbound one is skipped.
    for (const engine::Ref<XUI_Button>& button : {bind->CloseBtn, bind->CloseBg})
        if (XUI_Button* b = button.Get()) b->onClick.AddListener(this, &UIPVPRule::OnClickClose);
}

void UIPVPRule::OnClickClose() {
    HOTFIX(UIPVPRule, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}
