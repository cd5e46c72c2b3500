#pragma once
// The arrow that turns towards an enemy off screen that hit the hero, fading out in 1 s
// of game time before it goes back to its pool (at most 3 idle kept). The HUD root
// computes the direction (degrees about the screen normal, 0 pointing up, counter-
// clockwise positive):
//
//   if (UiBeHitArrow* arrow = UiBeHitArrow::Create(z)) ...   // null when none can be made

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Image;

// The widgets of the arrow's template.
class UiBeHitArrowBind : public engine::Component {
    ENGINE_COMPONENT(UiBeHitArrowBind, engine::Component)
public:
    engine::Ref<XUI_Image> Image;
};

class UiBeHitArrow : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiBeHitArrow, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 3;
    static constexpr float FadeTime = 1.0f;

    // An arrow from the pool turned to z; null (logged by the pool) when none can be had.
    static UiBeHitArrow* Create(float z);
    // Restarts the arrow: opaque, turned to z, fading out.
    void Refresh(float z);
    void DoRecycle();

    int32_t GetMaxCacheCount() override;
    void OnLoadFinish() override;

    UiBeHitArrowBind* Bind() const { return _bind.Get(); }

private:
    engine::Ref<UiBeHitArrowBind> _bind;
};
