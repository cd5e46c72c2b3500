/*
 * Announces a changed rank with a title and one of several cups, then runs a continuation when its
 * button is clicked. Show waits out the loading view, wraps the continuation so that it can run
 * only once, and passes it to Refresh, which stores it for OnClickButton.
 */
#include "game/ui/modes/UIRankChangedView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/boot/UiLoadingView.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIRankChangedViewBind) {
    r.Field("Button", &UIRankChangedViewBind::Button);
    r.Field("Rank", &UIRankChangedViewBind::Rank);
    r.Field("Title", &UIRankChangedViewBind::Title);
    r.Field("CupBg", &UIRankChangedViewBind::CupBg);
}

ENGINE_REGISTER_COMPONENT(UIRankChangedView) {}

void UIRankChangedView::Show(const std::string& title, int32_t rank, std::function<void()> onClose) {
    HOTFIX_STATIC(UIRankChangedView, Show, title, rank, onClose);
    if (UiLoadingView::IsShowing()) {
        // Calls Show again after RetryDelay, repeating for as long as the loading view is up. The
        // arguments are captured by value because the caller's are gone by then.
        engine::Tweens::DelayedCall(
            RetryDelay, [title, rank, onClose = std::move(onClose)] { Show(title, rank, onClose); }, true);
        return;
    }
    // The continuation runs once, whoever runs it first.
    auto pending = std::make_shared<std::function<void()>>(std::move(onClose));
    // Copies of this function share one continuation through the pointer. It is taken out before
    // being called, so even a call made from inside it finds nothing left to run.
    std::function<void()> once = [pending] {
        std::function<void()> next = std::move(*pending);
        *pending = nullptr;
        if (next) next();
    };
    XUI_Manager::Show<UIRankChangedView>(
        [title, rank, once](UIRankChangedView* view) { view->Refresh(title, rank, once); });
}

void UIRankChangedView::Refresh(const std::string& title, int32_t rank, std::function<void()> onClose) {
    HOTFIX(UIRankChangedView, Refresh, title, rank, onClose);
    _onClose = std::move(onClose);
    UIRankChangedViewBind* bind = _bind.Get();
    if (!bind) return;
    if (XUI_Text* t = bind->Title.Get()) t->SetText(title);
    if (XUI_Text* t = bind->Rank.Get()) t->SetText(std::to_string(rank));
    // Rank 1 the first cup, 2 the second, 3 and beyond the third; below 1 none.
    const int32_t active = std::min(rank, 3) - 1;
    // Rank 5 gives active 2; rank 0 gives -1, which equals no index, so all cups are hidden.
    for (size_t i = 0; i < bind->CupBg.size(); ++i)
        if (engine::GameObject* cup = bind->CupBg[i].Get()) cup->SetActive(static_cast<int32_t>(i) == active);
}

void UIRankChangedView::OnClickButton() {
    HOTFIX(UIRankChangedView, OnClickButton);
    // Moved out and cleared before closing, so a second click finds it empty. It runs after the
    // close request, from a local that does not depend on the view.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    XUI_Manager::Close(this, nullptr);
    if (onClose) onClose();
}

void UIRankChangedView::OnLoadFinish() {
    HOTFIX(UIRankChangedView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIRankChangedViewBind>();
    if (UIRankChangedViewBind* bind = _bind.Get()) {
        if (XUI_Button* b = bind->Button.Get()) b->onClick.AddListener(this, &UIRankChangedView::OnClickButton);
    } else {
        engine::Log::Error("UIRankChangedView: the template has no UIRankChangedViewBind");
    }
}
