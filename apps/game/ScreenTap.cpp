#include "apps/game/ScreenTap.h"

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

std::optional<engine::Vector3> ScreenTap::ScreenPoint(engine::Component* widget) {
    engine::RectTransform* rect = widget ? widget->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = rect ? rect->GetGameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rect || !canvas) return std::nullopt;
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Camera* camera = canvas->EventCamera();
    return camera ? camera->WorldToScreenPoint(centre) : centre;
}

bool ScreenTap::Lift() {
    if (!down_) return false;
    engine::Input::Timeline().Next().TouchEnd(0);
    down_ = false;
    return true;
}

std::optional<engine::Vector3> ScreenTap::StillPoint(engine::Component* widget) {
    const std::optional<engine::Vector3> at = ScreenPoint(widget);
    if (!at) return std::nullopt;
    if (widget != last_ || (*at - lastAt_).Magnitude() > 0.5f) {
        last_ = widget;
        lastAt_ = *at;
        return std::nullopt;
    }
    last_ = nullptr;
    return at;
}

bool ScreenTap::Tap(engine::Component* widget) {
    if (down_) return false;
    const std::optional<engine::Vector3> at = StillPoint(widget);
    if (!at) return false;
    engine::Input::Timeline().Next().TouchBegin(0, {at->x, at->y});
    down_ = true;
    return true;
}
