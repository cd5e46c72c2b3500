/*
 * Steps through the pictures on taps and runs the caller's action when the view closes.
 * ShowOperate draws the picture at curGuideIndex and then calls its continuation, in which
 * ClickScreen either moves the index on or closes. canClick is off between the two, so a tap is
 * taken only after the previous one is done.
 */
#include "game/tutorial/UIOperateGuide.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UIOperateGuideBind) {
    r.Field("ClickBtn", &UIOperateGuideBind::ClickBtn);
    r.Field("StepObj", &UIOperateGuideBind::StepObj);
}

ENGINE_REGISTER_COMPONENT(UIOperateGuide) {}

void UIOperateGuide::Show(std::function<void()> closeAction) {
    HOTFIX_STATIC(UIOperateGuide, Show, closeAction);
    XUI_Manager::Show<UIOperateGuide>(
        [closeAction = std::move(closeAction)](UIOperateGuide* view) { view->closeAction = closeAction; });
}

void UIOperateGuide::OnLoadFinish() {
    HOTFIX(UIOperateGuide, OnLoadFinish);
    XUI_FullView::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIOperateGuideBind>();
    if (!_bind) {
        engine::Log::Error("UIOperateGuide: the template has no UIOperateGuideBind");
        return;
    }
    if (XUI_Button* button = _bind->ClickBtn.Get()) button->onClick.AddListener(this, &UIOperateGuide::ClickScreen);
    ShowOperate(nullptr);
}

void UIOperateGuide::ShowOperate(std::function<void()> next) {
    HOTFIX(UIOperateGuide, ShowOperate, next);
    // An index equal to the picture count matches none, so the last tap hides them all.
    if (_bind)
        for (size_t i = 0; i < _bind->StepObj.size(); ++i)
            if (engine::GameObject* step = _bind->StepObj[i].Get())
                step->SetActive(static_cast<int32_t>(i) == curGuideIndex);
    if (next) next();
}

void UIOperateGuide::ClickScreen() {
    HOTFIX(UIOperateGuide, ClickScreen);
    if (!canClick) return;
    canClick = false;
    engine::Ref<UIOperateGuide> self(this);
    ShowOperate([self] {
        UIOperateGuide* view = self.Get();
        if (!view) return;
        const int32_t pictures = view->_bind ? static_cast<int32_t>(view->_bind->StepObj.size()) : 0;
        // With two pictures, tap 1 draws 0 and moves to 1, tap 2 draws 1 and moves to 2, tap 3
        // draws nothing and closes. canClick then stays false, so later taps are ignored.
        if (view->curGuideIndex >= pictures) {
            XUI_Manager::Close(view, nullptr);
            return;
        }
        view->canClick = true;
        ++view->curGuideIndex;
    });
}

void UIOperateGuide::OnClose(CloseNotify notify) {
    HOTFIX(UIOperateGuide, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
    // The action is taken out of the field first, so a second OnClose cannot run it again.
    if (auto action = std::exchange(closeAction, nullptr)) action();
}
