/*
 * Carries a request from the static Show calls through to a filled, answered and closed dialog.
 * The request's closure keeps the texts and callbacks until the view manager hands over the view;
 * Refresh or RefreshSingle then lays out the buttons, stores the callbacks and raises _fills. A
 * click or the automatic confirm ends in Answer, which compares _fills before and after the
 * callback to decide whether to close. The same instance serves both layouts, so each fill must
 * set again whatever the other one changed.
 */
#include "game/ui/framework/UIDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "game/config/G.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/ui/framework/UIDialogTop.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIDialogBind) {
    r.Field("Sure", &UIDialogBind::Sure);
    r.Field("Cancel", &UIDialogBind::Cancel);
    r.Field("Text", &UIDialogBind::Text);
    r.Field("SureText", &UIDialogBind::SureText);
    r.Field("CancelText", &UIDialogBind::CancelText);
    r.Field("Title", &UIDialogBind::Title);
}

ENGINE_REGISTER_COMPONENT(UIDialog) {}
ENGINE_REGISTER_COMPONENT(UIDialogTop) {}

namespace {

// Null for a missing button or for a transform that is not a RectTransform; callers then leave the
// button where it is.
engine::RectTransform* RectOf(XUI_Button* button) {
    return button ? dynamic_cast<engine::RectTransform*>(button->GetTransform()) : nullptr;
}

// A template may leave out its text widgets: a null label is skipped, unlike Sure and Cancel,
// which OnLoadFinish demands.
void SetLabel(XUI_Text* label, const std::string& text, const std::string& fallback) {
    if (label) label->SetText(text.empty() ? fallback : text);
}

}  // namespace

const std::string& UIDialog::Sure() {
    HOTFIX_STATIC(UIDialog, Sure);
    // The function-local static is built on the first call rather than at program start, so G::R
    // runs only once the text is needed. Later calls return the same string.
    static const std::string text = G::R("确认");
    return text;
}

const std::string& UIDialog::Cancel() {
    HOTFIX_STATIC(UIDialog, Cancel);
    static const std::string text = G::R("取消");
    return text;
}

const std::string& UIDialog::StrTitle() {
    HOTFIX_STATIC(UIDialog, StrTitle);
    static const std::string text = G::R("提示");
    return text;
}

void UIDialog::Show(const std::string& str, const std::string& title, const std::string& sureStr,
                    const std::string& cancelStr, Action sureFunc, Action cancelFunc) {
    HOTFIX_STATIC(UIDialog, Show, str, title, sureStr, cancelStr, sureFunc, cancelFunc);
    // The capture by value copies the strings although they arrive as references, so the closure
    // stays valid if it runs after the caller's arguments are gone.
    Request<UIDialog>([=](UIDialog* view) { view->Refresh(str, title, sureStr, cancelStr, sureFunc, cancelFunc); });
}

void UIDialog::ShowSingle(const std::string& str, const std::string& title, const std::string& sureStr,
                          Action sureFunc) {
    HOTFIX_STATIC(UIDialog, ShowSingle, str, title, sureStr, sureFunc);
    Request<UIDialog>([=](UIDialog* view) { view->RefreshSingle(str, title, sureStr, sureFunc); });
}

void UIDialogTop::Show(const std::string& str, const std::string& title, const std::string& sureStr,
                       const std::string& cancelStr, Action sureFunc, Action cancelFunc) {
    HOTFIX_STATIC(UIDialogTop, Show, str, title, sureStr, cancelStr, sureFunc, cancelFunc);
    // Only the view type differs from UIDialog::Show. Request passes the new view on as a
    // UIDialog*, so the inherited Refresh fills it.
    Request<UIDialogTop>([=](UIDialog* view) { view->Refresh(str, title, sureStr, cancelStr, sureFunc, cancelFunc); });
}

void UIDialogTop::ShowSingle(const std::string& str, const std::string& title, const std::string& sureStr,
                             Action sureFunc) {
    HOTFIX_STATIC(UIDialogTop, ShowSingle, str, title, sureStr, sureFunc);
    Request<UIDialogTop>([=](UIDialog* view) { view->RefreshSingle(str, title, sureStr, sureFunc); });
}

