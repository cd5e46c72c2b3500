#pragma once
// Children in a grid of equal cells, filled along the start axis from the start
// corner. With a flexible constraint the number of columns is what fits the
// padded width; a fixed column or row count can be asked instead.
//
//   auto* grid = panel->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
//   grid->cellSize = {100, 50};
//   grid->spacing = {10, 10};
//   grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
//   grid->constraintCount = 3;

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    ENGINE_NESTED_ENUM(Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
    enum class Axis : uint8_t { Horizontal, Vertical };
    ENGINE_NESTED_ENUM(Axis, Horizontal, Vertical)
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
    ENGINE_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int32_t constraintCount = 2;  // below 1 counts as 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int32_t Count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // How many cells of `axis` fit in the rect's padded size.
    int32_t FittingCells(int axis) const;
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine
