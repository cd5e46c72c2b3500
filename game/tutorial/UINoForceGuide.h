#pragma once
// The light guide overlay: only the tip, no darkening and no pause (its rows carry
// cancel_black 1); touches reach the screens below except on its own graphics. The
// novice teaching's "FinishGuide" closes it.
//
//   UINoForceGuide::ShowWin(nullptr, row, [] { GuideMgr::OnGuideClose(); });

#include <functional>
#include <optional>

#include "game/kernel/GameEventCenter.h"
#include "game/tutorial/UIGuide.h"

class UINoForceGuide : public UIGuide {
    ENGINE_COMPONENT(UINoForceGuide, UIGuide)
public:
    static void ShowWin(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose);
    static UINoForceGuide* View() { return _win.Get(); }

    void Refresh(GuideTarget* target, const GuideDeploy& guide, std::function<void()> onClose) override;
    void CloseView() override;
    // The "FinishGuide" listener.
    void FinishGuide(const EventArg& arg);

    UIGuideBind* Bind() const { return _uiBind.Get(); }
    bool InShow() const { return _isShow; }

    void OnDestroyed() override;
    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    engine::Ref<UIGuideBind> _uiBind;
    engine::Ref<GuideTarget> _target;
    std::optional<GuideDeploy> _guide;
    std::function<void()> _onClose;
    bool _isShow = false;
    bool _paused = false;
    engine::Tween _tweener;
    static inline engine::Ref<UINoForceGuide> _win;
};
