/*
 * Gives a view a pop-up animation: it grows from nothing to slightly over its size and settles,
 * and on closing swells, then shrinks while fading. The stages are chained through completion
 * actions, and InOpen becomes true when the opening chain ends. The base class's OnClose waits for
 * the closing chain. KillTween stops whatever runs and restores full scale and opacity, so each
 * animation starts from a known state.
 */
#include "game/ui/framework/XUI_OpenView.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

ENGINE_REGISTER_COMPONENT(XUI_OpenView) {}

void XUI_OpenView::OnCreate() {
    HOTFIX(XUI_OpenView, OnCreate);
    XUI_Instance::OnCreate();
    // The size the animations return to, read before any of them changes the scale.
    _originScale = GetTransform()->LocalScale();
    // Seconds per stage, so opening takes about 0.2 in total and closing about 0.16.
    aniTimeOpen = 0.1f;
    aniTimeClose = 0.08f;
}

void XUI_OpenView::OnDestroyed() {
    HOTFIX(XUI_OpenView, OnDestroyed);
    // The completion actions hold this object, so they must be stopped before it goes away.
    KillTween();
    XUI_Instance::OnDestroyed();
}

void XUI_OpenView::OnShow() {
    HOTFIX(XUI_OpenView, OnShow);
    InOpen = false;
    XUI_Instance::OnShow();
    KillTween();
    engine::Transform* t = GetTransform();
    // Must follow KillTween, which puts the original scale back.
    t->SetLocalScale(_originScale * 0.0f);
    _open2 = engine::Tweens::Scale(t, _originScale * 1.05f, aniTimeOpen)
                 .SetUpdate(engine::TweenTime::Unscaled)
                 .OnComplete([this] {
                     _open3 = engine::Tweens::Scale(GetTransform(), _originScale, aniTimeOpen)
                                  .SetUpdate(engine::TweenTime::Unscaled)
                                  .OnComplete([this] { InOpen = true; });
                 });
}

void XUI_OpenView::OnClose(CloseNotify notify) {
    HOTFIX(XUI_OpenView, OnClose, notify);
    InOpen = false;
    OnBeforeClose();
    KillTween();
    _close3 = engine::Tweens::Scale(GetTransform(), _originScale * 1.05f, aniTimeClose)
                  .SetUpdate(engine::TweenTime::Unscaled)
                  .OnComplete([this, notify] {
                      _close2 = engine::Tweens::Scale(GetTransform(), 0.0f, aniTimeClose)
                                    .SetUpdate(engine::TweenTime::Unscaled)
                                    .OnComplete([this, notify] {
                                        // Restores scale and opacity before the base class closes
                                        // the view, so it is not left shrunk and transparent.
                                        KillTween();
                                        XUI_Instance::OnClose(notify);
                                    });
                      _close1 = engine::UiTweens::Fade(CanvasGroup(), 0.0f, aniTimeClose)
                                    .SetUpdate(engine::TweenTime::Unscaled);
                  });
}

// Does nothing here; OnClose calls it before stopping the running tweens.
void XUI_OpenView::OnBeforeClose() { HOTFIX(XUI_OpenView, OnBeforeClose); }

void XUI_OpenView::KillTween() {
    HOTFIX(XUI_OpenView, KillTween);
    if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1.0f);
    GetTransform()->SetLocalScale(_originScale);
    // Killed without completing: their completion actions never run.
    for (engine::Tween* tween : {&_open2, &_close2, &_open3, &_close3, &_close1}) {
        if (*tween) tween->Kill(false);
        *tween = engine::Tween();
    }
}
