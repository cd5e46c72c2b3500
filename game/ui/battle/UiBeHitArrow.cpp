/*
 * Runs one pooled hit arrow from its request to its return. Create takes an instance and hands it
 * to Refresh, which turns it and starts the fade, and the end of that fade recycles it, so callers
 * need not return it themselves.
 */
#include "game/ui/battle/UiBeHitArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UiBeHitArrowBind) { r.Field("Image", &UiBeHitArrowBind::Image); }

ENGINE_REGISTER_COMPONENT(UiBeHitArrow) {}

UiBeHitArrow* UiBeHitArrow::Create(float z) {
    HOTFIX_STATIC(UiBeHitArrow, Create, z);
    UiBeHitArrow* arrow = CreateInstFromPool<UiBeHitArrow>(nullptr);
    if (!arrow) return nullptr;
    arrow->Refresh(z);
    return arrow;
}

void UiBeHitArrow::Refresh(float z) {
    HOTFIX(UiBeHitArrow, Refresh, z);
    XUI_Image* image = _bind ? _bind->Image.Get() : nullptr;
    GetTransform()->SetEulerAngles({0.0f, 0.0f, z});
    // Without an image there is no fade, and so no completion to recycle the arrow later; it goes
    // back at once.
    if (!image) {
        DoRecycle();
        return;
    }
    // A fade still running from an earlier Refresh would keep lowering the alpha set below, and
    // its completion would recycle the arrow before the new second is over.
    engine::Tweens::Kill(static_cast<const engine::Object*>(image));
    image->SetAlpha(1.0f);
    // The callback runs up to a second later, when the arrow may have been destroyed. The handle
    // then reads null, where a captured this would dangle.
    engine::Ref<UiBeHitArrow> self = this;
    engine::UiTweens::Fade(image, 0.0f, FadeTime).OnComplete([self] {
        if (UiBeHitArrow* arrow = self.Get()) arrow->DoRecycle();
    });
}

void UiBeHitArrow::DoRecycle() {
    HOTFIX(UiBeHitArrow, DoRecycle);
    Recycle(this, GetType());
}

int32_t UiBeHitArrow::GetMaxCacheCount() {
    HOTFIX(UiBeHitArrow, GetMaxCacheCount);
    return MaxCacheCount;
}

void UiBeHitArrow::OnLoadFinish() {
    HOTFIX(UiBeHitArrow, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiBeHitArrowBind>();
    if (!_bind || !_bind->Image) engine::Log::Error("UiBeHitArrow: the template has no UiBeHitArrowBind with Image");
}
