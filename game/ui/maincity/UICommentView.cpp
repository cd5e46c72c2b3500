/*
 * Turns pointer movement over the stars into a rating and reports it on OK. CommentViewBind hooks
 * each star's trigger to OnPointerEnter, which stores StarId and relights the row; UICommentView
 * reads StarId when OK is clicked. Both buttons record their click and end in CloseView.
 */
#include "game/ui/maincity/UICommentView.h"

#include <charconv>
#include <string>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/progress/CommentMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(CommentViewBind) {
    r.Field("CloseBtn", &CommentViewBind::CloseBtn);
    r.Field("OKBtn", &CommentViewBind::OKBtn);
    r.Field("TriggerStars", &CommentViewBind::TriggerStars);
    r.Field("StarId", &CommentViewBind::StarId);
}

ENGINE_REGISTER_COMPONENT(UICommentView) {}

void CommentViewBind::Init() {
    HOTFIX(CommentViewBind, Init);
    engine::Ref<CommentViewBind> self = this;
    for (engine::Ref<engine::GameObject>& star : TriggerStars) {
        engine::GameObject* go = star.Get();
        if (!go) continue;
        if (CommentTrigger* trigger = CommentTrigger::Get(go))
            trigger->OnPointerEnterCallBack = [self](engine::PointerEventData& e) {
                if (CommentViewBind* bind = self.Get()) bind->OnPointerEnter(e);
            };
        // Every star starts unlit to match StarId 0, and OK stays disabled until OnPointerEnter
        // accepts a star.
        if (CommentStarBind* look = go->GetComponent<CommentStarBind>()) look->SetLight(false);
    }
    if (XUI_Button* ok = OKBtn.Get()) ok->isEnable(false);
}

// The star's object name is its value, so renaming a star in the template changes the rating it
// gives.
void CommentViewBind::OnPointerEnter(engine::PointerEventData& e) {
    HOTFIX(CommentViewBind, OnPointerEnter, e);
    const engine::GameObject* go = e.pointerEnter.Get();
    if (!go) return;
    const std::string& name = go->Name();
    int32_t stars = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), stars);
    // The whole name has to be a number. "3" gives 3; "3a" stops before the end and "Star3" fails
    // at once, and both leave the previous choice and lights as they were.
    if (ec != std::errc() || end != name.data() + name.size()) {
        Dbg::LogWarning("CommentViewBind: a star named \"" + name + "\" is no number");
        return;
    }
    StarId = stars;
    // Lights by position in the list, not by name: StarId 3 lights indexes 0, 1 and 2 and clears
    // the rest, so sliding back lowers the rating. TriggerStars must therefore be in ascending
    // order.
    for (size_t i = 0; i < TriggerStars.size(); ++i)
        if (engine::GameObject* star = TriggerStars[i].Get())
            if (CommentStarBind* look = star->GetComponent<CommentStarBind>())
                look->SetLight(static_cast<int32_t>(i) < StarId);
    if (XUI_Button* ok = OKBtn.Get()) ok->isEnable(true);
}

void UICommentView::Show(Callback callback) {
    HOTFIX_STATIC(UICommentView, Show, callback);
    XUI_Manager::Show<UICommentView>([callback](UICommentView* view) { view->_callback = callback; });
}

void UICommentView::OnLoadFinish() {
    HOTFIX(UICommentView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<CommentViewBind>();
    CommentViewBind* b = _bind.Get();
    if (!b) {
        Dbg::LogError("UICommentView: the template has no CommentViewBind");
        return;
    }
    b->Init();
    if (XUI_Button* ok = b->OKBtn.Get()) ok->onClick.AddListener(this, &UICommentView::OnClickOK);
    if (XUI_Button* close = b->CloseBtn.Get()) close->onClick.AddListener(this, &UICommentView::OnClickClose);
}

void UICommentView::OnClickOK() {
    HOTFIX(UICommentView, OnClickOK);
    const int32_t stars = _bind ? _bind->StarId : 0;
    if (_callback) _callback(stars);
    if (stars >= 1 && stars <= 5) {
        // The button types for one to five stars must directly follow CommentClose in the enum.
        // With CommentClose at 30, four stars record 34.
        MaincityBtnClick::Record(static_cast<int32_t>(EButtonType::CommentClose) + stars);
    } else {
        Dbg::LogError("unhandled star value " + std::to_string(stars));
        MaincityBtnClick::Record(EButtonType::END);
    }
    CloseView();
}

void UICommentView::OnClickClose() {
    HOTFIX(UICommentView, OnClickClose);
    MaincityBtnClick::Record(EButtonType::CommentClose);
    CloseView();
}

void UICommentView::CloseView() {
    HOTFIX(UICommentView, CloseView);
    XUI_Manager::Close(this, nullptr);
}
