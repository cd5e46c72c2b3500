#pragma once
// Places the active children of a panel in a grid of fixed cells, left to right and
// top to bottom from the panel's top-left edge; with FitHeight the panel takes the
// height of its rows (pivot at the top centre, anchors at the centre).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

class XUI_GridLayout : public engine::Component {
    ENGINE_COMPONENT(XUI_GridLayout, engine::Component)
public:
    // Lay out once at start.
    bool SortOnStart = false;
    // Resize the panel to its rows.
    bool FitHeight = false;
    // Also skip children hidden by their visibility group (alpha 0).
    bool CheckActiveByCanvasGroup = false;
    engine::Vector2 CellSize;
    // Horizontal and vertical gaps.
    engine::Vector2 Space;
    // The children of the last layout.
    std::vector<engine::Ref<engine::RectTransform>> childs;

    void Sort();
    void GetChilds();
    engine::RectTransform* RectTransform();

    void OnStart() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};
