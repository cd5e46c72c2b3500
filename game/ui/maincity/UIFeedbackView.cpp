/*
 * Collects a problem report, checks it and sends it as one log event. OnClickSubmit gathers the
 * ticked problem types and both text inputs, refuses if one of the three is empty, then asks
 * PlayerDataMgr whether another sending is allowed. The answer comes through a callback, which
 * logs the report and closes the window or shows that the limit is reached.
 */
#include "game/ui/maincity/UIFeedbackView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/kernel/Dbg.h"
#include "game/platform/ApplicationUtility.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Toggle.h"

ENGINE_REGISTER_COMPONENT(UIFeedbackViewBind) {
    r.Field("toggles", &UIFeedbackViewBind::toggles);
    r.Field("labels", &UIFeedbackViewBind::labels);
    r.Field("otherProblemsInput", &UIFeedbackViewBind::otherProblemsInput);
    r.Field("emailInput", &UIFeedbackViewBind::emailInput);
    r.Field("closeButton", &UIFeedbackViewBind::closeButton);
    r.Field("submitButton", &UIFeedbackViewBind::submitButton);
}

ENGINE_REGISTER_COMPONENT(UIFeedbackView) {}

void UIFeedbackView::Show() {
    HOTFIX_STATIC(UIFeedbackView, Show);
    XUI_Manager::Show<UIFeedbackView>(nullptr);
}

void UIFeedbackView::OnLoadFinish() {
    HOTFIX(UIFeedbackView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIFeedbackViewBind>();
    UIFeedbackViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UIFeedbackView: the template has no UIFeedbackViewBind");
        return;
    }
    if (XUI_Button* close = b->closeButton.Get()) close->onClick.AddListener(this, &UIFeedbackView::OnClickClose);
    if (XUI_Button* submit = b->submitButton.Get()) submit->onClick.AddListener(this, &UIFeedbackView::OnClickSubmit);
}

void UIFeedbackView::OnClickSubmit() {
    HOTFIX(UIFeedbackView, OnClickSubmit);
    UIFeedbackViewBind* b = _bind.Get();
    if (!b) return;
    std::string problems;
    for (size_t i = 0; i < b->toggles.size(); ++i) {
        XUI_Toggle* toggle = b->toggles[i].Get();
        if (!toggle || !toggle->IsOn()) continue;
        // The label list may be shorter than the toggle list. A ticked toggle without a label
        // still adds its "_", so it counts as a chosen type in the check below.
        XUI_Text* label = i < b->labels.size() ? b->labels[i].Get() : nullptr;
        // Each name is followed by a separator, the last one too: ticking "Lag" and "Crash" gives
        // "Lag_Crash_".
        problems += (label ? label->GetText() : std::string()) + "_";
    }
    const std::string description = b->otherProblemsInput ? b->otherProblemsInput->GetText() : std::string();
    const std::string email = b->emailInput ? b->emailInput->GetText() : std::string();
    // The checks run in order and stop at the first empty field, so the player sees one tip at a
    // time. They come before TrySendFeedback so that an incomplete form never reaches it.
    if (problems.empty()) {
        UiPanelTips::Show(G::R("提交失败，请选择你遇到的问题类型"));
        return;
    }
    if (description.empty()) {
        UiPanelTips::Show(G::R("提交失败，请描述你遇到了什么问题"));
        return;
    }
    if (email.empty()) {
        UiPanelTips::Show(G::R("提交失败，请留下你的联系方式"));
        return;
    }
    engine::Ref<UIFeedbackView> self = this;
    // The texts are captured by value, so the log holds what was submitted even if the inputs
    // change or the window closes before the answer. The view is needed only for closing, hence
    // the Ref checked at the end.
    PlayerDataMgr::TrySendFeedback([self, problems, description, email](bool allowed) {
        // A refusal leaves the window open with the text still in place.
        if (!allowed) {
            UiPanelTips::Show(G::R("提交失败，今日已达最高提交次数"));
            return;
        }
        LogMgr::AddLog("log_feedback",
                       {"problems", problems, "description", description, "email_address", email, "os",
                        ApplicationUtility::GetPlatform(), "client_info", ApplicationUtility::GetClientinfo()});
        UiPanelTips::Show(G::R("提交成功，感谢反馈"));
        if (UIFeedbackView* view = self.Get()) XUI_Manager::Close(view, nullptr);
    });
}

void UIFeedbackView::OnClickClose() {
    HOTFIX(UIFeedbackView, OnClickClose);
    XUI_Manager::Close(this, nullptr);
}
