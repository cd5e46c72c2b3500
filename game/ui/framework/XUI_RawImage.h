#pragma once
// The texture widget: a raw image shown and hidden through its visibility group, with
// an alpha and an optional UV scroll on game time (the texture tiles one texel per
// canvas unit). RawImageUV scrolls another raw image the same way, always on.
//
//   raw->UVAnimation = true; raw->SpeedX = 0.5f;   // half the texture per second

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class XUI_RawImage : public engine::RawImage {
    ENGINE_COMPONENT(XUI_RawImage, engine::RawImage)
public:
    bool UVAnimation = false;
    float SpeedX = 0;
    float SpeedY = 0;
    float ox = 0;
    float oy = 0;
    float wc = 0;
    float hc = 0;

    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha);
    engine::CanvasGroup* CanvasGroup();
    void SetActiveByCanvasGroup(bool show);
    // Visible by its group (alpha above 0).
    bool Shown();
    void UpdateUv();

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class RawImageUV : public engine::Component {
    ENGINE_COMPONENT(RawImageUV, engine::Component)
public:
    // The raw image scrolled; the one on this object when not set.
    engine::Ref<engine::RawImage> target;
    float SpeedX = 0;
    float SpeedY = 0;
    float ox = 0;
    float oy = 0;
    float wc = 0;
    float hc = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateSize(engine::RawImage* image);
};