void UIDialog::OnLoadFinish() {
    HOTFIX(UIDialog, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIDialogBind>();
    UIDialogBind* bind = _bind.Get();
    // Without both buttons no listener is added, and the same test in Refresh and RefreshSingle
    // turns each fill into a no-op.
    if (!bind || !bind->Sure || !bind->Cancel) {
        engine::Log::Error("UIDialog: the template has no UIDialogBind with Sure and Cancel");
        return;
    }
    bind->Sure->onClick.AddListener(this, &UIDialog::OnClickSure);
    bind->Cancel->onClick.AddListener(this, &UIDialog::OnClickCancel);
    // Must be read before the first fill: RefreshSingle moves the button, and Refresh has only
    // this value to put it back.
    if (engine::RectTransform* rt = RectOf(bind->Sure.Get())) _defaultSurePos = rt->AnchoredPosition();
}

void UIDialog::Refresh(const std::string& str, const std::string& title, const std::string& sureStr,
                       const std::string& cancelStr, Action sureFunc, Action cancelFunc) {
    HOTFIX(UIDialog, Refresh, str, title, sureStr, cancelStr, sureFunc, cancelFunc);
    UIDialogBind* bind = _bind.Get();
    if (!bind || !bind->Sure || !bind->Cancel) return;
    bind->Cancel->GetGameObject()->SetActive(true);
    // Undoes RefreshSingle: the anchor returns to the bottom right corner and the position to the
    // template's. With a template position of (-150, 60), a single-button fill puts the button at
    // (0, 60) from the bottom centre, and this restores (-150, 60).
    if (engine::RectTransform* rt = RectOf(bind->Sure.Get())) {
        rt->SetAnchorMin({1, 0});
        rt->SetAnchorMax({1, 0});
        rt->SetAnchoredPosition(_defaultSurePos);
    }
    _sureFunc = std::move(sureFunc);
    _cancelFunc = std::move(cancelFunc);
    ++_fills;
    SetTexts(str, title, sureStr);
    SetLabel(bind->CancelText.Get(), cancelStr, Cancel());
    StartAutoConfirm();
}

void UIDialog::RefreshSingle(const std::string& str, const std::string& title, const std::string& sureStr,
                             Action sureFunc) {
    HOTFIX(UIDialog, RefreshSingle, str, title, sureStr, sureFunc);
    UIDialogBind* bind = _bind.Get();
    if (!bind || !bind->Sure || !bind->Cancel) return;
    bind->Cancel->GetGameObject()->SetActive(false);
    _cancelFunc = nullptr;
    _sureFunc = std::move(sureFunc);
    ++_fills;
    // Centres the button horizontally with x = 0 from the middle anchor, and keeps the template's
    // height.
    if (engine::RectTransform* rt = RectOf(bind->Sure.Get())) {
        rt->SetAnchorMin({0.5f, 0});
        rt->SetAnchorMax({0.5f, 0});
        rt->SetAnchoredPosition({0, _defaultSurePos.y});
    }
    SetTexts(str, title, sureStr);
    StartAutoConfirm();
}

// Uses the bind without a test, so callers must have checked it first, as both fills do. An empty
// message stays empty; only the title and the confirm label have defaults.
void UIDialog::SetTexts(const std::string& str, const std::string& title, const std::string& sureStr) {
    HOTFIX(UIDialog, SetTexts, str, title, sureStr);
    UIDialogBind* bind = _bind.Get();
    SetLabel(bind->SureText.Get(), sureStr, Sure());
    SetLabel(bind->Title.Get(), title, StrTitle());
    if (XUI_Text* text = bind->Text.Get()) text->SetText(str);
}

void UIDialog::StartAutoConfirm() {
    HOTFIX(UIDialog, StartAutoConfirm);
    if (!MissionAutoPlayMgr::IsAutoSelect()) return;
    // The wait can outlast the dialog, so the closure holds a Ref and not this. The fill number
    // rules out stale confirms: if fill 1 is waiting when fill 2 arrives, the first closure finds
    // 2 instead of 1 and does nothing.
    engine::Ref<UIDialog> self = this;
    // Confirms this fill only: a newer request starts its own wait.
    UIEffectUtil::AutoBtnClick(_bind->Sure.Get(), [self, fill = _fills] {
        UIDialog* dialog = self.Get();
        if (dialog && dialog->_fills == fill) dialog->OnClickSure();
    });
}

void UIDialog::OnClickSure() {
    HOTFIX(UIDialog, OnClickSure);
    Answer(_sureFunc);
}

void UIDialog::OnClickCancel() {
    HOTFIX(UIDialog, OnClickCancel);
    Answer(_cancelFunc);
}

void UIDialog::Answer(const Action& callback) {
    HOTFIX(UIDialog, Answer, callback);
    // Taken before the callback runs. If it is 3 here and the callback refills the dialog, it is 4
    // afterwards and the dialog stays open; if it is still 3, the dialog closes. An empty callback
    // simply closes it.
    const uint64_t fill = _fills;
    // A copy: the callback may refill the dialog and replace the stored one.
    if (Action action = callback) action();
    // A callback that asked for the dialog again has refilled it: the new request stays.
    if (_fills != fill) return;
    XUI_Manager::Close(this, nullptr);
}

void UIDialog::OnClose(CloseNotify notify) {
    HOTFIX(UIDialog, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    // Drops the callbacks together with whatever they captured, so a closed dialog does not keep
    // the requester's objects.
    _sureFunc = nullptr;
    _cancelFunc = nullptr;
}
