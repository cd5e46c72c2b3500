#pragma once
// The raycaster of a canvas: every graphic of the canvas under the pointer that
// takes touches (raycast target, in the raycast set, drawn, not culled, its rect
// containing the point, its own Raycast test passing), deepest drawn first.
//
//   canvasGo->AddComponent<engine::GraphicRaycaster>();
//
// Subclasses replace Raycast (a raycaster reporting one graphic per canvas);
// CollectGraphics gives them the same candidate filter.

#include <vector>

#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
    ENGINE_COMPONENT(GraphicRaycaster, BaseRaycaster)
public:
    // Skip graphics facing away from the camera.
    bool ignoreReversedGraphics = true;

    // The canvas on the same object; null without one.
    Canvas* GetCanvas() const;
    // The canvas's event camera: null for an overlay (or a camera canvas without
    // a camera), else its camera, else the main camera.
    Camera* EventCamera() const override;
    // Overlays sort by their sorting order before others.
    int32_t SortOrderPriority() const override;
    int32_t RenderOrderPriority() const override;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

    // The canvas's graphics under the point, in draw order (lowest first).
    static void CollectGraphics(Canvas& canvas, Camera* eventCamera, Vector2 screenPoint, std::vector<Graphic*>& out);
    // Whether the point is inside the camera's viewport (the screen without one).
    static bool InViewport(const Camera* eventCamera, Vector2 screenPoint);

private:
    std::vector<Graphic*> candidates_;  // reused
};

}  // namespace engine
