#pragma once
// Small builders of UI the desktop tests draw.

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::desktop::testing {

// An image `size` big, centred `at` pixels from its parent's centre.
inline Image* Box(const char* name, Transform* parent, Vector2 at, Vector2 size, Color color = Color::White) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    auto* image = rt->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

}  // namespace engine::desktop::testing
