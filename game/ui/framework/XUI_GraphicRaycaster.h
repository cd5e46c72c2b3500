#pragma once
// The raycaster of the game's UI canvases: it reports at most one graphic per canvas,
// the deepest drawn one under the pointer that passes its own raycast test, and never
// lets scene geometry block the UI. Its event camera is cached on first use.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

class XUI_GraphicRaycaster : public engine::GraphicRaycaster {
    ENGINE_COMPONENT(XUI_GraphicRaycaster, engine::GraphicRaycaster)
public:
    // The event camera; set in the template, or cached from the canvas on first use.
    mutable engine::Ref<engine::Camera> TargetCamera;

    engine::Camera* EventCamera() const override;
    void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) override;
    // The topmost accepted graphic of `graphics` under the point, appended to `out`
    // (at most one; equal depths keep the earlier one).
    static void Raycast2(engine::Camera* eventCamera, engine::Vector2 screenPoint,
                         const std::vector<engine::Graphic*>& graphics, std::vector<engine::Graphic*>& out);

    void OnCreate() override;

private:
    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Graphic*> _candidates;  // reused
};
