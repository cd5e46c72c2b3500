/*
 * Shows a hero level as stars and closes on a tap of the background, running an optional action on
 * the way out. Show passes the level and action to Refresh, which draws through the bind cached by
 * OnLoadFinish. The tap goes through OnBgClick to CloseView, which runs the action before it asks
 * XUI_Manager to close.
 */
#include "game/ui/herogun/UILevelChangedView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/herogun/UiHeroStarBind.h"

ENGINE_REGISTER_COMPONENT(UILevelChangedViewBind) {
    r.Field("Bg", &UILevelChangedViewBind::Bg);
    r.Field("StarBg", &UILevelChangedViewBind::StarBg);
    r.Field("HeroStar", &UILevelChangedViewBind::HeroStar);
}

ENGINE_REGISTER_COMPONENT(UILevelChangedView) {}

void UILevelChangedViewBind::Refresh(int32_t level) {
    HOTFIX(UILevelChangedViewBind, Refresh, level);
    UiHeroStarBind* stars = HeroStar.Get();
    if (!stars) return;
    stars->SetLevel(level);
    stars->PlayAni(level);
}

void UILevelChangedView::Show(int32_t level, std::function<void()> onClose) {
    HOTFIX_STATIC(UILevelChangedView, Show, level, onClose);
    XUI_Manager::Show<UILevelChangedView>(
        [level, onClose](UILevelChangedView* view) { view->Refresh(level, onClose); });
}

void UILevelChangedView::Refresh(int32_t level, std::function<void()> onClose) {
    HOTFIX(UILevelChangedView, Refresh, level, onClose);
    if (UILevelChangedViewBind* bind = _uiBind.Get()) bind->Refresh(level);
    // Stored even when the bind is missing, so CloseView still has the action to run.
    _onClose = std::move(onClose);
}

void UILevelChangedView::CloseView() {
    HOTFIX(UILevelChangedView, CloseView);
    // The action leaves the member before it runs: if it calls CloseView again, the inner call
    // finds nothing to run. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
    XUI_Manager::Close(this, nullptr);
}

void UILevelChangedView::OnBgClick() {
    HOTFIX(UILevelChangedView, OnBgClick);
    CloseView();
}

void UILevelChangedView::OnLoadFinish() {
    HOTFIX(UILevelChangedView, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UILevelChangedViewBind>();
    UILevelChangedViewBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UILevelChangedView: the template has no UILevelChangedViewBind");
        return;
    }
    if (XUI_Button* b = bind->Bg.Get()) b->onClick.AddListener(this, &UILevelChangedView::OnBgClick);
}
