/*
 * Plays a short pop-up that closes itself. OnShow runs a scale sequence, its completion starts a
 * timer, the timer calls TweenClose, and the end of that fade closes the view. _tweener holds the
 * fade alone, and the delayed steps reach the view through a Ref, as it may be gone by then.
 */
#include "game/ui/battle/UIHeadHitDie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UIHeadHitDieBind) { r.Field("Image", &UIHeadHitDieBind::Image); }

ENGINE_REGISTER_COMPONENT(UIHeadHitDie) {}

void UIHeadHitDie::Show() {
    HOTFIX_STATIC(UIHeadHitDie, Show);
    XUI_Manager::Show(StaticType(), nullptr);
}

void UIHeadHitDie::OnLoadFinish() {
    HOTFIX(UIHeadHitDie, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIHeadHitDieBind>();
    if (!_bind || !_bind->Image) {
        engine::Log::Error("UIHeadHitDie: the template has no UIHeadHitDieBind with Image");
        return;
    }
    // Read before any bounce; each show scales from this value, so one that interrupts a bounce
    // does not build on a half-grown size.
    originScale = _bind->Image->GetTransform()->LocalScale();
}

void UIHeadHitDie::OnShow() {
    HOTFIX(UIHeadHitDie, OnShow);
    XUI_Instance::OnShow();
    // A fade left running would close the view that has just been shown again.
    if (_tweener) _tweener.Kill();
    _tweener = {};
    XUI_Image* image = _bind ? _bind->Image.Get() : nullptr;
    if (!image) return;
    engine::Transform* t = image->GetTransform();
    image->SetAlpha(1.0f);
    // With an originScale of 2 the image starts at 1.4, reaches 3 after 0.15 s, 1.96 after 0.21 s
    // and 2 after 0.32 s.
    t->SetLocalScale(originScale * 0.7f);
    Sound::PlayUIAudioOneShot(UISoundId::HeadDie);
    engine::Ref<UIHeadHitDie> self = this;
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(t, originScale * 1.5f, 0.15f));
    s.Append(engine::Tweens::Scale(t, originScale * 0.98f, 0.06f));
    s.Append(engine::Tweens::Scale(t, originScale, 0.11f));
    s.OnComplete([self] {
        engine::Tweens::DelayedCall(
            StayTime,
            [self] {
                if (UIHeadHitDie* view = self.Get()) view->TweenClose();
            },
            true);
    });
}

void UIHeadHitDie::TweenClose() {
    HOTFIX(UIHeadHitDie, TweenClose);
    XUI_Image* image = _bind ? _bind->Image.Get() : nullptr;
    // The timer may fire after the view was closed by other means; nothing is left to fade then.
    if (!InOpen() || !image) return;
    engine::Ref<UIHeadHitDie> self = this;
    _tweener = engine::UiTweens::Fade(image, 0.0f, FadeTime).OnComplete([self] {
        if (UIHeadHitDie* view = self.Get()) {
            view->_tweener = {};
            XUI_Manager::Close(view, nullptr);
        }
    });
}

void UIHeadHitDie::OnDestroyed() {
    HOTFIX(UIHeadHitDie, OnDestroyed);
    XUI_Instance::OnDestroyed();
    if (_tweener) _tweener.Kill();
    _tweener = {};
}
