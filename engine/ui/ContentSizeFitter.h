#pragma once
// Sizes its own rect to the minimum or preferred size its layout elements report
// (a layout group's content, a text), per axis, along the current anchors.
//
//   auto* fit = content->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
//   fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Component, public ILayoutSelfController {
    ENGINE_COMPONENT(ContentSizeFitter, Component)
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };
    ENGINE_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAlongAxis(int axis);
};

}  // namespace engine
