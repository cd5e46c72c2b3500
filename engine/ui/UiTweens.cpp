/*
 * Each shortcut supplies a getter, a setter and an end value, and the tween engine does the
 * stepping. The component shortcuts go through Make, which checks the target and wraps it in a
 * handle, so the callbacks can outlive the component. The material shortcut holds shared ownership
 * instead, as a material is not reached through such a handle. All of them return the Tween, so
 * the caller can chain easing, callbacks or timing onto it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// A tween of T on a component, read and written through a handle.
template <class T, class C, class Get, class Set>
Tween Make(C* target, T end, float duration, Get get, Set set, const char* what) {
    // The default Tween returned here still accepts chained calls from the caller, so a missing
    // component costs one log line naming the shortcut.
    if (!target) {
        Log::Errorf("UiTweens::{}: the target is null", what);
        return {};
    }
    // The callbacks run on later frames, when a raw pointer might dangle. Through the handle a
    // destroyed component reads as null: the getter then gives a default value and the setter does
    // nothing.
    Ref<C> ref(target);
    return Tweens::To(
        [ref, get]() -> T {
            C* x = ref.Get();
            return x ? get(*x) : T{};
        },
        [ref, set](T v) {
            if (C* x = ref.Get()) set(*x, v);
        },
        end, duration, target);
}

}  // namespace

Tween UiTweens::AnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return Make<Vector2>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, "AnchorPos");
}

Tween UiTweens::AnchorPosX(RectTransform* rect, float end, float duration) {
    return Make<float>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float v) {
            // The other axis is read again at every step, not captured at the start. An AnchorPosX
            // and an AnchorPosY can therefore run together on one rect, neither undoing the
            // other's movement.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        },
        "AnchorPosX");
}

Tween UiTweens::AnchorPosY(RectTransform* rect, float end, float duration) {
    return Make<float>(
        rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float v) {
            // Mirrors AnchorPosX: x is taken fresh from the rect so that a simultaneous horizontal
            // move survives.
            r.SetAnchoredPosition({r.AnchoredPosition().x, v});
        },
        "AnchorPosY");
}

Tween UiTweens::SizeDelta(RectTransform* rect, Vector2 end, float duration) {
    return Make<Vector2>(
        rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, "SizeDelta");
}

Tween UiTweens::Fade(CanvasGroup* group, float end, float duration) {
    return Make<float>(
        group, end, duration, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float v) { g.SetAlpha(v); },
        "Fade");
}

// Replaces just the alpha of the current colour at each step. A Color tween on the same graphic
// writes alpha too, so when both run, the one stepped last in a frame decides it.
Tween UiTweens::Fade(Graphic* graphic, float end, float duration) {
    return Make<float>(
        graphic, end, duration, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float v) { g.SetColor(g.GetColor().WithAlpha(v)); }, "Fade");
}

// The type is written engine::Color because inside this class the plain name Color means this
// method.
Tween UiTweens::Color(Graphic* graphic, engine::Color end, float duration) {
    return Make<engine::Color>(
        graphic, end, duration, [](Graphic& g) { return g.GetColor(); },
        [](Graphic& g, engine::Color v) { g.SetColor(v); }, "Color");
}

Tween UiTweens::FillAmount(Image* image, float end, float duration) {
    return Make<float>(
        image, end, duration, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); },
        "FillAmount");
}

Tween UiTweens::NormalizedPos(ScrollRect* scroll, Vector2 end, float duration) {
    return Make<Vector2>(
        scroll, end, duration, [](ScrollRect& s) { return s.NormalizedPosition(); },
        [](ScrollRect& s, Vector2 v) { s.SetNormalizedPosition(v); }, "NormalizedPos");
}

Tween UiTweens::HorizontalNormalizedPos(ScrollRect* scroll, float end, float duration) {
    return Make<float>(
        scroll, end, duration, [](ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }, "HorizontalNormalizedPos");
}

Tween UiTweens::VerticalNormalizedPos(ScrollRect* scroll, float end, float duration) {
    return Make<float>(
        scroll, end, duration, [](ScrollRect& s) { return s.VerticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, "VerticalNormalizedPos");
}

Tween UiTweens::Float(const std::shared_ptr<Material>& material, const std::string& property, float end,
                      float duration) {
    if (!material) {
        Log::Error("UiTweens::Float: the material is null");
        return {};
    }
    // The parameter is a reference to the caller's pointer, which may be gone by the next frame.
    // The lambdas copy this pointer and the property name, so both live as long as the tween's
    // callbacks.
    std::shared_ptr<Material> m = material;
    // The raw address serves as the tween's identity, for stopping it by target. No lifetime link
    // is needed, since the captured pointers keep the material alive.
    return Tweens::To([m, property] { return m->GetFloat(property); },
                      [m, property](float v) { m->SetFloat(property, v); }, end, duration)
        .SetTarget(static_cast<const void*>(material.get()));
}

}  // namespace engine
