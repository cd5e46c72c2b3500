/*
 * Runs a pooled floating text through its life: take from the pool, place, rise, fade out,
 * recycle. ShowInfo places the tip itself in the world while Show animates its Root child relative
 * to it, so the two movements do not disturb each other. Each stage starts the next from its
 * tween's completion callback.
 */
#include "game/ui/framework/UiNumberTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UITipBind) {
    r.Field("Root", &UITipBind::Root);
    r.Field("Txt", &UITipBind::Txt);
}

ENGINE_REGISTER_COMPONENT(UiNumberTips) {}

void UiNumberTips::ShowInfo(const std::string& textStr, const engine::Vector3& pos, engine::Transform* parent,
                            int32_t fontSize) {
    HOTFIX_STATIC(UiNumberTips, ShowInfo, textStr, pos, parent, fontSize);
    UiNumberTips* tip = CreateInstFromPool<UiNumberTips>(parent);
    if (!tip) return;
    tip->GetTransform()->SetPosition(pos);
    if (UITipBind* bind = tip->Bind(); bind && bind->Txt) bind->Txt->SetFontSize(fontSize);
    tip->Show(textStr);
}

// The limit given to the pool base class for idle tips of this type.
int32_t UiNumberTips::GetMaxCacheCount() {
    HOTFIX(UiNumberTips, GetMaxCacheCount);
    return MaxCount;
}

void UiNumberTips::OnLoadFinish() {
    HOTFIX(UiNumberTips, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UITipBind>();
    if (!_bind || !_bind->Root || !_bind->Txt) engine::Log::Error("UiNumberTips: the template has no full UITipBind");
}

void UiNumberTips::Show(const std::string& textStr) {
    HOTFIX(UiNumberTips, Show, textStr);
    UITipBind* bind = _bind.Get();
    // Without its widgets no tween would start and so none would ever recycle the tip; it goes
    // back to the pool at once.
    if (!bind || !bind->Root || !bind->Txt) {
        Recycle(this, GetType());
        return;
    }
    engine::Transform* root = bind->Root.Get();
    // A move still running on Root would compete with the new one, so it is stopped before the
    // position returns to zero.
    engine::Tweens::Kill(root);
    root->SetLocalPosition(engine::Vector3::Zero);
    engine::Ref<UiNumberTips> self = this;
    engine::Tweens::LocalMoveY(root, 50.0f, TweenOutTime).SetEase(engine::Ease::OutCirc).OnComplete([self] {
        if (UiNumberTips* tip = self.Get()) tip->OnStayTimeOut();
    });
    // Brings the alpha back to 1, since the last use of a recycled tip ended with the text faded
    // to 0.
    engine::UiTweens::Fade(bind->Txt.Get(), 1.0f, 0.05f);
    bind->Txt->SetText(textStr);
}

void UiNumberTips::OnStayTimeOut() {
    HOTFIX(UiNumberTips, OnStayTimeOut);
    UITipBind* bind = _bind.Get();
    if (!bind || !bind->Txt) return;
    engine::Ref<UiNumberTips> self = this;
    // Starts when the 2.5 s rise completes, so a tip is back in its pool after about 3 s.
    engine::UiTweens::Fade(bind->Txt.Get(), 0.0f, 0.5f).OnComplete([self] {
        if (UiNumberTips* tip = self.Get()) Recycle(tip, tip->GetType());
    });
}

void UiNumberTips::OnRecycle() {
    HOTFIX(UiNumberTips, OnRecycle);
    XUI_CacheInstance::OnRecycle();
    // Stops the rise of a tip that is recycled early, so Root no longer moves while the tip lies
    // in the pool.
    if (UITipBind* bind = _bind.Get(); bind && bind->Root) engine::Tweens::Kill(bind->Root.Get());
}
