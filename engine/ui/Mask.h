#pragma once
// Masks: a stencil mask clips what is drawn below it to its own graphic's shape
// (pixels: state here); a rect mask clips to its rect and culls the graphics
// below it that fall wholly outside. Both refuse touches outside their rect, for
// every graphic below them.
//
//   auto* view = engine::RectTransform::Create("Viewport", panel);
//   view->GetGameObject()->AddComponent<engine::RectMask2D>();

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Mask : public Component, public RaycastFilter {
    ENGINE_COMPONENT(Mask, Component)
public:
    // Draw the mask's own graphic (else it only clips).
    bool showMaskGraphic = true;

    // The graphic on the same object that gives the shape; null without one.
    Graphic* GetGraphic() const;
    // Active, enabled and with an active graphic.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
};

class RectMask2D : public Component, public RaycastFilter {
    ENGINE_COMPONENT(RectMask2D, Component)
public:
    // The clip rect in the canvas's space (the root canvas's rect transform).
    Rect CanvasRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectDimensionsChanged() override;

    // Sets every drawn graphic's culled flag from the rect masks above it. The
    // layout pass runs it before the graphics rebuild.
    static void CullAll();
};

}  // namespace engine
