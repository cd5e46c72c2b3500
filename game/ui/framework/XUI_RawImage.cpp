/*
 * Scrolls textures by moving a raw image's uv rectangle a little further each frame. Both
 * components share two helpers: one derives the uv size from the rect and the texture, the other
 * advances an offset and wraps it. XUI_RawImage updates itself from OnStart and OnUpdate while
 * UVAnimation is set, whereas RawImageUV drives a target image and has no such switch. Visibility
 * goes through a canvas group that is obtained on first use and then kept.
 */
#include "game/ui/framework/XUI_RawImage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(XUI_RawImage) {
    r.Field("UVAnimation", &XUI_RawImage::UVAnimation);
    r.Field("SpeedX", &XUI_RawImage::SpeedX);
    r.Field("SpeedY", &XUI_RawImage::SpeedY);
}

ENGINE_REGISTER_COMPONENT(RawImageUV) {
    r.Field("target", &RawImageUV::target);
    r.Field("SpeedX", &RawImageUV::SpeedX);
    r.Field("SpeedY", &RawImageUV::SpeedY);
}

namespace {

// One texel per canvas unit: the uv size is the rect's size over the texture's.
bool UvSize(engine::RawImage* image, float& wc, float& hc) {
    engine::RectTransform* rect = image->GetRectTransform();
    const std::shared_ptr<engine::Texture>& texture = image->GetTexture();
    // The sizes are divisors below, so zero is refused here; on false, wc and hc keep the caller's
    // last values.
    if (!rect || !texture || texture->Width() <= 0 || texture->Height() <= 0) return false;
    const engine::Rect r = rect->GetRect();
    // A rect 512 wide over a texture 256 wide gives 2, so the uv rectangle spans the texture
    // twice.
    wc = r.width / static_cast<float>(texture->Width());
    hc = r.height / static_cast<float>(texture->Height());
    return true;
}

// The offset moved by a frame of game time; the remainder keeps the dividend's sign.
float Scroll(float offset, float speed) { return std::fmod(offset + engine::Time::DeltaTime() * speed, 1.0f); }

}  // namespace

void XUI_RawImage::SetAlpha(float alpha) {
    HOTFIX(XUI_RawImage, SetAlpha, alpha);
    engine::Color c = GetColor();
    c.a = alpha;
    SetColor(c);
}

engine::CanvasGroup* XUI_RawImage::CanvasGroup() {
    HOTFIX(XUI_RawImage, CanvasGroup);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) return group;
    _canvasGroup = XUI_Utility::CreateCanvasGroup(this);
    return _canvasGroup.Get();
}

void XUI_RawImage::SetActiveByCanvasGroup(bool show) {
    HOTFIX(XUI_RawImage, SetActiveByCanvasGroup, show);
    GameObjectTools::SetActiveByCanvasGroup(CanvasGroup(), show);
}

bool XUI_RawImage::Shown() {
    HOTFIX(XUI_RawImage, Shown);
    return GameObjectTools::GetActiveState(CanvasGroup());
}

void XUI_RawImage::UpdateUv() {
    HOTFIX(XUI_RawImage, UpdateUv);
    if (!UVAnimation) return;
    // Without a usable texture the offsets stand still too, so the scroll later goes on from where
    // it was.
    if (!UvSize(this, wc, hc)) return;
    // The wrap keeps the offset between -1 and 1: 0.9 at speed 0.5 over a 0.4 s frame makes 1.1
    // and is stored as 0.1. A negative speed runs from 0 down towards -1.
    ox = Scroll(ox, SpeedX);
    oy = Scroll(oy, SpeedY);
    SetUvRect({ox, oy, wc, hc});
}

void XUI_RawImage::OnStart() {
    HOTFIX(XUI_RawImage, OnStart);
    engine::RawImage::OnStart();
    UpdateUv();
}

void XUI_RawImage::OnUpdate() {
    HOTFIX(XUI_RawImage, OnUpdate);
    engine::RawImage::OnUpdate();
    UpdateUv();
}

void XUI_RawImage::OnDestroyed() {
    HOTFIX(XUI_RawImage, OnDestroyed);
    engine::RawImage::OnDestroyed();
    _canvasGroup = nullptr;
}

void RawImageUV::UpdateSize(engine::RawImage* image) {
    HOTFIX(RawImageUV, UpdateSize, image);
    // The result is not used: when no size can be derived, wc and hc keep their last values.
    if (image) UvSize(image, wc, hc);
}

void RawImageUV::OnStart() {
    HOTFIX(RawImageUV, OnStart);
    if (!target.Get()) target = GetComponent<engine::RawImage>();
    UpdateSize(target.Get());
}

void RawImageUV::OnUpdate() {
    HOTFIX(RawImageUV, OnUpdate);
    engine::RawImage* shown = target.Get();
    if (!shown) return;
    // The raw image of the target's object (the target itself, unless it was replaced).
    engine::RawImage* image = shown->GetComponent<engine::RawImage>();
    if (!image) return;
    // Measured again on each update, so a resized rect or a swapped texture takes effect in the
    // same step.
    UpdateSize(image);
    ox = Scroll(ox, SpeedX);
    oy = Scroll(oy, SpeedY);
    image->SetUvRect({ox, oy, wc, hc});
}
