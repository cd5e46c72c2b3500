#pragma once
// Tween shortcuts for UI state, over engine/tween: each one targets and links
// itself to the component it animates (so Tweens::Kill(component) stops it and
// a destroyed component is never touched), and reads its start value when it
// starts.
//
//   engine::UiTweens::AnchorPos(rect, {0, 120}, 0.3f).SetEase(engine::Ease::OutBack);
//   engine::UiTweens::Fade(group, 0, 0.2f).OnComplete([] { ... });
//   engine::UiTweens::Float(mat, "_Silder", 100, 0.5f).SetUpdate(engine::TweenTime::Unscaled);
//
// A null target is logged and gives an inactive tween.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class RectTransform;
class ScrollRect;

class UiTweens {
public:
    static Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rect, float end, float duration);
    static Tween AnchorPosY(RectTransform* rect, float end, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
    // The group's alpha.
    static Tween Fade(CanvasGroup* group, float end, float duration);
    // The graphic colour's alpha (red, green and blue kept).
    static Tween Fade(Graphic* graphic, float end, float duration);
    static Tween Color(Graphic* graphic, engine::Color end, float duration);
    static Tween FillAmount(Image* image, float end, float duration);
    static Tween NormalizedPos(ScrollRect* scroll, Vector2 end, float duration);
    static Tween HorizontalNormalizedPos(ScrollRect* scroll, float end, float duration);
    static Tween VerticalNormalizedPos(ScrollRect* scroll, float end, float duration);
    // A float property of a material (targeted at the material; the tween keeps it alive).
    static Tween Float(const std::shared_ptr<Material>& material, const std::string& property, float end,
                       float duration);
};

}  // namespace engine
