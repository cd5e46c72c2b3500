#pragma once
// The splash some zombies leave on the screen when they hit the hero: taken from its pool
// (at most 20 idle kept) at a random place and angle, invisible until played, then
// popping in over 0.15 s and fading out over 1 s before it goes back:
//
//   if (UIHurtImage* splash = UIHurtImage::Create()) splash->ShowAndFadeOutAnim();

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Image;

class UIHurtImage : public XUI_CacheInstance {
    ENGINE_COMPONENT(UIHurtImage, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;
    static constexpr float InTime = 0.15f;
    static constexpr float OutTime = 1.0f;

    // A placed, transparent splash; null (logged by the pool) when none can be had.
    static UIHurtImage* Create();
    // A splash showing the mucus sprite at native size, neither placed nor faded.
    static UIHurtImage* CreateMucus();
    // Plays the splash once and hands it back to its pool.
    void ShowAndFadeOutAnim();

    int32_t GetMaxCacheCount() override;
    void OnShow() override;

    // The view's own image.
    engine::Ref<XUI_Image> HurtImage;

private:
    void SetRandomPositionAndRotation();
    XUI_Image* Image();
};
