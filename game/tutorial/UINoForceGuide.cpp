/*
 * Draws a tip without a target, pauses the mission if the row asks for it, and undoes both on
 * closing. ShowWin delivers the view to Refresh, which takes over the step's state; the dialog
 * button, the "FinishGuide" event or an empty tip then leads to CloseView. That state lives in
 * this class's own fields, because the same-named ones in UIGuide are private and separate.
 */
#include "game/tutorial/UINoForceGuide.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/tutorial/GuideTarget.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UINoForceGuide) {}

void UINoForceGuide::ShowWin(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose) {
    HOTFIX_STATIC(UINoForceGuide, ShowWin, target, guide, onClose);
    engine::Ref<GuideTarget> keep(target);
    XUI_Manager::Show<UINoForceGuide>([keep, guide, onClose = std::move(onClose)](UINoForceGuide* view) {
        // The view is recorded before Refresh, so View() already answers while Refresh sends its
        // events.
        _win = view;
        view->Refresh(keep.Get(), guide, onClose);
    });
}

void UINoForceGuide::OnLoadFinish() {
    HOTFIX(UINoForceGuide, OnLoadFinish);
    // UIGuide's OnLoadFinish is passed over, so the bind and the button are set up here.
    XUI_FullView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIGuideBind>();
    if (!_uiBind) engine::Log::Error("UINoForceGuide: the template has no UIGuideBind");
    // CloseView is virtual, so a click registered through UIGuide still reaches the override
    // below.
    if (XUI_Button* button = _uiBind ? _uiBind->DialogButton.Get() : nullptr)
        button->onClick.AddListener(static_cast<UIGuide*>(this), &UIGuide::CloseView);
    GameEventCenter::AddListener("FinishGuide", GameEventCenter::EventListener(this, &UINoForceGuide::FinishGuide));
}

void UINoForceGuide::Refresh(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose) {
    HOTFIX(UINoForceGuide, Refresh, target, guide, onClose);
    _target = target;
    _guide = guide;
    _onClose = std::move(onClose);
    // A pause already taken is kept: a second Refresh before the close must not overwrite the
    // flag, or the mission would not be resumed.
    if (guide.cancel_black == 0 && !_paused) _paused = PauseMission();
    _isShow = true;
    GameEventCenter::Send("GuideShow");
    _tweener.Kill();
    UIGuideBind* bind = _uiBind.Get();
    // With a target the step's state is set and "GuideShow" sent, but the dialog is left as it is.
    if (target || !bind) return;
    if (XUI_Image* mask = bind->MaskRoot.Get()) mask->GetGameObject()->SetActive(false);
    if (engine::GameObject* root = bind->DialogRoot.Get()) root->SetActive(true);
    if (XUI_Button* button = bind->DialogButton.Get()) button->GetGameObject()->SetActive(guide.cancel_black == 0);
    if (XUI_Image* bg = bind->DialogBg.Get()) {
        bg->GetGameObject()->SetActive(guide.cancel_black == 0);
        if (engine::Material* m = MaterialOf(bg)) {
            m->SetVector("_Center", {0, 0, 0, 0});
            m->SetVector("_Rect", {0, 0, 0, 0});
            m->SetFloat("_Silder", guide.center_holl == 1 ? 100.0f : 0.0f);
        }
    }
    FillDialog(bind, guide);
    FillHeads(bind, guide, false);
    // An empty tip closes at once, which still runs the close action; _isShow has to be true by
    // now, or CloseView would return early.
    if (guide.tip_text.empty()) {
        Dbg::Log("skip null guide");
        CloseView();
    }
}

void UINoForceGuide::CloseView() {
    HOTFIX(UINoForceGuide, CloseView);
    // The flag is cleared before anything else runs, so a nested call from the close action or an
    // event listener returns here.
    if (!_isShow) return;
    _isShow = false;
    const bool paused = std::exchange(_paused, false);
    XUI_Manager::Close(this, [paused] {
        if (paused) GamePause::DoContionueGame(EPauseFrom::Guide);
    });
    if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
    _tweener.Kill();
    if (UIGuideBind* bind = _uiBind.Get())
        if (engine::Material* m = MaterialOf(bind->DialogBg.Get())) m->SetVector("_Center", {0, 0, 0, 0});
    GameEventCenter::Send("GuideClose");
}

void UINoForceGuide::FinishGuide(const EventArg& arg) {
    HOTFIX(UINoForceGuide, FinishGuide, arg);
    CloseView();
}

void UINoForceGuide::OnClose(CloseNotify notify) {
    HOTFIX(UINoForceGuide, OnClose, notify);
    XUI_FullView::OnClose(std::move(notify));
}

void UINoForceGuide::OnDestroyed() {
    HOTFIX(UINoForceGuide, OnDestroyed);
    GameEventCenter::RemoveListener("FinishGuide", GameEventCenter::EventListener(this, &UINoForceGuide::FinishGuide));
    XUI_FullView::OnDestroyed();
}
