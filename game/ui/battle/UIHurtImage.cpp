/*
 * Hands out pooled splash images and plays them once. Create places one and makes it transparent;
 * ShowAndFadeOutAnim then runs its sequence and recycles the splash at the end, so a caller must
 * not use it after that. Here only that call gives a splash back to the pool.
 */
#include "game/ui/battle/UIHurtImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIHurtImage) {}

UIHurtImage* UIHurtImage::Create() {
    HOTFIX_STATIC(UIHurtImage, Create);
    UIHurtImage* splash = CreateInstFromPool<UIHurtImage>(nullptr);
    if (!splash) return nullptr;
    splash->SetRandomPositionAndRotation();
    if (XUI_Image* image = splash->Image()) image->SetAlpha(0.0f);
    return splash;
}

UIHurtImage* UIHurtImage::CreateMucus() {
    HOTFIX_STATIC(UIHurtImage, CreateMucus);
    UIHurtImage* splash = CreateInstFromPool<UIHurtImage>(nullptr);
    if (!splash) return nullptr;
    XUI_Utility::SetSprite(splash->Image(), EImagePath::Battle, "buff_Mucus_screen", true);
    return splash;
}

// Looks the component up on first use and keeps it; while none is found, the result is null and
// the next call looks again.
XUI_Image* UIHurtImage::Image() {
    HOTFIX(UIHurtImage, Image);
    if (!HurtImage) HurtImage = GetGameObject()->GetComponent<XUI_Image>();
    return HurtImage.Get();
}

void UIHurtImage::SetRandomPositionAndRotation() {
    HOTFIX(UIHurtImage, SetRandomPositionAndRotation);
    const int32_t a = engine::Random::Range(-200, 50);
    const int32_t b = engine::Random::Range(-450, -150);
    const int32_t c = engine::Random::Range(-30, 120);
    XUI_Image* image = Image();
    GetTransform()->SetPosition({static_cast<float>(a), static_cast<float>(b), 0.0f});
    if (image) {
        engine::Quaternion q(0.0f, 0.0f, static_cast<float>(c), 1.0f);
        // (0, 0, c, 1) has the length sqrt(c * c + 1), and a rotation needs unit length, hence the
        // normalising.
        image->GetTransform()->SetLocalRotation(q.Normalized());
    }
}

void UIHurtImage::ShowAndFadeOutAnim() {
    HOTFIX(UIHurtImage, ShowAndFadeOutAnim);
    SetActiveByCanvasGroup(true);
    XUI_Image* image = Image();
    if (!image) {
        // Without an image there is no sequence whose end would recycle the splash, so it goes
        // back at once.
        Recycle(this, GetType());
        return;
    }
    engine::Ref<UIHurtImage> self = this;
    engine::Sequence s = engine::Tweens::NewSequence();
    s.Append(engine::UiTweens::Fade(image, 1.0f, InTime).SetEase(engine::Ease::OutBack));
    s.Append(engine::UiTweens::Fade(image, 0.0f, OutTime));
    // Inserted at 0, so it runs beside the first fade and adds no time: the whole takes 0.15 + 1 =
    // 1.15 s.
    s.Insert(0.0f, engine::Tweens::Scale(image->GetTransform(), 1.0f, InTime).SetEase(engine::Ease::OutBack));
    s.OnComplete([self] {
        if (UIHurtImage* splash = self.Get()) Recycle(splash, splash->GetType());
    });
}

int32_t UIHurtImage::GetMaxCacheCount() {
    HOTFIX(UIHurtImage, GetMaxCacheCount);
    return MaxCacheCount;
}

void UIHurtImage::OnShow() {
    HOTFIX(UIHurtImage, OnShow);
    XUI_CacheInstance::OnShow();
}
